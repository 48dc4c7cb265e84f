#pragma once
// A slider: a bar, a progress bar filling it from the left up to the ball,
// and a ball with normal, pressed and disabled pictures.
//
// Percent: a whole number from 0 to the maximum percent (100 by default; a
// maximum below 0 behaves as 0). The bar's length is the widget's width; the
// ball's centre sits at length x percent / maximum, halfway up.
//
// Touches: a touch on the bar or on the ball moves the ball to the finger
// (the nearest whole percent of the finger's position along the bar, which
// follows the slider's rotation and scale) and reports ON_SLIDEBALL_DOWN (1),
// then ON_PERCENTAGE_CHANGED (0) when the percent changed; every move that
// changes the percent reports ON_PERCENTAGE_CHANGED; release reports
// ON_SLIDEBALL_UP (2), a cancelled touch ON_SLIDEBALL_CANCEL (3). setPercent
// and setMaxPercent never report.
//
// Size: the bar picture's until scale9 is on; then setContentSize sizes it
// and the bar and progress pictures are sliced to fit. A missing picture
// gives an empty renderer (the texture cache logs the name once).

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED = 0,
        ON_SLIDEBALL_DOWN = 1,
        ON_SLIDEBALL_UP = 2,
        ON_SLIDEBALL_CANCEL = 3,
    };
    using SliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // --- pictures ---
    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsBarRenderer(const Rect& capInsets);
    void setCapInsetProgressBarRenderer(const Rect& capInsets);

    // --- value ---
    // Clamped to 0..max percent.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // Clamps the percent to the new range.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    // Replaces any earlier listener; an empty function removes it.
    void addEventListener(const SliderCallback& callback) { _sliderCallback = callback; }

    // --- renderers ---
    // The ball: a node holding the three ball pictures; children added to it
    // travel with the ball and survive new ball pictures.
    Node* getSlidBallRenderer() const { return _ballRenderer; }
    Scale9Sprite* getSlidBallNormalRenderer() const { return _ballNormal; }
    Scale9Sprite* getSlidBallPressedRenderer() const { return _ballPressed; }
    Scale9Sprite* getSlidBallDisabledRenderer() const { return _ballDisabled; }
    Scale9Sprite* getBarRenderer() const { return _barRenderer; }
    Scale9Sprite* getProgressBarRenderer() const { return _progressRenderer; }

    // In the bar's box or the ball's box.
    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Slider() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    int percentAt(const Vec2& worldPoint) const;
    int effectiveMax() const { return _maxPercent > 0 ? _maxPercent : 0; }
    void layoutRenderers();
    void refreshBall();
    void dispatch(EventType type);
    Scale9Sprite* replaceBallPicture(Scale9Sprite* old, const std::string& file, TextureResType type, int order);

    Scale9Sprite* _barRenderer = nullptr;
    Scale9Sprite* _progressRenderer = nullptr;
    Node* _ballRenderer = nullptr;
    Scale9Sprite* _ballNormal = nullptr;
    Scale9Sprite* _ballPressed = nullptr;
    Scale9Sprite* _ballDisabled = nullptr;
    std::string _ballPressedFile;
    std::string _ballDisabledFile;
    bool _scale9Enabled = false;
    Rect _barCapInsets;
    Rect _progressCapInsets;
    int _percent = 0;
    int _maxPercent = 100;
    SliderCallback _sliderCallback;
};

}  // namespace engine::ui
