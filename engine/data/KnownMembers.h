#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/data/JsonDocument.h"

namespace engine {

// Refuses members other than those listed, so a misspelt key is reported instead of ignored.
void RequireKnownMembers(const JsonDocument& doc, const nlohmann::json& object,
                         std::initializer_list<std::string_view> known);

}  // namespace engine
