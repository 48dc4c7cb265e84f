/*
 * Draws a playing card from sprites laid over a card background and reports touches on it to a
 * delegate. setTextureWithCode is the centre: it decodes a code into suit and rank by the current
 * game's numbering and picks the frames, or shows the back for a code outside the deck.
 * createWithCode, the flip and the move from above go through it. The squeeze faces of
 * setCardSlideNormal and setCardSlideTop reuse the sprites it filled, so it has to run before
 * them. restY holds the height a raised card returns to.
 */
#include "table/Card.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "table/CardDelegate.h"
#include "table/rules/CardValue.h"
#include "ui/GameUIManager.h"

namespace {

// The children of a squeeze face, removed before the face is built again.
constexpr int kSqueezeTag = 0x5371;
constexpr int kFlipTag = 0x466c6970;
constexpr int kVevi2 = 1001;
constexpr int kVeviPlus = 1004;
constexpr int kPokdeng = 8802;
constexpr int kBohn = 8807;
constexpr int kBoogyi = 8810;

int currentGame() { return GamePlayManager::getInstance()->curGameId; }

// The three overloads format into fixed buffers; snprintf cuts a longer name instead of writing
// past the end.
std::string frameName(const char* pattern, int number) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, number);
    return buf;
}

std::string frameName(const char* pattern, const std::string& word) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, word.c_str());
    return buf;
}

std::string frameName(const char* pattern, int number, const std::string& word) {
    char buf[80];
    std::snprintf(buf, sizeof buf, pattern, number, word.c_str());
    return buf;
}

engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setSpriteFrame(name);
    return sprite;
}

const engine::Color3B kRed(237, 28, 36);

}  // namespace

const char* const Card::kBackFrame = "card_back_red1.png";

