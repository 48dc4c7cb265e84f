/*
 * Sends named tracking events with a list of values, and remembers what was sent so that repeats
 * are dropped. SendTracking checks the type's switch, builds the event name, collects values and
 * their keys side by side, turns the switch off and passes the list to V2Utils. The switches and
 * the game ids reported under each name are static, so they are shared by the whole process. Types
 * are handled by number, which ties the number lists in SendTracking to the order of kNames.
 */
#include "platform/TrackingManager.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "platform/V2Utils.h"

// One switch per type, true while the type may still be sent. Empty until the first SendTracking
// fills it.
std::vector<bool> TrackingManager::listBoolTracking;
// Event name to the game ids already reported under it.
std::map<std::string, std::vector<int>> TrackingManager::listGameIDWithKey;

namespace {

// The payment-screen clicks are named from two pieces.
constexpr const char* kClickPayment = "ClickPayment";

// Indexed by the type's value, so entries must stay in enum order. A name ending in "_" gets the
// current game id appended by SendTracking. The null entries must be caught by the switch in
// toStringTrackingType, because a std::string cannot be built from a null pointer.
constexpr const char* kNames[TrackingManager::kTypeCount] = {
    "AppLauncher",
    "RegisterClick",
    "RegisterFail",
    "RegisterSuccess",
    "LoginClick",
    "LoginSuccess",
    "LoginFail",
    "LoginPlayNowClick",
    "LoginPlayNowFail",
    "LoginPlayNowSuccess",
    "ContinueClick",
    "ContinueFail",
    "ContinueSuccess",
    "FacebookClick",
    "FacebookFail",
    "FacebookSuccess",
    "UserActive",
    "ClickPlayGame_",
    "JoinTable_",
    "PlayGame_",
    "ClickChatWorld",
    "ClickTopRick",
    "ClickProfile",
    "ClickRename",
    "ClickLevel",
    "ClickBank",
    "ClickFriend",
    "ClickShareFB",
    "ClickShareMesFriend",
    "ClickShareLine",
    "ClickMailBox",
    "ClickFreeChip",
    "ClickVideo",
    "ClickInvite",
    "ClickFeedback",
    "ClickCode",
    "ClickUrl",
    "ClickDt",
    "ClickSetting_Button",
    "ClickSetting_Group",
    "ClickSetting_Fanpage",
    "ClickSetting_Quit",
    nullptr,
    nullptr,
    nullptr,  // composed
    "IAP_Cancel",
    "IAP_Success",
    "IAP_Fail",
    "ClickPC",
    "ClickPS",
    "ClickPCI",
    "PCS",
    "PCF",
    "ClickPSI",
    "ClickBack_",
    "ClickCreateInTable_",
    "ClickChangeTable_",
    "ClickGuide_",
    "KickNotEnoughChip_",
    "ClickPlayNow",
    "ClickPlayNowSuccess",
    "ClickPlayNowFail",
    "ClickPlayNow_",
    "ClickPlayNowSuccess_",
    "ClickPlayNowFail_",
    "ClickCreateTable",
    "CreateTableSuccess",
    "CreateTableFail",
    "ClickCreateTable_",
    "CreateTableSuccess_",
    "CreateTableFail_",
    "ClickOffer",
    "ClickHelpVip",
    "ClickRankGame",
    "ClickNapBannerOffer",
    "ClickCloseBannerOffer",
};

// The numbers passed here are positions in kNames: 2 is RegisterFail, 17 is ClickPlayGame_.
bool oneOf(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

void TrackingManager::resetForTests() {
    listBoolTracking.clear();
    listGameIDWithKey.clear();
}

std::string TrackingManager::toStringTrackingType(TRACKING_TYPE type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kTypeCount) return "";
    switch (type) {
        case TRACKING_CLICK_PAYMENT_BUTTON:
            return std::string(kClickPayment) + "Button";
        case TRACKING_CLICK_PAYMENT_IAP:
            return std::string(kClickPayment) + "IAP";
        case TRACKING_CLICK_PAYMENT_IAP_ITEM:
            return std::string(kClickPayment) + "IAPItem";
        default:
            return kNames[index];
    }
}

// With byGame the answer also records the current game under key, so asking twice for the same
// game gives true, then false. Without it, key is ignored and only the switch is read.
bool TrackingManager::isTracking(TRACKING_TYPE type, bool byGame, std::string key) {
    const int index = static_cast<int>(type);
    // Before the first send there are no switches yet, and nothing has been
    // reported: every switch counts as on.
    const size_t switches = listBoolTracking.empty() ? static_cast<size_t>(kSwitchCount) : listBoolTracking.size();
    if (index < 0 || static_cast<size_t>(index) >= switches) return false;
    if (!byGame) return listBoolTracking.empty() || listBoolTracking[static_cast<size_t>(index)];
    const int gameId = GamePlayManager::getInstance()->curGameId;
    auto it = listGameIDWithKey.find(key);
    if (it == listGameIDWithKey.end()) {
        listGameIDWithKey.emplace(std::move(key), std::vector<int>{gameId});
        return true;
    }
    if (std::find(it->second.begin(), it->second.end(), gameId) == it->second.end()) {
        it->second.push_back(gameId);
        return true;
    }
    return false;
}

void TrackingManager::SendTracking(TRACKING_TYPE type, std::string msg) {
    // The switch is read below after a check against kTypeCount, so kSwitchCount must not be
    // smaller than that.
    if (listBoolTracking.empty()) listBoolTracking.assign(kSwitchCount, true);
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kTypeCount || !listBoolTracking[static_cast<size_t>(index)]) return;

