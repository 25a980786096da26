#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
class ServiceOverlay;
}  // namespace engine

namespace app {

// What a reload found wrong, over the game: "file:line:column: message" on a panel kept across
// loads, which holds the scene still beneath it. Its Close button, Escape or Return close it;
// so does dropping it.
class ContentErrorPanel {
public:
    ContentErrorPanel(engine::Engine& engine, const std::string& error);
    ~ContentErrorPanel();
    ContentErrorPanel(const ContentErrorPanel&) = delete;
    ContentErrorPanel& operator=(const ContentErrorPanel&) = delete;

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::ServiceOverlay> overlay_;
    int hook_ = 0;
};

}  // namespace app
