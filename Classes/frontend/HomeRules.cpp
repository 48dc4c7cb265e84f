/*
 * Works out small decisions for the home screen from plain arguments and hands back values, so the
 * caller does the drawing. No function keeps state between calls; putVevi2First alone changes its
 * argument, the others build a result. endInText relies on clockText for its digits, and the rest
 * stand apart from each other. Empty lists, out-of-range indexes and negative times are given
 * defined results here.
 */
#include "frontend/HomeRules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/StringUtil.h"

namespace home {

void putVevi2First(std::vector<int32_t>& listGame) {
    // A swap, not a shift: {5, 7, 1001} becomes {1001, 7, 5}, so the displaced first game takes
    // the place 1001 had. An empty list never enters the loop, which keeps index 0 valid.
    for (size_t i = 0; i < listGame.size(); ++i)
        if (listGame[i] == kGameVevi2) std::swap(listGame[0], listGame[i]);
}

std::vector<int32_t> orderByPlayCount(const std::vector<int32_t>& listGame,
                                      const std::function<int32_t(int32_t)>& countPlayed) {
    std::vector<std::pair<int32_t, int32_t>> records;
    // Without a callback each count is 0, and the stable sort then leaves the list order as it
    // was.
    for (int32_t id : listGame)
        if (id != kGameVevi2) records.emplace_back(id, countPlayed ? countPlayed(id) : 0);
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int32_t> out;
    out.reserve(records.size());
    for (const auto& r : records) out.push_back(r.first);
    return out;
}

std::vector<float> packSlots(const std::vector<float>& slotX, const std::vector<bool>& shown) {
    std::vector<float> out(shown.size(), -1.f);
    size_t next = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // A hidden button uses up no slot: slots {10, 20, 30} with shown {yes, no, yes} give {10,
        // -1, 20}. Shown buttons beyond the last slot also stay at -1.
        if (!shown[i] || next >= slotX.size()) continue;
        out[i] = slotX[next++];
    }
    return out;
}

std::string clockText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 90061 seconds are 25 h 1 min 1 s and read 01:01:01, because whole days drop out.
    const int h = static_cast<int>((seconds / 3600) % 24);
    const int m = static_cast<int>((seconds / 60) % 60);
    const int s = static_cast<int>(seconds % 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::string endInText(int64_t nowMs, uint64_t endMs) {
    // Signed: an end in the past (or a bogus huge end) never wraps around.
    const int64_t end = endMs > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(endMs);
    int64_t left = 0;
    // With now 0 and end 400000 the text counts 100000 ms and reads 00:01:40; in the last five
    // minutes it stays at zero.
    if (end > nowMs && end - nowMs > 300000) left = end - nowMs - 300000;
    return StringUtil::formatText("End in: %s", {clockText(left / 1000)});
}

int32_t firstLiveOffer(const std::vector<uint64_t>& endTimes, int32_t index, int64_t nowMs) {
    const int32_t count = static_cast<int32_t>(endTimes.size());
    if (count == 0) return -1;
    if (index < 0 || index >= count) index = 0;
    for (int32_t step = 0; step < count; ++step) {
        // The modulo wraps the search: index 2 of 3 offers looks at 2, 0, 1.
        const int32_t i = (index + step) % count;
        // A negative now takes the start offer at once; cast to unsigned it would become a huge
        // time that nearly every end lies before.
        if (nowMs < 0 || endTimes[i] > static_cast<uint64_t>(nowMs)) return i;
    }
    return -1;
}

BannerButton bannerButton(int64_t n, int64_t m, int64_t k) {
    // The order of the tests matters only through k: n=3, m=3, k=1 hides, k=0 falls to the next
    // line and shows. n=1, m=3, k=0 asks for a retry, and all zeros keep the button as it is.
    if (n == m && n > m - k) return BannerButton::Hide;
    if (n == m - k && n > 0) return BannerButton::Show;
    if (m != 0) return BannerButton::RetryLater;
    return BannerButton::Keep;
}

OutOfMoneyChoice outOfMoneyChoice(bool freeChipsWaiting, bool paymentOn) {
    OutOfMoneyChoice c;
    // Shop comes first whenever payment is on; with neither source the default, show = false, is
    // returned.
    if (freeChipsWaiting && paymentOn) c = {true, MoneyAction::Shop, MoneyAction::FreeChip};
    else if (freeChipsWaiting) c = {true, MoneyAction::FreeChip, MoneyAction::Cancel};
    else if (paymentOn) c = {true, MoneyAction::Shop, MoneyAction::Cancel};
    return c;
}

bool paymentChannelOn(const bool isPayP[7]) { return isPayP[0] || isPayP[2] || isPayP[3] || isPayP[4]; }

bool isGuestOrFacebookName(const std::string& username) {
    const std::string upper = StringUtil::upperStr(username);
    return upper.find("FB.") != std::string::npos || upper.find("TE.") != std::string::npos;
}

bool isPlayNowSelection(int32_t gameId, int32_t vip, bool fromBanner) {
    return gameId == 8803 || gameId == 8818 || vip == 0 || fromBanner;
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace home
