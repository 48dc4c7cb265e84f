#pragma once
// A playing card on a table: decodes the server's card code by the current
// game's conventions and shows its back, its table face or the large squeeze
// face, all from the card sprite sheet. Codes outside 1..52 show the back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"

class CardDelegate;

namespace engine {
class EventListenerTouchOneByOne;
class Scale9Sprite;
}  // namespace engine

class Card : public engine::Sprite {
public:
    static constexpr float kDefaultScale = 0.67f;

    // A card showing its back, at scale x scale.
    static Card* create(float scale);
    // A card at the default scale showing code's face (the back for a code
    // outside 1..52). Named apart from create(scale), so an integer can never
    // pick the scale form by mistake nor a scale the code form.
    static Card* createWithCode(int32_t code);
    static Card* create(int32_t) = delete;
    static Card* create(double) = delete;

    using engine::Sprite::getContentSize;
    using engine::Sprite::getScale;
    using engine::Sprite::init;
    using engine::Sprite::setScale;

    virtual bool init(float scale);
    // Suit and rank of code by the current game's rank convention; also
    // stores the code. Codes outside 1..52 decode to suit and rank 0.
    virtual void decodeCard(int code);
    // The code of the decoded suit and rank; the stored code while the card
    // has no decoded face.
    virtual int encodeCard() const;
    // "img/card/a_<number><suit>.png"; the back's frame name for a card
    // without a face. Also writes displayName.
    virtual std::string getResourceName();
    virtual void setTextureWithCode(int code);
    virtual void setTextureWithCodeWithTopMove(int code, float y);
    virtual void setTextureWithCodeWithFlip(int code, std::function<void()> callback);
    // absolute: the node scale becomes scale; otherwise scale x baseScale.
    virtual void setScale(float scale, bool absolute);
    // relative: node scale / baseScale; otherwise the node scale.
    virtual float getScale(bool relative) const;
    // raw: the unscaled content size; otherwise content size x baseScale.
    virtual engine::Size getContentSize(bool raw) const;

    // The printed number: 1 for rank 14, 2 for rank 15, else the rank.
    int getNumber() const;
    // The suit word of suit for the current game ("-1" for none).
    static std::string getSuitInVietnamese(int suit);
    std::string getSuitInVietnamese() const { return getSuitInVietnamese(suit); }
    // Whether the suit word is a red one ("co", "ro").
    static bool isRedSuitWord(const std::string& word);

    void setToDefault();
    void setVisibleBorder(bool show);
    void setDark(bool dark);
    // p in the card's own coordinates.
    bool isTouched(const engine::Vec2& p) const;
    void addEvents();
    void setDelegate(CardDelegate* listener) { delegate = listener; }
    void setStateCardUp();
    void setStateCardDown();
    // The large face of the card squeeze.
    void setCardSlideNormal();
    void setCardSlideTop();

    // Whether the back is showing.
    bool isShowingBack() const;

    CardDelegate* delegate = nullptr;
    int suit = 0;
    int rank = 0;
    int code = 0;
    float baseScale = kDefaultScale;
    bool isPicked = false;
    bool isBorderVisible = false;
    std::string displayName;
    engine::Sprite* rankSprite = nullptr;
    engine::Sprite* smallSuitSprite = nullptr;
    engine::Sprite* bigSuitSprite = nullptr;
    engine::Sprite* backSprite = nullptr;
    bool isRaised = false;
    engine::Vec2 posStart;
    engine::Vec2 posEnd;
    engine::Vec2 touchStart;
    int savedZOrder = 0;
    float restY = 0.f;
    engine::Scale9Sprite* borderSprite = nullptr;

    static const char* const kBackFrame;

protected:
    Card() = default;

    // The rank glyph's tint for the current suit word.
    engine::Color3B rankColor() const;
    engine::Sprite* addPip(float x, float y, bool upsideDown, float scale = 0.33f);
    // Removes the pips, corner, index and figure of a squeeze face.
    void removeSqueezeFace();

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;

private:
    // The flip under way: the scale it returns to, and its face step (held
    // by the flip's action) until that has run.
    float _flipScaleX = 1.f;
    float _flipScaleY = 1.f;
    std::weak_ptr<std::function<void()>> _flipFace;
};
