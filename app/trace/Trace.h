#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The event trace: one JSON object a line, each with "ev", "frame" and "t" (real seconds
// since the start), so a run can be read back by tests, bug reports and tools.
class Trace {
public:
    // path "-" writes to standard output; an empty path keeps no trace. Subscribes to the
    // engine's news: scene loads, log lines, preference writes, time scale changes, opened
    // addresses and the game's asking to quit. Throws std::runtime_error when the file cannot
    // be opened.
    Trace(engine::Engine& engine, const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool enabled() const { return out_ != nullptr; }
    // fields must be an object (or null); ev, frame and t are added.
    void Write(const std::string& ev, nlohmann::json fields = nlohmann::json::object());

private:
    engine::Engine& engine_;
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    int logSink_ = 0;
    int sceneHook_ = 0;
};

}  // namespace app
