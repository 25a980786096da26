#pragma once

namespace engine {

class ContentLibrary;
class SceneTree;

// Registers every scenes/*.json as a scene and every templates/*.json as a template, each named
// by its file stem and read when first used. A file that cannot be used throws ContentError out
// of the scene load (or FindTemplate). The library must outlive the engine's use of them.
void RegisterContent(SceneTree& engine, const ContentLibrary& library);

// Loads the running scene again from its files as they are now. fresh is a library on the same
// folder with the same kinds as library and nothing loaded. The scene is built first with fresh
// in a tree of its own, creating nothing, so a ContentError leaves the running scene, library
// and the tree's templates as they were. Once it builds, fresh takes library's place (nothing
// is read twice), the files are registered again, dropping the templates built from the old
// ones, and the scene is loaded anew. Objects kept across loads stay. Between frames only.
void ReloadScene(SceneTree& engine, ContentLibrary& library, ContentLibrary fresh);

}  // namespace engine
