#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// How many bytes the sequence started by `lead` takes, 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string points;
    points.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = SequenceLength(lead);
        if (length == 1) {
            points.push_back(lead);
            ++at;
            continue;
        }
        char32_t point = length == 0 ? 0 : lead & (0x7F >> length);
        size_t taken = 1;
        while (length != 0 && taken < length && at + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[at + taken]) & 0xC0) == 0x80)
            point = (point << 6) | (static_cast<unsigned char>(utf8[at + taken++]) & 0x3F);
        const bool whole = length != 0 && taken == length;
        // Overlong three- and four-byte forms, surrogates and points past the last plane.
        const bool valid = whole && !(length == 3 && point < 0x800) && !(length == 4 && point < 0x10000) &&
                           !(point >= 0xD800 && point <= 0xDFFF) && point <= 0x10FFFF;
        points.push_back(valid ? point : kReplacement);
        at += taken;
    }
    return points;
}

}  // namespace engine
