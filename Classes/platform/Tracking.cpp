/*
 * Builds small JSON messages from the session and its user and hands them to emitSIO, as
 * "changeScene" for a scene change and as "event" for the rest. Each sender asks checkSIO first
 * and returns silently when it is false, then checks the login where the message needs one. The
 * fields go in through addText and addNumber, and JsonUtil turns the document into text. Nothing
 * is kept between calls.
 */
#include "platform/Tracking.h"

#include <rapidjson/document.h>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"

namespace {

// The three payment-button texts are made of two pieces.
constexpr const char* kClickButton = "clickButton";

// An empty username counts as not logged in. The user object is read without a null check, so it
// must exist even before a login.
bool loggedIn() { return !GamePlayManager::getInstance()->user->username.empty(); }

// Key and value are both copied into the document's allocator, so temporaries may be passed. The
// explicit size keeps a value whole even if it holds a zero byte.
void addText(rapidjson::Document& doc, const char* key, const std::string& value) {
    auto& alloc = doc.GetAllocator();
    doc.AddMember(rapidjson::Value(key, alloc),
                  rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), alloc), alloc);
}

// Number must be a type that rapidjson's Value can be built from without ambiguity; logEvent casts
// its fields to int or int64_t for this.
template <class Number>
void addNumber(rapidjson::Document& doc, const char* key, Number value) {
    doc.AddMember(rapidjson::Value(key, doc.GetAllocator()), rapidjson::Value(value), doc.GetAllocator());
}

}  // namespace

// Kind 4, for example, gives "clickButtonPaymentSms", joined from kClickButton and its ending.
std::string Tracking::suggestBannerEventName(int kind) {
    switch (kind) {
        case 1:
            return std::string(kClickButton) + "ShowPayment";
        case 2:
            return "closeBanner";
        case 3:
            return "clickButtonIAP";
        case 4:
            return std::string(kClickButton) + "PaymentSms";
        case 5:
            return std::string(kClickButton) + "PaymentCard";
        case 6:
            return "clickButonViewAd";
        case 7:
            return "clickButtonHaveNothing";
        case 8:
            return "clickButtonOpenUrl";
        case 9:
            return "clickButtonOpenShare";
        case 10:
            return "clickButtonFootball";
        case 11:
            return "clickButtonUpdate";
        case 12:
            return "clickButtonAggift";
        case 13:
            return "clickButtonAgdaily";
        case 14:
            return "clickButtonRateApp";
        case 15:
            return "clickButtonWebView";
        default:
            return "";
    }
}

void Tracking::logEvent() {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (!session->checkSIO() || !loggedIn()) return;
    const User* user = session->user;
    rapidjson::Document doc(rapidjson::kObjectType);
    addText(doc, "username", user->username);
    addNumber(doc, "userid", static_cast<int64_t>(user->pid));
    addNumber(doc, "operator", 7000);
    addText(doc, "logged_in_game_host", session->curGameIp);
    addNumber(doc, "gameid", static_cast<int>(session->curGameId));
    addNumber(doc, "vip", static_cast<int>(user->vip));
    addNumber(doc, "ag", static_cast<int64_t>(user->ag));
    addNumber(doc, "lq", static_cast<int64_t>(user->lq));
    addText(doc, "useridprew", session->accountUserId);
    addText(doc, "logintype", session->loginType);
    addText(doc, "scene_name", session->getCurrentSceneName());
    // Serialized once, so the log shows exactly the text that is emitted.
    const std::string text = JsonUtil::toString(doc);
    engine::log("\n\n===== LOG TRACKING EVENT CHANGE SCENE: %s", text.c_str());
    session->emitSIO("changeScene", text);
}

void Tracking::logEventSuggestBanner(int kind, std::string id) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (!session->checkSIO()) return;
    if (kind != 1 && kind != 2 && !loggedIn()) return;
    rapidjson::Document doc(rapidjson::kObjectType);
    const std::string event = suggestBannerEventName(kind);
    // A kind without a name still sends its message, with the id but no "event" field.
    if (!event.empty()) addText(doc, "event", event);
    addText(doc, "id", id);
    session->emitSIO("event", JsonUtil::toString(doc));
}

void Tracking::sendTrackBanner(int kind, std::string id, int number) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (!session->checkSIO()) return;
    rapidjson::Document doc(rapidjson::kObjectType);
    // Kind 2 with id "b7" and number 3 sends event "clickbutton", id "b7" and number 3. Another
    // kind leaves "event" out and still sends the other two.
    if (kind == 1)
        addText(doc, "event", "showbanner");
    else if (kind == 2)
        addText(doc, "event", "clickbutton");
    else if (kind == 3)
        addText(doc, "event", "clickpayment");
    addText(doc, "id", id);
    addNumber(doc, "number", number);
    session->emitSIO("event", JsonUtil::toString(doc));
}

void Tracking::sendLeaveTable(int64_t money, int stake) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (!session->checkSIO() || !loggedIn()) return;
    rapidjson::Document doc(rapidjson::kObjectType);
    addText(doc, "event", "leaveTable");
    // The amount comes from the caller, not from user->ag as in logEvent.
    addNumber(doc, "ag", money);
    addNumber(doc, "stake", stake);
    addNumber(doc, "aggift", 0);
    addNumber(doc, "agdaily", 0);
    session->emitSIO("event", JsonUtil::toString(doc));
}
