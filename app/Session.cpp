#include "app/Session.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "app/ContentReloader.h"
#include "app/demo/DemoBehaviours.h"
#include "app/script/PlayProbe.h"
#include "app/script/ScriptHeader.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/SdlSystemLanguage.h"
#include "engine/platform/SdlWindowFrontEnd.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/AdService.h"
#include "engine/services/GamesService.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "game/GameComponents.h"
#include "game/meta/LangManager.h"
#include "game/meta/StorePage.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/ProcessState.h"

namespace app {
namespace {

// The outside services get their ids from the content's configuration and tell the trace
// what the game asks of them.
void ConnectServices(engine::Engine& engine, const engine::GameConfig& config, Trace& trace) {
    game::GPGSIds::Configure(config);
    game::AdIds::Configure(config);
    game::StorePage::Configure(config);
    game::GPS::Bind(&engine);
    engine.games().SetReportListener([&trace](const std::string& op, const std::string& id, double value) {
        trace.Write("games", {{"op", op}, {"id", id}, {"value", value}});
    });
    engine.ads().SetEventListener([&trace](const std::string& op) { trace.Write("ad", {{"op", op}}); });
}

// A file that the command line names and that cannot be opened is a bad argument, not a
// failure of the run.
template <class Open>
auto OpenNamedBy(const char* option, Open open) {
    try {
        return open();
    } catch (const std::runtime_error& error) {
        throw OptionError(std::string(option) + ": " + error.what());
    }
}

// Opens the file as the shot will, without emptying one that exists or leaving one behind, so
// that a path that cannot be written is refused before the run rather than after it.
void RequireWritable(const std::string& path) {
    bool existed = std::filesystem::exists(path);
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    std::fclose(file);
    if (!existed) std::filesystem::remove(path);
}

std::string LogFilePath() { return (std::filesystem::path(engine::DataDirectory()) / "cutlass.log").string(); }

// Runs follow each other in the log file; this line tells them apart.
std::string RunOpening(const std::string& contentDirectory) {
    char started[32];
    std::time_t now = std::time(nullptr);
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    return std::string("--- started ") + started + ", content from " + contentDirectory;
}

}  // namespace

Session::Session(const Options& options)
    : options_(options), content_(options.watch ? engine::EditedContentDirectory() : engine::ContentDirectory()) {
    // A script's header sets the run up as options do, so it is read before anything starts.
    if (!options_.script.empty()) {
        script_ = Script::Load(options_.script);
        ScriptHeader::Apply(*script_, options_);
    }
    engine::Log::SetEchoToStderr(options_.verbose);
    // Before the store opens, so the log keeps what opening it found.
    if (!options_.prefs)
        logFile_ = std::make_unique<engine::LogFile>(LogFilePath(), RunOpening(content_.root().string()));
    // The files the command line names first, so a bad one opens no window.
    if (!options_.screenshot.empty()) OpenNamedBy("--screenshot", [&] { RequireWritable(options_.screenshot); });
    if (!options_.record.empty()) OpenNamedBy("--record", [&] { RequireWritable(options_.record); });
    auto openPrefs = [this] {
        // Alone: a second copy of the game on the same save is refused rather than racing it.
        return std::make_unique<engine::PreferencesStore>(
            options_.prefs ? *options_.prefs : engine::PreferencesStore::DefaultPath(),
            engine::PreferencesStore::Sharing::Alone);
    };
    engine_.SetPreferences(options_.prefs ? OpenNamedBy("--prefs", openPrefs) : openPrefs());
    // Before the trace: the progress the run starts from is no news of the run.
    for (const auto& [key, value] : options_.saved) engine_.prefs().SetInt(key, value);
    trace_ = OpenNamedBy("--trace", [&] { return std::make_unique<Trace>(engine_, options_.trace); });

    game::ProcessState::Reset();
    if (options_.headless)
        frontEnd_ = std::make_unique<engine::HeadlessFrontEnd>(options_.size);
    else
        frontEnd_ = std::make_unique<engine::SdlWindowFrontEnd>(options_.size, "Cutlass Coast");
    engine_.SetAudioDevice(&frontEnd_->audio());
    engine_.device().screenSize = frontEnd_->screenSize();
    engine_.input().SetMode(frontEnd_->firstInputMode());
    drawHook_ = engine_.AddHook(engine::FramePhase::Draw, [this] { frontEnd_->DrawFrame(engine_); });
    engine_.device().SetUrlOpener([this](const std::string& address) { frontEnd_->OpenUrl(address); });

    ConfigureDevice();
    game::LangManager::Bind(&engine_.device());
    uint64_t seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine_.random().Seed(seed);
    engine_.cosmeticRandom().Seed(seed);
    ConnectServices(engine_, engine::GameConfig::Read(content_.Load("config.json")), *trace_);

    game::RegisterGameComponents();
    demo::RegisterDemoComponents();
    engine::RegisterContent(engine_, content_);
    probe_ = MakePlayProbe();
    if (!options_.headless && options_.script.empty())
        reloader_ = std::make_unique<ContentReloader>(engine_, content_, options_.watch);
    if (!options_.record.empty())
        recorder_ = OpenNamedBy("--record", [&] {
            return std::make_unique<ScriptRecorder>(engine_, options_.record, FirstScene(), seed);
        });
}

Session::~Session() {
    // The scene outlives the front end; its sounds must not reach a closed device.
    engine_.SetAudioDevice(nullptr);
    engine_.device().SetUrlOpener(nullptr);
    engine_.RemoveHook(drawHook_);
    // The trace goes before the engine does.
    engine_.games().SetReportListener(nullptr);
    engine_.ads().SetEventListener(nullptr);
}

void Session::ConfigureDevice() {
    engine::Device& device = engine_.device();
    device.language = options_.language.value_or(engine::SdlSystemLanguage());
    device.dayOfMonth = options_.day.value_or(engine::Device::Today());
    // A script's device is what its header and the options say, online unless told otherwise,
    // so that it replays alike on any machine; the player's is the machine's.
    device.online = !options_.offline && (script_ || engine::Device::NetworkReachable());
}

std::string Session::FirstScene() const { return options_.scene.value_or(kStartScene); }

int Session::Run() {
    std::string scene = FirstScene();
    if (!engine_.HasScene(scene)) {
        std::fprintf(stderr, "cutlass: there is no scene named '%s'\n", scene.c_str());
        return 2;
    }
    engine_.LoadSceneNow(scene);
    int code = script_ ? RunScript() : (RunUntilQuit(), 0);
    if (code == 0 && !options_.screenshot.empty()) SaveScreenshot(options_.screenshot);
    return code;
}

int Session::RunScript() {
    try {
        ScriptRunner(*this, probe_, options_.screenshots, recorder_.get()).Run(*script_);
        return 0;
    } catch (const ScriptError& error) {
        trace_->Write("error", {{"text", error.what()}});
        std::fprintf(stderr, "cutlass: %s\n", error.what());
        return 2;
    }
}

void Session::RunUntilQuit() {
    for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame)
        if (!Step(recorder_ ? FixedFrame() : frontEnd_->NextFrameDelta())) break;
}

bool Session::RunFrame() { return Step(FixedFrame()); }

// Scripted and recorded runs take fixed frames even in a window, so they replay exactly; a
// recorded one keeps them to the clock, so the player at the controls plays at the speed he sees.
double Session::FixedFrame() {
    if (recorder_) frontEnd_->WaitOutFixedFrame();
    return engine::HeadlessDriver::kFrameSeconds;
}

bool Session::Step(double realDelta) {
    if (!frontEnd_->PumpEvents(engine_)) return false;
    engine_.device().screenSize = frontEnd_->screenSize();
    if (reloader_) reloader_->BeforeFrame(realDelta);
    engine_.Frame(realDelta);
    return !engine_.device().quitRequested();
}

void Session::SaveScreenshot(const std::string& path) { frontEnd_->SaveScreenshot(engine_, path); }

}  // namespace app
