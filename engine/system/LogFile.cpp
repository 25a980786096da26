/*
 * Opens a file to append to or start afresh, depending on its size, then subscribes to the log
 * until destroyed.
 */
#include "engine/system/LogFile.h"

#include <filesystem>

#include "engine/system/Log.h"

namespace engine {

namespace fs = std::filesystem;

LogFile::LogFile(const std::string& path, std::string_view opening) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    auto size = fs::file_size(path, error);
    // A missing file is an error here too; truncating then simply creates it.
    bool afresh = error || size > static_cast<uintmax_t>(kStartAfreshBytes);
    out_.open(path, afresh ? std::ios::trunc : std::ios::app);
    if (!out_) {
        Log::Write("The log cannot be kept in " + path);
        return;
    }
    Keep(opening);
    sink_ = Log::AddSink([this](std::string_view line) { Keep(line); });
}

LogFile::~LogFile() {
    // sink_ is still 0 when the file could not be opened, as nothing was registered.
    if (sink_) Log::RemoveSink(sink_);
}

void LogFile::Keep(std::string_view line) { out_ << line << std::endl; }

}  // namespace engine
