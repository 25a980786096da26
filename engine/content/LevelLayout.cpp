/*
 * Turns a level drawn in characters into scene objects. ReadLevelLayout checks the outer members
 * and fetches the tile set; BuildLevelLayout later resolves the legend against that tile set and
 * the tree's templates, checks the grid, and only then creates tiles, template copies and merged
 * colliders. Rows count down from the top while positions count up from the bottom, so cell
 * positions go through one conversion, the corner lambda.
 */
#include "engine/content/LevelLayout.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "engine/content/CharacterGrid.h"
#include "engine/content/TileSet.h"
#include "engine/data/KnownMembers.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// What one legend character places; neither for an empty cell.
struct LegendEntry {
    // These point into the tile set and at the tree's template, so an entry must not outlive
    // either. The layout asset holds the tile set during a build.
    const std::string* tileName = nullptr;
    const TileKind* tile = nullptr;
    const SceneObject* copyOf = nullptr;
};

struct TaggedRect {
    std::string tag;
    RectI cells;  // columns and rows, row 0 on top
};

std::map<char, LegendEntry> ReadLegend(SceneTree& tree, const JsonDocument& layout, const nlohmann::json& legend,
                                       const TileSet& tiles) {
    std::map<char, LegendEntry> entries;
    for (const auto& [key, value] : layout.Object(legend).items()) {
        // size() counts bytes, so a character that takes several in UTF-8 is refused as well.
        if (key.size() != 1) throw layout.ErrorAt(value, "legend keys are single characters; found \"" + key + "\"");
        // Made before the null check on purpose: an empty cell's character needs an entry too, or
        // RequireKnown would refuse it.
        LegendEntry& entry = entries[key[0]];
        if (value.is_null()) continue;
        const char* forms = "expected {\"tile\": kind}, {\"template\": name} or null for an empty cell";
        if (!value.is_object()) throw layout.ErrorAt(value, forms);
        RequireKnownMembers(layout, value, {"tile", "template"});
        const nlohmann::json* tile = layout.OptionalMember(value, "tile");
        const nlohmann::json* copied = layout.OptionalMember(value, "template");
        // True when both are given or neither is: an entry needs exactly one.
        if ((tile != nullptr) == (copied != nullptr)) throw layout.ErrorAt(value, forms);
        if (tile) {
            auto kind = tiles.kinds.find(layout.String(*tile));
            if (kind == tiles.kinds.end())
                throw layout.ErrorAt(*tile, "no tile kind \"" + tile->get<std::string>() + "\" in " + tiles.file);
            entry.tileName = &kind->first;
            entry.tile = &kind->second;
        } else {
            // Looked up even if no row uses the character, and before any object is created, so a
            // wrong name leaves the parent untouched.
            entry.copyOf = tree.FindTemplate(layout.String(*copied));
            if (!entry.copyOf)
                throw layout.ErrorAt(*copied, "no template named \"" + copied->get<std::string>() + "\"");
        }
    }
    return entries;
}

