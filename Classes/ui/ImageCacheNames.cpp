#include "ui/ImageCacheNames.h"

#include <cstdint>
#include <cstdio>

namespace {

bool isNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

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

int ImageCacheNames::builtinNumber(int id) { return id > 1999 ? id % 4 + 1 : id; }

std::string ImageCacheNames::builtinFileName(int n) { return kBuiltinPrefix + std::to_string(n) + ".png"; }

std::string ImageCacheNames::downloadedFileName(int n) { return kDownloadPrefix + std::to_string(n) + ".png"; }

std::string ImageCacheNames::cacheName(const std::string& url) {
    std::string ext = url.size() >= 3 ? url.substr(url.size() - 3) : url;
    bool plainExt = ext.size() == 3;
    for (unsigned char c : ext) plainExt = plainExt && isAlnum(c);
    if (!plainExt) ext = "png";

    std::string stem = url;
    const size_t scheme = stem.find("://");
    if (scheme != std::string::npos) stem.replace(scheme, 3, "_");
    stem = replaceAll(replaceAll(std::move(stem), "/", "_"), ".", "_");
    for (char& c : stem)
        if (!isNameByte(static_cast<unsigned char>(c))) c = '_';
    if (stem.empty()) stem = "_";
    if (stem.size() > kMaxNameLength) stem = stem.substr(0, kMaxNameLength) + "_" + hashOf(url);
    return stem + "." + ext;
}

bool ImageCacheNames::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}
