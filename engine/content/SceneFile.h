#pragma once

#include <string>

namespace engine {

class ContentLibrary;
class SceneTree;
class SceneObject;

// Scene files (scenes/NAME.json) list root objects; template files (templates/NAME.json) have one:
//   {"objects": [ENTRY, ...]}          {"object": ENTRY}
// An entry is an object:
//   {"name": "Pirate", "tag": "Player", "active": true, "position": [0, 1], "rotation": 0, "scale": [1, 1],
//    "components": [{"type": "SpriteRenderer", "sprite": "pirate0/idle0", "order": 2, "enabled": true}],
//    "children": [ENTRY, ...]}
// or a copy of a template, {"template": "Skeleton", ...}, where each listed component sets the
// copy's next component of its type, or is added once the copy has none left; or a level layout,
// {"layout": "map0", ...}, built from layouts/NAME.json and tiles.json under the entry's object.
// Only a plain object needs a name; transforms are local to the parent, rotation in degrees.
//
// References in settings are resolved once every object of the file exists, so they may point
// forward:
//   {"object": "Pirate/Weapon"}                 an object by its path of names from a root of the file
//   {"object": "Pirate", "component": "Body"}   that object's first component of the type
//   {"template": "Skeleton"}                    a template
// Every error is a ContentError naming the file and the place.

// Builds the file's objects into the scene being built.
void BuildSceneFile(SceneTree& engine, const ContentLibrary& library, const std::string& name);
// Fills a template's root (a template's root cannot itself be a template copy).
void BuildTemplateFile(SceneObject& root, const ContentLibrary& library, const std::string& name);

}  // namespace engine
