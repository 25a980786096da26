#include "game/meta/bgMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/shared/SavedKeys.h"

namespace game {

void bgMusic::Describe(engine::TypeBuilder<bgMusic>& type) {
    // After the audio source, which starts the tune on creation: stopping it must come later.
    type.Order(10).Needs<engine::AudioSource>();
}

void bgMusic::OnCreate() {
    if (Subsystem<engine::PreferencesStore>().GetInt(SavedKeys::kSound) != 0) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
        return;
    }
    if (tree().FindWithTag(kTag).size() > 1) {
        // Hidden at once, so that whatever looks for the music this frame finds the kept one.
        object().SetActive(false);
        tree().Destroy(object());
        return;
    }
    tree().KeepAcrossLoads(object());
}

}  // namespace game
