#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

std::unique_ptr<SaveLock> SaveLock::TryTake(const std::string& lockPath) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(lockPath + ": " + std::strerror(errno));
    // flock, not fcntl: fcntl locks belong to the whole process, so a second taker in this
    // process would not be refused.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<SaveLock>(new SaveLock(fd));
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    throw std::runtime_error(lockPath + ": cannot lock: " + std::strerror(error));
}

SaveLock::~SaveLock() { close(fd_); }

}  // namespace engine
