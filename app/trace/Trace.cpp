/*
 * Writes engine events to a stream as JSON lines. The constructor opens the output and then
 * subscribes callbacks that all end in Write, and the destructor takes them back before it lets
 * the stream go. A null out_ means tracing is off, and both Write and the destructor then do
 * nothing.
 */
#include "app/trace/Trace.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace app {

Trace::Trace(engine::Engine& engine, const std::string& path) : engine_(engine) {
    if (path.empty()) return;
    if (path == "-") {
        out_ = stdout;
    } else {
        // Opened before any callback is registered: a throw here skips the destructor, so nothing
        // holding this may be left behind in the engine.
        out_ = std::fopen(path.c_str(), "w");
        if (!out_) throw std::runtime_error("cannot write the trace to " + path + ": " + std::strerror(errno));
        ownsFile_ = true;
    }
    logSink_ = engine::Log::AddSink([this](std::string_view line) { Write("log", {{"text", line}}); });
    sceneHook_ = engine_.AddHook(engine::FramePhase::SceneLoaded,
                                 [this] { Write("scene", {{"name", engine_.activeSceneName()}}); });
    engine_.prefs().SetWriteListener(
        [this](const std::string& key, int32_t value) { Write("pref", {{"key", key}, {"value", value}}); });
    engine_.time().SetScaleListener([this](float scale) { Write("timescale", {{"value", scale}}); });
    engine_.device().SetUrlWatcher([this](const std::string& address) { Write("url", {{"address", address}}); });
    engine_.device().SetQuitWatcher([this] { Write("quit"); });
}

Trace::~Trace() {
    if (!out_) return;
    // The callbacks capture this, so they must go before the file closes and the object dies.
    engine::Log::RemoveSink(logSink_);
    engine_.RemoveHook(sceneHook_);
    engine_.prefs().SetWriteListener(nullptr);
    engine_.time().SetScaleListener(nullptr);
    engine_.device().SetUrlWatcher(nullptr);
    engine_.device().SetQuitWatcher(nullptr);
    // Standard output belongs to the process, so it is flushed but not closed.
    if (ownsFile_) std::fclose(out_);
    else std::fflush(out_);
}

void Trace::Write(const std::string& ev, nlohmann::json fields) {
    if (!out_) return;
    nlohmann::json record = {{"ev", ev},
                             {"frame", engine_.time().frameCount()},
                             {"t", engine_.time().realTime()}};
    // A field named "ev", "frame" or "t" would replace the value set above.
    if (fields.is_object()) record.update(fields);
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of throwing.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    // A run that crashes still leaves what it did.
    std::fflush(out_);
}

}  // namespace app