Card* Card::create(float scale) {
    auto* card = new Card();
    if (!card->init(scale)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

Card* Card::createWithCode(int32_t cardCode) {
    Card* card = create(kDefaultScale);
    if (card != nullptr) card->setTextureWithCode(cardCode);
    return card;
}

bool Card::init(float scale) {
    if (!engine::Sprite::init()) return false;
    setSpriteFrame("card_bg.png");
    // The base class's size is meant here: Card's own getContentSize can return one multiplied by
    // baseScale, while children are placed in unscaled coordinates.
    const engine::Size size = engine::Sprite::getContentSize();
    rankSprite = engine::Sprite::create();
    backSprite = frameSprite(kBackFrame);
    bigSuitSprite = engine::Sprite::create();
    smallSuitSprite = engine::Sprite::create();
    addChild(rankSprite);
    addChild(backSprite);
    addChild(bigSuitSprite);
    addChild(smallSuitSprite);
    backSprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setToDefault();
    baseScale = scale;
    setScale(baseScale, false);
    // Cascading passes the card's opacity and colour on to its child sprites; without it setDark
    // would tint the background alone.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Suit and rank depend on the game that is current at this moment. After a change of game the code
// has to be decoded again, or encodeCard would apply another convention to the old suit and rank.
void Card::decodeCard(int cardCode) {
    code = cardCode;
    const CardValue value = CardCodes::decodeForGame(cardCode, currentGame());
    suit = value.suit;
    rank = value.rank;
}

int Card::encodeCard() const {
    // Suit 0 marks a card without a face, so its stored code goes back unchanged instead of being
    // built from suit and rank.
    if (suit < 1 || suit > 4) return code;
    return CardCodes::encode(suit, rank, CardCodes::conventionFor(currentGame()));
}

// Ranks 14 and 15 are the ace and the two ranked high; pictures are numbered by face, so they
// become 1 and 2.
int Card::getNumber() const {
    if (rank == 14) return 1;
    if (rank == 15) return 2;
    return rank;
}

// The same suit number means different suits by game: 2 is "co" in kBohn, "ro" in the kVevi group
// and "tep" elsewhere. The words are parts of picture names, so they must match the resource files
// letter for letter.
std::string Card::getSuitInVietnamese(int suitValue) {
    if (suitValue < 1 || suitValue > 4) return "-1";
    static const char* const kBohnWords[] = {"tep", "co", "ro", "bich"};
    static const char* const kVeviWords[] = {"tep", "ro", "co", "bich"};
    static const char* const kOtherWords[] = {"bich", "tep", "ro", "co"};
    const int game = currentGame();
    if (game == kBohn) return kBohnWords[suitValue - 1];
    if (game == kVevi2 || game == kVeviPlus || game == kPokdeng || game == kBoogyi) return kVeviWords[suitValue - 1];
    return kOtherWords[suitValue - 1];
}

bool Card::isRedSuitWord(const std::string& word) { return word == "co" || word == "ro"; }

engine::Color3B Card::rankColor() const { return isRedSuitWord(getSuitInVietnamese()) ? kRed : engine::Color3B::BLACK; }

std::string Card::getResourceName() {
    // A card without a face of the deck names its back: no name is built
    // from an unexpected code.
    if (!CardCodes::isDeckCode(code) || suit < 1 || suit > 4 || getNumber() < 1) return kBackFrame;
    const std::string word = getSuitInVietnamese();
    // Updated as a side effect, and only for a card with a face. Rank 14 with the word "co" gives
    // "1 co" here and "img/card/a_1co.png" as the result.
    displayName = std::to_string(getNumber()) + " " + word;
    return frameName("img/card/a_%d%s.png", getNumber(), word);
}

void Card::setToDefault() {
    backSprite->setVisible(true);
    rankSprite->setVisible(false);
    smallSuitSprite->setVisible(false);
    bigSuitSprite->setVisible(false);
}

bool Card::isShowingBack() const { return backSprite->isVisible(); }

void Card::setTextureWithCode(int cardCode) {
    code = cardCode;
    // A code outside the deck is kept in code while suit and rank drop to 0, so the later methods
    // can tell that there is no face to build.
    if (!CardCodes::isDeckCode(cardCode)) {
        suit = 0;
        rank = 0;
        setToDefault();
        return;
    }
    decodeCard(cardCode);
    const engine::Size size = engine::Sprite::getContentSize();
    const std::string word = getSuitInVietnamese();
    const int number = getNumber();
    rankSprite->setSpriteFrame(frameName("card_%d.png", number));
    rankSprite->setPosition(engine::Vec2(0.2f * size.width, 0.81f * size.height));
    rankSprite->setColor(rankColor());
    rankSprite->setVisible(true);
    smallSuitSprite->setSpriteFrame(frameName("card_%s_small.png", word));
    smallSuitSprite->setPosition(engine::Vec2(0.2f * size.width, 0.56f * size.height));
    smallSuitSprite->setVisible(true);
    // Tested on rank, not number: jack, queen and king have a figure of their own, while the rest,
    // the ace as 14 included, show a large suit mark.
    if (rank >= 11 && rank <= 13) {
        bigSuitSprite->setSpriteFrame(frameName("card_%d_%s.png", number, word));
        bigSuitSprite->setPosition(engine::Vec2(0.65f * size.width, 0.35f * size.height));
    } else {
        bigSuitSprite->setSpriteFrame(frameName("card_%s.png", word));
        bigSuitSprite->setPosition(engine::Vec2(0.65f * size.width, 0.25f * size.height));
    }
    bigSuitSprite->setVisible(true);
    backSprite->setVisible(false);
}

// With a baseScale of 0.5, setScale(1.2, false) gives the sprite 0.6, and getScale(true) turns
// that back into 1.2. With absolute set, the value goes to the sprite as it is.
void Card::setScale(float scale, bool absolute) { engine::Sprite::setScale(absolute ? scale : scale * baseScale); }

float Card::getScale(bool relative) const {
    const float scale = engine::Sprite::getScale();
    if (!relative) return scale;
    // A baseScale of 0 would divide by zero, so the plain scale is returned then.
    return baseScale != 0.f ? scale / baseScale : scale;
}

// The scaled form uses baseScale alone; a scale set later by setScale or by an action does not
// show in it.
engine::Size Card::getContentSize(bool raw) const {
    const engine::Size size = engine::Sprite::getContentSize();
    if (raw) return size;
    return engine::Size(size.width * baseScale, size.height * baseScale);
}

void Card::setVisibleBorder(bool show) {
    // The border is made at its first showing and its picture is chosen then; later calls only
    // switch it on and off.
    if (show && borderSprite == nullptr) {
        const bool green = currentGame() == kVevi2 && GameUIManager::getInstance()->gameView != nullptr;
        borderSprite =
            engine::Scale9Sprite::create(green ? "img/card/card_border_green.png" : "img/card/card_border.png");
        const engine::Size size = engine::Sprite::getContentSize();
        borderSprite->setPreferredSize(size);
        borderSprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        if (green) borderSprite->setScale(1.05f);
        addChild(borderSprite);
    }
    isBorderVisible = show;
    if (borderSprite != nullptr) borderSprite->setVisible(show);
}

void Card::setDark(bool dark) { setColor(dark ? engine::Color3B::GRAY : engine::Color3B::WHITE); }

// p is in the card's own unscaled coordinates, with the origin at its lower left corner; points on
// the edges count as inside.
bool Card::isTouched(const engine::Vec2& p) const {
    const engine::Size size = engine::Sprite::getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

void Card::addEvents() {
    isRaised = false;
    // One listener per card: a second call only clears isRaised, so touches are not reported
    // twice.
    if (_touchListener != nullptr) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further, so of overlapping cards only one reacts.
    listener->setSwallowTouches(true);
    // The touch location (window coordinates) is compared with the box in the
    // parent's coordinates as it is; they agree while the parent sits at the
    // window's origin unscaled.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Refusing the touch without a delegate lets it pass on to whatever lies beneath.
        if (delegate == nullptr) return false;
        if (!getBoundingBox().containsPoint(touch->getLocation())) return false;
        posStart = getPosition();
        touchStart = touch->getLocation();
        delegate->onBegan();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (delegate != nullptr) delegate->onMove(encodeCard(), touch->getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        posEnd = touch->getLocation();
        const engine::Rect box = getBoundingBox();
        engine::log("posStart = %f %f", posStart.x, posStart.y);
        engine::log("posEnd = %f %f", posEnd.x, posEnd.y);
        engine::log("rect size = %f %f", box.size.width, box.size.height);
        engine::log("rect origin = %f %f", box.origin.x, box.origin.y);
        if (delegate == nullptr) return;
        // posStart is where the card stood when the touch began, not where the finger was. If the
        // card's present box still covers that point, the touch counts as a click and the card
        // snaps back; otherwise it was dragged away and onMoveDone decides.
        if (box.containsPoint(posStart)) {
            setPosition(posStart);
            if (savedZOrder > 0) setLocalZOrder(savedZOrder);
            // A restY of 0 stands for "not recorded yet", so the height is taken from the card
            // only the first time.
            if (restY == 0.f) restY = getPositionY();
            stopAllActions();
            delegate->onClick(code);
        } else {
            delegate->onMoveDone(code, touch->getLocation());
        }
    };
    _touchListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The resting height is taken from where the card stands now, so call this on a lowered card that
// has stopped moving.
void Card::setStateCardUp() {
    restY = getPositionY();
    stopAllActions();
    const float lift = 0.15f * (engine::Sprite::getContentSize().height * baseScale * getScaleY());
    setPositionY(restY + lift);
    isRaised = true;
}

void Card::setStateCardDown() {
    // For a card that was never raised the present height becomes the resting one, so the call
    // leaves it in place.
    if (restY == 0.f) restY = getPositionY();
    stopAllActions();
    setPositionY(restY);
    isRaised = false;
}

// Narrows the card to zero width in 0.05 seconds, swaps the face while it cannot be seen, then
// widens it again in 0.2. Until the swap code is 0, so the new card must not be read from it
// before the callback.
void Card::setTextureWithCodeWithFlip(int cardCode, std::function<void()> callback) {
    // A flip still under way: its face and callback land now, and the new
    // flip returns to the scale the card had before the first one.
    if (getActionByTag(kFlipTag) != nullptr) {
        // Locked before the action is stopped, because the action may hold the last strong
        // reference and the step would be gone with it.
        const std::shared_ptr<std::function<void()>> pending = _flipFace.lock();
        stopActionByTag(kFlipTag);
        // The step is emptied before it runs, so face and callback land once. If the old flip had
        // already passed its middle, the function is empty and nothing runs here.
        if (pending && *pending) std::exchange(*pending, nullptr)();
    } else {
        // Recorded only when no flip is under way: a card of scale 0.6 interrupted at 0.2 still
        // returns to 0.6, not to 0.2.
        _flipScaleX = getScaleX();
        _flipScaleY = getScaleY();
    }
    const float sx = _flipScaleX;
    const float sy = _flipScaleY;
    setTextureWithCode(0);
    // The face step lives in the flip action; the card only looks at it.
    auto face = std::make_shared<std::function<void()>>([this, cardCode, callback]() {
        setTextureWithCode(cardCode);
        if (callback) callback();
    });
    _flipFace = face;
    engine::Action* flip = engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(0.05f, 0.f, sy), 1.0f), engine::CallFunc::create([face]() {
            if (*face) std::exchange(*face, nullptr)();
        }),
        engine::ScaleTo::create(0.2f, sx, sy));
    flip->setTag(kFlipTag);
    runAction(flip);
}

void Card::setTextureWithCodeWithTopMove(int cardCode, float y) {
    // A code of 0 or less keeps the present face and only plays the move.
    if (cardCode > 0) setTextureWithCode(cardCode);
    const float x = getPositionX();
    // Starts a fifth of the scaled height above the target: at a raw height of 200 and a baseScale
    // of 0.5 the card begins 20 above y.
    setPosition(engine::Vec2(x, y + 0.2f * getContentSize(false).height));
    runAction(engine::MoveTo::create(0.2f, engine::Vec2(x, y)));
}

// x and y are fractions of the card's size, so the layouts hold for each window. The tag is what
// lets removeSqueezeFace find the pip again.
engine::Sprite* Card::addPip(float x, float y, bool upsideDown, float scale) {
    engine::Sprite* pip = frameSprite(frameName("card_%s.png", getSuitInVietnamese()));
    const engine::Size size = engine::Sprite::getContentSize();
    pip->setScale(scale);
    pip->setPosition(engine::Vec2(x * size.width, y * size.height));
    pip->setFlippedY(upsideDown);
    addChild(pip, 0, kSqueezeTag);
    return pip;
}

// One removal by tag takes one child, and the pips share a single tag, hence the loop.
void Card::removeSqueezeFace() {
    while (getChildByTag(kSqueezeTag) != nullptr) removeChildByTag(kSqueezeTag);
}

void Card::setCardSlideNormal() {
    // Each call builds the face anew; a code outside the deck shows the back.
    removeSqueezeFace();
    if (!CardCodes::isDeckCode(code)) {
        setToDefault();
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The face is sized from the window, 149.76 x 210.24 at 1280 x 720. The size is read again
    // below because the positions that follow are fractions of the new one.
    setContentSize(engine::Size(0.117f * window.width, 0.292f * window.height));
    const engine::Size size = engine::Sprite::getContentSize();
    const int number = getNumber();
    const bool court = number >= 11 && number <= 13;
    const float cornerX = court ? 0.11f : 0.13f;
    // This sprite has no squeeze tag and outlives removeSqueezeFace, so it is hidden by hand; case
    // 1 alone shows it again.
    bigSuitSprite->setVisible(false);
    // Rank and small suit are only scaled and moved; their frames, colour and visibility are still
    // those from setTextureWithCode.
    rankSprite->setScale(0.45f);
    rankSprite->setPosition(engine::Vec2(cornerX * size.width, 0.88f * size.height));
    smallSuitSprite->setScale(0.5f);
    smallSuitSprite->setPosition(engine::Vec2(cornerX * size.width, 0.76f * size.height));
    engine::Sprite* corner = frameSprite(frameName("card_%s_small.png", getSuitInVietnamese()));
    corner->setScale(0.5f);
    corner->setFlippedY(true);
    // The point opposite the upper small suit: 1 - cornerX across and 0.24 = 1 - 0.76 up.
    corner->setPosition(engine::Vec2((1.f - cornerX) * size.width, 0.24f * size.height));
    addChild(corner, 0, kSqueezeTag);

    switch (number) {
        case 1:
            bigSuitSprite->setVisible(true);
            bigSuitSprite->setScale(0.55f);
            bigSuitSprite->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            break;
        case 2:
        case 3: {
            const float step = number == 2 ? 0.675f : 0.337f;
            // Two pips lie at 0.84 and 0.165, three at 0.84, 0.503 and 0.166; the last one is
            // upside down.
            for (int i = 0; i < number; ++i) addPip(0.5f, 0.84f - i * step, i == number - 1);
            break;
        }
        case 4:
        case 5:
            for (float x : {0.3f, 0.7f}) {
                addPip(x, 0.8f, false);
                addPip(x, 0.2f, true);
            }
            // The five is the four with one more pip in the centre.
            if (number == 5) addPip(0.5f, 0.5f, false);
            break;
        case 6:
        case 7:
        case 8:
            for (float x : {0.3f, 0.7f}) {
                addPip(x, 0.8f, false);
                addPip(x, 0.5f, false);
                addPip(x, 0.2f, true);
            }
            // Six is two columns of three. Seven adds a pip at 0.65, halfway between the rows at
            // 0.8 and 0.5, and eight another at 0.35, halfway between 0.5 and 0.2.
            if (number >= 7) addPip(0.5f, 0.65f, false);
            if (number == 8) addPip(0.5f, 0.35f, true);
            break;
        case 9:
        case 10:
            for (float x : {0.3f, 0.7f}) {
                addPip(x, 0.8f, false);
                addPip(x, 0.6f, false);
                addPip(x, 0.4f, true);
                addPip(x, 0.2f, true);
            }
            // Both are two columns of four: nine adds the centre pip, ten one near each end, the
            // lower upside down.
            if (number == 9) addPip(0.5f, 0.5f, false);
            if (number == 10) {
                addPip(0.5f, 0.728f, false);
                addPip(0.5f, 0.279f, true);
            }
            break;
        case 11:
        case 12:
        case 13: {
            engine::Scale9Sprite* figure =
                engine::Scale9Sprite::create(frameName("img/card/card_vevi/%d%s.png", number, getSuitInVietnamese()));
            figure->setScale(window.width * 0.415f / 1280.f);
            figure->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
            // Carries the squeeze tag like the pips, so the next rebuild removes the figure too.
            addChild(figure, 0, kSqueezeTag);
            break;
        }
        default:
            break;
    }
}

// The normal squeeze face plus a second rank in the lower right corner, which setCardSlideNormal
// leaves out.
void Card::setCardSlideTop() {
    setCardSlideNormal();
    // Without a face the call above has already shown the back, and no rank may be laid over it.
    if (!CardCodes::isDeckCode(code)) return;
    const engine::Size size = engine::Sprite::getContentSize();
    const int number = getNumber();
    engine::Sprite* index = frameSprite(frameName("card_%d.png", number));
    // Flipping both ways equals a half turn, so the rank reads upright from the opposite side.
    index->setFlippedX(true);
    index->setFlippedY(true);
    index->setColor(rankColor());
    index->setScale(0.45f);
    // One less the corner offset of the normal face, 0.11 for court cards and 0.13 for others, so
    // the two ranks lie opposite each other.
    const float x = number >= 11 && number <= 13 ? 0.89f : 0.87f;
    index->setPosition(engine::Vec2(x * size.width, 0.12f * size.height));
    // Tagged as well, so a repeated call replaces this rank instead of stacking another on it.
    addChild(index, 0, kSqueezeTag);
}
