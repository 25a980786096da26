#pragma once

namespace game {

// Anything a blow can land on: the blow arrives before the receiver's own protection.
class ITakeDamage {
public:
    virtual ~ITakeDamage() = default;
    virtual void TakeDamage(int damage) = 0;
};

}  // namespace game
