#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/script/GameProbe.h"
#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"

namespace engine {
class Engine;
class SceneObject;
class UiButton;
}  // namespace engine

namespace app {

class ScriptRecorder;
class Trace;

// What a script drives: the running game, through the player's hands and eyes.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::Engine& engine() = 0;
    // One frame of 1/60 s; false once the window was closed.
    virtual bool RunFrame() = 0;
    // Throws std::runtime_error when the file cannot be written.
    virtual void SaveScreenshot(const std::string& path) = 0;
    virtual Trace& trace() = 0;
};

// Runs a script's commands in order (its header set the run up before). A command that cannot
// be carried out (a name that matches nothing, a bad value) throws ScriptError naming its line.
class ScriptRunner {
public:
    // recorder: told of the commands a recording writes as they stand; may be null.
    ScriptRunner(ScriptHost& host, const GameProbe& probe, std::string screenshotDir,
                 ScriptRecorder* recorder = nullptr);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Returns when the script ends, says quit, or the window closes.
    void Run(const Script& script);

private:
    // The table names the handlers.
    friend std::span<const ScriptVerb> ScriptVerbs();

    bool Wait(const Script& script, const ScriptCommand& command);
    bool Frames(const Script& script, const ScriptCommand& command);
    bool Click(const Script& script, const ScriptCommand& command);
    bool Down(const Script& script, const ScriptCommand& command);
    bool Up(const Script& script, const ScriptCommand& command);
    bool Key(const Script& script, const ScriptCommand& command);
    bool Axis(const Script& script, const ScriptCommand& command);
    bool InputKey(const Script& script, const ScriptCommand& command);
    bool Pad(const Script& script, const ScriptCommand& command);
    bool Stick(const Script& script, const ScriptCommand& command);
    bool Pointer(const Script& script, const ScriptCommand& command);
    bool Teleport(const Script& script, const ScriptCommand& command);
    bool Pref(const Script& script, const ScriptCommand& command);
    bool Load(const Script& script, const ScriptCommand& command);
    bool Shot(const Script& script, const ScriptCommand& command);
    bool Dump(const Script& script, const ScriptCommand& command);
    bool Inspect(const Script& script, const ScriptCommand& command);
    bool Ad(const Script& script, const ScriptCommand& command);
    bool App(const Script& script, const ScriptCommand& command);
    bool Quit(const Script& script, const ScriptCommand& command);
    bool Set(const Script& script, const ScriptCommand& command);

    bool RunFrames(int frames);
    // The pointer lines since the last frame, as that frame hands out its pointers.
    void TouchButtons();
    void TouchButton(const Script& script, const ScriptCommand& command);
    engine::SceneObject& FindObject(const Script& script, const ScriptCommand& command, const std::string& name);
    engine::UiButton& FindButton(const Script& script, const ScriptCommand& command, const std::string& name);
    // A button that takes a press: click and down need it, up lets go of any.
    engine::UiButton& InteractableButton(const Script& script, const ScriptCommand& command, const std::string& name);
    engine::SceneObject& Pirate(const Script& script, const ScriptCommand& command);

    ScriptHost& host_;
    const GameProbe& probe_;
    std::string screenshotDir_;
    ScriptRecorder* recorder_;
    std::vector<std::pair<const Script*, const ScriptCommand*>> pointerLines_;
};

}  // namespace app
