#pragma once
// The Rummy card: codes 1..52 as every table's, the printed jokers 60 (black)
// and 61 (red), any other code the back. Besides the face it carries three
// marks of the hand: taken from the open pile (eaten, with a badge), locked
// by the take rule (with a badge) and the fire mark (no badge), and the turns
// counted since it was taken.

#include <cstdint>
#include <functional>

#include "table/Card.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

class Card_India : public Card {
public:
    // A card showing its back at base scale `scale`, its marks cleared.
    static Card_India* create(float scale);
    // A card at the default scale showing code's face (the back for a code
    // outside the deck and the two jokers).
    static Card_India* createWithCode(int32_t code);
    static Card_India* create(int32_t) = delete;
    static Card_India* create(double) = delete;

    using Card::setTextureWithCodeWithFlip;

    bool init(float scale) override;
    void decodeCard(int code) override;
    int encodeCard() const override;
    std::string getResourceName() override;
    void setTextureWithCode(int code) override;
    // Turns the card to code; with squeeze it also narrows and widens once
    // before callback runs.
    void setTextureWithCodeWithFlip(int code, std::function<void()> callback, bool squeeze);

    // A joker of the meld checks; a printed joker is one from the start and
    // never shows the small joker badge.
    void setJoker(bool joker);
    bool isJoker() const { return _joker; }
    bool getIsEat() const { return _eaten; }
    void setIsEat(bool eaten);
    bool getIsLockCard() const { return _locked; }
    void setIsLockCard(bool locked);
    bool getIsFire() const { return _fire; }
    void setIsFire(bool fire) { _fire = fire; }

    // The local player's turns since the card was taken.
    int countTurn = 0;
    // The card sits in its slot of the hand and may be touched.
    bool isInPlace = true;

    engine::Sprite* spJoker = nullptr;
    engine::Scale9Sprite* spEat = nullptr;
    engine::Scale9Sprite* spLock = nullptr;

protected:
    Card_India() = default;

private:
    engine::Scale9Sprite* badge(engine::Scale9Sprite*& slot, const char* picture, bool show);

    bool _joker = false;
    bool _eaten = false;
    bool _locked = false;
    bool _fire = false;
};
