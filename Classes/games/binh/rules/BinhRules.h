#pragma once
// The Binh hand rules: row kinds, the thirteen-card special hands, the
// comparison of two rows, the foul rule, the pickers and the automatic
// arrangement. Pure: plain card values (ace 14), no node, no engine, and no
// heap allocation; the table screen converts its cards and calls these.
//
// A hand is thirteen cards in arranging order: 0..2 the front row, 3..7 the
// middle row, 8..12 the back row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

#include "table/rules/CardValue.h"

// A short list of cards (at most a hand) that remembers, for every card,
// where it stood in the list it was built from. The pickers take cards out
// of one and return them in another.
class BinhCardList {
public:
    static constexpr size_t kCapacity = 13;

    BinhCardList() = default;
    // The first kCapacity cards of `cards`, each tagged with its position.
    explicit BinhCardList(CardSpan cards);

    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const CardValue& operator[](size_t i) const { return _cards[i]; }
    // Where card i stood in the list this one was built from.
    int sourceIndex(size_t i) const { return _from[i]; }
    CardSpan span() const { return {_cards, _count}; }

    // Ignored when the list is full.
    void push(const CardValue& card, int sourceIndex);
    void erase(size_t i);
    void clear() { _count = 0; }
    // Ascending by rank, the same exchange sort as the table's hand sort, so
    // cards of equal rank keep the same order as there.
    void sortByRank();

private:
    CardValue _cards[kCapacity] = {};
    int8_t _from[kCapacity] = {};
    uint8_t _count = 0;
};

// A row as five ints for comparison: the card ranks ascending; a three-card
// row gets -2 and -1 first. A card without a face sits below both, equal to
// no other card.
using BinhRowValues = std::array<int, 5>;

// A point of the screen in design points (x right, y up).
struct BinhPoint {
    float x = 0;
    float y = 0;
};

class BinhRules {
public:
    // Row kinds 1..9 and the special hands 10..15; a higher number is
    // stronger. 0 (`checkMauBinh`) is no special hand.
    enum MauBinhRank : int {
        HIGH_CARD = 1,
        PAIR = 2,
        TWO_PAIRS = 3,
        THREE_OF_A_KIND = 4,
        STRAIGHT = 5,
        FLUSH = 6,
        FULL_HOUSE = 7,
        FOUR_OF_A_KIND = 8,
        STRAIGHT_FLUSH = 9,
        THREE_FLUSHES = 10,
        THREE_STRAIGHTS = 11,
        SIX_PAIRS = 12,
        SAME_COLOR = 13,
        DRAGON = 14,
        GRAND_DRAGON = 15,
    };

    static constexpr size_t kHandSize = 13;
    static constexpr size_t kFrontStart = 0, kMiddleStart = 3, kBackStart = 8;
    static constexpr size_t kFrontSize = 3, kRowSize = 5;

    // The rows of a thirteen-card hand (empty spans for a shorter one).
    static CardSpan front(CardSpan hand);
    static CardSpan middle(CardSpan hand);
    static CardSpan back(CardSpan hand);

    // ---- kinds and comparison ----
    static MauBinhRank getMauBinhRank(CardSpan row);
    // The special hand of a thirteen-card hand as arranged, 15..10, or 0
    // (also for a hand that is not thirteen cards).
    static int checkMauBinh(CardSpan hand);
    static BinhRowValues getListCardValue(CardSpan row);
    // 1 when row a is stronger, -1 when weaker, 0 when the kind's rule finds
    // them equal (pairs, threes, full houses and fours never give 0).
    static int compareRank(CardSpan a, CardSpan b);
    // The same-kind rules, for kinds 1..9 in this order.
    static int compareMauThau(const BinhRowValues& a, const BinhRowValues& b);
    static int compareDoi(const BinhRowValues& a, const BinhRowValues& b);
    static int compareThu(const BinhRowValues& a, const BinhRowValues& b);
    static int compareSamCo(const BinhRowValues& a, const BinhRowValues& b);
    static int compareSanh(const BinhRowValues& a, const BinhRowValues& b);
    static int compareThung(const BinhRowValues& a, const BinhRowValues& b);
    static int compareCuLu(const BinhRowValues& a, const BinhRowValues& b);
    static int compareTuQuy(const BinhRowValues& a, const BinhRowValues& b);
    static int compareTPS(const BinhRowValues& a, const BinhRowValues& b);
    // Two special-hand codes: 0 equal, 1 when a > b, -1 otherwise.
    static int compareMauBinh(int a, int b);

