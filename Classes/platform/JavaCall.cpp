/*
 * Turns native requests into JSON commands for the Java side and routes numbered calls from Java
 * to the game objects that act on them. Going out, a named function packs a code and its texts,
 * buildCommand writes the JSON, and InterfaceJNI delivers it on the caller's thread. Coming in,
 * handlerCallC only queues the call; dispatchOnMainThread later logs it and looks its code up in a
 * table of handlers. The two directions meet in stored state: showVideoAd lowers a flag that the
 * closing call raises again, and the network answer lands in the field that
 * checkInternetConnection returns.
 */
#include "platform/JavaCall.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unordered_map>

#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/store/KeyValueStore.h"
#include "messages/SocketSend.h"
#include "platform/HandlerAndroidCallC.h"
#include "platform/InterfaceJNI.h"
#include "platform/StringUtil.h"
#include "platform/V2Utils.h"
#include "ui/GameUIManager.h"

namespace {

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

int toInt(const std::string& text) { return StringUtil::stringToInt(text); }

// Device language, model and brand: fields ended by ';' (the end of the text
// ends the last one; a trailing ';' adds no empty field). A field that is not
// there reads as empty.
void storeDeviceInfo(const std::string& text) {
    std::vector<std::string> fields;
    std::string current;
    for (char ch : text) {
        if (ch == ';') {
            fields.push_back(current);
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    // "en;X1;Acme" gives three fields, "en;X1;" gives two and leaves the brand empty, and
    // "en;;Acme" keeps its empty middle field, so the brand does not slip into the model's place.
    if (!current.empty()) fields.push_back(current);
    GameConfigManager* config = GameConfigManager::getInstance();
    // All three values are overwritten on each call, so a shorter text clears what an earlier one
    // had set. Fields after the third are ignored.
    config->languageDevice = fields.size() > 0 ? fields[0] : std::string();
    config->model = fields.size() > 1 ? fields[1] : std::string();
    config->brand = fields.size() > 2 ? fields[2] : std::string();
}

// The characters at positions 1 and 2 of a two-digit answer.
std::string secondDigits(const std::string& text) { return text.size() > 1 ? text.substr(1, 2) : std::string(); }
// Position 0 is valid even in an empty text and gives an empty result. secondDigits starts at
// position 1, which would throw on an empty text, hence its size check.
std::string firstDigit(const std::string& text) { return text.substr(0, 1); }

using CallInHandler = void (*)(const std::string& text);

// Handlers receive the text but not the code, so each table entry that leads here passes its own
// code along to choose the field.
void onInfoText(int code, const std::string& text) {
    GameConfigManager* config = GameConfigManager::getInstance();
    switch (code) {
        case CALLC_INFO_TEXT_1: config->deviceId = text; break;
        case CALLC_INFO_TEXT_15: config->versionDevice = text; break;
        case CALLC_INFO_TEXT_16: config->bundleID = text; break;
        case CALLC_INFO_TEXT_17: config->versionCode = text; break;
        case CALLC_INFO_TEXT_201: config->countryCode = text; break;
        default: break;
    }
}

void allowBackgroundCall(const std::string&) { store()->setBoolForKey("AllowForBgCall", true); }
void refreshMoney(const std::string&) { SocketSend::sendUAG(); }
// A code listed with this handler ends like an unlisted one, logged and without effect; the entry
// records that the code is known.
void doNothing(const std::string&) {}

// Every call in by code, filled in one place.
const std::unordered_map<int, CallInHandler>& callInHandlers() {
    // Built on the first call in and not deleted, so it stays usable during shutdown. The lambdas
    // capture nothing, which is what lets them be stored as plain function pointers; a handler
    // that needs state must fetch it from a singleton or the store.
    static const std::unordered_map<int, CallInHandler>* table = new std::unordered_map<int, CallInHandler>{
        {CALLC_FACEBOOK_LOGIN, [](const std::string& t) { HandlerAndroidCallC::LoginFacebook(t); }},
        {CALLC_INFO_TEXT_1, [](const std::string& t) { onInfoText(CALLC_INFO_TEXT_1, t); }},
        {CALLC_INFO_TEXT_15, [](const std::string& t) { onInfoText(CALLC_INFO_TEXT_15, t); }},
        {CALLC_INFO_TEXT_16, [](const std::string& t) { onInfoText(CALLC_INFO_TEXT_16, t); }},
        {CALLC_INFO_TEXT_17, [](const std::string& t) { onInfoText(CALLC_INFO_TEXT_17, t); }},
        {CALLC_INFO_TEXT_201, [](const std::string& t) { onInfoText(CALLC_INFO_TEXT_201, t); }},
        {CALLC_TWO_DIGITS_2,
         [](const std::string& t) {
             GameConfigManager* config = GameConfigManager::getInstance();
             config->prov1 = toInt(firstDigit(t));
             // "145" is split into "1" for prov1 and "45" for prov2. A text of one character
             // leaves prov2 as it was.
             if (t.size() > 1) config->prov2 = toInt(secondDigits(t));
         }},
        {CALLC_TWO_DIGITS_22,
         [](const std::string& t) {
             GameConfigManager* config = GameConfigManager::getInstance();
             config->stateNet1 = toInt(firstDigit(t));
             // Unlike prov2 above, the second value does not keep its old content when the text
             // has one character: it takes the value just read into stateNet1.
             config->stateNet2 = t.size() > 1 ? toInt(secondDigits(t)) : config->stateNet1;
         }},
        {CALLC_INTERNET,
         [](const std::string& t) { GamePlayManager::getInstance()->isConnectInternet = toInt(t) != 0; }},
        {CALLC_RECHECK_INTERNET,
         [](const std::string&) { GameConfigManager::getInstance()->checkInternetConnection(); }},
        {CALLC_IAP_RESULT, [](const std::string& t) { HandlerAndroidCallC::handleIAPRespone(t); }},
        {CALLC_REFRESH_MONEY, refreshMoney},
        {CALLC_VIDEO_CLOSED,
         [](const std::string& t) {
             // Ends the period opened by showVideoAd. The flag is raised before the ad callback
             // runs, so code reached from there already sees it true.
             store()->setBoolForKey("AllowForBgCall", true);
             engine::log("video close call back");
             engine::log("on back video callin %s", t.c_str());
             GamePlayManager::getInstance()->handleCallbackAdmob(toInt(t));
         }},
        {CALLC_GIFT_CODE_NOTICE,
         [](const std::string& t) {
             // The gift code itself stays out of the log.
             engine::log("======> GIFT CODE NOTI:   %s", "");
             // Both keys are written together; 2 marks a gift code notice, where the
             // CALLC_NOTIFICATION_ID handler stores 1.
             store()->setIntegerForKey("idClickNotification", 2);
             store()->setIntegerForKey("idClickNotificationInApp", 2);
             // An empty text keeps the gift code stored earlier, although the two markers above
             // have been set.
             if (!t.empty()) store()->setStringForKey("giftcodenoti", t);
         }},
        {CALLC_NOTIFICATION_ID,
         [](const std::string&) {
             store()->setIntegerForKey("idClickNotification", 1);
             store()->setIntegerForKey("idClickNotificationInApp", 1);
         }},
        {CALLC_SHARE_CLOSED_123, allowBackgroundCall},
        {CALLC_SHARE_CLOSED_1310, allowBackgroundCall},
        {CALLC_NOTIFICATION_CLICK,
         [](const std::string& t) {
             engine::log("======>CLICK_NOTIFICATION:   %s", t.c_str());
             GameUIManager::getInstance()->onClickNotification(t, "", false);
         }},
        {CALLC_ONESIGNAL_PLAYER_ID, [](const std::string& t) { store()->setStringForKey("onesignal_playerid", t); }},
        {CALLC_ONESIGNAL_TOKEN_ID, [](const std::string& t) { store()->setStringForKey("onesignal_tokenid", t); }},
        {CALLC_SHARE_RESULT_401,
         [](const std::string& t) {
             // A text that reads as -1 ends the call without a screenshot; other texts are passed
             // on unchanged.
             if (toInt(t) == -1) return;
             V2Utils::captureScreenshot(t);
         }},
        {CALLC_SHARE_RESULT_403,
         [](const std::string& t) { GameUIManager::getInstance()->showResultShareFB(toInt(t)); }},
        {CALLC_FRIEND_INVITED, [](const std::string& t) { DataPopupManager::getInstance()->updateFriendInvited(t); }},
        {CALLC_RESULT_CODE,
         [](const std::string& t) {
             store()->setBoolForKey("AllowForBgCall", true);
             // The flag above is raised whatever the result, while the request is sent for result
             // 1 alone.
             if (toInt(t) == 1) SocketSend::sendUAG();
         }},
        {CALLC_SHOW_FREE_CHIP,
         [](const std::string&) {
             GameUIManager::getInstance()->isShowFreeChip = true;
             engine::log("============Show free chip");
         }},
        {CALLC_SHOW_GIFT_CODE,
         [](const std::string& t) {
             GameUIManager* ui = GameUIManager::getInstance();
             // The text is stored before the flag is raised, so code that tests the flag finds the
             // matching code in place.
             ui->giftCode = t;
             ui->isShowGiftCode = true;
             engine::log("===== Show giftcode");
         }},
        {CALLC_DEVICE_INFO,
         [](const std::string& t) {
             engine::log("device info: %s", t.c_str());
             storeDeviceInfo(t);
         }},
        {CALLC_VERIFY_PHONE, [](const std::string& t) { GameUIManager::getInstance()->showResultVerifyNumber(t); }},
        {CALLC_WEBVIEW,
         [](const std::string&) {
             engine::log("callback webview");
             SocketSend::sendUAG();
         }},
        {CALLC_TYPE_CX,
         [](const std::string&) {
             // Java's question is answered by a new command out, built from the stored values. The
             // second argument has no effect, since sendTypeCx reads the same key itself.
             JavaCall::sendTypeCx(store()->getBoolForKey("is_cx", false), store()->getStringForKey("content_cx", ""));
         }},
        {CALLC_NOTHING_4, doNothing},
        {CALLC_NOTHING_10, doNothing},
        {CALLC_NOTHING_18, doNothing},
        {CALLC_NOTHING_23, doNothing},
        {CALLC_NOTHING_31, doNothing},
        {CALLC_NOTHING_116, doNothing},
        {CALLC_NOTHING_500, doNothing},
        {CALLC_NOTHING_1002, doNothing},
        {CALLC_NOTHING_220219, doNothing},
    };
    return *table;
}

}  // namespace

std::string JavaCall::buildCommand(int code, const std::vector<std::string>& params) {
    // 256 is the starting capacity in bytes, not a limit; the buffer grows with longer texts.
    rapidjson::StringBuffer buffer(nullptr, 256);
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("functionName");
    w.Int(code);
    w.Key("params");
    w.StartArray();
    // Lengths are passed explicitly, so a zero byte inside a parameter does not cut it short. Code
    // 5 with the single text "a" gives {"functionName":5,"params":["a"]}, and an empty list gives
    // "params":[].
    for (const std::string& p : params) w.String(p.c_str(), static_cast<rapidjson::SizeType>(p.size()));
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void JavaCall::CallAndroid(int code, std::vector<std::string> params) {
    const std::string command = buildCommand(code, params);
    InterfaceJNI::callOut(command.c_str());
}

void JavaCall::setCommandSink(CommandSink sink) { InterfaceJNI::setCommandSink(std::move(sink)); }

// The kind travels as the second text, after an empty first one: kind 1 gives the params ["","1"].
void JavaCall::loginFace(int kind) { CallAndroid(JAVA_FN_FACEBOOK_LOGIN, {"", std::to_string(kind)}); }

bool JavaCall::checkInternetConnection() {
    CallAndroid(JAVA_FN_CHECK_INTERNET, {});
    // The CALLC_INTERNET handler writes this field when Java's answer is processed, so a change
    // discovered by the command just sent shows up in a later call.
    return GamePlayManager::getInstance()->isConnectInternet;
}

void JavaCall::sendTagOneSignal(std::string key, std::string value) {
    CallAndroid(JAVA_FN_ONESIGNAL_TAG, {std::move(key), std::move(value)});
}

void JavaCall::sendShareRefrenceCode(std::string text) { CallAndroid(JAVA_FN_SHARE_REFERENCE_CODE, {std::move(text)}); }

void JavaCall::setWakeLook(bool on) { CallAndroid(JAVA_FN_WAKE_LOCK, {on ? "1" : "0"}); }

void JavaCall::showVideoAd() {
    // Lowered before the command leaves; in the other order the request would already be under way
    // while the flag still reads true.
    store()->setBoolForKey("AllowForBgCall", false);
    CallAndroid(JAVA_FN_SHOW_VIDEO_AD, {});
}

void JavaCall::buyIAP(std::string productId) { CallAndroid(JAVA_FN_BUY_IAP, {std::move(productId)}); }

void JavaCall::onCall(std::string phoneNumber) { CallAndroid(JAVA_FN_PHONE_CALL, {std::move(phoneNumber)}); }

void JavaCall::getInfoClickNotification() { CallAndroid(JAVA_FN_CLICKED_NOTIFICATION_INFO, {}); }

void JavaCall::verifyPhoneNumber() { CallAndroid(JAVA_FN_VERIFY_PHONE, {}); }

void JavaCall::sendTypeCx(bool isCx, std::string) {
    // With nothing stored under "content_cx" the second parameter is an empty text, so the command
    // has two parameters in either case.
    CallAndroid(JAVA_FN_SEND_TYPE_CX, {isCx ? "1" : "0", store()->getStringForKey("content_cx", "")});
}

// Consulted by dispatchOnMainThread before it logs. The default is to log the text in full, so a
// new code with a private text must be added here; a handler that logs its own text is not covered
// by this check.
bool JavaCall::isSecretCallCode(int code) {
    switch (code) {
        case CALLC_FACEBOOK_LOGIN:
        case CALLC_IAP_RESULT:
        case CALLC_GIFT_CODE_NOTICE:
        case CALLC_SHOW_GIFT_CODE:
        case CALLC_ONESIGNAL_TOKEN_ID:
        case CALLC_VERIFY_PHONE:
            return true;
        default:
            return false;
    }
}

void JavaCall::handlerCallC(int code, std::string text) {
    // The closure owns the text until it runs, so the caller's string may be gone by then. Nothing
    // else is done here because the calling thread may not be the main one.
    engine::MainThreadQueue::getInstance().post([code, text = std::move(text)] { dispatchOnMainThread(code, text); });
}

void JavaCall::dispatchOnMainThread(int code, const std::string& text) {
    // Logged before the lookup, so a code without a handler still leaves a trace.
    engine::log("=========>ANDROID_CALL_C____%d_____%s", code, isSecretCallCode(code) ? "" : text.c_str());
    const auto& table = callInHandlers();
    const auto found = table.find(code);
    // An unknown code is ignored, so a Java side that sends newer codes does no harm to the
    // dispatch.
    if (found != table.end()) found->second(text);
}
