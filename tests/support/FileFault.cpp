/*
 * Creates file failures with real system limits and permissions, and undoes them. apply() saves
 * the current limit before lowering it, and lift() restores that saved value, so lift() belongs
 * after a successful apply(). Folder locking keeps no state and works through file modes or, for
 * root, the immutable flag. runInChild() confines the limits to a forked process.
 */
#include "support/FileFault.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

namespace {

// Sets or clears the immutable flag; false where the file system or the
// process's rights do not allow it.
bool setImmutable(const std::string& path, bool on) {
    // Opening for reading is enough for the flag calls, and an immutable file could not be opened
    // for writing when the flag is to be cleared.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the file's other attributes survive.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

FileFault::FileFault(Kind kind, std::string folder, std::string fileName)
    : _kind(kind), _folder(std::move(folder)), _fileName(std::move(fileName)) {}

bool FileFault::apply() {
    switch (_kind) {
        case NoDescriptors: {
            if (::getrlimit(RLIMIT_NOFILE, &_saved) != 0) return false;
            rlimit low = _saved;
            // Only the soft limit drops; the hard limit stays, so lift() may raise it again. A low
            // limit also keeps the filling loop short.
            low.rlim_cur = 64;
            if (::setrlimit(RLIMIT_NOFILE, &low) != 0) return false;
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) _fillers.push_back(fd);
            // The loop must have ended because this process ran out of descriptors, not for
            // another reason.
            return errno == EMFILE;
        }
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // process.
        case FileCannotGrow: {
            ::signal(SIGXFSZ, SIG_IGN);
            if (::getrlimit(RLIMIT_FSIZE, &_saved) != 0) return false;
            rlimit none = _saved;
            none.rlim_cur = 0;
            return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        }
        case ReadOnlyFolder: return lockFolder(_folder, _fileName, true);
    }
    return false;
}

void FileFault::lift() {
    switch (_kind) {
        case NoDescriptors:
            for (int fd : _fillers) ::close(fd);
            _fillers.clear();
            ::setrlimit(RLIMIT_NOFILE, &_saved);
            break;
        case FileCannotGrow: ::setrlimit(RLIMIT_FSIZE, &_saved); break;
        case ReadOnlyFolder: lockFolder(_folder, _fileName, false); break;
    }
}

bool FileFault::lockFolder(const std::string& folder, const std::string& fileName, bool on) {
    const std::string file = folder + "/" + fileName;
    if (::geteuid() == 0) return setImmutable(file, on) && setImmutable(folder, on);
    // Mode 0555 keeps the folder searchable, so the file can still be reached to unlock it.
    return ::chmod(file.c_str(), on ? 0444 : 0644) == 0 && ::chmod(folder.c_str(), on ? 0555 : 0755) == 0;
}

bool FileFault::canLockFolder(const std::string& folder, const std::string& fileName) {
    const bool can = lockFolder(folder, fileName, true) && lockFolder(folder, fileName, false);
    // Repeated because a failed lock may have changed the file before it stopped at the folder.
    lockFolder(folder, fileName, false);
    return can;
}

int runInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == -1) return -1;
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    // An exit status keeps only 8 bits: a body returning 256 reads as 0.
    return WEXITSTATUS(status);
}

}  // namespace testsupport
