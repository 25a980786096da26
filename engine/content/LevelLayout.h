#pragma once

#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonDocument.h"

namespace engine {

// A level drawn as a grid of characters, layouts/NAME.json:
//   {"tileSize": 1.0, "origin": [0, 0],
//    "legend": {"#": {"tile": "sand"}, "=": {"tile": "planks"}, "S": {"template": "Skeleton"}, ".": null},
//    "rows": ["......S...",
//             "##########"]}
// Row 0 is the top; origin is the bottom-left corner of the bottom row, in the parent's space.
// A tile's art is scaled to the cell's width and stands on the cell's bottom edge (taller art
// reaches up); its object carries the kind's tag. A template copy stands on the middle of its
// cell's bottom edge, where feet go. Solid tiles with the same tag share box colliders: runs
// along the rows, runs of the same extent stacked into rectangles, on one object per tag that
// carries the tag. Everything is checked before anything is built.
//
// Sprites are looked up through assets.ResolveAsset("sprite", name); tile kinds come from tiles.
// Throws ContentError at the place of anything wrong.
void BuildLevelLayout(SceneTree& engine, SceneObject& parent, const JsonDocument& layout, const JsonDocument& tiles,
                      const FieldContext& assets);

}  // namespace engine
