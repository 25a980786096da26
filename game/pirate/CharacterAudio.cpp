/*
 * Finds the character's sources at start and plays on them whatever clip SetClip returns. Play and
 * PlayWithDelay both end in PlayOn, so a subclass changes the sounds by overriding SetClip alone.
 */
#include "game/pirate/CharacterAudio.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace game {

void CharacterAudio::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    auto children = object().children();
    // A childless object leaves the second source null.
    if (!children.empty()) audioSource2 = children.front()->GetComponent<engine::AudioSource>();
}

std::shared_ptr<const engine::AudioClip> CharacterAudio::SetClip(SoundType type) {
    (void)type;
    return nullptr;
}

void CharacterAudio::Play(SoundType stype) { PlayOn(audioSource.Get(), stype); }

engine::Routine CharacterAudio::PlayWithDelay(SoundType stype, float dTime) {
    co_await engine::WaitSeconds(dTime);
    // The source and the clip are both chosen after the wait.
    PlayOn(audioSource.Get(), stype);
}

void CharacterAudio::PlayOn(engine::AudioSource* source, SoundType stype) {
    // A character without a source of its own is silent.
    if (!source) return;
    source->SetClip(SetClip(stype));
    source->Play();
}

std::shared_ptr<const engine::AudioClip> CharacterAudio::PickFrom(const ClipList& clips) {
    if (clips.empty()) return nullptr;
    // Relies on Range leaving out its upper bound; an index equal to the size would be past the
    // end.
    return clips[static_cast<size_t>(tree().random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace game
