/*
 * Reads tile kinds from a JSON document into a TileSet, fetching sprites through the given
 * context. Optional members left out keep TileKind's defaults, and errors that know no place are
 * thrown again at the value that caused them.
 */
#include "engine/content/TileSet.h"

#include "engine/data/KnownMembers.h"
#include "engine/render/SortingLayer.h"

namespace engine {

TileSet ReadTileSet(const JsonDocument& tiles, std::string name, const FieldContext& assets) {
    TileSet set{std::move(name), tiles.file(), {}};
    for (const auto& [kindName, entry] : tiles.Object(tiles.root()).items()) {
        RequireKnownMembers(tiles, entry, {"sprite", "tag", "solid", "sortingLayer", "order"});
        TileKind kind;
        const nlohmann::json& sprite = tiles.Member(entry, "sprite");
        // Called for its type check; the asset lookup takes the JSON value itself.
        tiles.String(sprite);
        try {
            kind.sprite = assets.Asset<Sprite>(sprite);
        } catch (const FieldError& error) {
            throw tiles.ErrorAt(sprite, error.what());
        }
        if (const auto* tag = tiles.OptionalMember(entry, "tag")) kind.tag = tiles.String(*tag);
        if (const auto* solid = tiles.OptionalMember(entry, "solid")) {
            // Checked by hand, as get would throw the JSON library's own exception, without the
            // file or place.
            if (!solid->is_boolean()) throw tiles.ErrorAt(*solid, "expected true or false");
            kind.solid = solid->get<bool>();
        }
        if (const auto* layer = tiles.OptionalMember(entry, "sortingLayer")) {
            kind.sortingLayer = tiles.String(*layer);
            try {
                // An unknown layer name is refused here, at reading, rather than when a tile is
                // made.
                RequireSortingLayer(kind.sortingLayer);
            } catch (const FieldError& error) {
                throw tiles.ErrorAt(*layer, error.what());
            }
        }
        if (const auto* order = tiles.OptionalMember(entry, "order")) kind.order = tiles.Integer(*order);
        set.kinds.emplace(kindName, std::move(kind));
    }
    return set;
}

}  // namespace engine
