#pragma once
// Finding and reading asset files, and the app's writable folder.
//
// A relative name is looked up in each search path in order, then in the
// resource root itself; the first existing entry wins. Relative search paths
// resolve against the resource root (the host and tests set it; the default is
// the working directory at first use). Absolute names pass through when the
// file exists. Nothing is cached, so files written or downloaded later are
// found at once.
//
// Every path handed back uses '/' separators; folder paths end with '/'.
// Safe from any thread.
//
// Caches above this one (the texture cache's resolved names, the audio
// engine's lookups, the labels' fonts) remember a lookup until
// lookupGeneration() moves on: every change of the search paths or the root,
// and every file or folder written or removed here, moves it.
// Code that writes files by other means calls filesChanged().

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // --- search paths ---
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // As set, before resolution against the root.
    std::vector<std::string> getSearchPaths() const;
    void setResourceRoot(const std::string& dir);
    // Absolute, ending with '/'.
    std::string getResourceRoot() const;

    // --- lookup ---
    // Full path of the first match (a file or a folder); "" when not found,
    // which is logged once per name.
    std::string fullPathForFilename(const std::string& name) const;
    // The same lookup without the log line, for probing.
    std::string lookupFullPath(const std::string& name) const;
    // Silent probes (no log line): a regular file / a folder found directly or
    // through the search paths.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);
    // Moves on whenever a lookup could find something else than before.
    uint64_t lookupGeneration() const { return _generation.load(std::memory_order_acquire); }
    // For files written or removed without this class.
    void filesChanged() { _generation.fetch_add(1, std::memory_order_acq_rel); }

    // --- reading ---
    // Whole file as text / as bytes; empty when missing or unreadable (logged
    // once per name). Both are byte-exact; the two names mirror the usual API.
    std::string getStringFromFile(const std::string& name) const;
    std::string getDataFromFile(const std::string& name) const;

    // --- writing (full paths; parent folders are created) ---
    // Writes to a temporary file, then renames it into place, so a reader never
    // sees half a file. False (logged) on failure.
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool writeDataToFile(const std::string& bytes, const std::string& fullPath);

    // --- writable folder ---
    // Absolute, ending with '/'; created on demand. Default: "vevi_client/"
    // under the system temp folder until the host sets one.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // --- folders and files (full paths or names relative to the working dir) ---
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);
    // True when the file is gone afterwards (a missing file counts as removed).
    bool removeFile(const std::string& path);
    // Removes the folder with its contents; true when it is gone afterwards.
    bool removeDirectory(const std::string& path);
    // Names (not paths) of the entries directly in the folder, sorted; folders
    // carry a trailing '/'. Empty when the folder is missing.
    std::vector<std::string> listFiles(const std::string& dir) const;

    // Restores the defaults: no search paths, root = working directory,
    // default writable folder. For tests.
    void resetForTests();

private:
    FileUtils();
    // Calls visit with the full paths to probe for a name, in order.
    template <class Visit>
    void forEachCandidate(const std::string& name, Visit visit) const;
    bool writeBytes(const std::string& bytes, const std::string& fullPath);
    std::string readWhole(const std::string& name) const;

    mutable std::mutex _mutex;
    std::vector<std::string> _searchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
    std::atomic<uint64_t> _generation{1};
};

}  // namespace engine
