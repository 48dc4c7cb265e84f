// The login profile of an accepted login.
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "messages/HandleServicePacket.h"
#include "messages/LogRedactor.h"
#include "messages/ReplyReader.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"

namespace {

using Value = rapidjson::Value;

// Keys read as 32-bit and as 64-bit integers. A number of either that does
// not fit refuses the whole profile, so no half of it is applied.
const char* const kInt32Keys[] = {"VIP",      "MVip",     "A",           "NM",      "levelUser", "levelExp",
                                  "maxLevelExp", "vippoint", "vippointMax", "OD",      "gameid",    "Group",
                                  "markLevel"};
// "LQ" is checked only against 64 bits although it is also read as 32-bit: 3000000000 passes,
// lands whole in lq and leaves lqInt at 0.
const char* const kInt64Keys[] = {"AG", "chipbank", "LQ", "PD"};

// Refuses only integers that are too wide: 3000000000 fails for "VIP" but passes for "AG". A
// missing member, a text or a fraction passes, because the later read falls back to 0 instead of
// cutting the number short.
bool integerFits(const Value& profile, const char* key, bool wide) {
    const Value* v = JsonUtil::member(profile, key);
    if (v == nullptr || !v->IsNumber() || v->IsDouble()) return true;  // not an integer: reads as 0
    return wide ? v->IsInt64() : v->IsInt();
}

// "LQ" is read twice, once as 32-bit: a value beyond that reads as 0 there.
int lqAsInt(const Value& profile) {
    const Value* v = JsonUtil::member(profile, "LQ");
    return v != nullptr && v->IsInt() ? v->GetInt() : 0;
}

float real(const Value& profile, const char* key) {
    return ReplyReader::toFloat(JsonUtil::getDouble(profile, key, 0.0));
}

// "1_500;;2_700" -> 1, 500, "", 2, 700: line-by-delimiter reading on ';'
// and then on '_', with an empty piece kept as one empty entry.
std::vector<std::string> splitDailyBonus(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ';')) {
        // Without this branch an empty piece would vanish, since getline yields no part from an
        // empty text. For the same reason a closing ';' adds no entry: "5;" gives just "5", and an
        // empty text gives an empty list.
        if (piece.empty()) {
            out.emplace_back();
            continue;
        }
        std::istringstream parts(piece);
        std::string part;
        while (std::getline(parts, part, '_')) out.push_back(part);
    }
    return out;
}

