#include "engine/content/TileSet.h"

#include "engine/content/KnownMembers.h"
#include "engine/render/Drawable.h"

namespace engine {

std::map<std::string, TileKind, std::less<>> ReadTileSet(const JsonDocument& tiles, const FieldContext& assets) {
    std::map<std::string, TileKind, std::less<>> kinds;
    for (const auto& [name, entry] : tiles.Object(tiles.root()).items()) {
        RequireKnownMembers(tiles, entry, {"sprite", "tag", "solid", "sortingLayer", "order"});
        TileKind kind;
        const nlohmann::json& sprite = tiles.Member(entry, "sprite");
        tiles.String(sprite);
        try {
            kind.sprite = std::static_pointer_cast<const Sprite>(assets.ResolveAsset(Sprite::kAssetKind, sprite));
        } catch (const FieldError& error) {
            throw tiles.ErrorAt(sprite, error.what());
        }
        if (const auto* tag = tiles.OptionalMember(entry, "tag")) kind.tag = tiles.String(*tag);
        if (const auto* solid = tiles.OptionalMember(entry, "solid")) {
            if (!solid->is_boolean()) throw tiles.ErrorAt(*solid, "expected true or false");
            kind.solid = solid->get<bool>();
        }
        if (const auto* layer = tiles.OptionalMember(entry, "sortingLayer")) {
            kind.sortingLayer = tiles.String(*layer);
            try {
                RequireSortingLayer(kind.sortingLayer);
            } catch (const FieldError& error) {
                throw tiles.ErrorAt(*layer, error.what());
            }
        }
        if (const auto* order = tiles.OptionalMember(entry, "order")) kind.order = tiles.Integer(*order);
        kinds.emplace(name, std::move(kind));
    }
    return kinds;
}

}  // namespace engine
