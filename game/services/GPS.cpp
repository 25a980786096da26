/*
 * Passes sign-in and reports on to the games service of the bound engine, which is looked up
 * afresh on each call.
 */
#include "game/services/GPS.h"

#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "game/services/GPGSIds.h"

namespace game {

void GPS::Bind(engine::Engine* engine) { engine_ = engine; }

engine::GamesService& GPS::Service() {
    if (!engine_) throw std::logic_error("GPS is not bound to an engine: call GPS::Bind first");
    return engine_->games();
}

void GPS::initialize() {
    if (isInitialized) return;
    Service().SignIn({});
    // Set after the call, so if Service throws while unbound, a later initialize tries again.
    isInitialized = true;
}

void GPS::incAchice(const std::string& ID, int steps) {
    if (!isInitialized) return;
    Service().IncrementAchievement(ID, steps, {});
}

void GPS::incLeaderboard(int score) { Service().ReportScore(GPGSIds::leaderboard_top_killers, score, {}); }

}  // namespace game
