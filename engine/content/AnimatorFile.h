#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/data/JsonDocument.h"

namespace engine {

// Finds a frame's sprite by name; throws FieldError when there is none.
using SpriteLookup = std::function<std::shared_ptr<const Sprite>(const std::string& spriteName)>;

// An animator controller from data; each state's clip is written inline and named
// "controller/state":
//   {"defaultState": "idle",
//    "states": [{"name": "idle", "frames": ["pirate0/idle0", "pirate0/idle1"], "frameRate": 6},
//               {"name": "attack", "frames": [...], "frameRate": 12, "loop": false, "next": "idle",
//                "events": [{"frame": 1, "operation": "Strike"}]}],
//    "transitions": [{"trigger": "attack", "from": ["idle"], "to": "attack"}]}
// "loop" defaults to true, "from" to any state, "defaultState" to the first. Throws ContentError.
AnimatorController ReadAnimatorController(const JsonDocument& doc, std::string name, const SpriteLookup& sprite);

}  // namespace engine
