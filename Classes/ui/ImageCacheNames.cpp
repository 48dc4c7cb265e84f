/*
 * Turns picture numbers and URLs into cache file names, and picks which numbered files a folder
 * can lose. Nothing here keeps state or touches the disk: namesToPrune takes the folder's listing
 * as strings and returns names, leaving deletion to its caller. The numbered builders and
 * namesToPrune must agree on the shape of prefix, decimal digits and ".png", since the pruner
 * passes over names that do not match it.
 */
#include "ui/ImageCacheNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

bool isNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// from must not be empty, or the search would match for ever. Stepping past the inserted text
// keeps a replacement that contains from from being replaced again.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// FNV-1a, 64 bits, as 16 hex digits.
std::string hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace

// 2000 gives 1 and 2003 gives 4; ids up to 1999, negative ones included, pass unchanged.
int ImageCacheNames::builtinNumber(int id) { return id > 1999 ? id % 4 + 1 : id; }

std::string ImageCacheNames::builtinFileName(int n) { return kBuiltinPrefix + std::to_string(n) + ".png"; }

std::string ImageCacheNames::downloadedFileName(int n) { return kDownloadPrefix + std::to_string(n) + ".png"; }

std::string ImageCacheNames::cacheName(const std::string& url) {
    std::string ext = url.size() >= 3 ? url.substr(url.size() - 3) : url;
    bool plainExt = ext.size() == 3;
    for (unsigned char c : ext) plainExt = plainExt && isAlnum(c);
    // Also reached for URLs under three bytes. "x/y.jpg" keeps its ending and becomes
    // "x_y_jpg.jpg".
    if (!plainExt) ext = "png";

    std::string stem = url;
    const size_t scheme = stem.find("://");
    if (scheme != std::string::npos) stem.replace(scheme, 3, "_");
    stem = replaceAll(replaceAll(std::move(stem), "/", "_"), ".", "_");
    for (char& c : stem)
        if (!isNameByte(static_cast<unsigned char>(c))) c = '_';
    if (stem.empty()) stem = "_";
    // Hashes url, not stem, because the stem has already lost characters. At most 200 + 1 + 16
    // bytes come before the extension.
    if (stem.size() > kMaxNameLength) stem = stem.substr(0, kMaxNameLength) + "_" + hashOf(url);
    return stem + "." + ext;
}

bool ImageCacheNames::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> ImageCacheNames::namesToPrune(const std::vector<std::string>& folder,
                                                       const std::string& prefix, unsigned long long nextNumber) {
    static const std::string kPng = ".png";
    std::vector<std::pair<unsigned long long, const std::string*>> numbered;
    for (const std::string& name : folder) {
        // The length test leaves room for at least one digit and keeps the subtraction below from
        // wrapping on short names.
        if (name.size() <= prefix.size() + kPng.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0)
            continue;
        const size_t digits = name.size() - prefix.size() - kPng.size();
        if (digits > 18) continue;  // no counter gets there
        unsigned long long n = 0;
        bool plain = true;
        for (size_t i = prefix.size(); i < prefix.size() + digits && plain; ++i) {
            // With the prefix "rodudor_avatar_", "rodudor_avatar_url_5.png" fails at the "u", so
            // pruning built-in pictures leaves downloaded ones alone.
            plain = name[i] >= '0' && name[i] <= '9';
            n = n * 10 + static_cast<unsigned long long>(name[i] - '0');
        }
        if (plain) numbered.emplace_back(n, &name);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> out;
    const auto numberedNow =
        std::lower_bound(numbered.begin(), numbered.end(), nextNumber,
                         [](const std::pair<unsigned long long, const std::string*>& a, unsigned long long n) {
                             return a.first < n;
                         });
    const size_t current = static_cast<size_t>(numberedNow - numbered.begin());
    // With 250 files below nextNumber the lowest 50 go; the test avoids an unsigned wrap at 200 or
    // fewer. Files from nextNumber up take no place among the 200.
    const size_t drop = current > kMaxCachedPictures ? current - kMaxCachedPictures : 0;
    for (size_t i = 0; i < drop; ++i) out.push_back(*numbered[i].second);
    for (auto it = numberedNow; it != numbered.end(); ++it) out.push_back(*it->second);
    return out;
}
