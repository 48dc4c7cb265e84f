#pragma once
// Pictures from HTTP answers, as the avatar, banner and offer-picture caches
// take them: only a successful answer (2xx) whose body decodes counts.

namespace engine {
class Image;
class Texture2D;
namespace network {
class HttpResponse;
}
}  // namespace engine

class DownloadedPicture {
public:
    // The transfer succeeded with a 2xx status.
    static bool succeeded(engine::network::HttpResponse* response);
    // The decoded picture of a successful answer (autoreleased), or null.
    static engine::Image* imageOf(engine::network::HttpResponse* response);
    // A texture of a decoded picture with nearest filtering (autoreleased),
    // or null.
    static engine::Texture2D* aliasTextureOf(engine::Image* image);
};
