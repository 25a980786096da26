#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JsonDocument.h"
#include "engine/render/Sprite.h"

namespace engine {

// Pixel art written as text, art/NAME.json:
//   {
//     "pixelsPerUnit": 16,
//     "pivot": [0.5, 0],                       // fractions of a frame, (0, 0) = bottom-left
//     "palette": {".": null, "k": "#1a1c2c", "h": "#b13e53"},
//     "variants": {"pirate1": {"h": "#3b5dc9"}},
//     "frames": {
//       "idle0": ["..kk..", ".khhk.", "..kk.."],
//       "lunge": {"pivot": [0.25, 0], "rows": ["...", "..."]}
//     }
//   }
// Frames may differ in size; the rows of one frame may not. Each palette (the base and each
// variant) bakes every frame into one texture.
//
// Sprites named "<sheetName>/<frame>" for the base palette and "<variant>/<frame>" for each
// variant. Throws ContentError at the place of anything wrong.
std::vector<std::shared_ptr<const Sprite>> BakeArtSheet(const JsonDocument& sheet, const std::string& sheetName);

}  // namespace engine