    // ---- fouls and the arranging marks ----
    // A row stronger than the row behind it.
    static bool isFrontFoul(CardSpan hand);
    static bool isMiddleFoul(CardSpan hand);
    static bool isFoul(CardSpan hand) { return isFrontFoul(hand) || isMiddleFoul(hand); }
    // The stricter test of the automatic arrangement and the row flashes:
    // every row at least as strong as the one before it.
    static bool rowsRise(CardSpan front, CardSpan middle, CardSpan back);

    struct ArrangingMarks {
        int special = 0;  // checkMauBinh
        bool frontFoul = false;
        bool middleFoul = false;
        MauBinhRank kinds[3] = {HIGH_CARD, HIGH_CARD, HIGH_CARD};  // front, middle, back
    };
    static ArrangingMarks arrangingMarks(CardSpan hand);

    // ---- pickers ----
    // Five cards of the kind out of `hand` (sorted ascending by rank first),
    // or an empty list leaving `hand` as it was.
    static BinhCardList getTuQuy(BinhCardList& hand);
    static BinhCardList getCuLu(BinhCardList& hand);
    static BinhCardList getThung(BinhCardList& hand);
    static BinhCardList getSanh(BinhCardList& hand);
    static BinhCardList getSamCo(BinhCardList& hand);
    static BinhCardList getThu(BinhCardList& hand);
    static BinhCardList getDoi(BinhCardList& hand);
    // Three cards out of the cards left, sorted ascending.
    static BinhCardList getMauThau(BinhCardList& rest);

    // ---- automatic arrangement ----
    // The back-row kinds tried: 0 pair .. 6 four of a kind.
    static constexpr int kBackKinds = 7;
    using KindOrder = std::array<int, kBackKinds>;
    static KindOrder shuffleBackKinds(std::mt19937& rng);
    static BinhCardList pickBackKind(int kind, BinhCardList& pool);
    // The first acceptable arrangement trying the back-row kinds in `order`:
    // fills `newOrder` with the hand indices in their new order (front,
    // middle, back) and returns true; false, `newOrder` untouched, when no
    // kind gives one or the hand is not thirteen cards.
    static bool autoArrange(CardSpan hand, const KindOrder& order, std::array<int, kHandSize>& newOrder);

    // ---- arranging slots and picks ----
    // Row of a slot, 1 front .. 3 back (0 outside 0..12); its bounds.
    static int getChi(int slot);
    static int rowStart(int slot);
    static int rowEnd(int slot);
    static int rowCapacity(int slot);
    // Where the picked group lands when the touched card is dropped on
    // `slot`; empty when `touched` is not picked or the group does not fit.
    // `out` receives the slots, the count is returned.
    static size_t getListPickCard(const int* picked, size_t count, int touched, int slot, int* out);
    // Where a new pick goes in the pick order (by place in its row, then row).
    static size_t pickInsertPosition(const int* picked, size_t count, int index);

    // ---- card positions ----
    // Slot 0..12 of the arranging panel, for a window w x h and a card cw x ch.
    static BinhPoint getPositionSortCard(int slot, float w, float h, float cw, float ch);
    // Card i of a seat's fan, around its anchor.
    static BinhPoint getPositionThisPlayerCard(int i, BinhPoint anchor, float ch);
    // Card i of the reveal grid, around the seat's anchor.
    static BinhPoint getPositionShowCard(int i, BinhPoint anchor, float cw, float ch);
    // Fan rotation of card i in degrees (0 outside 0..12).
    static int setGocQuay(int i);
};
