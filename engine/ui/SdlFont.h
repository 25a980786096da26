#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// How the lines of a wrapped text line up with each other.
enum class TextLineAlign { Left, Center, Right };

// The UI font: fonts/DejaVuSans.ttf in the content directory.
std::string UiFontPath();

// White glyphs on clear pixels, tinted when drawn. wrapWidth 0 breaks lines only at '\n'.
// Null for text with nothing to show. Throws std::runtime_error naming the path when the font
// cannot be opened. Main thread only; fonts stay open per pixel size.
std::shared_ptr<const Texture> RenderUiText(const std::string& utf8, int pixelSize, int wrapWidth,
                                            TextLineAlign align = TextLineAlign::Left);

}  // namespace engine
