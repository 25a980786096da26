#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace engine {

// Tells whether any file under a folder was added, removed or written since it last looked, by
// each file's size and time of last change: a walk of the folder, cheap enough to do a few times
// a second. A folder that is missing or cannot be read looks empty.
class FolderWatch {
public:
    // Takes the first look.
    explicit FolderWatch(std::filesystem::path folder);

    // Looks again: true when anything differs from the last look.
    bool Changed();

private:
    using Look = std::map<std::string, std::pair<std::filesystem::file_time_type, uintmax_t>>;
    Look LookNow() const;

    std::filesystem::path folder_;
    Look last_;
};

}  // namespace engine
