#include "table/Card.h"

Card* Card::create(int32_t code) {
    auto* card = new Card();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->_code = code;
    card->autorelease();
    return card;
}
