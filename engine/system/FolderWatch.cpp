#include "engine/system/FolderWatch.h"

namespace engine {

FolderWatch::FolderWatch(std::filesystem::path folder) : folder_(std::move(folder)), last_(LookNow()) {}

bool FolderWatch::Changed() {
    Look now = LookNow();
    if (now == last_) return false;
    last_ = std::move(now);
    return true;
}

FolderWatch::Look FolderWatch::LookNow() const {
    namespace fs = std::filesystem;
    Look look;
    std::error_code error;
    // A file may go while the walk passes it: it is left out, and the next look sees it gone.
    for (fs::recursive_directory_iterator at(folder_, error), end; !error && at != end; at.increment(error)) {
        if (!at->is_regular_file(error)) continue;
        fs::file_time_type written = at->last_write_time(error);
        uintmax_t size = at->file_size(error);
        if (!error) look[at->path().string()] = {written, size};
        error.clear();
    }
    return look;
}

}  // namespace engine
