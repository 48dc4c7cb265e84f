/*
 * Gives a texture its size, either from a source image it keeps a reference to or from plain
 * numbers with no image behind it. A failed init leaves the earlier state untouched.
 */
#include "engine/assets/Texture2D.h"

#include "engine/assets/Image.h"

namespace engine {

Texture2D* Texture2D::create() {
    Texture2D* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (_image) _image->release();
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    // Retained first so that passing the image already held cannot free it.
    image->retain();
    if (_image) _image->release();
    _image = image;
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    if (_image) _image->release();
    _image = nullptr;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    return true;
}

}  // namespace engine
