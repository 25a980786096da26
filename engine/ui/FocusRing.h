#pragma once

#include "engine/math/Rect.h"

namespace engine {

class DrawTarget;

// The mark of the button with the focus: a gold band with dark edges a little way outside the
// button, thick enough to be seen on sand, sea and panels alike; scale is its canvas's.
void DrawFocusRing(DrawTarget& target, RectF button, float scale);

}  // namespace engine
