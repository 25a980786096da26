/*
 * Reads a colour ramp from JSON, checking the keys one by one as they are appended, so that the
 * finished list is in time order.
 */
#include "engine/content/GradientFile.h"

#include "engine/data/FieldTraits.h"
#include "engine/data/KnownMembers.h"

namespace engine {

Gradient ReadGradient(const JsonDocument& doc, std::string name) {
    RequireKnownMembers(doc, doc.root(), {"keys"});
    Gradient gradient;
    gradient.name = std::move(name);
    for (const auto& entry : doc.Array(doc.Member(doc.root(), "keys"))) {
        RequireKnownMembers(doc, entry, {"time", "color"});
        const auto& timeValue = doc.Member(entry, "time");
        ColorKey key;
        key.time = static_cast<float>(doc.Number(timeValue));
        if (key.time < 0.0f || key.time > 1.0f) throw doc.ErrorAt(timeValue, "expected a time from 0 to 1");
        // Compares with the last key kept: 0, 0.5, 0.5, 1 passes, while 0.4 after 0.5 is refused.
        // The first key has nothing before it to compare with.
        if (!gradient.keys.empty() && key.time < gradient.keys.back().time)
            throw doc.ErrorAt(timeValue, "expected times in order, each at least the one before");
        const auto& colorValue = doc.Member(entry, "color");
        key.color = doc.Read<Color>(colorValue);
        gradient.keys.push_back(key);
    }
    return gradient;
}

}  // namespace engine
