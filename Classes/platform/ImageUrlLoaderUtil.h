#pragma once
// One picture fetched over HTTP into a texture and handed, as an AsyncData
// record, to a member function of the object that asked, if that object is
// still held by somebody else when the answer arrives.
//
// One request is one downloader: no queue, no retry, no cache in memory or
// on disk. The downloader holds the target from the request to its end, so
// the target is never freed under it. The callback receives the record with
// one reference and owns it (it releases it when done); the record holds the
// texture and the decoded picture. A missing answer, a failed transfer, an
// HTTP status outside 200..299 and a body that is not a PNG or JPEG end the
// request without a callback.
//
// A screen that keeps downloaded pictures in files names them with
// cacheFileNameForUrl(): the name comes from a hash of the URL and an
// allowed extension, so no part of a URL can reach outside the cache folder.
// Main thread only.

#include <string>

#include "engine/scene/Node.h"

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

class ImageUrlLoaderUtil : public engine::Node {
public:
    using Callback = void (engine::Ref::*)(engine::Ref* record);

    static void createAsyncWithUrl(std::string url, int extra, engine::Ref* target, Callback callback,
                                   std::string tag);
    template <class T>
    static void createAsyncWithUrl(std::string url, int extra, T* target, void (T::*callback)(engine::Ref*),
                                   std::string tag) {
        createAsyncWithUrl(std::move(url), extra, static_cast<engine::Ref*>(target), static_cast<Callback>(callback),
                           std::move(tag));
    }

    // The completion handler: the HTTP client calls it once, on the main thread.
    void onHttpRequestCompleted(engine::network::HttpClient* client, engine::network::HttpResponse* response);

    // "<16 hex digits of a hash of the URL>.png" or ".jpg" (the URL's path
    // ends in .jpg or .jpeg); only [0-9a-f.] and the two extensions appear.
    static std::string cacheFileNameForUrl(const std::string& url);
    // The writable folder's "imgcache/".
    static std::string cacheFolder();
    static std::string cachePathForUrl(const std::string& url);
    // Writes the bytes as the URL's cache file (creating the folder).
    static bool writeCacheFile(const std::string& url, const std::string& bytes);

    ~ImageUrlLoaderUtil() override;

private:
    ImageUrlLoaderUtil() = default;
    void finish();

    engine::Ref* target = nullptr;
    Callback callback = nullptr;
    std::string tag;
    int extra = 0;  // kept with the request; no effect
};
