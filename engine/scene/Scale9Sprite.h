#pragma once
// A nine-slice sprite: the picture is cut by cap insets into corners that keep
// their size, edges that stretch along one axis and a centre that stretches
// along both, so it can take any preferred size.
//
// Unlike a plain sprite, a missing picture or an unknown frame name still
// gives a node with a zero-sized, invalid texture whose path is the name asked
// for (the cache logs the name once), so widgets never crash on a missing
// asset; the renderer draws such a node as a labelled box.
//
// The content size follows the preferred size (setContentSize sets it too).
// Until a preferred size is set it follows the picture's size; changing the
// picture afterwards keeps the preferred size. Cap insets are the stretchable
// centre as a rect in the picture's untrimmed space (x from the left edge, y
// from the top edge); Rect::ZERO means "the middle third of each side" to the
// renderer, and then every inset reads 0.

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);

    // --- size ---
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    void setContentSize(const Size& size) override;
    // The picture's own (untrimmed) size.
    const Size& getOriginalSize() const { return _untrimmedSize; }

    // --- slicing ---
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    // Distances from the picture's edges; each keeps the other three.
    void setInsetLeft(float inset);
    void setInsetRight(float inset);
    void setInsetTop(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return _insetLeft; }
    float getInsetRight() const { return _insetRight; }
    float getInsetTop() const { return _insetTop; }
    float getInsetBottom() const { return _insetBottom; }
    // Off: the picture stretches as a whole.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    // The file or frame name it was made from ("" when none), for the
    // renderer's placeholder of a missing picture.
    const std::string& getResourceName() const { return _resourceName; }

protected:
    Scale9Sprite() = default;
    void onPictureSizeChanged(const Size& size) override;

private:
    static Scale9Sprite* make(const std::string& file, const Rect* rect, const Rect& capInsets);
    // An empty texture named after the missing resource.
    void usePlaceholderTexture();
    void applyInsets();
    void insetsFromRect();

    Size _preferredSize;
    bool _preferredSet = false;
    Rect _capInsets;
    float _insetLeft = 0.f;
    float _insetRight = 0.f;
    float _insetTop = 0.f;
    float _insetBottom = 0.f;
    bool _scale9Enabled = true;
    std::string _resourceName;
};

}  // namespace engine
