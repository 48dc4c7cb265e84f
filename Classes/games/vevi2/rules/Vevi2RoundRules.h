#pragma once
// The arithmetic of a Vevi2 hand that needs no node: the clockwise walk of
// result entries round the seats, the banker's option flags, the result
// label and badges of a hand, the biggest card of a tie, the times of the
// result sequence and the squeeze's layout and uncover box. No engine.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "table/rules/SqueezeRules.h"

class Vevi2RoundRules {
public:
    static constexpr int kSlots = 7;
    // A bet or draw that cannot be shown yet is tried again every
    // kRetryInterval seconds, at most kRetryCap times.
    static constexpr float kRetryInterval = 0.3f;
    static constexpr int kRetryCap = 100;
    // Times from the server are milliseconds; as whole seconds they are kept
    // within 0..kMaxSeconds so that no countdown arithmetic can overflow.
    static constexpr int kMaxSeconds = 3600;
    static int clampedSeconds(int64_t milliseconds);

    struct Walk {
        std::vector<int> order;    // entry indices in visit order, the banker last
        std::vector<int> skipped;  // entries that name nobody seated
    };
    // One lap round the seats, starting after bankerSlot (the banker's own
    // slot is visited last): each seated name takes its first entry not yet
    // taken. A bankerSlot outside 0..6 starts the lap at slot 0.
    static Walk clockwiseOrder(int bankerSlot, const std::array<std::string, kSlots>& seatedNames,
                               const std::vector<std::string>& entryNames);

    struct Options {
        bool compareDisabled = false;
        bool drawDisabled = false;
        bool standDisabled = false;
    };
    // (opt, isDisable) pairs: 1 compare, 2 draw, any other stand; a later
    // pair for the same option wins, an option not listed stays enabled.
    static Options bankerOptions(const std::vector<std::pair<int, bool>>& transfers);

    struct ResultLabel {
        bool showText = false;   // the text label on the result background
        bool xamco = false;      // three of a kind: the "txt_pok_xam" text
        float widthFactor = 0;   // background width = factor x label width
        std::string veviImage;   // the Vevi badge, when showText is false
        std::string rateImage;   // empty unless rate > 1
    };
    static ResultLabel resultLabel(int score, int rate, int cardCount, const std::string& cardType);

    // The index of the highest card (rank, ace high, then suit); codes
    // outside 1..52 are passed over; -1 when none is a card.
    static int biggestCardIndex(const std::vector<int>& codes);

    struct Schedule {
        float revealAt = 2.0f;
        float potAt = 4.5f;
        std::vector<float> winnerAt;  // one per winner, in list order
        float endAt = 0;              // round over
        float cleanupAt = 0;          // table cleared
    };
    // With the pot run out the winners are paid 1.5 s apart.
    static Schedule resultSchedule(int winners, bool potRanOut);

    // The pause between "finish" and the result sequence.
    static float finishDelay(bool compareRoundRan) { return compareRoundRan ? 2.2f : 0.2f; }

    // Fan angle of card index of count, degrees.
    static float fanAngle(int index, int count) {
        return (static_cast<float>(index) + 0.5f - static_cast<float>(count) / 2.0f) * 10.0f;
    }

    // The squeeze: true once the covering card, at (x, y) in design points,
    // has left the open box of codeCount cards.
    static bool squeezeUncovered(int codeCount, float x, float y) { return SqueezeRules::uncovered(codeCount, x, y); }
    // Window-width fractions: where squeeze card i lies when it opens, the
    // covering card's rest (before its (-10, -10)), and the spread after
    // uncovering.
    static float squeezeCardX(int codeCount, int i) { return SqueezeRules::cardX(codeCount, i); }
    static float squeezeCoverX(int codeCount) { return SqueezeRules::coverX(codeCount); }
    static float squeezeSpreadX(int cardCount, int j) { return SqueezeRules::spreadX(cardCount, j); }
    // The place a released covering card returns to.
    static float squeezeReturnX(int codeCount) { return SqueezeRules::returnX(codeCount); }

    // The per-seat deal order: seat indices (of count) starting after the
    // banker's index, wrapping; bankerIndex outside 0..count-1 starts at 0.
    static std::vector<int> dealOrder(int count, int bankerIndex);
};
