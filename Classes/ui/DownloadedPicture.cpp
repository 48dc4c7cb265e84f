/*
 * Turns an HTTP answer into a decoded image and an image into a texture, giving null at the first
 * step that fails.
 */
#include "ui/DownloadedPicture.h"

#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/net/HttpResponse.h"

bool DownloadedPicture::succeeded(engine::network::HttpResponse* response) {
    if (response == nullptr || !response->isSucceed()) return false;
    const long code = response->getResponseCode();
    return code >= 200 && code <= 299;
}

engine::Image* DownloadedPicture::imageOf(engine::network::HttpResponse* response) {
    if (!succeeded(response)) return nullptr;
    const std::vector<char>& body = response->getResponseData();
    if (body.empty()) return nullptr;
    engine::Image* image = engine::Image::create();
    if (!image->initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size())) return nullptr;
    // The data must yield real pixels: a body that is accepted but does not decode gives null too.
    if (!image->decodePixels() || !image->hasPixels()) return nullptr;
    return image;
}

engine::Texture2D* DownloadedPicture::aliasTextureOf(engine::Image* image) {
    // Null is taken and passed on, so the result of imageOf can be handed over without a check.
    if (image == nullptr) return nullptr;
    engine::Texture2D* texture = engine::Texture2D::create();
    if (!texture->initWithImage(image)) return nullptr;
    texture->setAliasTexParameters();
    return texture;
}
