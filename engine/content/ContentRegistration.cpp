/*
 * Connects the content files to a scene tree. Registering stores a builder under each file's name;
 * the file itself is read when the builder runs, through the library that the builder holds by
 * reference. Reloading runs the same registration on a scratch tree first, and replaces the live
 * library only after the scene has passed there.
 */
#include "engine/content/ContentRegistration.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TemplateCycle.h"
#include "engine/core/SceneTree.h"
#include "engine/data/ContentError.h"

namespace engine {

void RegisterContent(SceneTree& engine, const ContentLibrary& library) {
    RegisterEngineComponents();
    for (const std::string& name : library.Names("scenes"))
        engine.RegisterScene(name, [&library, name](SceneTree& running) { BuildSceneFile(running, library, name); });

    // A template is kept only once built, so one that needs itself would build forever.
    auto building = std::make_shared<std::vector<std::string>>();
    // The builders share one list of templates under construction, and the shared_ptr keeps it
    // alive after this function returns.
    for (const std::string& name : library.Names("templates")) {
        engine.RegisterTemplate(name, [&library, name, building](SceneObject& root) {
            // With X, A and B being built, a request for A reports A and B; X merely led there and
            // is left out.
            if (auto again = std::find(building->begin(), building->end(), name); again != building->end())
                throw TemplateCycle(std::vector<std::string>(again, building->end()));
            building->push_back(name);
            // Pops the name on an exception too. A name left behind would make the next attempt
            // look like a cycle.
            struct Built {
                std::vector<std::string>& building;
                ~Built() { building.pop_back(); }
            } built{*building};
            BuildTemplateFile(root, library, name);
        });
    }
}

void ReloadScene(SceneTree& engine, ContentLibrary& library, ContentLibrary fresh) {
    const std::string scene = engine.activeSceneName();
    if (const std::string file = "scenes/" + scene + ".json"; !fresh.Exists(file))
        throw ContentError(file, {}, "the running scene's file is gone");
    {
        // Its builders read through fresh, so it goes before fresh moves.
        SceneTree scratch;
        RegisterContent(scratch, fresh);
        scratch.CheckScene(scene);
    }
    // Nothing live has changed before this line. Assigning into library keeps its address, which
    // the registered builders refer to.
    library = std::move(fresh);
    RegisterContent(engine, library);
    engine.LoadSceneNow(scene);
}

}  // namespace engine
