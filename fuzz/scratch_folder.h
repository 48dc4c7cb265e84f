#pragma once
// The writable folder of a fuzz target: in memory (/dev/shm when there is
// one, else /tmp), named after the process, and removed at a normal exit. A
// run that stops otherwise (libFuzzer leaves with _Exit on a crash, a timeout
// or a signal) leaves its folder; the next run removes the folders of
// processes that are gone.

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzsupport {

inline constexpr const char* kScratchPrefix = "vevi-fuzz-";

// Folders "<prefix><pid>-<suffix>" whose process no longer runs.
inline void removeStaleScratchFolders(const std::filesystem::path& base) {
    std::error_code error;
    const std::string prefix = kScratchPrefix;
    for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        size_t digits = prefix.size();
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        if (digits == prefix.size() || digits > prefix.size() + 9 || digits >= name.size() || name[digits] != '-')
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name.substr(prefix.size(), digits - prefix.size())));
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

// The folder's path, or nullptr when none could be made.
inline const char* makeScratchFolder() {
    static std::string made;
    if (!made.empty()) return made.c_str();
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::error_code error;
        if (!std::filesystem::is_directory(base, error)) continue;
        removeStaleScratchFolders(base);
        std::string pattern = std::string(base) + "/" + kScratchPrefix + std::to_string(getpid()) + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) continue;
        made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return made.c_str();
    }
    return nullptr;
}

}  // namespace fuzzsupport
