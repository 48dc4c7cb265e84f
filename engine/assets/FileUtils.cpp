/*
 * Finds, reads, writes and lists files through one shared object. Relative names go through
 * forEachCandidate(), which builds the paths to probe from the search paths and the resource root;
 * the lookup and existence checks each pass it a small visitor, and reading builds on the lookup.
 * Writing, creating and removing take the given path as it is, without searching. A mutex guards
 * the paths, and methods that change paths or files report it through ChangeNote on the way out.
 */
#include "engine/assets/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty string becomes "/".
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string currentDir() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    if (ec) return "/";
    return withSlash(p.generic_string());
}

// Returns a folder path with a leading and a trailing slash. Empty means the current folder, and a
// relative one is placed under it: "res" in /app gives "/app/res/".
std::string absoluteDir(const std::string& dir) {
    if (dir.empty()) return currentDir();
    if (dir.front() == '/') return withSlash(dir);
    return withSlash(currentDir() + dir);
}

std::string defaultWritablePath() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    std::string base = ec ? std::string("/tmp") : tmp.generic_string();
    return withSlash(withSlash(base) + "vevi_client");
}

enum class Kind { NONE, FILE, DIR, OTHER };

// stat() directly: every sprite, sound and texture lookup asks this, and a
// filesystem::path of the name would allocate each time.
Kind kindOf(const std::string& path) {
    struct stat st {};
    // Any stat() failure counts as NONE, so an entry that can't be reached looks the same as a
    // missing one. Symbolic links are followed, so a link to a file is a FILE.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return Kind::NONE;
    if (S_ISREG(st.st_mode)) return Kind::FILE;
    if (S_ISDIR(st.st_mode)) return Kind::DIR;
    return Kind::OTHER;
}

// Moves the lookup generation on when the change is done (the scope ends).
struct ChangeNote {
    FileUtils* files;
    // Runs on every return path, so a change that failed halfway is reported too.
    ~ChangeNote() { files->filesChanged(); }
};

