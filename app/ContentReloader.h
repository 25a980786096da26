#pragma once

#include <memory>
#include <optional>

#include "engine/system/FolderWatch.h"

namespace engine {
class ContentLibrary;
class Engine;
}  // namespace engine

namespace app {

class ContentErrorPanel;

// Loads the running scene again from the content files when the player presses F5 or, when
// watching, when a file under the library's folder changes. A content error goes on screen
// and the scene plays on as it was. Between frames only.
class ContentReloader {
public:
    // How often a watched folder is looked at.
    static constexpr double kWatchSeconds = 0.25;

    ContentReloader(engine::Engine& engine, engine::ContentLibrary& library, bool watch);
    ~ContentReloader();

    // Before each frame, after the front end's input; realDelta is the frame's real seconds.
    void BeforeFrame(double realDelta);

private:
    void Reload();

    engine::Engine& engine_;
    engine::ContentLibrary& library_;
    std::optional<engine::FolderWatch> watch_;
    double sinceLook_ = 0.0;
    std::unique_ptr<ContentErrorPanel> panel_;
};

}  // namespace app
