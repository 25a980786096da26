/*
 * Turns asset names found in data into shared, read-only objects, remembering what has been made.
 * ResolveAsset picks a find or load function by kind; that function maps the name to a JSON file
 * under the root, has it read, and throws FieldError with close matches when the file is not
 * there. Sprites come a whole sheet at a time, animators ask for their sprites through FindSprite,
 * and an animation is taken from its animator. These const methods fill the caches as they go, so
 * constness does not make concurrent calls possible.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/AnimatorFile.h"
#include "engine/content/ArtSheet.h"
#include "engine/content/GradientFile.h"
#include "engine/content/KnownMembers.h"
#include "engine/core/Suggestions.h"

namespace engine {
namespace {

// "pirate0/idle0" with sheet "pirate3" reads "pirate3/idle0".
std::string WithSheet(const std::string& spriteName, const std::string& sheet) {
    // For "pirate0/idle0" the slash is at 7, and the part kept is "/idle0", slash included. A name
    // with no slash comes back unchanged, so FindSprite is the one to refuse it.
    size_t slash = spriteName.find('/');
    return slash == std::string::npos ? spriteName : sheet + spriteName.substr(slash);
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

JsonDocument ContentLibrary::Load(const std::string& relativePath) const {
    return JsonDocument::Load(root_ / relativePath, relativePath);
}

bool ContentLibrary::Exists(const std::string& relativePath) const {
    // A folder of that name does not count, and a missing path is false, not an exception.
    return std::filesystem::is_regular_file(root_ / relativePath);
}

std::vector<std::string> ContentLibrary::Names(const std::string& folder) const {
    std::vector<std::string> names;
    // directory_iterator throws on a missing folder, so that case ends here with an empty list.
    // Subfolders are not entered.
    if (!std::filesystem::is_directory(root_ / folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified. Sorting makes the results the same everywhere, including
    // which of two clashing sheets IndexVariants reports.
    std::sort(names.begin(), names.end());
    return names;
}

Referenceable* ContentLibrary::Resolve(const nlohmann::json&) const {
    throw FieldError("references need a scene or template file");
}

// The result has lost its type: kind alone says what it points to, so the caller must cast it back
// to the type that belongs to that kind.
std::shared_ptr<const void> ContentLibrary::ResolveAsset(std::string_view kind, const nlohmann::json& value) const {
    if (!value.is_string()) throw FieldError("expected the name of a " + std::string(kind));
    std::string name = value.get<std::string>();
    // FindSprite keeps its results under "sprite" in loaded_ itself, since one bake yields many
    // names.
    if (kind == "sprite") return FindSprite(name);  // baked a whole sheet at a time

    auto cached = loaded_.find(kind);
    if (cached != loaded_.end())
        if (auto found = cached->second.find(name); found != cached->second.end()) return found->second;
    std::shared_ptr<const void> asset;
    if (kind == "clip")
        asset = LoadClip(name);
    else if (kind == "animator")
        asset = LoadController(name);
    else if (kind == "animation")
        asset = FindAnimation(name);
    else if (kind == "gradient")
        asset = LoadGradient(name);
    else
        throw FieldError("there are no assets of the kind " + Quoted(kind));
    // Reached only when loading succeeded, so a name that failed is tried again next time. The
    // entry is looked up afresh because cached may be the end iterator, and loading an animator
    // can itself have added sprites to loaded_.
    loaded_[std::string(kind)][name] = asset;
    return asset;
}

// ---- Sprites

std::shared_ptr<const Sprite> ContentLibrary::FindSprite(const std::string& name) const {
    // Looks in the cache, then finds and bakes the sheet behind the prefix, then looks again.
    // Asking for "pirate3/idle0" may bake a sheet of another name, if that one lists "pirate3"
    // among its variants.
    auto& sprites = loaded_["sprite"];
    if (auto found = sprites.find(name); found != sprites.end())
        return std::static_pointer_cast<const Sprite>(found->second);
    size_t slash = name.find('/');
    // Both "idle0" and "/idle0" are refused, as neither gives a sheet to look for. The first slash
    // splits the name, so in "a/b/c" the prefix is "a".
    if (slash == std::string::npos || slash == 0)
        throw FieldError("expected a sprite name like \"sheet/frame\", found " + Quoted(name));
    std::string prefix = name.substr(0, slash);
    std::optional<std::string> sheet = SheetDefining(prefix);
    if (!sheet) {
        std::vector<std::string> prefixes = Names("art");
        // The index can be dereferenced here: SheetDefining returns nothing only after it has been
        // built.
        for (const auto& [variant, defining] : *variantSheets_) prefixes.push_back(variant);
        throw FieldError("no sprite " + Quoted(name) + ": there is no art/" + prefix +
                         ".json and no sheet in art/ has a variant " + Quoted(prefix) + Suggestions(prefix, prefixes));
    }
    // Asking for a missing frame of a sheet already baked goes straight to the error below. The
    // sheet is marked after its sprites are stored, so a bake that throws is repeated at the next
    // request.
    if (!bakedSheets_.contains(*sheet)) {
        for (auto& sprite : BakeArtSheet(Load("art/" + *sheet + ".json"), *sheet)) sprites[sprite->name] = sprite;
        bakedSheets_.insert(*sheet);
    }
    if (auto found = sprites.find(name); found != sprites.end())
        return std::static_pointer_cast<const Sprite>(found->second);
    // The sheet's other variants are left out, so the suggestions keep to the prefix that was
    // asked for.
    std::vector<std::string> frames;
    for (const auto& [known, sprite] : sprites)
        if (known.starts_with(prefix + "/")) frames.push_back(known);
    throw FieldError("no sprite " + Quoted(name) + " in art/" + *sheet + ".json" + Suggestions(name, frames));
}

std::optional<std::string> ContentLibrary::SheetDefining(const std::string& prefix) const {
    // A sheet file wins over a variant of the same name. This order also puts off building the
    // index, which opens every sheet, until a prefix has no file of its own.
    if (Exists("art/" + prefix + ".json")) return prefix;
    if (!variantSheets_) IndexVariants();
    auto found = variantSheets_->find(prefix);
    if (found == variantSheets_->end()) return std::nullopt;
    return found->second;
}

void ContentLibrary::IndexVariants() const {
    // Filled as a local and moved into place at the end. If a sheet throws halfway, variantSheets_
    // stays unset and the next call starts over, instead of working from half an index.
    std::map<std::string, std::string, std::less<>> index;
    for (const std::string& sheet : Names("art")) {
        JsonDocument doc = Load("art/" + sheet + ".json");
        const nlohmann::json* variants = doc.OptionalMember(doc.root(), "variants");
        if (!variants) continue;
        for (const auto& [variant, definition] : doc.Object(*variants).items()) {
            // emplace leaves an existing entry alone. If a.json and b.json both define "x", the
            // error stands at the definition in b.json and names a.json.
            auto [at, added] = index.emplace(variant, sheet);
            if (!added)
                throw doc.ErrorAt(definition,
                                  "the variant " + Quoted(variant) + " is also defined in art/" + at->second + ".json");
        }
    }
    variantSheets_ = std::move(index);
}

// ---- Other kinds

std::shared_ptr<const AudioClip> ContentLibrary::LoadClip(const std::string& name) const {
    // Sounds come before music, so a name present in both folders gives the sound recipe.
    if (std::string recipe = "sounds/" + name + ".json"; Exists(recipe)) return RenderSoundRecipe(Load(recipe), name);
    if (std::string score = "music/" + name + ".json"; Exists(score)) return RenderMusicScore(Load(score), name);
    std::vector<std::string> clips = Names("sounds");
    for (std::string& tune : Names("music")) clips.push_back(std::move(tune));
    throw FieldError("no clip " + Quoted(name) + ": there is no sounds/" + name + ".json or music/" + name + ".json" +
                     Suggestions(name, clips));
}

std::shared_ptr<const AnimatorController> ContentLibrary::LoadController(const std::string& name) const {
    std::string file = "animators/" + name + ".json";
    if (!Exists(file))
        throw FieldError("no animator " + Quoted(name) + ": there is no " + file + Suggestions(name, Names("animators")));
    JsonDocument doc = Load(file);
    // Follow "base" to the file that lists the states; the first "sheet" on the way wins.
    std::optional<std::string> sheet;
    // The names visited so far, beginning with this controller, so that a file naming itself as
    // base is caught as well as a longer loop.
    std::vector<std::string> chain{name};
    while (const nlohmann::json* base = doc.OptionalMember(doc.root(), "base")) {
        // A file with a base may hold nothing but these two members, and the sheet is required
        // even when one nearer the start has already won.
        RequireKnownMembers(doc, doc.root(), {"base", "sheet"});
        std::string sheetName = doc.String(doc.Member(doc.root(), "sheet"));
        if (!sheet) sheet = sheetName;
        std::string baseName = doc.String(*base);
        if (std::find(chain.begin(), chain.end(), baseName) != chain.end())
            throw doc.ErrorAt(*base, "the base " + Quoted(baseName) + " leads back to this controller");
        std::string baseFile = "animators/" + baseName + ".json";
        if (!Exists(baseFile))
            throw doc.ErrorAt(*base, "no animator " + Quoted(baseName) + ": there is no " + baseFile);
        chain.push_back(baseName);
        // base points into the document replaced here, so what is needed from it has been copied
        // out by now.
        doc = Load(baseFile);
    }
    // Captures sheet and file by reference, so the lookup must not be kept beyond this call.
    SpriteLookup sprite = [&](const std::string& spriteName) {
        if (!sheet) return FindSprite(spriteName);
        try {
            return FindSprite(WithSheet(spriteName, *sheet));
        } catch (const FieldError& error) {
            // The frame name stands in the base file but the sheet may come from a file before it,
            // so the message adds the controller that was asked for.
            throw FieldError(std::string(error.what()) + " (for " + file + ")");
        }
    };
    // doc is now the last file of the chain, while name is still the one asked for: the controller
    // takes its states from the base and keeps its own name.
    return std::make_shared<const AnimatorController>(ReadAnimatorController(doc, name, sprite));
}

std::shared_ptr<const AnimationClip> ContentLibrary::FindAnimation(const std::string& name) const {
    // Splits at the last slash, unlike FindSprite: "npc/guard/walk" is state "walk" of controller
    // "npc/guard".
    size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        throw FieldError("expected an animation name like \"controller/state\", found " + Quoted(name));
    auto controller = Get<AnimatorController>(name.substr(0, slash));
    const AnimatorController::State* state = controller->FindState(name.substr(slash + 1));
    if (!state) {
        std::vector<std::string> states;
        for (const auto& known : controller->states) states.push_back(known.name);
        throw FieldError("no animation " + Quoted(name) + ": animators/" + controller->name +
                         ".json has no such state" + Suggestions(name.substr(slash + 1), states));
    }
    // The clip lives as long as anyone holds it, with or without its controller.
    return state->clip;
}

std::shared_ptr<const Gradient> ContentLibrary::LoadGradient(const std::string& name) const {
    std::string file = "gradients/" + name + ".json";
    if (!Exists(file))
        throw FieldError("no gradient " + Quoted(name) + ": there is no " + file + Suggestions(name, Names("gradients")));
    return std::make_shared<const Gradient>(ReadGradient(Load(file), name));
}

}  // namespace engine
