/*
 * Runs tests against the source tree's own content folder: the fixture reads config.json from it,
 * gives the settings and its engine to the game's services, then registers the content with that
 * engine.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "../game/WrittenScenes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "game/GameComponents.h"
#include "game/meta/LangManager.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"

namespace game::testing {

inline std::filesystem::path ShippedContentRoot() {
    // The first parent drops the file name, giving tests/content, the second gives tests and the
    // third the folder above it, so moving this header changes the count.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

// The shipped content with the game's components and services, bound as the game binds them.
class ShippedGame : public GameTest {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        RegisterGameComponents();
        const engine::GameConfig config = engine::GameConfig::Read(library.Load("config.json"));
        GPGSIds::Configure(config);
        AdIds::Configure(config);
        // GoogleTest builds a new fixture for each test, so the engine's address must be bound
        // anew.
        GPS::Bind(&engine);
        LangManager::Bind(&engine.device());
        engine::RegisterContent(engine, library);
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    engine::SceneObject& Object(const std::string& name) { return ObjectNamed(engine, name); }

    engine::ContentLibrary library{ShippedContentRoot()};
    // Declared before the driver, which is constructed from it and destroyed first.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
};

}  // namespace game::testing
