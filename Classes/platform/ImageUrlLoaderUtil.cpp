/*
 * Downloads a picture over HTTP, decodes it and hands it to a callback on a waiting object. Each
 * request has its own loader, which holds a reference to the target and lives until finish,
 * reached from every outcome of the response. Separate static helpers turn a URL into a cache file
 * path and write bytes there; the download itself does not touch that cache.
 */
#include "platform/ImageUrlLoaderUtil.h"

#include <cctype>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform/UrlUtil.h"
#include "ui/AsyncData.h"

namespace {

// Mixes in one byte at a time, wrapping at 64 bits. Cache file names depend on both constants, so
// changing either orphans the files already stored.
uint64_t fnv1a64(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// "jpg" for a path ending in .jpg or .jpeg (any case), else "png".
std::string extensionFor(const std::string& url) {
    UrlParts parts;
    // A URL that does not parse is cut at its query or fragment, so "a.jpg?v=2" still ends in
    // .jpg.
    std::string path = UrlUtil::parse(url, parts) ? parts.path : url.substr(0, url.find_first_of("?#"));
    // Only the last path segment is searched for a dot: "v1.jpg/pic" gives "png".
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == "jpg" || ext == "jpeg" ? "jpg" : "png";
}

}  // namespace

void ImageUrlLoaderUtil::createAsyncWithUrl(std::string url, int extra, engine::Ref* target, Callback callback,
                                            std::string tag) {
    engine::log("createAsyncWithUrl %s", UrlUtil::forLog(url).c_str());
    // Leaves before anything is retained or allocated, so there is nothing to undo.
    if (target == nullptr || callback == nullptr) return;
    target->retain();
    // Its own reference lasts until the request ends.
    auto* loader = new ImageUrlLoaderUtil();
    loader->target = target;
    loader->callback = callback;
    loader->tag = tag;
    loader->extra = extra;

    auto* request = new engine::network::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    request->setBulk(true);
    request->setTag(tag);
    // The lambda holds a bare pointer; the loader's own first reference keeps it alive until the
    // response comes.
    request->setResponseCallback([loader](engine::network::HttpClient* client, engine::network::HttpResponse* r) {
        loader->onHttpRequestCompleted(client, r);
    });
    engine::network::HttpClient::getInstance()->send(request);
    request->release();
}

void ImageUrlLoaderUtil::onHttpRequestCompleted(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    engine::log("onHttpRequestCompleted");
    if (response == nullptr) {
        engine::log("No Response error 1");
        finish();
        return;
    }
    const long code = response->getResponseCode();
    // Only 2xx answers carry a picture here, so a 304 ends as an error too.
    if (!response->isSucceed() || code < 200 || code > 299) {
        engine::log("onHttpRequestCompleted error - %d", static_cast<int>(code));
        finish();
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    engine::Image* image = new engine::Image();
    // Evaluated left to right: an empty body is never given to the decoder, and pixels are decoded
    // only after the data was recognised.
    const bool decoded = !body.empty() &&
                         image->initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size()) &&
                         image->decodePixels();
    if (decoded) {
        // The record's first reference passes to the callback, which must release it. When the
        // loader holds the target's last reference, nobody is waiting and the record is released
        // here.
        auto* record = new AsyncData();
        record->name = tag;
        record->texture->initWithImage(image);
        record->texture->setAliasTexParameters();
        record->setImage(image);
        // Somebody besides this downloader still waits for the picture.
        if (target->getReferenceCount() > 1) (target->*callback)(record);
        else record->release();
    }
    image->release();
    finish();
}

void ImageUrlLoaderUtil::finish() {
    // The member is cleared before the release, which may destroy the target. The final release
    // drops the loader's own reference, so no member may be used after it.
    engine::Ref* waiting = target;
    target = nullptr;
    if (waiting != nullptr) waiting->release();
    release();
}

ImageUrlLoaderUtil::~ImageUrlLoaderUtil() = default;

std::string ImageUrlLoaderUtil::cacheFileNameForUrl(const std::string& url) {
    static const char* const hex = "0123456789abcdef";
    // The whole URL is hashed, query included, so "a.png?v=1" and "a.png?v=2" get different files.
    const uint64_t hash = fnv1a64(url);
    std::string name(16, '0');
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0. The name thus has 16 digits,
    // leading zeros included.
    for (int i = 0; i < 16; ++i) name[static_cast<size_t>(i)] = hex[(hash >> (60 - 4 * i)) & 0xF];
    return name + "." + extensionFor(url);
}

std::string ImageUrlLoaderUtil::cacheFolder() {
    // The trailing slash matters, as the file name is appended directly.
    return engine::FileUtils::getInstance()->getWritablePath() + "imgcache/";
}

std::string ImageUrlLoaderUtil::cachePathForUrl(const std::string& url) {
    return cacheFolder() + cacheFileNameForUrl(url);
}

bool ImageUrlLoaderUtil::writeCacheFile(const std::string& url, const std::string& bytes) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = cacheFolder();
    // The folder is made on the first write; if that fails, nothing is written.
    if (!files->isDirectoryExist(folder) && !files->createDirectory(folder)) return false;
    return files->writeDataToFile(bytes, cachePathForUrl(url));
}
