#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A fixed scene label in Russian on Russian devices: on creation it puts `russian` into the
// first active UI text on its object or below. Every other device, Belarusian and Ukrainian
// ones included, keeps the text the scene gave the label.
class SetLanguage : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SetLanguage";
    static void Describe(engine::TypeBuilder<SetLanguage>& type);

    std::string russian;

    void OnCreate() override;
};

}  // namespace game
