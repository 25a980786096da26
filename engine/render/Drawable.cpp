/*
 * Resolves layer names against one back-to-front table: one lookup logs an unknown name and falls
 * back, the other throws an error listing the valid names.
 */
#include "engine/render/Drawable.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "engine/data/FieldTraits.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kLayers{"Sky", "Background", "Default", "Foreground", "Effects", "Overlay"};
// The index of "Default" in kLayers, counted from 0; it has to follow that entry if the table
// changes.
constexpr int kDefaultLayer = 2;

}  // namespace

int SortingLayerIndex(const std::string& name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return static_cast<int>(i);
    // A typo in data would otherwise log every frame.
    static std::set<std::string, std::less<>> reported;
    // The insert succeeds only the first time a name is seen.
    if (reported.insert(name).second)
        Log::Write("unknown sorting layer \"" + name + "\": drawn on \"Default\"");
    return kDefaultLayer;
}

void RequireSortingLayer(const std::string& name) {
    if (std::find(kLayers.begin(), kLayers.end(), name) != kLayers.end()) return;
    std::string layers;
    for (std::string_view layer : kLayers) layers += (layers.empty() ? "" : ", ") + std::string(layer);
    throw FieldError("no sorting layer \"" + name + "\"; the layers, back to front, are " + layers);
}

}  // namespace engine
