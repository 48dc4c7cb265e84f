#pragma once
// The Rummy card: a card with a joker flag and an eaten flag (taken from the
// discard pile). The printed jokers, codes 60 and 61, are jokers from the
// start. Built so far: the flags the meld rules read.

#include "table/Card.h"

class Card_India : public Card {
public:
    static Card_India* create(int32_t code);

    void setJoker(bool joker) { _joker = joker; }
    bool isJoker() const { return _joker; }
    void setIsEat(bool eaten) { _eaten = eaten; }
    bool getIsEat() const { return _eaten; }

protected:
    Card_India() = default;

private:
    bool _joker = false;
    bool _eaten = false;
};
