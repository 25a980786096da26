#pragma once

#include <string>
#include <utility>

namespace game {

// One text in the three languages the game speaks; never changed once made.
struct MutlilanguageString {
    MutlilanguageString(std::string en, std::string rus, std::string po)
        : english(std::move(en)), russian(std::move(rus)), portuguese(std::move(po)) {}

    const std::string english;
    const std::string russian;
    const std::string portuguese;
};

}  // namespace game
