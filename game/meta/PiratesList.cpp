/*
 * Guards the rule that a pirate's id, list index and own number are the same, which lets the menu
 * use one integer for template, price and saved flags. CheckRoster rejects a roster that breaks
 * it, and PirateOf looks ids up.
 */
#include "game/meta/PiratesList.h"

#include <string>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"
#include "game/shared/SavedKeys.h"

namespace game {

void PiratesList::Describe(engine::TypeBuilder<PiratesList>& type) {
    type.Field("pirates", &PiratesList::pirates, &PiratesList::CheckRoster).Field("price", &PiratesList::price);
}

// The id is the index into both lists and the number the pirate saves his stats under.
void PiratesList::CheckRoster() const {
    if (pirates.empty()) throw engine::FieldError("the roster needs at least one pirate");
    for (size_t id = 0; id < pirates.size(); ++id) {
        const Pirate* pirate = pirates[id] ? pirates[id]->GetComponent<Pirate>() : nullptr;
        if (!pirate) throw engine::FieldError("pirate " + std::to_string(id) + " of the roster has no Pirate");
        // Two swapped templates already fail at id 0, which would find the number 1.
        if (pirate->number != static_cast<int>(id))
            throw engine::FieldError("pirate " + std::to_string(id) + " of the roster has the number " +
                                     std::to_string(pirate->number));
    }
    // Spare prices pass, missing ones do not: 3 pirates accept 4 prices but not 2.
    if (price.size() < pirates.size())
        throw engine::FieldError("the roster has " + std::to_string(pirates.size()) + " pirates and " +
                                 std::to_string(price.size()) + " prices");
}

Pirate* PiratesList::PirateOf(int id) const {
    // The range test comes first because indexing a vector outside its size is undefined.
    if (id < 0 || id > lastId() || !pirates[id]) return nullptr;
    return pirates[id]->GetComponent<Pirate>();
}

// Repeated whenever a list is created, which is harmless to a flag already set. It gives the
// menu's search for an unlocked pirate a hit at id 0.
void PiratesList::OnCreate() { Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::Unlocked(0), 1); }

}  // namespace game
