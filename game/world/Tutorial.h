#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"

namespace game {

// A trigger zone that shows a hint on the HUD's tutorial panel when the pirate walks in.
// Hint 0 chains into hint 1; showing hint 1 saves that the tutorial was seen, and hint 0 is
// not shown again on later visits.
class Tutorial : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Tutorial";
    static void Describe(engine::TypeBuilder<Tutorial>& type);

    // The hint this zone shows next: 0 or 1; any other value shows nothing. Chaining raises it.
    int number = 0;

    // Shows the hint for the current number, if any.
    void DefineText();
    // Writes the hint into the panel's first label, shows the panel and, given a portrait,
    // puts it on the panel's first child; hides it (or chains on) once `time` has passed.
    void ShowText(const std::string& english, float time, std::shared_ptr<const engine::Sprite> sprite,
                  bool doShowNext);

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    engine::Routine HideOnTime(float time, bool showNext);
    void HidePanel();

    engine::Ref<engine::SceneObject> tutorialUI;
};

}  // namespace game
