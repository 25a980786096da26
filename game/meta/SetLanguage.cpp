#include "game/meta/SetLanguage.h"

#include "engine/core/SceneObject.h"
#include "engine/data/FieldTraits.h"
#include "engine/ui/UiText.h"
#include "game/meta/LangManager.h"

namespace game {

void SetLanguage::Describe(engine::TypeBuilder<SetLanguage>& type) {
    type.Field("russian", &SetLanguage::russian).Needs<engine::UiText>(engine::Reach::ObjectOrBelow);
}

void SetLanguage::OnCreate() {
    if (LangManager::currentLanguage() != engine::SystemLanguage::Russian) return;
    // An object made in code is not checked for its label.
    if (auto* label = GetComponentInChildren<engine::UiText>()) label->SetText(russian);
}

}  // namespace game
