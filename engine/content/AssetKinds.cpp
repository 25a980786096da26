/*
 * Registers the engine's asset kinds with a ContentLibrary, each as its folders plus a function
 * that reads one asset by name. The readers are given the library so that one asset can pull in
 * another: an animation asks for its controller, and a controller asks for its sprites. A name
 * that finds nothing throws FieldError, which has no place in a file; code that was reading a file
 * at the time can add one. Only the sprite reader here keeps state between calls, since one sheet
 * yields many sprites.
 */
#include <algorithm>
#include <optional>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/AnimatorFile.h"
#include "engine/content/ArtSheet.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/GradientFile.h"
#include "engine/content/LevelLayout.h"
#include "engine/content/TileSet.h"
#include "engine/core/Suggestions.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

// "pirate0/idle0" with sheet "pirate3" reads "pirate3/idle0".
std::string WithSheet(const std::string& spriteName, const std::string& sheet) {
    size_t slash = spriteName.find('/');
    return slash == std::string::npos ? spriteName : sheet + spriteName.substr(slash);
}

// Sprites are "sheet/frame" or "variant/frame"; a sheet bakes whole, every palette at once.
class SpriteSheets {
public:
    // Bakes the whole sheet behind the name's prefix on the first request for it and hands every
    // sprite to the library. Once a sheet has an entry in framesOf_, this function no longer
    // returns its sprites and a further call ends in the error below, so later uses depend on what
    // library.Keep was given.
    std::shared_ptr<const Sprite> Find(const ContentLibrary& library, const std::string& name) {
        size_t slash = name.find('/');
        if (slash == std::string::npos || slash == 0)
            throw FieldError("expected a sprite name like \"sheet/frame\", found " + Quoted(name));
        std::string prefix = name.substr(0, slash);
        std::optional<std::string> sheet = SheetDefining(library, prefix);
        if (!sheet) {
            std::vector<std::string> prefixes = library.Names("art");
            // SheetDefining found nothing, so it has already filled variantSheets_ and the
            // dereference is valid.
            for (const auto& [variant, defining] : *variantSheets_) prefixes.push_back(variant);
            throw FieldError("no sprite " + Quoted(name) + ": there is no art/" + prefix +
                             ".json and no sheet in art/ has a variant " + Quoted(prefix) + Suggestions(prefix, prefixes));
        }
        auto [baked, first] = framesOf_.try_emplace(*sheet);
        std::shared_ptr<const Sprite> wanted;
        if (first) {
            for (auto& sprite : BakeArtSheet(library.Load("art/" + *sheet + ".json"), *sheet)) {
                // The name is recorded and the wanted pointer copied before Keep, as the move
                // empties sprite.
                baked->second.push_back(sprite->name);
                if (sprite->name == name) wanted = sprite;
                library.Keep(std::move(sprite));
            }
        }
        if (wanted) return wanted;
        std::vector<std::string> frames;
        for (const std::string& known : baked->second)
            if (known.starts_with(prefix + "/")) frames.push_back(known);
        throw FieldError("no sprite " + Quoted(name) + " in art/" + *sheet + ".json" + Suggestions(name, frames));
    }

private:
    std::optional<std::string> SheetDefining(const ContentLibrary& library, const std::string& prefix) {
        // A sheet file wins over a variant of the same name, and finding one avoids opening every
        // sheet to index the variants.
        if (library.Exists("art/" + prefix + ".json")) return prefix;
        if (!variantSheets_) IndexVariants(library);
        auto found = variantSheets_->find(prefix);
        if (found == variantSheets_->end()) return std::nullopt;
        return found->second;
    }

    void IndexVariants(const ContentLibrary& library) {
        // Built aside and stored only when complete: if a load or a duplicate throws,
        // variantSheets_ stays unset and the next call that needs it indexes again.
        std::map<std::string, std::string, std::less<>> index;
        for (const std::string& sheet : library.Names("art")) {
            JsonDocument doc = library.Load("art/" + sheet + ".json");
            const nlohmann::json* variants = doc.OptionalMember(doc.root(), "variants");
            if (!variants) continue;
            for (const auto& [variant, definition] : doc.Object(*variants).items()) {
                // emplace leaves an existing entry alone, so at->second is the sheet seen first
                // and the error points at the later one.
                auto [at, added] = index.emplace(variant, sheet);
                if (!added)
                    throw doc.ErrorAt(definition, "the variant " + Quoted(variant) + " is also defined in art/" +
                                                      at->second + ".json");
            }
        }
        variantSheets_ = std::move(index);
    }

    // Sheet -> the names of every sprite it baked (all its palettes).
    std::map<std::string, std::vector<std::string>, std::less<>> framesOf_;
    // Variant name -> the sheet that defines it; filled on the first variant asked for.
    std::optional<std::map<std::string, std::string, std::less<>>> variantSheets_;
};

// A file of the kind's one folder, or FieldError naming where it was looked for.
template <class T>
std::string FileOf(const ContentLibrary& library, const std::string& name) {
    const std::string& folder = library.FoldersOf<T>().front();
    std::string file = folder + "/" + name + ".json";
    if (!library.Exists(file))
        throw FieldError("no " + std::string(T::kAssetKind) + " " + Quoted(name) + ": there is no " + file +
                         Suggestions(name, library.Names(folder)));
    return file;
}

