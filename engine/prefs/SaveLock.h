#pragma once

#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a file of its own, held while this lives. The system lets go of it when
// the process ends, however it ends, so a killed game never leaves its save locked.
class SaveLock {
public:
    // Null when another holder has the lock; throws std::runtime_error naming the file when it
    // cannot be made or locked for another reason.
    static std::unique_ptr<SaveLock> TryTake(const std::string& lockPath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace engine
