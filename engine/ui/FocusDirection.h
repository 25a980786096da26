#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// Which of the rectangles the focus goes to from `from` when the player presses that way (screen
// rectangles, y down): only those whose centre lies that way count; of them, the one with the
// least space between it and from, space sideways (out of from's row, or column) counting
// twice. Ties go to the nearer centre, then the earlier one. Nullopt when nothing lies that way.
std::optional<size_t> NearestInDirection(RectF from, const std::vector<RectF>& candidates, FocusDirection direction);

}  // namespace engine
