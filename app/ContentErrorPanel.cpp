#include "app/ContentErrorPanel.h"

#include "engine/runtime/Engine.h"
#include "engine/services/ServiceOverlay.h"

namespace app {
namespace {

constexpr const char* kName = "ContentError";
// Over the services' own panels: what is on screen may be what is broken.
constexpr int kSortingOrder = engine::ServiceOverlay::kAdsSortingOrder + 1;
constexpr float kTitleTop = 100.0f;
constexpr int kTitleSize = 40;
// The error wraps downwards from here.
constexpr float kErrorTop = 180.0f;
constexpr int kErrorSize = 26;
constexpr float kHintTop = 470.0f;
constexpr int kHintSize = 22;

}  // namespace

ContentErrorPanel::ContentErrorPanel(engine::Engine& engine, const std::string& error)
    : engine_(engine), overlay_(std::make_unique<engine::ServiceOverlay>(engine, kName, kSortingOrder)) {
    overlay_->AddText("Title", "The content could not be loaded", kTitleTop, kTitleSize);
    overlay_->AddText("Error", error, kErrorTop, kErrorSize);
    overlay_->AddText("Hint", "The scene stays as it was. Mend the file and press F5, or just save it with --watch.",
                      kHintTop, kHintSize);
    overlay_->AddButton("ContentErrorClose", "Close", {0.5f, 0.0f}, {0.0f, 30.0f}, [this] { overlay_.reset(); });
    // Keys reach it while the scene is held: a held frame's presses never reach the scene.
    hook_ = engine_.AddHook(engine::FramePhase::Begin, [this] {
        const engine::Input& input = engine_.input();
        if (overlay_ && (input.GetKeyDown("Escape") || input.GetKeyDown("Return"))) overlay_.reset();
    });
}

ContentErrorPanel::~ContentErrorPanel() { engine_.RemoveHook(hook_); }

}  // namespace app
