// A writable folder for a benchmark's settings store and logs, made on first
// use under /tmp and removed when the process exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

inline std::string& scratchFolderName() {
    static std::string name;  // made before the exit hook, so it outlives it
    return name;
}

inline const std::string& scratchFolder() {
    std::string& folder = scratchFolderName();
    static const bool made = [&folder] {
        char name[] = "/tmp/vevi-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) return false;
        folder = name;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolderName(), ignored);
        });
        return true;
    }();
    (void)made;
    return folder;
}

}  // namespace benchsupport
