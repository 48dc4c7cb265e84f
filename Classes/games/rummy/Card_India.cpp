#include "games/rummy/Card_India.h"

#include "table/rules/CardValue.h"

Card_India* Card_India::create(int32_t code) {
    auto* card = new Card_India();
    if (!card->init(kDefaultScale)) {
        delete card;
        return nullptr;
    }
    card->code = code;
    card->_joker = CardCodes::isPrintedJoker(code);
    card->autorelease();
    return card;
}
