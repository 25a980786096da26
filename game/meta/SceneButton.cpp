/*
 * Opens the scene named in its field, first setting the time scale to 1 so that a changed scale is
 * not carried along.
 */
#include "game/meta/SceneButton.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"

namespace game {

void SceneButton::Describe(engine::TypeBuilder<SceneButton>& type) {
    type.Field("sceneName", &SceneButton::sceneName).Operation("Open", &SceneButton::Open);
}

void SceneButton::Open() {
    tree().time().SetTimeScale(1.0f);
    tree().LoadScene(sceneName);
}

}  // namespace game
