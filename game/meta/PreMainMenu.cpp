/*
 * Answers the title screen's buttons and keeps three things in step for the music: the saved
 * setting, the button's picture and the playing source. OnCreate must fetch the audio source
 * before a click can sound. The setting is stored inverted, while ShowSoundPicture takes the plain
 * sense, so callers convert.
 */
#include "game/meta/PreMainMenu.h"

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/meta/bgMusic.h"
#include "game/shared/SavedKeys.h"

namespace game {

void PreMainMenu::Describe(engine::TypeBuilder<PreMainMenu>& type) {
    type.Field("settings", &PreMainMenu::settings)
        .Field("soundOn", &PreMainMenu::soundOn)
        .Field("soundOff", &PreMainMenu::soundOff)
        .Field("soundBtn", &PreMainMenu::soundBtn)
        .Needs<engine::AudioSource>()
        .Operation("ClickPlayUI", &PreMainMenu::ClickPlayUI)
        .Operation("ClickSettingsUI", &PreMainMenu::ClickSettingsUI)
        .Operation("CloseSettingsUI", &PreMainMenu::CloseSettingsUI)
        .Operation("ClickExitUI", &PreMainMenu::ClickExitUI)
        .Operation("ChangeSoundUI", &PreMainMenu::ChangeSoundUI);
}

void PreMainMenu::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
    // A saved 0 means music on, hence the comparison.
    ShowSoundPicture(Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::kSound) == 0);
}

void PreMainMenu::PlayClick() {
    if (audioSource) audioSource->Play();
}

void PreMainMenu::ShowSoundPicture(bool musicOn) {
    if (soundBtn) soundBtn->sprite = musicOn ? soundOn : soundOff;
}

void PreMainMenu::ClickPlayUI() {
    PlayClick();
    tree().LoadScene("main");
}

void PreMainMenu::ClickSettingsUI() {
    PlayClick();
    if (settings) settings->SetActive(true);
}

void PreMainMenu::CloseSettingsUI() {
    PlayClick();
    if (settings) settings->SetActive(false);
}

void PreMainMenu::ClickExitUI() {
    PlayClick();
    Subsystem<engine::Device>().Quit();
}

void PreMainMenu::ChangeSoundUI() {
    PlayClick();
    engine::PreferencesStore& prefs = Subsystem<engine::PreferencesStore>();
    const int wasOff = prefs.GetInt(SavedKeys::kSound);
    // Flips 0 to 1 and 1 to 0, which relies on the saved value being one of the two.
    prefs.SetInt(SavedKeys::kSound, 1 - wasOff);
    // The old value gives the new state: it was 1, so music is now on.
    const bool musicOn = wasOff == 1;
    ShowSoundPicture(musicOn);
    auto music = tree().FindWithTag(bgMusic::kTag);
    // Without a music object the new setting is still saved and shown. If several carry the tag,
    // only the first is switched.
    if (music.empty()) return;
    if (auto* source = music.front()->GetComponent<engine::AudioSource>()) {
        if (musicOn) source->Play();
        else source->Stop();
    }
}

}  // namespace game
