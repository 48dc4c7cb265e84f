/*
 * Draws nodes into an owned canvas and shows the result through a child sprite. Pixels go from the
 * canvas to an image, which backs the texture the sprite uses. Drawing runs as begin, visit, end,
 * and the image is refreshed at end, so the sprite's picture lags behind the canvas during a pass.
 * Saving and newImage read the canvas directly and therefore include unpublished drawing.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

uint8_t toByte(float v) {
    // Infinity and NaN both become 0; finite values are clamped, so 1.5 gives 255 and 0.5 rounds
    // to 128.
    if (!std::isfinite(v)) return 0;
    return static_cast<uint8_t>(std::lround(std::max(0.f, std::min(1.f, v)) * 255.f));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > Canvas::MAX_SIDE || height > Canvas::MAX_SIDE) {
        logOnce("RenderTexture.size", "RenderTexture: bad size " + std::to_string(width) + " x " +
                                          std::to_string(height));
        return nullptr;
    }
    auto* target = new RenderTexture(width, height);
    if (!target->init() || !target->initTarget()) {
        // Not yet autoreleased, so it is deleted directly; the destructor's null tests allow for a
        // target that stopped partway.
        delete target;
        logOnce("RenderTexture.create", "RenderTexture: cannot make a target");
        return nullptr;
    }
    target->autorelease();
    return target;
}

RenderTexture::RenderTexture(int width, int height) : _canvas(width, height) {}

RenderTexture::~RenderTexture() {
    if (_image) {
        // The cached surfaces are dropped while the image pointer is still held.
        TextureSurfaces::getInstance().forget(_image);
        _image->release();
    }
    if (_texture) _texture->release();
}

bool RenderTexture::initTarget() {
    if (!_canvas.isValid()) return false;
    _image = new Image();
    const std::vector<uint8_t> pixels = _canvas.getPixels();
    if (!_image->initWithRawData(pixels.data(), _canvas.getWidth(), _canvas.getHeight())) return false;
    _texture = new Texture2D();
    if (!_texture->initWithImage(_image)) return false;
    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) return false;
    setContentSize(Size(float(_canvas.getWidth()), float(_canvas.getHeight())));
    addChild(_sprite);
    return true;
}

void RenderTexture::begin() { _drawing = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Set before clearing, so that clear() leaves publishing to end().
    _drawing = true;
    clear(r, g, b, a);
}

void RenderTexture::visit(Node* node) {
    if (!_drawing) {
        logOnce("RenderTexture.visit", "RenderTexture: visit outside begin/end ignored");
        return;
    }
    if (!node) return;
    Renderer::drawNode(node, _canvas);
}

void RenderTexture::end() {
    if (!_drawing) return;
    _drawing = false;
    publish();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    _canvas.clear(Color4B(toByte(r), toByte(g), toByte(b), toByte(a)));
    // Outside a pass no end() will follow, so the cleared pixels are published at once.
    if (!_drawing) publish();
}

void RenderTexture::publish() {
    const std::vector<uint8_t> pixels = _canvas.getPixels();
    // Refills the same Image object, so the texture and sprite need no rebuilding; surfaces made
    // from its old pixels must then be forgotten or they could still be drawn.
    _image->initWithRawData(pixels.data(), _canvas.getWidth(), _canvas.getHeight());
    TextureSurfaces::getInstance().forget(_image);
}

std::string RenderTexture::fullPathFor(const std::string& fileName) {
    if (FileUtils::isAbsolutePath(fileName)) return fileName;
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, const SaveCallback& callback) {
    return saveToFile(fileName, callback, isRGBA);
}

bool RenderTexture::saveToFile(const std::string& fileName, const SaveCallback& callback, bool isRGBA) {
    // An empty name stays empty and fails below, instead of turning into the writable directory's
    // own path.
    const std::string path = fileName.empty() ? std::string() : fullPathFor(fileName);
    const bool ok = !path.empty() && _canvas.saveToFile(path, isRGBA);
    if (!ok) logLine("RenderTexture: cannot save \"" + fileName + "\"");
    if (callback) {
        // The callback is queued, on failure too, and the captured reference keeps this target
        // alive until it has run.
        RefPtr<RenderTexture> keep(this);
        MainThreadQueue::getInstance().post([keep, callback, path, ok]() { callback(keep.get(), path, ok); });
    }
    return ok;
}

Image* RenderTexture::newImage() const {
    Image* image = Image::create();
    // Takes a snapshot: later drawing on the canvas does not alter the returned image.
    const std::vector<uint8_t> pixels = _canvas.getPixels();
    image->initWithRawData(pixels.data(), _canvas.getWidth(), _canvas.getHeight());
    return image;
}

}  // namespace engine
