#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/shared/ProcessState.h"

namespace game {

// Tells the player, once a run, that the save could not be read and under which name it was
// kept: the first menu that holds this shows its window with the message; Close hides it, with
// the click of the audio source on its own object, as every menu button clicks.
class DamagedSaveNotice : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DamagedSaveNotice";
    static void Describe(engine::TypeBuilder<DamagedSaveNotice>& type);

    // A menu has told the player this run.
    static inline bool& told = ProcessState::Current().damagedSaveTold;

    engine::Ref<engine::SceneObject> window;  // hidden until there is something to tell
    engine::Ref<engine::UiText> message;

    // The window's button.
    void Close();

    void OnStart() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
