/*
 * Computes names, amounts and comparisons from plain values, keeping no state between calls. For a
 * transfer, feePercent picks the rate, amountCap turns it into a ceiling, and amountOf and
 * parsePlayerId read the typed texts. amountOf is lenient and skips what is not a digit, while
 * parsePlayerId refuses the whole text. Both name tests go through lower, so they agree on letter
 * case.
 */
#include "social/SocialRules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

std::string SocialRules::noticePictureName(const std::string& url) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("noti_") + hex + ".png";
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "1,000,000" has 9, so the
// strike is 3 long.
int SocialRules::strikeLength(const std::string& valueText) {
    int points = 0;
    for (unsigned char c : valueText)
        if ((c & 0xC0) != 0x80) ++points;
    return points > 6 ? points - 6 : 0;
}

int64_t SocialRules::feePercent(const std::vector<int32_t>& listFee, int vip) {
    if (listFee.empty()) return 20;
    if (vip < 1) return listFee[0];
    // vip is at least 1 here, so the index cannot wrap; with 5 entries VIP 3 reads index 2 and VIP
    // 9 the last, 4.
    const size_t index = std::min(static_cast<size_t>(vip), listFee.size()) - 1;
    return listFee[index];
}

int64_t SocialRules::amountOf(const std::string& text) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        const int digit = c - '0';
        // Tested before the multiplication, because signed overflow is undefined.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

// A safe of 12345 at 10 percent: 123 * 10 + 45 * 10 / 100 = 1234, which leaves 11111.
int64_t SocialRules::amountCap(int64_t chipbank, int64_t feePercent) {
    if (chipbank <= 0) return 0;
    if (feePercent <= 0) return chipbank;
    if (feePercent >= 100) return 0;
    // chipbank * fee / 100 without the product: split chipbank by 100.
    const int64_t fee = (chipbank / 100) * feePercent + (chipbank % 100) * feePercent / 100;
    return chipbank - fee;
}

bool SocialRules::parsePlayerId(const std::string& text, int64_t& out) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return false;
    const size_t end = text.find_last_not_of(' ') + 1;
    if (end - begin > 19) return false;
    int64_t value = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (value > (kMax - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written only on success; a refused text leaves out as it was.
    out = value;
    return true;
}

std::string SocialRules::lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool SocialRules::sameName(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

bool SocialRules::isAdminSender(const std::string& sender) { return lower(sender) == "admin"; }

std::string SocialRules::squeezeLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Only directly adjacent line feeds merge; a space or "\r" between two keeps both.
        if (c == '\n' && !out.empty() && out.back() == '\n') continue;
        out += c;
    }
    return out;
}
