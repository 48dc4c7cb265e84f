/*
 * A card that adds two printed jokers and a set of hand marks to the common table card. Codes for
 * the printed jokers are decoded and drawn here, and other codes go on to the base class. The
 * joker flag, the eaten and lock flags and their badge sprites are state held by the card. Badge
 * sprites are created the first time they must be shown, then hidden and shown again.
 */
#include "games/rummy/Card_India.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "table/rules/CardValue.h"

namespace {
const char* const kJokerText = "card_joker_text.png";
const char* const kJokerPicture = "card_joker.png";
}  // namespace

Card_India* Card_India::create(float scale) {
    auto* card = new Card_India();
    if (!card->init(scale)) {
        delete card;
        return nullptr;
    }
    // Cascading makes a fade or tint of the card reach its child sprites as well, badges included.
    card->setCascadeOpacityEnabled(true);
    card->setCascadeColorEnabled(true);
    card->autorelease();
    return card;
}

Card_India* Card_India::createWithCode(int32_t code) {
    Card_India* card = create(kDefaultScale);
    if (card != nullptr) card->setTextureWithCode(code);
    return card;
}

bool Card_India::init(float scale) {
    if (!Card::init(scale)) return false;
    // Clearing a mark before its badge exists creates no sprite, so a fresh card carries no hidden
    // badges.
    setIsEat(false);
    setIsLockCard(false);
    setIsFire(false);
    return true;
}

// A printed joker has no real suit or rank, so its code fills both fields: 60 gives suit 60 and
// rank 60. Other codes leave _joker as it was.
void Card_India::decodeCard(int cardCode) {
    if (CardCodes::isPrintedJoker(cardCode)) {
        code = cardCode;
        suit = cardCode;
        rank = cardCode;
        _joker = true;
        return;
    }
    Card::decodeCard(cardCode);
}

// The code is returned as it stands only while suit still equals it; once suit has been changed,
// the base class encodes the card.
int Card_India::encodeCard() const {
    if (CardCodes::isPrintedJoker(code) && suit == code) return code;
    return Card::encodeCard();
}

std::string Card_India::getResourceName() {
    if (CardCodes::isPrintedJoker(code)) return kJokerText;
    return Card::getResourceName();
}

void Card_India::setTextureWithCode(int cardCode) {
    if (CardCodes::isPrintedJoker(cardCode)) {
        decodeCard(cardCode);
        // The qualified call reads the sprite's own size, whatever a subclass returns. For a size
        // of 100 x 140 the text goes to (13, 85.4) and the picture to (62, 53.2).
        const engine::Size size = engine::Sprite::getContentSize();
        rankSprite->setSpriteFrame(kJokerText);
        rankSprite->setPosition(engine::Vec2(0.13f * size.width, 0.61f * size.height));
        rankSprite->setColor(cardCode == CardCodes::kJokerA ? engine::Color3B::BLACK : engine::Color3B(237, 28, 36));
        rankSprite->setVisible(true);
        bigSuitSprite->setSpriteFrame(kJokerPicture);
        bigSuitSprite->setPosition(engine::Vec2(0.62f * size.width, 0.38f * size.height));
        bigSuitSprite->setColor(cardCode == CardCodes::kJokerA ? engine::Color3B(128, 128, 128)
                                                               : engine::Color3B::WHITE);
        bigSuitSprite->setVisible(true);
        smallSuitSprite->setVisible(false);
        backSprite->setVisible(false);
        if (spJoker != nullptr) spJoker->setVisible(false);
        return;
    }
    // The big suit sprite is reused, so the grey tint of a black joker has to be removed before
    // another face is drawn.
    bigSuitSprite->setColor(engine::Color3B::WHITE);
    if (!CardCodes::isDeckCode(cardCode)) {
        setJoker(false);
        Card::setTextureWithCode(cardCode);
        return;
    }
    Card::setTextureWithCode(cardCode);
    // A deck card keeps its joker flag when its face changes, so an existing badge is matched to
    // the flag again.
    if (spJoker != nullptr) spJoker->setVisible(_joker);
}

// Call it while the card is at rest: the scale read here is the one the turn ends on. The turn
// takes 0.25 s, or 0.45 s with the squeeze.
void Card_India::setTextureWithCodeWithFlip(int cardCode, std::function<void()> callback, bool squeeze) {
    const float sx = getScaleX();
    const float sy = getScaleY();
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::EaseOut::create(engine::ScaleTo::create(0.05f, 0.f, sy), 1.0f));
    // The face changes when the width is zero, so the swap is not seen.
    steps.push_back(engine::CallFunc::create([this, cardCode]() { setTextureWithCode(cardCode); }));
    steps.push_back(engine::ScaleTo::create(0.2f, sx, sy));
    if (squeeze) {
        // With sx = 0.8 the width scale dips to 0.72 and returns to 0.8.
        steps.push_back(engine::ScaleTo::create(0.1f, 0.9f * sx, sy));
        steps.push_back(engine::ScaleTo::create(0.1f, sx, sy));
    }
    if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
    runAction(engine::Sequence::create(steps));
}

void Card_India::setJoker(bool joker) {
    _joker = joker;
    // A printed joker stays a joker even when false is passed.
    if (CardCodes::isPrintedJoker(code)) {
        _joker = true;
        if (spJoker != nullptr) spJoker->setVisible(false);
        return;
    }
    if (spJoker == nullptr) {
        if (!joker) return;
        spJoker = engine::Sprite::create();
        spJoker->setSpriteFrame(kJokerPicture);
        spJoker->setScale(0.6f);
        const engine::Size own = spJoker->getContentSize();
        // The badge hangs below the small suit. If that suit is at y = 100 and 20 high, cornerY is
        // 90, and a 40 x 40 badge picture goes to (12, 82.8).
        const float cornerY = smallSuitSprite->getPositionY() - 0.5f * smallSuitSprite->getContentSize().height;
        spJoker->setPosition(engine::Vec2(0.3f * own.width, cornerY - 0.3f * own.height * 0.6f));
        addChild(spJoker, 5);
    }
    spJoker->setVisible(joker);
}

// The slot is a reference to the member, so a sprite made here is kept for later calls. If the
// picture fails to load the slot stays null, and the next call with show set tries again.
engine::Scale9Sprite* Card_India::badge(engine::Scale9Sprite*& slot, const char* picture, bool show) {
    if (slot == nullptr) {
        if (!show) return nullptr;
        slot = engine::Scale9Sprite::create(picture);
        if (slot == nullptr) return nullptr;
        const engine::Size size = slot->getContentSize();
        slot->setPosition(engine::Vec2(0.5f * size.width, 1.25f * size.height));
        addChild(slot, 6);
    }
    slot->setVisible(show);
    return slot;
}

void Card_India::setIsEat(bool eaten) {
    // The flag is stored first and does not depend on the badge, so getIsEat is right even if no
    // picture could be made.
    _eaten = eaten;
    badge(spEat, "img/game/rummy/sp_card_eat.png", eaten);
}

void Card_India::setIsLockCard(bool locked) {
    _locked = locked;
    badge(spLock, "img/game/rummy/sp_card_lock.png", locked);
}
