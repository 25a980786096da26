#pragma once

#include <string>

namespace engine {

class ContentLibrary;
class SceneTree;
class SceneObject;

// Scene files (scenes/NAME.json) list root objects; template files (templates/NAME.json) have one:
//   {"objects": [ENTRY, ...]}          {"object": ENTRY}
// An entry is an object:
//   {"name": "Pirate", "tag": "Player", "active": true, "position": [0, 1], "depth": 0, "rotation": 0, "scale": [1, 1],
//    "components": [{"type": "SpriteRenderer", "sprite": "pirate0/idle0", "order": 2, "enabled": true}],
//    "children": [ENTRY, ...]}
// or a copy of a template, {"template": "Skeleton", ...}, a template's root included, so a
// template may build on another (chains of any depth; one that leads back to itself is refused
// at the copy in its own file that starts the round); or a level layout, {"layout": "map0", ...},
// built from layouts/NAME.json and tiles.json under the entry's object. Only a plain object
// needs a name; transforms are local to the parent, rotation in degrees.
//
// A copy's entry fills what the copy brought before it adds anything:
//   - each listed component sets the copy's next component of its type not yet set, and is
//     added once none is left;
//   - each child entry that is plain (no "template", no "layout") and named like a child of
//     the copy not yet filled fills the first such child, by the same rules, down to its own
//     children; it keeps the child's place unless it gives a position, depth or rotation. Any other
//     child entry adds a child after the copy's own.
// A copy itself stands at its entry's position, depth and rotation (the origin when none is given).
//
// A setting's value may be {"list": "roster"}: the list in lists/roster.json stands in its place.
//
// References in settings are resolved once every object of the file exists, so they may point
// forward:
//   {"object": "Pirate/Weapon"}                 an object by its path of names from a root of the file
//   {"object": "Pirate", "component": "Body"}   that object's first component of the type
//   {"template": "Skeleton"}                    a template
// Once every setting is in place, the names settings hold are checked against what the file
// built, templates included: a button's bound operation against the behaviours of its target,
// an animator's events against the behaviours on its object, sorting layers against the layers.
// Every error is a ContentError naming the file and the place.

// Builds the file's objects into the scene being built.
void BuildSceneFile(SceneTree& tree, const ContentLibrary& library, const std::string& name);
// Fills a template's root, which the tree made empty and named after the template.
void BuildTemplateFile(SceneObject& root, const ContentLibrary& library, const std::string& name);

}  // namespace engine
