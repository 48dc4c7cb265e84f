#pragma once
// File names of the picture caches in the writable folder: numbered avatar
// files (built-in and downloaded under different prefixes, so neither set can
// overwrite or delete the other) and the cache name of an image URL.
// Stateless; pure (no engine).

#include <cstddef>
#include <string>
#include <vector>

class ImageCacheNames {
public:
    static constexpr const char* kBuiltinPrefix = "rodudor_avatar_";
    static constexpr const char* kDownloadPrefix = "rodudor_avatar_url_";
    // The game rankings' pictures: "name_rank_new_<n>.png", numbered by the
    // stored counter kRankCounterKey.
    static constexpr const char* kRankPrefix = "name_rank_new_";
    static constexpr const char* kRankCounterKey = "count_rank_new";
    // Files a numbered picture cache keeps; older numbers are pruned.
    static constexpr size_t kMaxCachedPictures = 200;
    // Most built-in avatars fetched or offered, whatever the configuration's
    // count says: each is a file lookup, a download and a chooser widget.
    static constexpr int kMaxBuiltinAvatars = 300;
    // Longest cache name kept whole; longer ones are cut and given a hash.
    static constexpr size_t kMaxNameLength = 200;

    // Built-in avatar number of an avatar id: ids above 1999 map to 1..4.
    static int builtinNumber(int id);
    // "rodudor_avatar_<n>.png"
    static std::string builtinFileName(int n);
    // "rodudor_avatar_url_<n>.png"
    static std::string downloadedFileName(int n);

    // The URL with "://" (first), then every "/" and "." turned to "_", plus
    // "." and the URL's last three characters; then made safe: the extension
    // is kept only when it is three ASCII letters or digits (else "png"),
    // every byte outside A-Z a-z 0-9 _ - becomes "_", and a long name is cut
    // and ends with a hash of the whole URL, so different URLs stay apart.
    static std::string cacheName(const std::string& url);
    // True for a name that stays inside its folder: not empty, no "/", "\\",
    // NUL or control byte, and not "." or "..".
    static bool isPlainFileName(const std::string& name);

    // The prune rule of the numbered picture caches: of the names in a folder
    // that read "<prefix><n>.png" (n decimal digits only), every one but the
    // kMaxCachedPictures highest n below nextNumber, oldest first, then every
    // one at or past nextNumber (the cache's stored counter: such a file was
    // numbered under a store since lost, and no stored name leads to it).
    // Counters only grow, so the highest numbers are the newest pictures.
    static std::vector<std::string> namesToPrune(const std::vector<std::string>& folder, const std::string& prefix,
                                                 unsigned long long nextNumber = ~0ull);
};
