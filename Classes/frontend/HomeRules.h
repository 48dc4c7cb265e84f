#pragma once
// The home screen's pure rules: the order of the game list, the packing of
// the top-bar function buttons, the countdown texts, the banner-button rule
// and the buttons of the out-of-money dialog. No engine.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace home {

constexpr int kGameVevi2 = 1001;

// Moves every 1001 of the list to the front by a swap with index 0, in place.
void putVevi2First(std::vector<int32_t>& listGame);

// The games other than 1001 in list order, sorted by play count, highest
// first; equal counts keep their order.
std::vector<int32_t> orderByPlayCount(const std::vector<int32_t>& listGame,
                                      const std::function<int32_t(int32_t)>& countPlayed);

// The shown buttons take the slots from the first on, one each: the x of each
// shown button (in the order given), or -1 for a hidden one.
std::vector<float> packSlots(const std::vector<float>& slotX, const std::vector<bool>& shown);

// "HH:MM:SS" of whole seconds, the hours modulo 24; 0 or less reads 00:00:00.
std::string clockText(int64_t seconds);

// "End in: HH:MM:SS" of the time left until five minutes before end (ms).
std::string endInText(int64_t nowMs, uint64_t endMs);

// The offer to show from index: the first whose end lies after now, stepping
// at most once per offer; -1 when none.
int32_t firstLiveOffer(const std::vector<uint64_t>& endTimes, int32_t index, int64_t nowMs);

enum class BannerButton { Hide, Show, RetryLater, Keep };
// n banner views, m banner records, k banners shown; signed arithmetic.
BannerButton bannerButton(int64_t n, int64_t m, int64_t k);

// The out-of-money dialog: the keys of its two buttons, or none.
enum class MoneyAction { None, Shop, FreeChip, Cancel };
struct OutOfMoneyChoice {
    bool show = false;
    MoneyAction first = MoneyAction::None;
    MoneyAction second = MoneyAction::None;
};
OutOfMoneyChoice outOfMoneyChoice(bool freeChipsWaiting, bool paymentOn);
// Any of the payment channels 0, 2, 3 and 4.
bool paymentChannelOn(const bool isPayP[7]);

// A Facebook ("FB.") or play-now ("TE.") account, any case.
bool isGuestOrFacebookName(const std::string& username);

// Play-now games go from the tile to a table without the lobby.
bool isPlayNowSelection(int32_t gameId, int32_t vip, bool fromBanner);

// ASCII A-Z lowered; every other byte stays.
std::string asciiLower(std::string text);

}  // namespace home
