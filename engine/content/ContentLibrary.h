#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/data/JsonDocument.h"

namespace engine {

// Finds assets by name under a content root and keeps each one loaded once, so every user
// (and every copy of a template) shares it. Each kind of asset is one C++ type, registered
// with the folders its files live in and the reader that makes one from its name (see
// AddEngineAssetKinds for the engine's kinds; the game adds its own the same way).
//
// Asset names stay inside the root: a name with a ".." part, an absolute path or a backslash
// is refused. Unknown names throw FieldError saying where they were looked for; a broken file
// throws ContentError at its place. Main thread only; it must outlive everything loaded
// through it.
class ContentLibrary : public FieldContext {
public:
    template <class T>
    using Reader = std::function<std::shared_ptr<const T>(const ContentLibrary& library, const std::string& name)>;

    // With the engine's asset kinds registered.
    explicit ContentLibrary(std::filesystem::path root);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    // A fresh library may take an old one's place: what the old one loaded lives on with its users.
    ContentLibrary(ContentLibrary&&) = default;
    ContentLibrary& operator=(ContentLibrary&&) = default;

    const std::filesystem::path& root() const { return root_; }
    // A file under the root, named in messages by its path relative to the root.
    JsonDocument Load(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;
    // The stems of folder/*.json, sorted; none when the folder is missing.
    std::vector<std::string> Names(const std::string& folder) const;

    // One kind of asset: T names it (T::kAssetKind); folders are where its files live.
    template <class T>
    void AddKind(std::vector<std::string> folders, Reader<T> read);
    // The folders of T's files, for readers and their messages.
    template <class T>
    const std::vector<std::string>& FoldersOf() const {
        return KindOf(typeid(T)).folders;
    }

    // Loaded on first use, then shared. Throws FieldError for a name that is not there.
    template <class T>
    std::shared_ptr<const T> Get(const std::string& name) const {
        return std::static_pointer_cast<const T>(Find(typeid(T), name));
    }
    // For a reader that makes several assets at once (a whole art sheet): keeps the others.
    template <class T>
    void Keep(std::shared_ptr<const T> asset) const {
        KindOf(typeid(T)).loaded[asset->name] = std::move(asset);
    }

    // Assets only: references belong to scene and template files.
    Referenceable* Resolve(const nlohmann::json& value) const override;
    std::shared_ptr<const void> FindAsset(std::type_index type, const nlohmann::json& value) const override;

private:
    struct Kind {
        std::string name;
        std::vector<std::string> folders;
        std::function<std::shared_ptr<const void>(const ContentLibrary&, const std::string&)> read;
        // Mutable through a const library: finding an asset may load it.
        mutable std::map<std::string, std::shared_ptr<const void>, std::less<>> loaded;
    };

    const Kind& KindOf(std::type_index type) const;
    std::shared_ptr<const void> Find(std::type_index type, const std::string& name) const;

    std::filesystem::path root_;
    std::unordered_map<std::type_index, Kind> kinds_;
};

template <class T>
void ContentLibrary::AddKind(std::vector<std::string> folders, Reader<T> read) {
    kinds_[typeid(T)] = Kind{T::kAssetKind, std::move(folders),
                             [read = std::move(read)](const ContentLibrary& library, const std::string& name) {
                                 return std::shared_ptr<const void>(read(library, name));
                             },
                             {}};
}

// Names in data become paths under the content root: FieldError for one with a ".." part, a
// leading "/" or a backslash. Every asset name passes here; readers check the other names
// they follow (an animator's base).
void RequireInsideContent(const std::string& name, const std::string& kind);

// Registers the engine's kinds: sprites, animators and their animations, clips, gradients,
// layouts and tile sets.
void AddEngineAssetKinds(ContentLibrary& library);

}  // namespace engine
