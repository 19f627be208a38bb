#include "desktop/HostFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

HostFolderLock::Outcome HostFolderLock::take(const std::string& folder, std::string& why) {
    // Read-only is enough to lock, and opens a lock file made before in a
    // folder that may now only be read.
    const std::string path = folder + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return Outcome::Failed;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::InUse;
        why = std::strerror(error);
        return Outcome::Failed;
    }
    // The descriptor stays open: the lock goes with the process.
    return Outcome::Held;
}
