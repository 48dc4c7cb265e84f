/*
 * Maps a whole percent onto the placement of a bar, a progress picture and a ball, and maps touch
 * points back to percents. Picture, inset and value setters store their input and then call
 * layoutRenderers, which recomputes the whole geometry from the content size, the percent and the
 * stored insets. Which ball picture shows is decided separately by refreshBall. Touch handlers go
 * through percentAt and setPercent, then tell the listener through dispatch, holding a reference
 * to the slider for the whole call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

namespace {
constexpr int BAR_ORDER = 0;
constexpr int PROGRESS_ORDER = 1;
constexpr int BALL_ORDER = 2;

// An empty box is never hit, even by a point exactly on its corner, so a ball node of zero size
// catches no touches.
bool boxContains(const Rect& box, const Vec2& point) {
    return box.size.width > 0.f && box.size.height > 0.f && box.containsPoint(point);
}
}  // namespace

Slider* Slider::create() {
    auto* slider = new (std::nothrow) Slider();
    // A failed init deletes the half-built slider here; a successful one is autoreleased, so the
    // caller must retain it or add it to a parent to keep it.
    if (slider && slider->init()) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture, TextureResType type) {
    Slider* slider = create();
    if (slider) {
        slider->loadBarTexture(barTexture, type);
        slider->loadSlidBallTextureNormal(normalBallTexture, type);
    }
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _barRenderer = UIHelper::createPicture("", TextureResType::LOCAL);
    _progressRenderer = UIHelper::createPicture("", TextureResType::LOCAL);
    _ballRenderer = Node::create();
    if (!_barRenderer || !_progressRenderer || !_ballRenderer) return false;
    _barRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Anchored at its left edge, so a change of width or scale grows the progress to the right
    // from x = 0.
    _progressRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    _ballRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Opacity and colour set on the ball node reach its pictures only through cascading.
    _ballRenderer->setCascadeOpacityEnabled(true);
    _ballRenderer->setCascadeColorEnabled(true);
    addRendererChild(_barRenderer, BAR_ORDER);
    addRendererChild(_progressRenderer, PROGRESS_ORDER);
    addRendererChild(_ballRenderer, BALL_ORDER);
    // The ball node must exist by now, because replaceBallPicture adds each picture to it.
    _ballNormal = replaceBallPicture(nullptr, "", TextureResType::LOCAL, 0);
    _ballPressed = replaceBallPicture(nullptr, "", TextureResType::LOCAL, 1);
    _ballDisabled = replaceBallPicture(nullptr, "", TextureResType::LOCAL, 2);
    setTouchEnabled(true);
    layoutRenderers();
    refreshBall();
    return true;
}

// --- pictures ---

void Slider::loadBarTexture(const std::string& file, TextureResType type) {
    removeRendererChild(_barRenderer);
    _barRenderer = UIHelper::createPicture(file, type);
    if (_barRenderer) {
        _barRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addRendererChild(_barRenderer, BAR_ORDER);
    }
    // The size has to follow the new bar before the layout reads it. The explicit layout also
    // covers a new picture of the same size, which still needs its insets, scale and position.
    updateContentSizeFromRenderer();
    layoutRenderers();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) {
    removeRendererChild(_progressRenderer);
    _progressRenderer = UIHelper::createPicture(file, type);
    if (_progressRenderer) {
        _progressRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        addRendererChild(_progressRenderer, PROGRESS_ORDER);
    }
    layoutRenderers();
}

// Takes the old picture out of the ball node and puts a new one in, leaving other children of the
// node alone. The caller must store the result over its old pointer, which may dangle after the
// removal; null means no picture was created.
Scale9Sprite* Slider::replaceBallPicture(Scale9Sprite* old, const std::string& file, TextureResType type, int order) {
    if (old) old->removeFromParent();
    Scale9Sprite* picture = UIHelper::createPicture(file, type);
    if (picture == nullptr) return nullptr;
    picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _ballRenderer->addChild(picture, Widget::RENDERER_Z + order);
    return picture;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    // Omitted pressed and disabled names arrive empty and overwrite the stored ones, so both
    // states then fall back to the normal picture.
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& file, TextureResType type) {
    _ballNormal = replaceBallPicture(_ballNormal, file, type, 0);
    layoutRenderers();
    refreshBall();
}

void Slider::loadSlidBallTexturePressed(const std::string& file, TextureResType type) {
    // The name is kept because refreshBall uses it to tell whether a pressed picture was asked
    // for.
    _ballPressedFile = file;
    _ballPressed = replaceBallPicture(_ballPressed, file, type, 1);
    layoutRenderers();
    refreshBall();
}

void Slider::loadSlidBallTextureDisabled(const std::string& file, TextureResType type) {
    _ballDisabledFile = file;
    _ballDisabled = replaceBallPicture(_ballDisabled, file, type, 2);
    layoutRenderers();
    refreshBall();
}

void Slider::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    // The flag is set before the size mode changes, since that change may lead to onSizeChanged
    // and so to a layout that reads it.
    _scale9Enabled = enabled;
    ignoreContentAdaptWithSize(!enabled);
    layoutRenderers();
}

void Slider::setCapInsets(const Rect& capInsets) {
    // Insets are kept on the slider because loading a texture replaces the renderer; the next
    // layout applies them to the new one.
    _barCapInsets = capInsets;
    _progressCapInsets = capInsets;
    layoutRenderers();
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
    _barCapInsets = capInsets;
    layoutRenderers();
}

void Slider::setCapInsetProgressBarRenderer(const Rect& capInsets) {
    _progressCapInsets = capInsets;
    layoutRenderers();
}

Size Slider::getVirtualRendererSize() const { return _barRenderer ? _barRenderer->getOriginalSize() : Size::ZERO; }

Node* Slider::getVirtualRenderer() { return _barRenderer; }

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

void Slider::layoutRenderers() {
    // A size change can arrive before init has created the renderers.
    if (!_barRenderer || !_progressRenderer || !_ballRenderer) return;
    const float length = _contentSize.width;
    const float height = _contentSize.height;
    const int max = effectiveMax();
    // With percent 25, maximum 200 and width 400 the ratio is 0.125, which puts the ball at x =
    // 50. A maximum of 0 gives ratio 0 instead of a division by zero.
    const float ratio = max > 0 ? static_cast<float>(_percent) / static_cast<float>(max) : 0.f;

    _barRenderer->setScale9Enabled(_scale9Enabled);
    _barRenderer->setCapInsets(_barCapInsets);
    const Size& barOriginal = _barRenderer->getOriginalSize();
    if (_scale9Enabled) {
        _barRenderer->setPreferredSize(_contentSize);
        // Clears any scale left from the stretched mode, as the preferred size alone now sets the
        // extent.
        _barRenderer->setScale(1.f);
    } else {
        _barRenderer->setPreferredSize(barOriginal);
        _barRenderer->setScale(barOriginal.width > 0.f ? length / barOriginal.width : 1.f,
                               barOriginal.height > 0.f ? height / barOriginal.height : 1.f);
    }
    _barRenderer->setPosition(length / 2.f, height / 2.f);

    _progressRenderer->setScale9Enabled(_scale9Enabled);
    _progressRenderer->setCapInsets(_progressCapInsets);
    const Size& progressOriginal = _progressRenderer->getOriginalSize();
    if (_scale9Enabled) {
        _progressRenderer->setPreferredSize(Size(length * ratio, height));
        _progressRenderer->setScale(1.f);
    } else {
        _progressRenderer->setPreferredSize(progressOriginal);
        // A 200 wide picture on a 300 wide slider at ratio 0.5 gets x scale 0.75 and so covers
        // 150. A picture without width gets 0.
        _progressRenderer->setScale(progressOriginal.width > 0.f ? length * ratio / progressOriginal.width : 0.f,
                                    progressOriginal.height > 0.f ? height / progressOriginal.height : 1.f);
    }
    _progressRenderer->setPosition(0.f, height / 2.f);

    // The normal picture alone sets the ball's size and thus its touch box; pressed and disabled
    // pictures are centred on it, whatever their own size.
    const Size ballSize = _ballNormal ? _ballNormal->getOriginalSize() : Size::ZERO;
    _ballRenderer->setContentSize(ballSize);
    for (Scale9Sprite* picture : {_ballNormal, _ballPressed, _ballDisabled}) {
        if (picture) picture->setPosition(ballSize.width / 2.f, ballSize.height / 2.f);
    }
    _ballRenderer->setPosition(length * ratio, height / 2.f);
}

void Slider::refreshBall() {
    if (!_ballNormal || !_ballPressed || !_ballDisabled) return;
    // One condition needs _bright and the other its opposite, so they can't both hold and exactly
    // one picture is visible.
    const bool disabled = !_bright && !_ballDisabledFile.empty();
    const bool pressed = _bright && _highlight && !_ballPressedFile.empty();
    _ballNormal->setVisible(!disabled && !pressed);
    _ballPressed->setVisible(pressed);
    _ballDisabled->setVisible(disabled);
}

// The three hooks share one body because refreshBall reads _bright and _highlight, which must
// already be updated when a hook runs.
void Slider::onPressStateChangedToNormal() { refreshBall(); }
void Slider::onPressStateChangedToPressed() { refreshBall(); }
void Slider::onPressStateChangedToDisabled() { refreshBall(); }

// --- value ---

void Slider::setPercent(int percent) {
    _percent = std::min(effectiveMax(), std::max(0, percent));
    layoutRenderers();
}

void Slider::setMaxPercent(int maxPercent) {
    // The raw value is stored, and effectiveMax treats negatives as 0. Lowering the maximum to 50
    // cuts a percent of 80 to 50; raising it again doesn't bring 80 back.
    _maxPercent = maxPercent;
    setPercent(_percent);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    const float length = _contentSize.width;
    const int max = effectiveMax();
    if (!(length > 0.f) || max == 0) return 0;
    Vec2 local;
    // When the point can't be converted, the current percent is returned, so callers see no
    // change.
    if (!UIHelper::toNodeSpace(this, worldPoint, local)) return _percent;
    const float x = local.x;
    const float ratio = std::min(1.f, std::max(0.f, x / length));
    // On a 200 wide slider with maximum 10, x = 75 gives 0.375, then 3.75, which rounds to 4.
    return static_cast<int>(std::lround(ratio * static_cast<float>(max)));
}

// --- touches ---

bool Slider::hitTest(const Vec2& worldPoint) const {
    Vec2 local;
    if (!UIHelper::toNodeSpace(this, worldPoint, local)) return false;
    // The ball's box is tested as well because half of the ball hangs over the bar's end at 0 and
    // at the maximum.
    return boxContains(Rect(0.f, 0.f, _contentSize.width, _contentSize.height), local) ||
           boxContains(_ballRenderer->getBoundingBox(), local);
}

void Slider::dispatch(EventType type) {
    // Calls a copy, so a listener that replaces or removes itself doesn't destroy the function
    // being run.
    if (SliderCallback cb = _sliderCallback) cb(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);  // the began callback may remove the slider
    if (!Widget::onTouchBegan(touch, event)) return false;
    // Computed before the down event, so a callback that moves or resizes the slider can't alter
    // it. The comparison below uses the percent as the callback left it.
    const int percent = percentAt(touch->getLocation());
    dispatch(EventType::ON_SLIDEBALL_DOWN);
    if (percent != _percent) {
        setPercent(percent);
        dispatch(EventType::ON_PERCENTAGE_CHANGED);
    }
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchMoved(touch, event);
    const int percent = percentAt(touch->getLocation());
    // Moves within one percent step stay silent: at width 200 and maximum 10, x = 75 and x = 85
    // both give 4.
    if (percent != _percent) {
        setPercent(percent);
        dispatch(EventType::ON_PERCENTAGE_CHANGED);
    }
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchEnded(touch, event);
    // Release doesn't read the touch position; the percent from the last began or moved call
    // stands.
    dispatch(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> keep(this);
    Widget::onTouchCancelled(touch, event);
    // Cancelling keeps the percent reached so far and doesn't restore the one from before the
    // touch.
    dispatch(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace engine::ui
