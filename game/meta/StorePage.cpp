/*
 * Copies the configured store page into the string that address refers to.
 */
#include "game/meta/StorePage.h"

#include "engine/content/GameConfig.h"

namespace game {

void StorePage::Configure(const engine::GameConfig& config) { address = config.storePage; }

}  // namespace game
