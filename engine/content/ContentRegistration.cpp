#include "engine/content/ContentRegistration.h"

#include <memory>
#include <set>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/SceneFile.h"
#include "engine/core/SceneTree.h"

namespace engine {

void RegisterContent(SceneTree& engine, const ContentLibrary& library) {
    RegisterEngineComponents();
    for (const std::string& name : library.Names("scenes"))
        engine.RegisterScene(name, [&library, name](SceneTree& running) { BuildSceneFile(running, library, name); });

    // A template is kept only once built, so one that holds a copy of itself would build forever.
    auto building = std::make_shared<std::set<std::string>>();
    for (const std::string& name : library.Names("templates")) {
        engine.RegisterTemplate(name, [&library, name, building](SceneObject& root) {
            if (!building->insert(name).second)
                throw FieldError("the template \"" + name + "\" holds a copy of itself");
            struct Built {
                std::set<std::string>& building;
                const std::string& name;
                ~Built() { building.erase(name); }
            } built{*building, name};
            BuildTemplateFile(root, library, name);
        });
    }
}

}  // namespace engine
