#pragma once

#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {

// The UI font: fonts/DejaVuSans.ttf in the content directory.
std::string UiFontPath();

// The UI font at a pixel size, its glyphs white on clear pixels (tinted when drawn), each
// rasterised on first use and kept while the process runs. Throws std::runtime_error naming the
// path when the font cannot be opened. Main thread only.
GlyphFont& UiFont(int pixelSize);

}  // namespace engine
