#include "game/services/Ads.h"

#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "game/services/AdIds.h"

namespace game {

void Ads::OnCreate() {
    if (tree().FindWithTag(kTag).size() > 1) {
        // Hidden at once, so that whatever looks for the first Ads this frame finds the kept one.
        object().SetActive(false);
        tree().Destroy(object());
        return;
    }
    tree().KeepAcrossLoads(object());
}

void Ads::ShowAd() {
    ad = Subsystem<engine::AdService>().CreateInterstitial(AdIds::interstitialUnit);
    ad->SetLoadedHandler([owner = engine::Ref<Ads>(this)](engine::Interstitial& loaded) {
        if (owner) loaded.Show();
    });
    ad->LoadAd(engine::AdRequest{});
}

}  // namespace game
