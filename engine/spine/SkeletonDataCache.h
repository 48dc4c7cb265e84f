#pragma once
// Parsed skeleton files shared by every SkeletonAnimation made from them, so
// seven seats showing one skeleton read and parse its JSON once.
//
// Keyed by the file's full path and the creation scale. An entry remembers
// the file's size and modification time when it was read and is read again
// when either changes (a file written or downloaded later is picked up). A
// file that does not parse is remembered too, with the reason. Main thread
// only, like the nodes that use it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/spine/SkeletonData.h"

namespace engine {

class SkeletonDataCache {
public:
    static SkeletonDataCache& getInstance();

    struct Result {
        std::shared_ptr<const SkeletonData> data;  // nullptr when the file does not parse
        std::string error;                         // why it does not
    };
    // The parsed file at fullPath (which must exist).
    Result get(const std::string& fullPath, float scale);
    // Forgets the file at every scale.
    void remove(const std::string& fullPath);
    void clear();
    size_t size() const { return _entries.size(); }
    // Files parsed since the process started (for tests and diagnostics).
    uint64_t parseCount() const { return _parses; }

private:
    SkeletonDataCache() = default;
    struct Entry {
        Result result;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
    };
    std::map<std::pair<std::string, float>, Entry> _entries;
    uint64_t _parses = 0;
};

}  // namespace engine
