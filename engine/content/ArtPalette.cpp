/*
 * Fills a table of 256 colours, indexed by a character's byte value, from JSON entries. Read marks
 * each character it sets as known, while Swapped changes colours in a copy and leaves the marks
 * alone, so a swapped palette knows exactly the same characters as its source.
 */
#include "engine/content/ArtPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"

namespace engine {
namespace {

// Clamping first makes the result fit a byte; 0.5 gives 127.5, which lround takes to 128.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ArtPalette ArtPalette::Read(const JsonDocument& doc, const nlohmann::json& entries) {
    ArtPalette palette;
    for (const auto& [key, colour] : doc.Object(entries).items()) {
        palette.SetEntry(doc, key, colour);
        // A null entry has the same colour as an unset slot, so a separate flag tells them apart.
        palette.known_[Index(key[0])] = true;
    }
    return palette;
}

ArtPalette ArtPalette::Swapped(const JsonDocument& doc, const nlohmann::json& swaps) const {
    ArtPalette swapped = *this;
    for (const auto& [key, colour] : doc.Object(swaps).items()) {
        // A key of the wrong length is let past here so that SetEntry refuses it with its own
        // message.
        if (key.size() == 1 && !Has(key[0]))
            throw doc.ErrorAt(colour, "the swap names '" + key + "', which is not in the palette");
        swapped.SetEntry(doc, key, colour);
    }
    return swapped;
}

void ArtPalette::SetEntry(const JsonDocument& doc, const std::string& key, const nlohmann::json& colour) {
    if (key.size() != 1) throw doc.ErrorAt(colour, "palette keys are single characters; found \"" + key + "\"");
    Rgba& rgba = colours_[Index(key[0])];
    if (colour.is_null()) {
        rgba = {0, 0, 0, 0};
        return;
    }
    if (!colour.is_string())
        throw doc.ErrorAt(colour, "expected a colour like \"#ff8800\" or \"#ff880080\", or null for none");
    Color read = doc.Read<Color>(colour);
    rgba = {Channel(read.r), Channel(read.g), Channel(read.b), Channel(read.a)};
}

}  // namespace engine
