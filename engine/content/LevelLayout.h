#pragma once

#include <memory>
#include <string>

#include "engine/content/TileSet.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonDocument.h"

namespace engine {

// A level drawn as a grid of characters, layouts/NAME.json:
//   {"tileSize": 1.0, "origin": [0, 0], "tileSet": "tiles",
//    "legend": {"#": {"tile": "sand"}, "=": {"tile": "planks"}, "S": {"template": "Skeleton"}, ".": null},
//    "rows": ["......S...",
//             "##########"]}
// Row 0 is the top; origin is the bottom-left corner of the bottom row, in the parent's space.
// A tile's art is scaled to the cell's width and stands on the cell's bottom edge (taller art
// reaches up); its object carries the kind's tag. A template copy stands on the middle of its
// cell's bottom edge, where feet go. Solid tiles with the same tag share box colliders: runs
// along the rows, runs of the same extent stacked into rectangles, on one object per tag that
// carries the tag. Tile kinds come from tilesets/TILESET.json ("tiles" when none is named).
// Everything is checked before anything is built.
struct LevelLayout {
    static constexpr const char* kAssetKind = "layout";
    std::string name;
    JsonDocument document;  // kept: templates are found when it is built, and named at their place
    std::shared_ptr<const TileSet> tiles;
};

// Reads the layout's tile set through assets; throws ContentError at the place of anything wrong.
std::shared_ptr<const LevelLayout> ReadLevelLayout(JsonDocument layout, std::string name, const FieldContext& assets);
// Builds it under parent; throws ContentError at the place of a template that is not there.
void BuildLevelLayout(SceneTree& tree, SceneObject& parent, const LevelLayout& layout);

}  // namespace engine
