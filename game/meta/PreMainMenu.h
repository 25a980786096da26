#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace game {

// The title screen's buttons: play, the settings window with the music switch, and exit.
// Each plays the click sound of the audio source on its own object first. The switch saves
// "sound" (1 = music off) and starts or stops the music object at once.
class PreMainMenu : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PreMainMenu";
    static void Describe(engine::TypeBuilder<PreMainMenu>& type);

    engine::Ref<engine::SceneObject> settings;  // hidden at first
    std::shared_ptr<const engine::Sprite> soundOn;
    std::shared_ptr<const engine::Sprite> soundOff;
    engine::Ref<engine::UiImage> soundBtn;

    void ClickPlayUI();
    void ClickSettingsUI();
    void CloseSettingsUI();
    void ClickExitUI();
    void ChangeSoundUI();

    // Also puts the saved setting's picture on the sound button: whatever the scene gives it
    // would be wrong for half the players.
    void OnCreate() override;

private:
    void PlayClick();
    void ShowSoundPicture(bool musicOn);

    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
