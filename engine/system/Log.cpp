/*
 * Passes each logged line to standard error and then to the registered sinks, all held in one
 * process-wide state that the static methods share. LogCapture is a sink tied to an object's
 * lifetime.
 */
#include "engine/system/Log.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Ids count up from 1, which leaves 0 free to mean "no sink", as LogFile uses it.
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so a line logged during another file's static initialisation still finds
    // it.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(std::string_view line) {
    auto& state = State();
    if (state.echo) std::cerr << line << '\n';
    // A sink may remove itself while we walk, so walk a copy.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

// The sink keeps `this`, so the object must stay at one address until the destructor removes it.
// lines_ is constructed after id_, so AddSink must not call the sink while registering it.
LogCapture::LogCapture() : id_(Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

}  // namespace engine
