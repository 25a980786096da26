#include "engine/content/ContentLibrary.h"

#include <algorithm>

namespace engine {

void RequireInsideContent(const std::string& name, const std::string& kind) {
    bool escapes = (!name.empty() && name.front() == '/') || name.find('\\') != std::string::npos;
    for (size_t start = 0; !escapes && start <= name.size();) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        escapes = name.compare(start, slash - start, "..") == 0;
        start = slash + 1;
    }
    if (escapes)
        throw FieldError("the " + kind + " name " + Quoted(name) +
                         " must stay inside the content folder: no \"..\", no leading \"/\", no \"\\\"");
}

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) { AddEngineAssetKinds(*this); }

JsonDocument ContentLibrary::Load(const std::string& relativePath) const {
    return JsonDocument::Load(root_ / relativePath, relativePath);
}

bool ContentLibrary::Exists(const std::string& relativePath) const {
    return std::filesystem::is_regular_file(root_ / relativePath);
}

std::vector<std::string> ContentLibrary::Names(const std::string& folder) const {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(root_ / folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

Referenceable* ContentLibrary::Resolve(const nlohmann::json&) const {
    throw FieldError("references need a scene or template file");
}

const ContentLibrary::Kind& ContentLibrary::KindOf(std::type_index type) const {
    auto found = kinds_.find(type);
    if (found == kinds_.end()) throw FieldError(std::string("no kind of asset is registered for ") + type.name());
    return found->second;
}

std::shared_ptr<const void> ContentLibrary::FindAsset(std::type_index type, const nlohmann::json& value) const {
    if (!value.is_string()) throw FieldError("expected the name of a " + KindOf(type).name);
    return Find(type, value.get<std::string>());
}

std::shared_ptr<const void> ContentLibrary::Find(std::type_index type, const std::string& name) const {
    const Kind& kind = KindOf(type);
    if (auto found = kind.loaded.find(name); found != kind.loaded.end()) return found->second;
    RequireInsideContent(name, kind.name);
    std::shared_ptr<const void> asset = kind.read(*this, name);
    kind.loaded[name] = asset;
    return asset;
}

}  // namespace engine
