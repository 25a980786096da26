#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/data/ContentError.h"
#include "engine/data/FieldTraits.h"

namespace engine {

// A JSON file read with the place of every value, so that whoever reads it can say where a
// value is wrong. Strict JSON, except that duplicate keys are refused rather than merged.
class JsonDocument {
public:
    // Throws ContentError naming the place and what was expected.
    static JsonDocument Parse(std::string file, std::string_view text);
    static JsonDocument Load(const std::filesystem::path& path, std::string displayName);

    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }

    // The place of a value inside root(); the file's start for anything else.
    SourcePlace PlaceOf(const nlohmann::json& value) const;
    // The value is part of this document.
    bool Holds(const nlohmann::json& value) const { return places_.contains(&value); }
    // A ContentError at that value.
    ContentError ErrorAt(const nlohmann::json& value, const std::string& message) const;

    // Reads of members that fail with the member's place and the expected kind.
    const nlohmann::json& Member(const nlohmann::json& object, const char* key) const;
    const nlohmann::json* OptionalMember(const nlohmann::json& object, const char* key) const;
    std::string String(const nlohmann::json& value) const;
    double Number(const nlohmann::json& value) const;
    int Integer(const nlohmann::json& value) const;
    const nlohmann::json& Object(const nlohmann::json& value) const;
    const nlohmann::json& Array(const nlohmann::json& value) const;
    // A value read as a scene setting of type T would be (a colour, a point, a bool, ...).
    template <class T>
    T Read(const nlohmann::json& value) const {
        T read{};
        try {
            FieldTraits<T>::FromJson(value, read, nullptr);
        } catch (const FieldError& error) {
            throw ErrorAt(error.at && Holds(*error.at) ? *error.at : value, error.what());
        }
        return read;
    }

private:
    JsonDocument() = default;
    class Parser;

    std::string file_;
    // Held by pointer so the places, keyed by value address, survive moves of the document.
    std::unique_ptr<nlohmann::json> root_;
    std::unordered_map<const nlohmann::json*, SourcePlace> places_;
};

}  // namespace engine
