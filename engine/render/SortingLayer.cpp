/*
 * Maps layer names to positions in one back-to-front table, so a layer's index is its drawing
 * order. An unknown name falls back to a default or throws, depending on the function called.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/data/FieldTraits.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kLayers{"Sky", "Background", "Default", "Foreground", "Effects", "Overlay"};
// Must stay the position of "Default" in kLayers: Sky is 0, Background 1, Default 2.
constexpr int kDefaultLayer = 2;

}  // namespace

int SortingLayerIndex(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    // A typo in code would otherwise log at every object it makes.
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second)
        Log::Write("unknown sorting layer \"" + std::string(name) + "\": drawn on \"Default\"");
    return kDefaultLayer;
}

void RequireSortingLayer(std::string_view name) {
    if (std::find(kLayers.begin(), kLayers.end(), name) != kLayers.end()) return;
    std::string layers;
    for (std::string_view layer : kLayers) layers += (layers.empty() ? "" : ", ") + std::string(layer);
    throw FieldError("no sorting layer \"" + std::string(name) + "\"; the layers, back to front, are " + layers);
}

// The index came from SortingLayerIndex, so it lies within kLayers; a layer made from an unknown
// name reads back as "Default".
std::string_view SortingLayer::name() const { return kLayers[static_cast<size_t>(index_)]; }

}  // namespace engine