std::shared_ptr<const AudioClip> ReadClip(const ContentLibrary& library, const std::string& name) {
    // Sounds are tried first, so a name found in both folders gives the sound.
    if (std::string recipe = "sounds/" + name + ".json"; library.Exists(recipe))
        return RenderSoundRecipe(library.Load(recipe), name);
    if (std::string score = "music/" + name + ".json"; library.Exists(score))
        return RenderMusicScore(library.Load(score), name);
    std::vector<std::string> clips = library.Names("sounds");
    for (std::string& tune : library.Names("music")) clips.push_back(std::move(tune));
    throw FieldError("no clip " + Quoted(name) + ": there is no sounds/" + name + ".json or music/" + name + ".json" +
                     Suggestions(name, clips));
}

// {"base": "pirate0", "sheet": "pirate3"} reuses pirate0's states with every frame's sheet
// prefix replaced by pirate3; the first "sheet" on the way down the chain wins.
std::shared_ptr<const AnimatorController> ReadAnimator(const ContentLibrary& library, const std::string& name) {
    std::string file = FileOf<AnimatorController>(library, name);
    JsonDocument doc = library.Load(file);
    std::optional<std::string> sheet;
    std::vector<std::string> chain{name};
    // Each pass moves doc one base down until a file without "base" is reached; that one holds the
    // states. If a has base b and sheet s1, and b has base c and sheet s2, then c's frame
    // "x/idle0" is looked up as "s1/idle0".
    while (const nlohmann::json* base = doc.OptionalMember(doc.root(), "base")) {
        RequireKnownMembers(doc, doc.root(), {"base", "sheet"});
        std::string sheetName = doc.String(doc.Member(doc.root(), "sheet"));
        if (!sheet) sheet = sheetName;
        std::string baseName = doc.String(*base);
        // baseName comes from the file and goes into a path, so it is checked before that path is
        // built; the error gains the place of "base".
        try {
            RequireInsideContent(baseName, "animator");
        } catch (const FieldError& error) {
            throw doc.ErrorAt(*base, error.what());
        }
        // The chain starts with this controller's own name, so a base of itself is caught too, and
        // since no name may repeat, the loop must end.
        if (std::find(chain.begin(), chain.end(), baseName) != chain.end())
            throw doc.ErrorAt(*base, "the base " + Quoted(baseName) + " leads back to this controller");
        std::string baseFile = "animators/" + baseName + ".json";
        if (!library.Exists(baseFile))
            throw doc.ErrorAt(*base, "no animator " + Quoted(baseName) + ": there is no " + baseFile);
        chain.push_back(baseName);
        // This replaces the document that base pointed into; the loop condition fetches a new
        // pointer before the next use.
        doc = library.Load(baseFile);
    }
    SpriteLookup sprite = [&](const std::string& spriteName) {
        if (!sheet) return library.Get<Sprite>(spriteName);
        // The frame's place will be in the last base's file, so the error also names the file that
        // was asked for, whose chain chose the sheet.
        try {
            return library.Get<Sprite>(WithSheet(spriteName, *sheet));
        } catch (const FieldError& error) {
            throw FieldError(std::string(error.what()) + " (for " + file + ")");
        }
    };
    // The requested name goes in, so the clips of a derived controller are named after it and not
    // after its base.
    return std::make_shared<const AnimatorController>(ReadAnimatorController(doc, name, sprite));
}

// "controller/state": that state's clip, which lives as long as anyone holds it.
std::shared_ptr<const AnimationClip> ReadAnimation(const ContentLibrary& library, const std::string& name) {
    // The last slash splits the name, so "a/b/idle" is state "idle" of controller "a/b".
    size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        throw FieldError("expected an animation name like \"controller/state\", found " + Quoted(name));
    auto controller = library.Get<AnimatorController>(name.substr(0, slash));
    const AnimatorController::State* state = controller->FindState(name.substr(slash + 1));
    if (!state) {
        std::vector<std::string> states;
        for (const auto& known : controller->states) states.push_back(known.name);
        throw FieldError("no animation " + Quoted(name) + ": animators/" + controller->name +
                         ".json has no such state" + Suggestions(name.substr(slash + 1), states));
    }
    return state->clip;
}

std::shared_ptr<const Gradient> ReadGradientAsset(const ContentLibrary& library, const std::string& name) {
    return std::make_shared<const Gradient>(ReadGradient(library.Load(FileOf<Gradient>(library, name)), name));
}

std::shared_ptr<const TileSet> ReadTileSetAsset(const ContentLibrary& library, const std::string& name) {
    return std::make_shared<const TileSet>(ReadTileSet(library.Load(FileOf<TileSet>(library, name)), name, library));
}

std::shared_ptr<const LevelLayout> ReadLayoutAsset(const ContentLibrary& library, const std::string& name) {
    return ReadLevelLayout(library.Load(FileOf<LevelLayout>(library, name)), name, library);
}

}  // namespace

void AddEngineAssetKinds(ContentLibrary& library) {
    // One SpriteSheets serves all sprite requests; the lambda shares ownership, so what it has
    // indexed outlives this function.
    auto sheets = std::make_shared<SpriteSheets>();
    library.AddKind<Sprite>({"art"}, [sheets](const ContentLibrary& from, const std::string& name) {
        return sheets->Find(from, name);
    });
    library.AddKind<AnimatorController>({"animators"}, ReadAnimator);
    library.AddKind<AnimationClip>({"animators"}, ReadAnimation);
    library.AddKind<AudioClip>({"sounds", "music"}, ReadClip);
    library.AddKind<Gradient>({"gradients"}, ReadGradientAsset);
    library.AddKind<TileSet>({"tilesets"}, ReadTileSetAsset);
    library.AddKind<LevelLayout>({"layouts"}, ReadLayoutAsset);
}

}  // namespace engine
