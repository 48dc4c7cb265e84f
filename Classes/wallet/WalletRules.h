#pragma once
// The wallet's pure rules: amounts typed into the wallet's boxes, the VIP
// payment bonus, the football handicap text and payout, the cash-out
// providers and the states of a cash-out request. Stateless; no engine.

#include <cstdint>
#include <string>
#include <vector>

class WalletRules {
public:
    // --- typed amounts ----------------------------------------------------
    // The digits of text read as a decimal number, saturating at INT64_MAX;
    // no digit gives 0. Never throws.
    static int64_t digitsValue(const std::string& text);
    // True when text holds at least one digit.
    static bool hasDigits(const std::string& text);
    // An amount typed into a box capped at limit (below 0 counts as 0):
    // no digits -> 0, otherwise min(value, limit).
    static int64_t cappedAmount(const std::string& text, int64_t limit);

    // --- top-up -----------------------------------------------------------
    // Bonus percent of a VIP level from the payment-bonus list; 0 for a level
    // outside the list.
    static int64_t bonusForVip(const std::vector<int64_t>& bonusList, int32_t vip);
    // chip + chip x bonus / 100 in 64-bit integers, saturating.
    static int64_t chipsWithBonus(int64_t chip, int64_t bonusPercent);

    // --- football ---------------------------------------------------------
    // "%d", "%d 1/4", "1/2", ...; negative fractions give "0".
    static std::string convertRate(float rate);
    // The payout of an amount at a rate, as the popup computes it (single
    // precision).
    static float payout(int64_t amount, float rate);
    // Quick-chip start level for the chips in hand: 1, 2 or 3.
    static int quickChipStart(int64_t chips);
    // Chip value of quick-chip number 1..6 (100 .. 10,000,000); 0 otherwise.
    static int64_t quickChipValue(int number);
    // "%02d:%02d %02d/%02d" (type 11: "\n" in place of the blank) of hour,
    // minute, day and month, in local time.
    static std::string convertTime(long long ms, int type);

    // --- cash-out ---------------------------------------------------------
    static constexpr int kProviders = 5;
    // Lower-case provider word of index 0..4; "" outside.
    static std::string providerName(int index);
    // Index of a telco code 1..5; -1 outside.
    static int providerOfTelco(int tecol) { return tecol >= 1 && tecol <= 5 ? tecol - 1 : -1; }
    // The merchant tab's word.
    static std::string merchantTabName();

    struct RequestState {
        std::string textKey;  // "" for no text
        uint8_t r = 128, g = 128, b = 128;
        bool cancel = false;
        bool getCard = false;
        bool buyChip = false;
    };
    // What a cash-out history row shows for its status and provider.
    static RequestState requestState(int32_t status, int32_t tecol);
};
