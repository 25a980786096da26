#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonDocument.h"
#include "engine/math/Gradient.h"
#include "engine/render/Sprite.h"
#include "engine/system/AudioClip.h"

namespace engine {

// Finds assets by name under a content root and keeps each one loaded once, so every user
// (and every copy of a template) shares it. Kinds and their files:
//   sprite     "sheet/frame" or "variant/frame", baked from art/SHEET.json
//   clip       sounds/NAME.json (a recipe), else music/NAME.json (a score)
//   animator   animators/NAME.json; {"base": "pirate0", "sheet": "pirate3"} reuses pirate0's
//              states with every frame's sheet prefix replaced by pirate3
//   animation  "controller/state": that state's clip
//   gradient   gradients/NAME.json
// Unknown names throw FieldError saying where they were looked for; a broken file throws
// ContentError at its place. Main thread only; it must outlive everything loaded through it.
class ContentLibrary : public FieldContext {
public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // A file under the root, named in messages by its path relative to the root.
    JsonDocument Load(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;
    // The stems of folder/*.json, sorted; none when the folder is missing.
    std::vector<std::string> Names(const std::string& folder) const;

    template <class T>
    std::shared_ptr<const T> Get(const std::string& name) const {
        return std::static_pointer_cast<const T>(ResolveAsset(T::kAssetKind, name));
    }

    // Assets only: references belong to scene and template files.
    Referenceable* Resolve(const nlohmann::json& value) const override;
    std::shared_ptr<const void> ResolveAsset(std::string_view kind, const nlohmann::json& value) const override;

private:
    std::shared_ptr<const Sprite> FindSprite(const std::string& name) const;
    std::optional<std::string> SheetDefining(const std::string& prefix) const;
    void IndexVariants() const;
    std::shared_ptr<const AudioClip> LoadClip(const std::string& name) const;
    std::shared_ptr<const AnimatorController> LoadController(const std::string& name) const;
    std::shared_ptr<const AnimationClip> FindAnimation(const std::string& name) const;
    std::shared_ptr<const Gradient> LoadGradient(const std::string& name) const;

    std::filesystem::path root_;
    // Loaded assets by kind, then name; mutable because finding one may load it.
    mutable std::map<std::string, std::map<std::string, std::shared_ptr<const void>, std::less<>>, std::less<>> loaded_;
    mutable std::set<std::string, std::less<>> bakedSheets_;
    // Variant name -> the sheet that defines it; filled on the first variant asked for.
    mutable std::optional<std::map<std::string, std::string, std::less<>>> variantSheets_;
};

}  // namespace engine
