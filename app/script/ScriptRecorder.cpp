/*
 * Turns a live run into script lines. The constructor writes the header, then hooks into input,
 * buttons and the app's background state; each event becomes a line through Write, which first
 * settles the frames begun since the last one. The destructor unhooks everything and writes the
 * frames still owed.
 */
#include "app/script/ScriptRecorder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/script/Script.h"
#include "app/script/ScriptVerbs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// The fewest digits that read back as the same float.
std::string ExactNumber(float value) {
    char text[32];
    // Tries one digit more each time until the text reads back as the value: 0.1f is done at one
    // digit, as "0.1". Nine digits are enough for any finite float, and the limit also ends the
    // loop for a NaN, which equals nothing.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value || digits >= 9) return text;
    }
}

const char* TouchWord(engine::ButtonTouch touch) {
    switch (touch) {
        case engine::ButtonTouch::Down: return "down";
        case engine::ButtonTouch::UpOver: return "up";
        case engine::ButtonTouch::UpElsewhere: return "off";
    }
    return "off";
}

}  // namespace

// The header is written before the watchers are set, so no event can land in the middle of it.
ScriptRecorder::ScriptRecorder(engine::Engine& engine, const std::string& path, const std::string& scene,
                               uint64_t seed)
    : engine_(engine) {
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) throw std::runtime_error("cannot write the recording to " + path + ": " + std::strerror(errno));

    const engine::Device& device = engine_.device();
    Write("# recorded by cutlass --record; replay it with: cutlass --headless --script FILE");
    Write("scene " + ScriptWord(scene));
    Write("seed " + std::to_string(seed));
    Write("language " + device.language);
    Write("day " + std::to_string(device.dayOfMonth));
    if (!device.online) Write("offline");
    Write("size " + std::to_string(device.screenSize.w) + "x" + std::to_string(device.screenSize.h));
    Write("prefs :memory:");
    for (const auto& [key, value] : engine_.prefs().All()) Write("saved " + ScriptWord(key) + " " + std::to_string(value));

    engine_.input().SetWatcher(this);
    engine_.ui().SetButtonTouchWatcher([this](int pointer, const engine::UiButton& button, engine::ButtonTouch touch) {
        Touched(pointer, button, touch);
    });
    engine_.SetBackgroundWatcher([this](bool background) {
        Write(std::string("app ") + (background ? "background" : "foreground"));
    });
    // Added after the UI's hook: the presses the UI hands out as a frame begins are written
    // before that frame, where a replay reads them for it; what comes later, before the next.
    frameHook_ = engine_.AddHook(engine::FramePhase::Begin, [this] { ++framesBegun_; });
}

// The watchers and the hook call into this object, so they come off before the file closes. Frames
// run after the last event have no later line to bring them out, so they are written here.
ScriptRecorder::~ScriptRecorder() {
    engine_.RemoveHook(frameHook_);
    engine_.ui().SetButtonTouchWatcher(nullptr);
    engine_.input().SetWatcher(nullptr);
    engine_.SetBackgroundWatcher(nullptr);
    WriteFramesRun();
    std::fclose(out_);
}

void ScriptRecorder::Copy(const ScriptCommand& command) {
    std::string line = command.verb->name;
    // The parser took the quotes off, so each word is quoted again where it needs it: Ahoy there
    // goes back as "Ahoy there".
    for (const std::string& word : command.args) line += " " + ScriptWord(word);
    Write(line);
}

void ScriptRecorder::KeyChanged(std::string_view key, bool down) {
    Write("input " + ScriptWord(std::string(key)) + (down ? " down" : " up"));
}

void ScriptRecorder::GamepadAxisChanged(std::string_view axis, float value) {
    Write("pad " + std::string(axis) + " " + ExactNumber(value));
}

void ScriptRecorder::VirtualAxisChanged(std::string_view axis, float value) {
    Write("stick " + std::string(axis) + " " + ExactNumber(value));
}

// The button goes by its object's name, which ScriptRunner::TouchButton compares when the pointer
// comes up.
void ScriptRecorder::Touched(int pointer, const engine::UiButton& button, engine::ButtonTouch touch) {
    Write("pointer " + std::to_string(pointer) + " " + TouchWord(touch) + " " + ScriptWord(button.object().name()));
}

void ScriptRecorder::Write(const std::string& line) {
    WriteFramesRun();
    Put(line);
}

// With 120 frames begun and 100 written, this puts "frames 20" and brings the counts level.
// Nothing is put when they are level already, so events of the same frame follow each other
// directly. It calls Put, not Write, which would come back here.
void ScriptRecorder::WriteFramesRun() {
    if (framesBegun_ == framesWritten_) return;
    Put("frames " + std::to_string(framesBegun_ - framesWritten_));
    framesWritten_ = framesBegun_;
}

void ScriptRecorder::Put(const std::string& line) {
    std::fputs((line + "\n").c_str(), out_);
    // A run that crashes still leaves what it did.
    std::fflush(out_);
}

}  // namespace app
