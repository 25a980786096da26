/*
 * Turns a damaged save into a one-time message. OnStart asks the preferences store where the old
 * file went and, if there is a name, fills the text before showing the window; Close only hides it
 * again.
 */
#include "game/meta/DamagedSaveNotice.h"

#include <filesystem>
#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"

namespace game {

void DamagedSaveNotice::Describe(engine::TypeBuilder<DamagedSaveNotice>& type) {
    type.Field("window", &DamagedSaveNotice::window)
        .Field("message", &DamagedSaveNotice::message)
        .Operation("Close", &DamagedSaveNotice::Close);
}

void DamagedSaveNotice::OnStart() {
    audioSource = GetComponent<engine::AudioSource>();
    // The store moved the damaged file aside when the game opened it.
    const std::string& kept = Subsystem<engine::PreferencesStore>().MovedAsideTo();
    // An empty path means nothing was moved, and `told` then stays false. The flag lives in
    // process state, so a later menu's notice sees it too.
    if (kept.empty() || told) return;
    told = true;
    // Only the last part of the path is shown: "saves/old.bak" would read "old.bak".
    const std::string name = std::filesystem::path(kept).filename().string();
    if (message) message->SetText("Saved progress could not be read. It was kept as " + name + "; a new game was started.");
    if (window) window->SetActive(true);
}

void DamagedSaveNotice::Close() {
    if (audioSource) audioSource->Play();
    if (window) window->SetActive(false);
}

}  // namespace game
