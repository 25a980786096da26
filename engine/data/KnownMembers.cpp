/*
 * Compares an object's member names with a list and throws at an unlisted one, placing the error
 * on its value and naming the accepted members.
 */
#include "engine/data/KnownMembers.h"

#include <algorithm>

namespace engine {

// Listed members may be absent; that is not checked.
void RequireKnownMembers(const JsonDocument& doc, const nlohmann::json& object,
                         std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : doc.Object(object).items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        throw doc.ErrorAt(value, "unknown member \"" + key + "\"; expected one of: " + list);
    }
}

}  // namespace engine
