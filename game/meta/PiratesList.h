#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class Pirate;

// The roster of the main menu: a pirate template and a price for each pirate id. The first
// pirate is always owned.
class PiratesList : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PiratesList";
    static void Describe(engine::TypeBuilder<PiratesList>& type);

    // By id, in roster order; each template's Pirate carries its id as its number.
    std::vector<engine::Ref<engine::SceneObject>> pirates;
    std::vector<int> price;  // coins, by id

    // The highest id.
    int lastId() const { return static_cast<int>(pirates.size()) - 1; }
    // The Pirate of that id's template; null for an id outside the roster.
    Pirate* PirateOf(int id) const;

    void OnCreate() override;

private:
    void CheckRoster() const;
};

}  // namespace game