// Whole percent of the level reached, cut toward zero: 150 of 400 gives 37. The product is taken
// in 64 bits because exp * 100 leaves 32 bits once exp passes 21474836. A maximum of 0 gives 0
// instead of a division by zero, and a result beyond 32 bits is clamped: 30000000 of 1 gives
// INT32_MAX.
int32_t levelPercent(int32_t exp, int32_t max) {
    if (max == 0) return 0;
    const int64_t percent = static_cast<int64_t>(exp) * 100 / max;
    if (percent > INT32_MAX) return INT32_MAX;
    if (percent < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(percent);
}

// Copies the profile into the shared user and configuration. The caller must have run integerFits
// over both key lists first. Some steps use fields set just above them, so the order counts:
// levelPercent needs levelExp and maxLevelExp, avatarUrl needs tinyurl and avatarId, and the game
// counter's key needs username.
void applyProfile(const Value& p) {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    User* user = session->user;
    user->vip = JsonUtil::getInt(p, "VIP");
    user->mvip = JsonUtil::getInt(p, "MVip");
    user->lqInt = lqAsInt(p);
    user->avatarId = JsonUtil::getInt(p, "A");
    // Two counts packed in one number: 312 means 12 system mails and 3 gold mails, so the system
    // count stays below 100.
    const int32_t mails = JsonUtil::getInt(p, "NM");
    user->countMailSystem = mails % 100;
    user->countMailGold = mails / 100;
    user->ag = JsonUtil::getInt64(p, "AG");
    user->chipbank = JsonUtil::getInt64(p, "chipbank");
    user->levelUser = JsonUtil::getInt(p, "levelUser");
    user->levelExp = JsonUtil::getInt(p, "levelExp");
    user->maxLevelExp = JsonUtil::getInt(p, "maxLevelExp");
    user->levelPercent = levelPercent(user->levelExp, user->maxLevelExp);
    user->lq = JsonUtil::getInt64(p, "LQ");
    user->tinyurl = JsonUtil::getString(p, "Tinyurl");
    user->username = JsonUtil::getString(p, "Username");
    user->usernameLQ = JsonUtil::getString(p, "UsernameLQ");
    user->avatarUrl = Util::buildAvatar(user->tinyurl, user->avatarId);
    user->vippoint = JsonUtil::getInt(p, "vippoint");
    user->vippointMax = JsonUtil::getInt(p, "vippointMax");
    user->od = JsonUtil::getInt(p, "OD");
    user->pd = JsonUtil::getInt64(p, "PD");
    // Emptied first, so a profile without "ListDP" does not keep the entries of an earlier login.
    user->listDP.clear();
    user->gameid = JsonUtil::getInt(p, "gameid");
    config->phoneNumber = JsonUtil::getString(p, "Mobile");
    config->lq0 = real(p, "LQ0");
    config->co = real(p, "CO");
    config->co0 = real(p, "CO0");
    config->lqsms = real(p, "LQSMS");
    config->lqiap = real(p, "LQIAP");
    config->lqother = real(p, "LQOther");
    config->blq1 = real(p, "BLQ1");
    config->blq3 = real(p, "BLQ3");
    config->blq5 = real(p, "BLQ5");
    config->blq7 = real(p, "BLQ7");
    config->avg7 = real(p, "AVG7");
    config->group = JsonUtil::getInt(p, "Group");
    const Value* mark = JsonUtil::member(p, "markLevel");
    // Unlike the values above, a missing or null "markLevel" leaves the old value in place.
    if (mark != nullptr && !mark->IsNull()) config->markLevel_0 = JsonUtil::asInt(mark, 0);
    const Value* dailyBonus = JsonUtil::member(p, "ListDP");
    if (dailyBonus != nullptr && !dailyBonus->IsNull()) user->listDP = splitDailyBonus(JsonUtil::asString(dailyBonus));

    session->isEnoughAg = true;
    // The counter is stored under the user's name, so each account on the device has its own; it
    // starts at 0.
    const std::string gameNoKey = user->username + "_GAME_NO";
    config->countGameNo = engine::KeyValueStore::getInstance()->getIntegerForKey(gameNoKey.c_str(), 0);
}

// Picks an avatar from 1 to 10 for users with vip 0 while isChangeAvaFb is on. It compares with
// avatarId, so the profile must be applied first.
void sendRandomAvatar() {
    User* user = GamePlayManager::getInstance()->user;
    if (user->vip != 0 || !GameConfigManager::getInstance()->isChangeAvaFb) return;
    int r = std::rand() % 10 + 1;
    // Moves two places on and wraps round, so the result differs from the current avatar and stays
    // in range: 3 becomes 5, 9 becomes 1 and 10 becomes 2.
    if (r == user->avatarId) r = (r + 1) % 10 + 1;
    SocketSend::sendAvatar(r);
}

// Sends the user and configuration values as texts, one call per tag. It reads what applyProfile
// stored; run earlier, it would send the values from before this login.
void sendPushTags() {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* c = GameConfigManager::getInstance();
    const User* u = session->user;
    const std::pair<const char*, std::string> tags[] = {
        {"deviceid", c->deviceId},
        {"version", c->versionCode},
        {"publisher", c->publisher},
        {"username", u->username},
        {"uservip", std::to_string(u->vip)},
        {"userid", std::to_string(u->pid)},
        {"usergold", std::to_string(u->ag)},
        {"gameport", "7000"},
        {"userlq", std::to_string(u->lq)},
        {"pkgname", c->bundleID},
        {"lq0", StringUtil::floatToString(c->lq0)},
        {"co", StringUtil::floatToString(c->co)},
        {"co0", StringUtil::floatToString(c->co0)},
        {"lqsms", StringUtil::floatToString(c->lqsms)},
        {"lqiap", StringUtil::floatToString(c->lqiap)},
        {"lqother", StringUtil::floatToString(c->lqother)},
        {"blq1", StringUtil::floatToString(c->blq1)},
        {"blq3", StringUtil::floatToString(c->blq3)},
        {"blq5", StringUtil::floatToString(c->blq5)},
        {"blq7", StringUtil::floatToString(c->blq7)},
        {"avg7", StringUtil::floatToString(c->avg7)},
        {"group", std::to_string(c->group)},
    };
    for (const auto& tag : tags) V2Utils::sendTagOneSignal(tag.first, tag.second);
}

void sendReferral() {
    GameConfigManager* c = GameConfigManager::getInstance();
    rapidjson::Document ref(rapidjson::kObjectType);
    auto& a = ref.GetAllocator();
    ref.AddMember("evt", "ref", a);
    // Given the allocator, Value copies the text into the document; the literals beside it are
    // only referenced.
    ref.AddMember("data", Value(c->publisher.c_str(), a), a);
    ref.AddMember("email", "", a);
    ref.AddMember("version", Value(c->versionCode.c_str(), a), a);
    SocketSend::sendService(ref);
}

void sendLoginBatch() {
    SocketSend::getChatWorld();
    SocketSend::sendPromotionInfo();
    SocketSend::getStatus();
    SocketSend::getInfoKet();
    SocketSend::sendListFollowRequest();
    SocketSend::sendPCTable();
    SocketSend::sendTopRichRequest();
    SocketSend::sendOfferRequest();
    SocketSend::sendPigRequest();
    SocketSend::getMails(12);
    SocketSend::sendGetMessList();
}

// Sends one success event per login. The guest flag is tested first, so it decides even if the
// Facebook flag is set too.
void reportLogin() {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (session->isPlayNow) {
        // Must be read before the credentials are stored below; afterwards the name would be there
        // and a first guest login would count as a continued one.
        const bool firstGuest = CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR").empty();
        TrackingManager::SendTracking(firstGuest ? LoginPlayNowSuccess : ContinueSuccess, "");
        CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", session->userName);
        CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", session->password);
    } else if (session->isLoginFacebook) {
        TrackingManager::SendTracking(FacebookSuccess, "");
    } else {
        // RegisterClick's switch is off once it was sent: this login follows a registration.
        const bool afterRegistration = !TrackingManager::isTracking(RegisterClick, false, "");
        TrackingManager::SendTracking(afterRegistration ? RegisterSuccess : LoginSuccess, "");
    }
}

// Every purchase the server has not confirmed yet, sent again; the slots stay.
void resendPurchases() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const long long pid = GamePlayManager::getInstance()->user->pid;
    // The count and the slots are keyed by pid, so only this user's purchases are sent; without a
    // stored count the loop does not run.
    const int count = store->getIntegerForKey(SocketSend::iapCountKey(pid).c_str(), 0);
    for (int i = 0; i < count; ++i) {
        const std::string data = store->getStringForKey(SocketSend::iapSignedDataKey(pid, i).c_str(), "");
        const std::string signature = store->getStringForKey(SocketSend::iapSignatureKey(pid, i).c_str(), "");
        // A slot lacking either half cannot form a request; it is passed over and the later slots
        // are still tried.
        if (data.empty() || signature.empty()) continue;
        rapidjson::Document iap(rapidjson::kObjectType);
        auto& a = iap.GetAllocator();
        iap.AddMember("evt", "iap", a);
        iap.AddMember("signedData", Value(data.c_str(), a), a);
        iap.AddMember("signature", Value(signature.c_str(), a), a);
        SocketSend::sendService(iap);
    }
}

}  // namespace

