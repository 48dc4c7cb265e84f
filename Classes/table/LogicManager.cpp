/*
 * Lets code that holds card objects use rules that work on plain card values. Each call decodes
 * its cards into CardValue records, hands a span of them to HandRules or MeldRules and returns the
 * answer, so no rule is decided here and nothing is kept between calls. Ordinary cards are decoded
 * for the game now being played, rummy cards with their eaten and joker marks. Sorting is the
 * exception to reading only: it reorders the caller's pointers, and the rummy arrangement has to
 * trace sorted values back to the cards they came from.
 */
#include "table/LogicManager.h"

#include "core/GamePlayManager.h"
#include "games/rummy/Card_India.h"
#include "table/Card.h"
#include "table/rules/HandRules.h"
#include "table/rules/MeldRules.h"

namespace {

// The values of a list of cards: on the stack for any hand a table holds,
// on the heap only for longer lists.
class Values {
public:
    // Serves both card types, since the overloads of valueOf() choose the decoding. A null card
    // still takes its place as a default value, so index i here is index i in the list.
    template <typename C>
    explicit Values(const std::vector<C*>& cards) : _size(cards.size()) {
        CardValue* out = _inline;
        // 24 cards still fit the inline array; the 25th moves the whole list to the heap.
        if (_size > kInline) {
            _heap.resize(_size);
            out = _heap.data();
        }
        for (size_t i = 0; i < _size; ++i) out[i] = LogicManager::valueOf(cards[i]);
        _data = out;
    }
    // Copying is ruled out because _data may point into this object's own _inline; a copied
    // pointer would go on pointing into the source.
    Values(const Values&) = delete;
    Values& operator=(const Values&) = delete;

    // The span only borrows the values, so it must not be used after this object is gone.
    operator CardSpan() const { return {_data, _size}; }  // NOLINT
    CardValue* data() { return _data; }
    size_t size() const { return _size; }

private:
    static constexpr size_t kInline = 24;
    CardValue _inline[kInline];
    std::vector<CardValue> _heap;
    CardValue* _data = nullptr;
    size_t _size = 0;
};

// All five fields count. Cards that agree in code but differ in their joker or eaten mark must not
// be swapped for each other in sortImpure().
bool sameValue(const CardValue& a, const CardValue& b) {
    return a.code == b.code && a.suit == b.suit && a.rank == b.rank && a.joker == b.joker && a.eaten == b.eaten;
}

}  // namespace

CardValue LogicManager::valueOf(const Card* card) {
    if (card == nullptr) return CardValue{};
    // The game id is read on each call, so the result follows the current game and should not be
    // kept across a change of game.
    return CardCodes::decodeForGame(card->encodeCard(), GamePlayManager::getInstance()->curGameId);
}

CardValue LogicManager::valueOf(const Card_India* card) {
    if (card == nullptr) return CardValue{};
    CardValue v = CardCodes::decodeRummy(card->encodeCard(), card->getIsEat());
    // Set after decoding, because the decoded record is assigned as a whole and the joker mark is
    // taken from the card itself.
    v.joker = card->isJoker();
    return v;
}

void LogicManager::sortVector(std::vector<Card*>& cards, bool byRank) {
    // The caller's pointers are put in order in place; the sort sees the cards only through the
    // values this function gives it.
    HandRules::exchangeSort(cards.data(), cards.size(), byRank, [](const Card* c) { return valueOf(c); });
}

void LogicManager::sortVector(std::vector<int>& values) { HandRules::sortVector(values); }

// In this and the similar checks the temporary Values lives until the end of the full expression,
// so its span is valid during the rule's call and no longer.
bool LogicManager::checkDoi(const std::vector<Card*>& cards) { return HandRules::checkDoi(Values(cards)); }
bool LogicManager::checkThu(const std::vector<Card*>& cards) { return HandRules::checkThu(Values(cards)); }
bool LogicManager::checkXam(const std::vector<Card*>& cards) { return HandRules::checkXam(Values(cards)); }
bool LogicManager::checkSanh(const std::vector<Card*>& cards, int n) { return HandRules::checkSanh(Values(cards), n); }
bool LogicManager::checkThung(const std::vector<Card*>& cards, int n) {
    return HandRules::checkThung(Values(cards), n);
}
bool LogicManager::checkCulu(const std::vector<Card*>& cards) { return HandRules::checkCulu(Values(cards)); }
bool LogicManager::checkTuQuy(const std::vector<Card*>& cards) { return HandRules::checkTuQuy(Values(cards)); }
bool LogicManager::checkThungPhaSanh(const std::vector<Card*>& cards, int n) {
    return HandRules::checkThungPhaSanh(Values(cards), n);
}

