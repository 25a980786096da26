#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/data/JsonDocument.h"
#include "engine/render/Sprite.h"

namespace engine {

// One kind of tile a layout may place.
struct TileKind {
    std::shared_ptr<const Sprite> sprite;
    std::string tag = "Untagged";  // for its tile objects and colliders: "Wood" planks, "Ground"
    bool solid = true;
    std::string sortingLayer = "Default";
    int order = 0;
};

// The tile kinds by name, tiles.json:
//   {"planks": {"sprite": "tiles/planks", "tag": "Wood", "solid": true, "sortingLayer": "Default", "order": 0}}
// Only "sprite" is required. Sprites come through assets; throws ContentError.
std::map<std::string, TileKind, std::less<>> ReadTileSet(const JsonDocument& tiles, const FieldContext& assets);

}  // namespace engine
