#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace engine {

// Keeps every line the log writes while it lives in a file, so a player's run can be looked
// into afterwards. Runs add to the file; one grown past kStartAfreshBytes starts again, so it
// never fills a disk. Each line is flushed as written: a crash keeps what came before it.
class LogFile {
public:
    static constexpr long long kStartAfreshBytes = 1 << 20;

    // Makes the file's folder when it is missing and writes `opening` as the run's first
    // line. A file that cannot be written keeps nothing, and the log says so.
    LogFile(const std::string& path, std::string_view opening);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    void Keep(std::string_view line);

    std::ofstream out_;
    int sink_ = 0;
};

}  // namespace engine
