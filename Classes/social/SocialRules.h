#pragma once
// The pure rules of the lobby's social popups: notice links and picture
// names, price-tag strike lines, the chip transfer's fee, amount and
// recipient, and name matching in the chats. Stateless; no engine.

#include <cstdint>
#include <string>
#include <vector>

class SocialRules {
public:
    // Type words of the two payment channels of notice buttons, and the
    // text-message channel's keys in a button object.
    static constexpr const char* kSmsType = "sms";
    static constexpr const char* kCardType = "card";
    static constexpr const char* kSmsTargetsKey = "arrSms";
    static constexpr const char* kSmsTargetUrlKey = "urlSms";
    static constexpr const char* kSmsPopupKey = "urlPopupSms";

    // Cache file name of a notice picture: "noti_" + 16 hex digits of a
    // 64-bit FNV-1a hash of the whole URL + ".png". Never built from the
    // URL's own characters, so no URL can name a path or another's file.
    static std::string noticePictureName(const std::string& url);
    // Underscores of a style-2 price tag's strike line: code points of the
    // value text less 6, never below 0.
    static int strikeLength(const std::string& valueText);

    // Fee percent of a VIP level: 20 without a list; else the first entry for
    // levels below 1, entry min(vip, size) - 1 otherwise.
    static int64_t feePercent(const std::vector<int32_t>& listFee, int vip);
    // The digits of an amount text as a number, saturating at INT64_MAX
    // instead of wrapping; 0 without digits.
    static int64_t amountOf(const std::string& text);
    // The largest amount the safe allows: chipbank - chipbank * fee / 100
    // (0 for an empty or negative safe), computed without overflow.
    static int64_t amountCap(int64_t chipbank, int64_t feePercent);
    // A recipient id: 1 to 19 ASCII digits (surrounding spaces allowed) that
    // fit a signed 64-bit number. False for an empty, non-digit or
    // out-of-range text.
    static bool parsePlayerId(const std::string& text, int64_t& out);

    // ASCII lower case.
    static std::string lower(std::string text);
    // Both names lower-cased and equal (a chat line's own-message test).
    static bool sameName(const std::string& a, const std::string& b);
    // The administration's mail sender: exactly "admin", any letter case.
    static bool isAdminSender(const std::string& sender);
    // A run of line feeds shortened to one.
    static std::string squeezeLineFeeds(const std::string& text);
};
