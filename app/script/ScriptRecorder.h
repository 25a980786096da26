#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {
class Engine;
class UiButton;
enum class ButtonTouch;
}  // namespace engine

namespace app {

struct ScriptCommand;

// Writes a run as a script that plays it again, frame for frame: a header of what the run
// starts from (its scene, seed, device and saved progress, the progress in a store that keeps
// nothing, so a replay never touches a save), then every input as it reached the game (keys
// and buttons, axes, pointers on buttons as the UI took them, the app going to the background
// and back) and the script commands that are not input, each before the frame it came in,
// with `frames N` for the frames between.
class ScriptRecorder final : private engine::InputWatcher {
public:
    // Made before the first scene loads. Throws std::runtime_error when the file cannot be written.
    ScriptRecorder(engine::Engine& engine, const std::string& path, const std::string& scene, uint64_t seed);
    // Writes the frames run since the last line.
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // A script's command that the recording keeps as it stands.
    void Copy(const ScriptCommand& command);

private:
    void KeyChanged(std::string_view key, bool down) override;
    void GamepadAxisChanged(std::string_view axis, float value) override;
    void VirtualAxisChanged(std::string_view axis, float value) override;
    void Touched(int pointer, const engine::UiButton& button, engine::ButtonTouch touch);
    // One line, after the frames begun since the line before.
    void Write(const std::string& line);
    void WriteFramesRun();
    void Put(const std::string& line);

    engine::Engine& engine_;
    std::FILE* out_ = nullptr;
    int frameHook_ = 0;
    uint64_t framesBegun_ = 0;
    uint64_t framesWritten_ = 0;
};

}  // namespace app
