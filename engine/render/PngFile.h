#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Rect.h"

namespace engine {

// Writes 8-bit RGBA pixels as a PNG file: rows top first, each `stride` bytes after the last.
// Throws std::runtime_error naming the path when the file cannot be written.
void WritePng(const std::string& path, SizeI size, const uint8_t* rgba, int stride);

}  // namespace engine