// Runs of equal tags along each row, then runs of the same extent stacked down the rows.
std::vector<TaggedRect> MergeSolidCells(const CharacterGrid& grid, const std::map<char, LegendEntry>& legend) {
    // Null for a cell that is empty, holds a template or has a tile that is not solid. Tags are
    // compared, not kinds, so two solid kinds with one tag merge. Each character must be in the
    // legend, which RequireKnown has checked, or at() throws.
    auto solidTag = [&](int column, int row) -> const std::string* {
        const LegendEntry& entry = legend.at(grid.At(column, row));
        return entry.tile && entry.tile->solid ? &entry.tile->tag : nullptr;
    };
    // For rows "##.", "##.", "###" with # solid, row 0 opens a rectangle 2 wide, row 1 makes it 2
    // high, and row 2, being 3 wide, does not fit it and opens another. The result is two
    // rectangles.
    std::vector<TaggedRect> done;
    std::vector<TaggedRect> open;  // reaching the row above
    for (int row = 0; row < grid.height(); ++row) {
        std::vector<TaggedRect> reaching;
        for (int column = 0; column < grid.width();) {
            const std::string* tag = solidTag(column, row);
            int end = column + 1;
            while (tag && end < grid.width() && solidTag(end, row) && *solidTag(end, row) == *tag) ++end;
            if (tag) {
                // Column, width and tag must all match, otherwise growing the rectangle would
                // cover cells that are not solid or carry another tag.
                auto above = std::find_if(open.begin(), open.end(), [&](const TaggedRect& rect) {
                    return rect.cells.x == column && rect.cells.w == end - column && rect.tag == *tag;
                });
                if (above != open.end()) {
                    ++above->cells.h;
                    reaching.push_back(std::move(*above));
                    // Taken out because it lives on in reaching; left here, its emptied remains
                    // would be added to done below.
                    open.erase(above);
                } else {
                    reaching.push_back({*tag, {column, row, end - column, 1}});
                }
            }
            column = end;
        }
        // Whatever is still open found no matching run in this row, so it can grow no further.
        done.insert(done.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
        open = std::move(reaching);
    }
    // Rectangles that touch the bottom row have no later row to close them.
    done.insert(done.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
    return done;
}

}  // namespace

std::shared_ptr<const LevelLayout> ReadLevelLayout(JsonDocument layout, std::string name, const FieldContext& assets) {
    const nlohmann::json& root = layout.root();
    RequireKnownMembers(layout, root, {"tileSize", "origin", "tileSet", "legend", "rows"});
    const nlohmann::json* tileSet = layout.OptionalMember(root, "tileSet");
    std::shared_ptr<const TileSet> tiles;
    try {
        // With no tile set named, the default name is wrapped as JSON so that both cases take the
        // same lookup.
        tiles = assets.Asset<TileSet>(tileSet ? *tileSet : nlohmann::json("tiles"));
    } catch (const FieldError& error) {
        // A FieldError carries no place in the file. It is given the tile set's value, or the root
        // when the name was not written.
        throw tileSet ? layout.ErrorAt(*tileSet, error.what()) : layout.ErrorAt(root, error.what());
    }
    // root and tileSet refer into layout, so they must not be used after this move.
    return std::make_shared<const LevelLayout>(LevelLayout{std::move(name), std::move(layout), std::move(tiles)});
}

void BuildLevelLayout(SceneTree& tree, SceneObject& parent, const LevelLayout& asset) {
    const JsonDocument& layout = asset.document;
    const nlohmann::json& root = layout.root();
    float tileSize = 1.0f;
    if (const auto* value = layout.OptionalMember(root, "tileSize")) {
        tileSize = static_cast<float>(layout.Number(*value));
        // Written as a negation so that NaN is refused along with zero and negative sizes.
        if (!(tileSize > 0.0f)) throw layout.ErrorAt(*value, "expected a tile size above 0");
    }
    Vec2 origin;
    if (const auto* value = layout.OptionalMember(root, "origin")) origin = layout.Read<Vec2>(*value);
    // The legend and the grid are checked in full before the first object is created, so an error
    // in them leaves no half-built level.
    const auto legend = ReadLegend(tree, layout, layout.Member(root, "legend"), *asset.tiles);
    const CharacterGrid grid(layout, layout.Member(root, "rows"), "the layout");
    grid.RequireKnown([&](char c) { return legend.contains(c); }, "legend");

    // The bottom-left corner of a cell, in the parent's space.
    auto corner = [&](int column, int rowFromTop) {
        // Turns the rows over: in a grid 3 high, row 0 lies 2 tiles above origin and row 2 lies on
        // it.
        return origin + Vec2{static_cast<float>(column), static_cast<float>(grid.height() - 1 - rowFromTop)} * tileSize;
    };
    for (int row = 0; row < grid.height(); ++row)
        for (int column = 0; column < grid.width(); ++column) {
            const LegendEntry& entry = legend.at(grid.At(column, row));
            if (entry.copyOf) {
                // Instantiate is given a point already taken through the parent's transform,
                // whereas tiles below are placed in local coordinates. With tile size 2 and origin
                // at zero, column 3 of the bottom row has its corner at (6, 0) and its feet at (7,
                // 0).
                Vec2 feet = parent.transform().TransformPoint(corner(column, row) + Vec2{tileSize * 0.5f, 0.0f});
                tree.Instantiate(*entry.copyOf, feet, parent.transform().rotation(), &parent);
            }
            if (!entry.tile) continue;
            const TileKind& kind = *entry.tile;
            SceneObject& tile = tree.CreateObject(*entry.tileName, &parent);
            tile.SetTag(kind.tag);
            // As wide as the cell, standing on its bottom edge: taller art reaches up.
            const Vec2 art = kind.sprite->worldSize();
            // Art 2 wide and 3 high in a cell of size 1 gets scale 0.5, so it is 1.5 high and
            // reaches half a cell into the row above. The width must not be zero.
            const float scale = tileSize / art.x;
            tile.transform().SetLocalScale({scale, scale});
            // The object's position is where the sprite's pivot lies, so the pivot's share of the
            // scaled art is added to the corner. That art with pivot (0.5, 0) is placed 0.5 to the
            // right of the corner.
            tile.transform().SetLocalPosition(corner(column, row) +
                                              Vec2{kind.sprite->pivot.x * art.x, kind.sprite->pivot.y * art.y} * scale);
            auto& renderer = tile.AddComponent<SpriteRenderer>();
            renderer.sprite = kind.sprite;
            renderer.sortingLayer = kind.sortingLayer;
            renderer.order = kind.order;
        }

    std::map<std::string, SceneObject*> colliderObjects;
    for (const TaggedRect& rect : MergeSolidCells(grid, legend)) {
        // A reference to the map's slot, null at a tag's first rectangle, so the assignment below
        // also records the object for later rectangles with that tag.
        SceneObject*& holder = colliderObjects[rect.tag];
        if (!holder) {
            holder = &tree.CreateObject(rect.tag + " colliders", &parent);
            holder->SetTag(rect.tag);
        }
        const Vec2 size = Vec2{static_cast<float>(rect.cells.w), static_cast<float>(rect.cells.h)} * tileSize;
        auto& box = holder->AddComponent<BoxCollider>();
        box.SetSize(size);
        // cells.y is the top row, so the bottom one is y + h - 1. In a grid 4 high with tile size
        // 1 and origin at zero, a rectangle at column 0, row 2, 3 wide and 2 high has its corner
        // at (0, 0) and its centre at (1.5, 1).
        box.SetOffset(corner(rect.cells.x, rect.cells.y + rect.cells.h - 1) + size * 0.5f);
    }
}

}  // namespace engine
