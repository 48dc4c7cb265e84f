#pragma once
// The pure numbers of the Show table (game 8808): what the betting panel
// offers for a turn, where the raise slider lands, how many chip pictures it
// shows, the hand-type text keys and where the end-of-game piles sit. No
// engine: the screen and the panel call these.

#include <cstdint>
#include <string>

namespace ShowRules {

// The text the call button shows for a turn.
enum class CallText {
    Call,        // the plain call text
    Check,       // the check text (nothing to call)
    CallSpaced,  // "<call> (<amount>)"
    CallTight,   // "<call>(<maximum>)": the call is the whole maximum
};

struct CallInfo {
    CallText text = CallText::Call;
    // What the player would put in to call; 0 when there is nothing to call
    // (an amount below 0 counts as 0).
    int64_t amount = 0;
    // The amount written in the label (CallSpaced, CallTight only).
    int64_t shown = 0;
    // The label's font size is set (27, or 24 for a long text).
    bool sized = false;
};

// The call label and amount for a bet to match of toCall (the highest bet of
// the round minus the player's bet) with a raise cap of maxBet.
CallInfo callFor(int64_t toCall, int64_t maxBet);

// The buttons of the panel's row.
struct TurnButtons {
    bool fold = false, checkFold = false, call = false, check = false, bet = false, raise = false, allIn = false,
         callAny = false;
};

// The row shown for a turn while the player plays: bigBet the highest bet of
// the round, myBet his, maxBet the raise cap, minBet the raise step. A raise
// is offered only when there is something to raise (both bounds at least 1).
TurnButtons buttonsFor(bool isMyTurn, int64_t bigBet, int64_t myBet, int64_t minBet, int64_t maxBet);

// The raise the slider at percent p chooses between minBet and maxBet. p
// below 2 gives minBet, 98 and above maxBet. Bounds below 1 choose minBet
// (no division by them).
int64_t sliderBet(int p, int64_t minBet, int64_t maxBet);

// The slider's percent after the plus or minus key: 100 at the cap, else 0.
int sliderPercentAfterStep(int64_t bet, int64_t maxBet);
// The bet after one plus (up) or minus step, within minBet..maxBet.
int64_t stepBet(int64_t bet, int64_t minBet, int64_t maxBet, bool up);

// How many chip pictures of total the slider at percent p shows (1..total).
int chipCount(int p, int total);

// The pot buttons' raises: never above maxBet.
int64_t potRaise(int64_t pot, int64_t maxBet);
int64_t halfPotRaise(int64_t pot, int64_t maxBet);

// The text key of a hand type sent by the server.
const char* handTypeKey(const std::string& cardType);

// The first point of the pile row for n piles and how many piles it holds:
// an odd count uses the row of oddPoints points, an even one the row of
// evenPoints. Piles past the row are left out.
struct PileRow {
    bool odd = true;
    int first = 0;
    int count = 0;
};
PileRow pileRow(int n, int oddPoints, int evenPoints);

// The countdown text of the swap phase: two digits.
std::string swapTimeText(int seconds);

}  // namespace ShowRules