// Logs a missing file once (a missing picture or sound is asked for again
// and again).
void logMissing(const std::string& name) {
    logOnceFor("FileUtils.missing", name, [&name] { return "FileUtils: file not found: " + name; });
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _resourceRoot(currentDir()), _writablePath(defaultWritablePath()) {}

void FileUtils::resetForTests() {
    // Declared before the lock so that it is destroyed after it: filesChanged() runs with the
    // mutex already released. The other setters keep the same order.
    const ChangeNote note{this};
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    _resourceRoot = currentDir();
    _writablePath = defaultWritablePath();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    const ChangeNote note{this};
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const ChangeNote note{this};
    std::lock_guard<std::mutex> lock(_mutex);
    // Order matters, since lookups stop at the first match: a path put in front overrides the same
    // name in later ones.
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    const ChangeNote note{this};
    std::string abs = absoluteDir(dir);
    std::lock_guard<std::mutex> lock(_mutex);
    // Ends with a slash, which forEachCandidate() relies on when it appends to the root directly.
    _resourceRoot = abs;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Each full path to probe for name, in order (each search path, then the
// resource root; an absolute name as it is), until visit returns true. They
// are built in one buffer, so a lookup that finds nothing allocates nothing
// (images and fonts are looked up for every widget).
template <class Visit>
void FileUtils::forEachCandidate(const std::string& name, Visit visit) const {
    if (name.empty()) return;
    if (isAbsolutePath(name)) {
        visit(name);
        return;
    }
    // One buffer per thread, overwritten on each pass, so a visitor must copy the path if it wants
    // to keep it.
    thread_local std::string candidate;
    // Held while visit runs. The mutex is not recursive, so a visitor must not call a method that
    // locks it.
    std::lock_guard<std::mutex> lock(_mutex);
    const size_t paths = _searchPaths.size();
    // The extra pass, i == paths, probes the resource root itself. With root "/app/", search path
    // "img" and name "a.png", the order is "/app/img/a.png", then "/app/a.png".
    for (size_t i = 0; i <= paths; ++i) {
        candidate.clear();
        if (i == paths) {
            candidate += _resourceRoot;
        } else {
            const std::string& sp = _searchPaths[i];
            // Relative search paths are joined to the root at lookup time, so changing the root
            // moves them as well.
            if (!isAbsolutePath(sp)) candidate += _resourceRoot;
            candidate += sp;
            if (candidate.empty() || candidate.back() != '/') candidate += '/';
        }
        candidate += name;
        if (visit(candidate)) return;
    }
}

std::string FileUtils::lookupFullPath(const std::string& name) const {
    std::string found;
    forEachCandidate(name, [&found](const std::string& candidate) {
        // Folders match too, so callers that need a file check the kind themselves, as readWhole()
        // does.
        if (kindOf(candidate) == Kind::NONE) return false;
        found = candidate;
        return true;
    });
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    std::string found = lookupFullPath(name);
    // Logged here, after the lookup has released the mutex.
    if (found.empty()) logMissing(name);
    return found;
}

// The first entry found decides.
bool FileUtils::isFileExist(const std::string& name) const {
    Kind first = Kind::NONE;
    forEachCandidate(name, [&first](const std::string& candidate) { return (first = kindOf(candidate)) != Kind::NONE; });
    // A folder of that name in an earlier search path hides a file in a later one, and the answer
    // is then false.
    return first == Kind::FILE;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    Kind first = Kind::NONE;
    forEachCandidate(path, [&first](const std::string& candidate) { return (first = kindOf(candidate)) != Kind::NONE; });
    return first == Kind::DIR;
}

// Shared by the text and data readers, which return the same unchanged bytes. An empty result can
// mean an empty file as well as a failure; failures are logged.
std::string FileUtils::readWhole(const std::string& name) const {
    if (name.empty()) return std::string();
    std::string path = lookupFullPath(name);
    if (path.empty()) {
        logMissing(name);
        return std::string();
    }
    if (kindOf(path) != Kind::FILE) {
        logOnce("FileUtils: not a file: " + path, "FileUtils: not a file: " + path);
        return std::string();
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::string msg = "FileUtils: cannot read " + path + ": " + std::strerror(errno);
        // The key leaves out the error text, so a path is logged once even if the reason changes.
        logOnce("FileUtils: cannot read " + path, msg);
        return std::string();
    }
    std::string bytes;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    // fread() returns 0 both at the end and on an error; ferror() tells them apart and has to be
    // asked before the file is closed. A partial read is dropped.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        logOnce("FileUtils: cannot read " + path, "FileUtils: read error in " + path);
        return std::string();
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const { return readWhole(name); }

std::string FileUtils::getDataFromFile(const std::string& name) const { return readWhole(name); }

// Writes to a temporary file beside the target, then renames it over the target. Readers see the
// old content or the whole new one, and a failed write leaves the old file in place.
bool FileUtils::writeBytes(const std::string& bytes, const std::string& fullPath) {
    const ChangeNote note{this};
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    fs::path target(fullPath);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            log("FileUtils: cannot create folder for %s: %s", fullPath.c_str(), ec.message().c_str());
            return false;
        }
    }
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep names apart between processes and between threads.
    // Staying in the target's folder keeps the rename on one file system, where it can replace the
    // target in one step.
    std::string tmp = fullPath + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by what was written and
        // tries again after an interrupting signal.
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // Data is flushed to disk before the rename, so the new name shouldn't point at unwritten
    // content after a crash.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), fullPath.c_str()) != 0) ok = false;
    if (!ok) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
    }
    return ok;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeBytes(text, fullPath);
}

bool FileUtils::writeDataToFile(const std::string& bytes, const std::string& fullPath) {
    return writeBytes(bytes, fullPath);
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) logOnce("FileUtils: writable " + path, "FileUtils: cannot create writable folder " + path);
    return path;
}

void FileUtils::setWritablePath(const std::string& dir) {
    const ChangeNote note{this};
    std::string abs = absoluteDir(dir);
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = abs;
}

bool FileUtils::createDirectory(const std::string& path) {
    const ChangeNote note{this};
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The result is judged by what exists afterwards, so a folder that was already there counts as
    // success.
    return kindOf(path) == Kind::DIR;
}

bool FileUtils::removeFile(const std::string& path) {
    const ChangeNote note{this};
    if (path.empty()) return false;
    if (kindOf(path) == Kind::DIR) return false;
    std::error_code ec;
    fs::remove(path, ec);
    // A file that was already missing counts as removed, because fs::remove() reports no error for
    // it.
    return !ec && kindOf(path) == Kind::NONE;
}

bool FileUtils::removeDirectory(const std::string& path) {
    const ChangeNote note{this};
    // An empty path and the root folder are refused before anything is deleted, as remove_all()
    // below takes the whole tree.
    if (path.empty() || path == "/") return false;
    Kind k = kindOf(path);
    if (k == Kind::NONE) return true;
    if (k != Kind::DIR) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && kindOf(path) == Kind::NONE;
}

// Lists one level, sorted by name, with "/" added to folders: "a.png", "sub/". The path is used as
// given, and a folder that can't be opened gives an empty list.
std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    while (!ec && it != end) {
        std::string name = it->path().filename().string();
        // A separate error code, so an entry whose type can't be read is still listed and doesn't
        // end the loop.
        std::error_code sec;
        if (it->is_directory(sec)) name.push_back('/');
        names.push_back(name);
        it.increment(ec);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