// Runs the whole login sequence: parse the profile, check its integers, apply it, then send. The
// steps after applyProfile depend on it, as they read the user and configuration it fills.
void HandleServicePacket::handleDataLogin(const rapidjson::Value& document) {
    if (JsonUtil::getString(document, "evt") != "0") return;
    GamePlayManager* session = GamePlayManager::getInstance();
    session->isLogin = true;
    session->user->auth = JsonUtil::getString(document, "auth");

    rapidjson::Document profile;
    // "data" is a JSON text inside a string, so it needs a parse of its own.
    const std::string text = JsonUtil::getString(document, "data");
    if (!JsonUtil::parse(text, profile) || !profile.IsObject()) {
        engine::log("login profile dropped: not a JSON object");
        return;
    }
    for (const char* key : kInt32Keys)
        if (!integerFits(profile, key, false)) {
            engine::log("login profile dropped: \"%s\" does not fit 32 bits", key);
            return;
        }
    for (const char* key : kInt64Keys)
        if (!integerFits(profile, key, true)) {
            engine::log("login profile dropped: \"%s\" does not fit 64 bits", key);
            return;
        }
    // The profile can hold secret members such as "Mobile", so the log gets the redacted text.
    engine::log("EVT 0:  %s", LogRedactor::redactedText(profile).c_str());

    applyProfile(profile);
    sendRandomAvatar();
    sendPushTags();
    sendReferral();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey("loadconfig", false);
    sendLoginBatch();
    store->setIntegerForKey("count_load_config", 0);
    GameConfigManager::getInstance()->checkStateNet();
    GameConfigManager::getInstance()->resetStateNT();
    reportLogin();
    resendPurchases();
    ZRPSocketIO::getInstance()->emitLogin();
}