bool LogicManager::checkBinhDragon(const std::vector<Card*>& cards) {
    return HandRules::checkBinhDragon(Values(cards));
}
bool LogicManager::checkBinhGrandDragon(const std::vector<Card*>& cards) {
    return HandRules::checkBinhGrandDragon(Values(cards));
}
bool LogicManager::checkBinhSameColor(const std::vector<Card*>& cards) {
    return HandRules::checkBinhSameColor(Values(cards));
}
bool LogicManager::checkBinhSixPairs(const std::vector<Card*>& cards) {
    return HandRules::checkBinhSixPairs(Values(cards));
}
bool LogicManager::checkBinhThreeStraights(const std::vector<Card*>& front, const std::vector<Card*>& middle,
                                           const std::vector<Card*>& back) {
    // The three hands are decoded separately and passed on as front, middle and back; their sizes
    // are not checked here.
    return HandRules::checkBinhThreeStraights(Values(front), Values(middle), Values(back));
}
bool LogicManager::checkBinhThreeFlushes(const std::vector<Card*>& front, const std::vector<Card*>& middle,
                                         const std::vector<Card*>& back) {
    return HandRules::checkBinhThreeFlushes(Values(front), Values(middle), Values(back));
}

bool LogicManager::checkKing(const std::vector<Card*>& cards) { return HandRules::checkKing(Values(cards)); }
bool LogicManager::checkBulay(const std::vector<Card*>& cards) { return HandRules::checkBulay(Values(cards)); }
bool LogicManager::checkBoogyi(const std::vector<Card*>& three, const std::vector<Card*>& two) {
    return HandRules::checkBoogyi(Values(three), Values(two));
}
bool LogicManager::checkBaiTinhDiem(const std::vector<Card*>& three, const std::vector<Card*>& two) {
    return HandRules::checkBaiTinhDiem(Values(three), Values(two));
}

// The comparisons get values, not pointers, so two different card objects with equal values look
// the same to them. A null card is compared as a default value.
bool LogicManager::ComparisionTalaForS(Card_India* a, Card_India* b) {
    return MeldRules::ComparisionTalaForS(valueOf(a), valueOf(b));
}
bool LogicManager::ComparisionTalaForN(Card_India* a, Card_India* b) {
    return MeldRules::ComparisionTalaForN(valueOf(a), valueOf(b));
}
bool LogicManager::ComparisionTalaForN_2(Card_India* a, Card_India* b) {
    return MeldRules::ComparisionTalaForN_2(valueOf(a), valueOf(b));
}

int LogicManager::getTypeCardRummy(const std::vector<Card_India*>& cards) {
    return MeldRules::getTypeCardRummy(Values(cards));
}
bool LogicManager::checkJoker(const std::vector<Card_India*>& cards) { return MeldRules::checkJoker(Values(cards)); }
bool LogicManager::checkPure_Xam(const std::vector<Card_India*>& cards) {
    return MeldRules::checkPure_Xam(Values(cards));
}
bool LogicManager::checkPure_TPS(const std::vector<Card_India*>& cards) {
    return MeldRules::checkPure_TPS(Values(cards));
}
bool LogicManager::checkImpure(const std::vector<Card_India*>& cards) {
    return MeldRules::checkImpure(Values(cards));
}
bool LogicManager::checkSet(const std::vector<Card_India*>& cards) { return MeldRules::checkSet(Values(cards)); }
bool LogicManager::checkDoubleEat(const std::vector<Card_India*>& cards) {
    return MeldRules::checkDoubleEat(Values(cards));
}
int LogicManager::getScore(const std::vector<Card_India*>& cards) { return MeldRules::getScore(Values(cards)); }

int LogicManager::checkListGetScore(const std::vector<std::vector<Card_India*>>& groups, bool& valid,
                                    int minSequences) {
    // Both lists get their full length up front, so an empty group still has its own empty span
    // and the group numbers stay in step.
    std::vector<std::vector<CardValue>> values(groups.size());
    std::vector<CardSpan> spans(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        values[g].reserve(groups[g].size());
        for (const Card_India* c : groups[g]) values[g].push_back(valueOf(c));
        // Taken only once the group is complete: a later push_back could move the values and leave
        // the span pointing at freed memory.
        spans[g] = values[g];
    }
    return MeldRules::checkListGetScore(spans, valid, minSequences);
}

void LogicManager::sortImpure(std::vector<Card_India*>& cards, bool aceLow) {
    // The rule rearranges these values in place and knows nothing of the cards, which is why the
    // order has to be carried back below.
    Values values(cards);
    MeldRules::sortImpure(values.data(), values.size(), aceLow);
    // Put the cards in the order of their values; the arrangement keeps equal
    // values in their order, so the first unused match is the right card.
    const std::vector<Card_India*> from = cards;
    // Keeps equal cards from being placed twice. If a, b, c have the values 7, 3, 7 and the
    // arrangement gives 3, 7, 7, the slots take b, then a, then c, because a is already used.
    // Without the marks a would fill both places and c would be lost.
    std::vector<bool> used(from.size(), false);
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t k = 0; k < from.size(); ++k)
            if (!used[k] && sameValue(valueOf(from[k]), values.data()[i])) {
                cards[i] = from[k];
                used[k] = true;
                break;
            }
}
