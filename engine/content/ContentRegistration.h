#pragma once

namespace engine {

class ContentLibrary;
class SceneTree;

// Registers every scenes/*.json as a scene and every templates/*.json as a template, each named
// by its file stem and read when first used. A file that cannot be used throws ContentError out
// of the scene load (or FindTemplate). The library must outlive the engine's use of them.
void RegisterContent(SceneTree& engine, const ContentLibrary& library);

}  // namespace engine
