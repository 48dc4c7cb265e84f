/*
 * Works out the wallet's numbers, texts and row states from the arguments alone, so no call
 * depends on an earlier one. Typed amounts and bonus sums stop at the 64-bit limits instead of
 * wrapping round. Input outside a rule's range falls back to a neutral result such as 0, "0",
 * empty text or a state with no text.
 */
#include "wallet/WalletRules.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Provider words are put together at run time.
std::string joined(const char* a, const char* b) { return std::string(a) + b; }

}  // namespace

int64_t WalletRules::digitsValue(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        // Skipping other characters lets "1,250" read as 1250, but it also drops a minus sign, so
        // "-5" reads as 5.
        if (c < '0' || c > '9') continue;
        const int digit = c - '0';
        // Tested before multiplying, so the next line cannot overflow. With 922337203685477580
        // read so far, a 7 still fits and gives exactly kMax, while an 8 returns kMax here.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

bool WalletRules::hasDigits(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

int64_t WalletRules::cappedAmount(const std::string& text, int64_t limit) {
    const int64_t value = digitsValue(text);
    const int64_t cap = limit < 0 ? 0 : limit;
    return value < cap ? value : cap;
}

int64_t WalletRules::bonusForVip(const std::vector<int64_t>& bonusList, int32_t vip) {
    // The sign is tested first, so the cast to size_t only sees levels of 0 and up.
    if (vip < 0 || static_cast<size_t>(vip) >= bonusList.size()) return 0;
    return bonusList[static_cast<size_t>(vip)];
}

int64_t WalletRules::chipsWithBonus(int64_t chip, int64_t bonusPercent) {
    // chip x bonus / 100 without the product: chip = 100 a + r, and a b and
    // r b share their sign, so the quotient is a b + r b / 100 exactly.
    const int64_t whole = chip / 100;
    // Division truncates toward zero, so rest has chip's sign and lies within -99..99. For 1250
    // chips at 15 percent, whole is 12 and rest 50: 180 + 7 = 187, the half chip being dropped,
    // and the total is 1437.
    const int64_t rest = chip % 100;
    const bool negative = (chip < 0) != (bonusPercent < 0);
    int64_t bonus = 0;
    // Splitting bonusPercent by 100 as well keeps the products with rest inside 64 bits, so only
    // the two checked operations can overflow.
    if (__builtin_mul_overflow(whole, bonusPercent, &bonus) ||
        __builtin_add_overflow(bonus, rest * (bonusPercent / 100) + rest * (bonusPercent % 100) / 100, &bonus))
        return negative ? std::numeric_limits<int64_t>::min() : kMax;
    int64_t total = 0;
    // A sum overflows only when both parts have the same sign, so chip's sign tells which end to
    // return.
    if (__builtin_add_overflow(chip, bonus, &total)) return chip < 0 ? std::numeric_limits<int64_t>::min() : kMax;
    return total;
}

std::string WalletRules::convertRate(float rate) {
    // Casting NaN, infinity or a value beyond int's range to int is undefined, so these leave
    // before the cast.
    if (!std::isfinite(rate) || std::fabs(rate) > 1.0e9f) return "0";
    const int n = static_cast<int>(rate);
    char buf[48];
    auto withWhole = [&](const char* fraction) {
        // A whole part below 1 is left out: 2.5 gives "2 1/2" and 0.5 gives "1/2".
        if (n >= 1) std::snprintf(buf, sizeof buf, "%d %s", n, fraction);
        else std::snprintf(buf, sizeof buf, "%s", fraction);
        return std::string(buf);
    };
    if (rate == static_cast<float>(n)) {
        std::snprintf(buf, sizeof buf, "%d", n);
        return buf;
    }
    // Quarters are exact in binary, so comparing floats with == is sound here. Other fractions,
    // such as 0.3, match nothing and end as "0".
    if (rate - 0.25f == static_cast<float>(n)) return withWhole("1/4");
    if (rate - 0.5f == static_cast<float>(n)) return withWhole("1/2");
    if (rate - 0.75f == static_cast<float>(n)) return withWhole("3/4");
    return "0";
}

float WalletRules::payout(int64_t amount, float rate) { return static_cast<float>(amount) * rate; }

// 999,999 chips give 1, 1,000,000 give 2 and 10,000,000 give 3.
int WalletRules::quickChipStart(int64_t chips) {
    if (chips < 1000000) return 1;
    if (chips < 10000000) return 2;
    return 3;
}

int64_t WalletRules::quickChipValue(int number) {
    if (number < 1 || number > 6) return 0;
    int64_t value = 100;
    for (int i = 1; i < number; ++i) value *= 10;
    return value;
}

std::string WalletRules::convertTime(long long ms, int type) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return "";
    char buf[64];
    // tm_mon counts from 0, hence the + 1.
    std::snprintf(buf, sizeof buf, type == 11 ? "%02d:%02d\n%02d/%02d" : "%02d:%02d %02d/%02d", parts.tm_hour,
                  parts.tm_min, parts.tm_mday, parts.tm_mon + 1);
    return buf;
}

// The indexes match providerOfTelco, so code 5 arrives as 4 and the -1 of an unknown code reaches
// the default.
std::string WalletRules::providerName(int index) {
    switch (index) {
        case 0: return joined("net", "one");
        case 1: return joined("net", "two");
        case 2: return joined("net", "three");
        case 3: return joined("net", "four");
        case 4: return joined("e", "pay");
        default: return "";
    }
}

std::string WalletRules::merchantTabName() { return joined("mer", "chant"); }

WalletRules::RequestState WalletRules::requestState(int32_t status, int32_t tecol) {
    RequestState s;
    // Code 5 has a provider name but does not count as a card, so its rows get none of the three
    // action flags.
    const bool card = tecol >= 1 && tecol <= 4;
    auto colour = [&s](uint8_t r, uint8_t g, uint8_t b) {
        s.r = r;
        s.g = g;
        s.b = b;
    };
    const uint8_t done[3] = {66, 70, 89};
    switch (status) {
        case 0:
            s.textKey = "txt_pending";
            colour(255, 255, 0);
            s.cancel = card;
            break;
        case 1:
            s.textKey = "txt_canceled";
            colour(255, 0, 0);
            break;
        case 2:
            s.textKey = "txt_reject";
            colour(255, 0, 0);
            break;
        case 3:
            if (card) {
                s.textKey = "txt_accepted";
                colour(0, 255, 0);
                s.getCard = true;
                s.buyChip = true;
            } else {
                s.textKey = "txt_done";
                colour(done[0], done[1], done[2]);
            }
            break;
        case 4:
        case 5:
            s.textKey = "txt_done";
            colour(done[0], done[1], done[2]);
            break;
        // Looks like status 0 but leaves cancel off, even for a card.
        case 9:
            s.textKey = "txt_pending";
            colour(255, 255, 0);
            break;
        // An unknown status keeps the struct's defaults: no text, grey and no actions.
        default:
            break;
    }
    return s;
}
