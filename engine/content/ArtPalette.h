#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/data/JsonDocument.h"

namespace engine {

// The colours of a pixel art sheet, one per character:
//   {".": null, "k": "#1a1c2c", "h": "#b13e53", "g": "#38b76480"}
// null is transparent. A palette swap replaces some of the entries with new colours.
class ArtPalette {
public:
    using Rgba = std::array<uint8_t, 4>;

    // Throws ContentError for keys that are not one character and for bad colours.
    static ArtPalette Read(const JsonDocument& doc, const nlohmann::json& entries);
    // A copy with the swaps' colours; a swap may only name characters this palette has.
    ArtPalette Swapped(const JsonDocument& doc, const nlohmann::json& swaps) const;

    bool Has(char c) const { return known_[Index(c)]; }
    Rgba operator[](char c) const { return colours_[Index(c)]; }

private:
    static size_t Index(char c) { return static_cast<unsigned char>(c); }
    // Reads one entry's colour into this palette; the key must be one character.
    void SetEntry(const JsonDocument& doc, const std::string& key, const nlohmann::json& colour);

    std::array<bool, 256> known_{};
    std::array<Rgba, 256> colours_{};
};

}  // namespace engine
