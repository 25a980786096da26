#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>

#include "GameTest.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace game::testing {

// Any object of the running scene (kept ones too) by name, inactive ones included: tests look
// at windows and panels while they are hidden.
inline engine::SceneObject& ObjectNamed(engine::SceneTree& tree, const std::string& name) {
    engine::SceneObject* found = nullptr;
    tree.VisitObjects([&](engine::SceneObject& object) {
        if (!found && object.name() == name) found = &object;
    });
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
}

// Scenes and templates written as files in a folder of their own and loaded as the game loads
// its content, so the registered field and operation names are what the files use.
class WrittenScenes : public GameTest {
protected:
    WrittenScenes() { engine::Log::SetEchoToStderr(false); }
    ~WrittenScenes() override {
        engine::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(root_);
    }

    void Write(const std::string& file, const nlohmann::json& content) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << content.dump(2);
    }
    void WriteScene(const std::string& name, const nlohmann::json& objects) {
        Write("scenes/" + name + ".json", {{"objects", objects}});
    }

    // Registers what was written, loads the scene and runs its first frame, so every
    // scene-start step has run.
    void Load(const std::string& name) {
        engine::RegisterContent(engine, library_);
        engine.LoadSceneNow(name);
        driver.RunFrames(1);
    }

    engine::SceneObject& Object(const std::string& name) { return ObjectNamed(engine, name); }
    template <class T>
    T& Component(const std::string& objectName) {
        T* found = Object(objectName).GetComponent<T>();
        if (!found) throw std::runtime_error(objectName + " has no such component");
        return *found;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

private:
    // Apart from every other run, parallel or not.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("written-scenes-" + std::to_string(std::random_device{}()));
    engine::ContentLibrary library_{root_};
};

}  // namespace game::testing
