#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/script/GameProbe.h"
#include "app/script/ScriptRecorder.h"
#include "app/script/ScriptRunner.h"
#include "app/trace/Trace.h"
#include "engine/content/ContentLibrary.h"
#include "engine/platform/FrontEnd.h"
#include "engine/runtime/Engine.h"
#include "engine/system/LogFile.h"

namespace app {

class ContentReloader;

// One run of the game as the command line (and a script's header) asked for it: the engine,
// its front end, the saved progress, the trace, the recording, and either the player or a
// script at the controls.
class Session final : public ScriptHost {
public:
    // The scene a run starts in unless --scene names another.
    static constexpr const char* kStartScene = "title";

    // Throws ScriptError for a script that cannot be read or has a bad line.
    explicit Session(const Options& options);
    ~Session() override;

    // The process's exit code: 0 done, 2 a script error.
    int Run();

    engine::Engine& engine() override { return engine_; }
    bool RunFrame() override;
    void SaveScreenshot(const std::string& path) override;
    Trace& trace() override { return *trace_; }

private:
    void ConfigureDevice();
    std::string FirstScene() const;
    int RunScript();
    void RunUntilQuit();
    double FixedFrame();
    // One frame: the front end's input, its screen size, then the engine. False once closed,
    // by the player or by the game.
    bool Step(double realDelta);

    Options options_;
    // Only while the player plays from his own save: runs on another store are tests and tools.
    std::unique_ptr<engine::LogFile> logFile_;
    std::optional<Script> script_;
    // Before the engine: its scenes and templates read through the library.
    engine::ContentLibrary content_;
    engine::Engine engine_;
    std::unique_ptr<engine::FrontEnd> frontEnd_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<ScriptRecorder> recorder_;
    GameProbe probe_;
    int drawHook_ = 0;
    // In the window while the player is at the controls: F5, and --watch.
    std::unique_ptr<ContentReloader> reloader_;
};

}  // namespace app
