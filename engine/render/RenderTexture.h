#pragma once
// An off-screen picture that node trees are drawn into (RGBA 8888), shown by
// a sprite and savable as PNG or JPEG.
//
// Drawing is immediate: visit(node) draws the node's subtree into the target
// at once (the node's own transform applies, its ancestors' do not; y up from
// the target's bottom-left), between begin() and end(). end() hands the
// pixels to the texture, so getSprite() shows them upright (no flip needed).
// begin() keeps what was drawn before; beginWithClear() and clear() fill the
// target first. A visit outside begin()/end() is logged once and ignored.
//
// saveToFile() writes at once (a plain name goes into the writable folder;
// a full path is used as it is) and reports through the callback on a later
// frame, from the main-thread queue, in the order the saves were asked for;
// the render texture is kept alive until its callbacks have run.
//
// The render texture is a node: its sprite is its child, centred on the
// node's position. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // (the render texture, the full path written, whether it was written)
    using SaveCallback = std::function<void(RenderTexture*, const std::string&, bool)>;

    // nullptr (logged once) for a size outside 1..Canvas::MAX_SIDE.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws the subtree into the target (between begin() and end()).
    void visit(Node* node);
    void end();
    bool isDrawing() const { return _drawing; }

    // Fills the target; components in 0..1. Outside begin()/end() the texture
    // is updated at once.
    void clear(float r, float g, float b, float a);

    // Name ending in .jpg/.jpeg: JPEG; anything else: PNG (isRGBA false drops
    // the alpha channel). False when the name is empty or the file could not
    // be written; the callback, when given, runs on a later frame either way.
    bool saveToFile(const std::string& fileName, const SaveCallback& callback = nullptr, bool isRGBA = true);
    bool saveToFile(const std::string& fileName, bool isRGBA, const SaveCallback& callback);
    // Full path a file name is saved to.
    static std::string fullPathFor(const std::string& fileName);

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const { return _texture; }
    int getPixelsWide() const { return _canvas.getWidth(); }
    int getPixelsHigh() const { return _canvas.getHeight(); }
    // Straight-alpha colour of a pixel, row y from the top.
    Color4B getPixel(int x, int y) const { return _canvas.getPixel(x, y); }
    // An autoreleased image holding the current pixels.
    Image* newImage() const;

protected:
    RenderTexture(int width, int height);
    bool initTarget();

private:
    void publish();

    Canvas _canvas;
    Image* _image = nullptr;
    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    bool _drawing = false;
};

}  // namespace engine
