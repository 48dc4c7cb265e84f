/*
 * Carries the reward of a tapped push notification through the key-value store: the hand-off
 * methods raise the shared "clicknoti" flag, two of them also storing a gold amount or a gift
 * code, and getGold later turns a waiting amount into a server request.
 */
#include "social/HandlePushNoti.h"

#include <rapidjson/document.h>

#include "engine/store/KeyValueStore.h"
#include "messages/SocketSend.h"

namespace {
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
}  // namespace

void HandlePushNoti::bonusGoldFromPushNoti(std::string amount) {
    store()->setBoolForKey("clicknoti", true);
    store()->setStringForKey("agnoti", amount);
}

void HandlePushNoti::giftCodeFromPushNoti(std::string code) {
    store()->setBoolForKey("clicknoti", true);
    store()->setStringForKey("giftcodenoti", code);
}

void HandlePushNoti::brankasFromPushNoti() { store()->setBoolForKey("clicknoti", true); }
void HandlePushNoti::muachipFromPushNoti() { store()->setBoolForKey("clicknoti", true); }

void HandlePushNoti::showGift() {
    if (store()->getBoolForKey("clicknoti", false)) store()->setBoolForKey("clicknoti", false);
}

void HandlePushNoti::getGold() {
    // A stored gift code blocks the gold claim even while the flag is up.
    if (!store()->getStringForKey("giftcodenoti", "").empty() || !store()->getBoolForKey("clicknoti", false)) return;
    rapidjson::Document request(rapidjson::kObjectType);
    auto& a = request.GetAllocator();
    request.AddMember("evt", "getGold", a);
    const std::string amount = store()->getStringForKey("agnoti", "");
    request.AddMember("ag", rapidjson::Value(amount.c_str(), static_cast<rapidjson::SizeType>(amount.size()), a), a);
    SocketSend::sendService(request);
    // Lowered after sending, so a second call returns at the top and claims nothing.
    store()->setBoolForKey("clicknoti", false);
}
