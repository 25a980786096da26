#include "game/world/Tutorial.h"

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/UI.h"
#include "game/pirate/Pirate.h"
#include "game/shared/SavedKeys.h"

namespace game {

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& type) { type.Field("number", &Tutorial::number); }

void Tutorial::OnStart() {
    if (auto* hud = tree().FindFirst<UI>()) tutorialUI = hud->tutorial;
}

void Tutorial::DefineText() {
    engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    if (number == 1) {
        ShowText("Jump in the water to leave", 3.5f, nullptr, false);
        prefs.SetInt(SavedKeys::kShowed1, 1);
    } else if (number == 0 && prefs.GetInt(SavedKeys::kShowed1) == 0) {
        ShowText("Jump to enter the level!", 2.0f, nullptr, true);
    }
}

void Tutorial::ShowText(const std::string& english, float time, std::shared_ptr<const engine::Sprite> sprite,
                        bool doShowNext) {
    // A level without a tutorial panel shows no hints.
    if (tutorialUI) {
        // The panel is still hidden the first time: look through inactive objects too.
        if (auto* label = tutorialUI->GetComponentInChildren<engine::UiText>(true)) label->SetText(english);
        tutorialUI->SetActive(true);
        auto children = tutorialUI->children();
        if (sprite && !children.empty())
            if (auto* portrait = children.front()->GetComponent<engine::UiImage>()) portrait->sprite = std::move(sprite);
    }
    StartRoutine(HideOnTime(time, doShowNext));
}

engine::Routine Tutorial::HideOnTime(float time, bool showNext) {
    co_await engine::WaitSeconds(time);
    if (showNext) {
        ++number;
        DefineText();
    } else {
        HidePanel();
    }
}

void Tutorial::HidePanel() {
    if (tutorialUI) tutorialUI->SetActive(false);
}

void Tutorial::OnTriggerEnter(engine::Collider& other) {
    // Any of the pirate's colliders counts, his own triggers too.
    if (PirateOf(other)) DefineText();
}

void Tutorial::OnTriggerLeave(engine::Collider&) {
    // Whatever leaves, the panel goes; a hint routine already running still runs its course.
    HidePanel();
}

}  // namespace game
