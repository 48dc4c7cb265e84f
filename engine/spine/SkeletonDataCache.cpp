/*
 * Each lookup checks the file on disk against the stored entry and parses on a miss or mismatch;
 * callers share the parsed data, which outlives a replaced or removed entry while they hold it.
 */
#include "engine/spine/SkeletonDataCache.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/assets/FileUtils.h"

namespace engine {

SkeletonDataCache& SkeletonDataCache::getInstance() {
    // Never destroyed: nodes released late (static holders) may still ask.
    static SkeletonDataCache* instance = new SkeletonDataCache();
    return *instance;
}

SkeletonDataCache::Result SkeletonDataCache::get(const std::string& fullPath, float scale) {
    if (!(std::isfinite(scale) && scale > 0.f)) scale = 1.f;  // as the parser takes it; and no NaN key
    std::error_code error;
    // Size and time are taken before the parse, so a write landing in between makes the next call
    // parse again.
    const std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    const std::uintmax_t knownSize = error ? 0 : size;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(fullPath, error);
    const auto key = std::make_pair(fullPath, scale);
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second.size == knownSize && it->second.modified == modified) {
        return it->second.result;
    }
    Entry entry;
    entry.size = knownSize;
    entry.modified = error ? std::filesystem::file_time_type() : modified;
    auto data = std::make_shared<SkeletonData>();
    ++_parses;
    if (SkeletonData::parse(FileUtils::getInstance()->getStringFromFile(fullPath), scale, *data,
                            &entry.result.error)) {
        entry.result.data = std::move(data);
    }
    // Copied first, because the entry is moved from below.
    Result result = entry.result;
    _entries[key] = std::move(entry);
    return result;
}

void SkeletonDataCache::remove(const std::string& fullPath) {
    // Keys sort by path, then scale, so minus infinity lands before the path's first entry; scales
    // 0.5 and 1 go in turn.
    for (auto it = _entries.lower_bound(std::make_pair(fullPath, -std::numeric_limits<float>::infinity()));
         it != _entries.end() && it->first.first == fullPath;) {
        it = _entries.erase(it);
    }
}

void SkeletonDataCache::clear() { _entries.clear(); }

}  // namespace engine
