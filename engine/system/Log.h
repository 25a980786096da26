#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log: one line per call, written to every sink and, unless turned off, to
// standard error.
// Sinks let tests (and the event trace) read what was logged. Main thread only.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Tests, and the game unless asked to be verbose, keep standard error quiet; sinks still
    // receive every line.
    static void SetEchoToStderr(bool echo);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
