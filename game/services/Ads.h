#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/services/AdService.h"

namespace game {

// Interstitial ads at the end of a level and on restart. Its object (tagged "Ad") is kept
// across scene loads; a second one, made when a scene that holds one is loaded again,
// destroys its own object.
class Ads : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Ads";
    static constexpr const char* kTag = "Ad";
    static void Describe(engine::TypeBuilder<Ads>& type) { type.Operation("ShowAd", &Ads::ShowAd); }

    // The latest interstitial asked for.
    std::shared_ptr<engine::Interstitial> ad;

    // Asks for a fresh interstitial and shows it when it has loaded; the game does not wait.
    void ShowAd();

    void OnCreate() override;
};

}  // namespace game
