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

// The tile kinds a layout may place, by name: tilesets/NAME.json,
//   {"planks": {"sprite": "tiles/planks", "tag": "Wood", "solid": true, "sortingLayer": "Default", "order": 0}}
// Only "sprite" is required.
struct TileSet {
    static constexpr const char* kAssetKind = "tile set";
    std::string name;
    std::string file;  // for messages
    std::map<std::string, TileKind, std::less<>> kinds;
};

// Sprites come through assets; throws ContentError.
TileSet ReadTileSet(const JsonDocument& tiles, std::string name, const FieldContext& assets);

}  // namespace engine
