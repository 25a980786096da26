#include "game/services/Ads.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/services/AdIds.h"

namespace game {

void Ads::OnCreate() {
    if (engine().FindWithTag(kTag).size() > 1) {
        // Hidden at once, so that whatever looks for the first Ads this frame finds the kept one.
        object().SetActive(false);
        engine().Destroy(object());
        return;
    }
    engine().KeepAcrossLoads(object());
}

void Ads::ShowAd() {
    ad = engine().ads().CreateInterstitial(AdIds::interstitialUnit);
    ad->SetLoadedHandler([owner = engine::Ref<Ads>(this)](engine::Interstitial& loaded) {
        if (owner) loaded.Show();
    });
    ad->LoadAd(engine::AdRequest{});
}

}  // namespace game
