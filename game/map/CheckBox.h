#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class Port;

// A level's gate in a port (a trigger collider): the pirate entering it loads its level. A gate
// whose level is still locked hides itself as the scene starts.
class CheckBox : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CheckBox";
    static void Describe(engine::TypeBuilder<CheckBox>& type);

    // The gate's level counted from 1: it leads to level number - 1.
    int number = 1;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool Open() const;

    engine::Ref<Port> port_;
};

}  // namespace game
