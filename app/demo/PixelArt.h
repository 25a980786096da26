#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace demo {

// A sprite from rows of palette characters ('.' is transparent); every row the same width.
std::shared_ptr<const engine::Sprite> PixelSprite(const std::string& name, const std::map<char, uint32_t>& palette,
                                                  const std::vector<std::string>& rows, float pixelsPerUnit = 16.0f);

}  // namespace demo
