/*
 * Watches for two reasons to reload, the F5 key and a change under the library's root, and rereads
 * the content into a second library that is handed over beside the current one. A content error
 * becomes a log line and a panel.
 */
#include "app/ContentReloader.h"

#include <string>

#include "app/ContentErrorPanel.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/data/ContentError.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace app {

ContentReloader::ContentReloader(engine::Engine& engine, engine::ContentLibrary& library, bool watch)
    : engine_(engine), library_(library) {
    if (watch) watch_.emplace(library_.root());
}

// Defined here because the header only declares ContentErrorPanel, and unique_ptr needs the full
// type to delete it.
ContentReloader::~ContentReloader() = default;

void ContentReloader::BeforeFrame(double realDelta) {
    bool asked = engine_.input().GetKeyDown("F5");
    if (watch_ && (sinceLook_ += realDelta) >= kWatchSeconds) {
        sinceLook_ = 0.0;
        // Looked at either way, so a press does not leave the change to reload a second time.
        asked = watch_->Changed() || asked;
    }
    if (asked) Reload();
}

void ContentReloader::Reload() {
    try {
        engine::ReloadScene(engine_, library_, engine::ContentLibrary(library_.root()));
        engine::Log::Write("Reloaded " + engine_.activeSceneName() + " from " + library_.root().string());
        // Skipped when the reload throws, so only a reload that worked clears an earlier error.
        panel_.reset();
    } catch (const engine::ContentError& error) {
        engine::Log::Write(std::string("Content error: ") + error.what());
        panel_ = std::make_unique<ContentErrorPanel>(engine_, error.what());
    }
}

}  // namespace app
