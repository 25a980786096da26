/*
 * Joins the level's pirate and the demo's behind one probe, so scripted play need not know which
 * scene is running. The level's pirate is looked for first, and the demo's only when there is
 * none.
 */
#include "app/script/PlayProbe.h"

#include "app/demo/DemoBehaviours.h"
#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"

namespace app {

GameProbe MakePlayProbe() {
    GameProbe probe;
    GameProbe demo = demo::DemoProbe();
    // Holds its own copy of the demo's probe, as the local one is gone once this function returns.
    probe.pirate = [demo](engine::Engine& engine) -> engine::SceneObject* {
        if (game::Pirate* pirate = engine.FindFirst<game::Pirate>()) return &pirate->object();
        return demo.pirate(engine);
    };
    probe.describePirate = [](engine::Engine&, engine::SceneObject& object, nlohmann::json& record) {
        game::Pirate* pirate = object.GetComponent<game::Pirate>();
        // An object without a game::Pirate leaves the record as it was; health is left out while
        // the pirate has no stats.
        if (!pirate) return;
        record["state"] = engine::FieldTraits<game::State>::ToJson(pirate->state);
        record["coins"] = pirate->cash();
        if (pirate->stats) record["health"] = pirate->stats->health();
    };
    probe.finishAd = [](engine::Engine& engine, bool watch) { return engine.ads().FinishShown(watch); };
    return probe;
}

}  // namespace app