    GamePlayManager* session = GamePlayManager::getInstance();
    const User* user = session->user;
    const std::string gameId = std::to_string(session->curGameId);
    std::string name = toStringTrackingType(type);
    // JoinTable_ in game 12 becomes JoinTable_12, and ANDROID_JoinTable_12 once the prefix is
    // added.
    if (!name.empty() && name.back() == '_') name += gameId;
    // The underscore is added even when msg is empty.
    if (type == ClickNapBannerOffer || type == ClickCloseBannerOffer) name += "_" + msg;
    name = "ANDROID_" + name;
    engine::log("==LOG Event Tracking:   %s", name.c_str());

    // values starts with two entries and keys with one, since the event name has no key. From
    // there add extends both together, so keys[i] describes values[i + 1].
    std::vector<std::string> values{name, GameConfigManager::getInstance()->deviceId};
    std::vector<std::string> keys{"deviceId"};
    auto add = [&values, &keys](std::string value, const char* key) {
        values.push_back(std::move(value));
        keys.emplace_back(key);
    };
    // These types go out without a user id.
    if (!oneOf(index, {0, 1, 4, 6, 7, 10, 61})) add(std::to_string(user->pid), "userID");

    // A type in none of the groups below, such as 20, carries just the device id and user id.
    if (oneOf(index, {2, 6, 8, 11, 14})) {
        if (!msg.empty()) add(msg, "msg");
    } else if (oneOf(index, {3, 5, 9, 12, 15})) {
        add(std::to_string(user->vip), "vip");
        add(std::to_string(user->ag), "ag");
    } else if (oneOf(index, {16, 59, 60, 61, 65, 66, 67})) {
        add(gameId, "gameID");
    } else if (oneOf(index, {17, 18, 19, 56, 57, 58, 62, 63, 64, 68, 69, 70, 72, 73})) {
        // Reported once per game id; a game already reported sends nothing
        // and leaves the switch on.
        if (!isTracking(type, true, name)) return;
        add(gameId, "gameID");
    } else if (oneOf(index, {42, 43, 48, 49, 51, 71})) {
        add(std::to_string(user->vip), "vip");
    } else if (oneOf(index, {44, 45, 46, 47, 50, 52, 53})) {
        add(std::to_string(user->vip), "vip");
        if (!msg.empty()) add(msg, "itemID");
    }

    std::string joined;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) joined += ",";
        joined += keys[i];
    }
    // The key list goes last. Type 18 in game 12 for pid 77 sends the name, the device id, "77",
    // "12" and "deviceId,userID,gameID".
    values.push_back(joined);
    // Reached only when the event is really going out; later calls for this type then stop at the
    // switch check while it stays off.
    listBoolTracking[static_cast<size_t>(index)] = false;
    V2Utils::sendLogEvent(std::move(values));
    engine::log("send tracking =========");
}
