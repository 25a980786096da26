#include "game/meta/SceneButton.h"

#include "engine/core/Engine.h"

namespace game {

void SceneButton::Open() {
    engine().time().SetTimeScale(1.0f);
    engine().LoadScene(sceneName);
}

}  // namespace game
