#include "engine/SaveLock.h"

// A browser build asks its page instead (SaveLockWeb.cpp).
#if !defined(__EMSCRIPTEN__)

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

// The lock files this process holds open, by save path. flock() belongs to
// the open file, so keeping it open keeps the lock.
std::map<std::string, int>& Held() {
    static std::map<std::string, int> held;
    return held;
}

}  // namespace

SaveLockResult LockSave(const std::string& savePath) {
    if (Held().count(savePath)) return SaveLockResult::Owned;
    const std::string lockPath = savePath + ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("save lock: cannot make " + lockPath + " (" + std::strerror(errno) + "); going on without a lock");
        return SaveLockResult::Owned;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            Log("save lock: " + savePath + " is in use by another copy of the game");
            return SaveLockResult::HeldElsewhere;
        }
        Log("save lock: cannot lock " + lockPath + " (" + std::strerror(error) + "); going on without a lock");
        return SaveLockResult::Owned;
    }
    Held().emplace(savePath, fd);
    return SaveLockResult::Owned;
}

void UnlockSave(const std::string& savePath) {
    const auto it = Held().find(savePath);
    if (it == Held().end()) return;
    close(it->second);  // closing the only descriptor lets the lock go
    Held().erase(it);
}

}  // namespace engine

#endif
