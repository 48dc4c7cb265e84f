// "evt" replies of offers, purchases, account changes, jackpots and cash-out.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/CredentialStore.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/store/KeyValueStore.h"
#include "messages/HandleServicePacket.h"
#include "messages/LogRedactor.h"
#include "messages/ServiceRecords.h"
#include "messages/ServiceReplyContext.h"
#include "messages/ServiceReplyTables.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "progress/ProfileView.h"
#include "ui/Avatar.h"
#include "wallet/DTView.h"

namespace service_replies {
namespace {

// Upper limit of the list that onJackpotHistory keeps; older wins beyond it are dropped.
constexpr size_t kMaxJackpotHistory = 20;

// The two display numbers of a payType 2 offer, chosen once per offer and
// kept under "id_start_end" as 3x + y.
void chooseDisplayNumbers(OfferData& offer) {
    // Both times are part of the key, so the same offer id with another period gets a new pair of
    // numbers.
    const std::string key =
        std::to_string(offer.id) + "_" + std::to_string(offer.startTime) + "_" + std::to_string(offer.endTime);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // 0 can stand for "nothing stored" because x and y are at least 1, which makes the smallest
    // stored value 3 * 1 + 1 = 4.
    const int stored = store->getIntegerForKey(key, 0);
    if (stored != 0) {
        // Undoes 3x + y for y in 1..3. A stored 7 gives y = 1 and x = 2 directly.
        offer.y = stored % 3;
        offer.x = stored / 3;
        // A y of 3 leaves no remainder and adds one to the quotient, so both are corrected: a
        // stored 9 first gives y = 0 and x = 3, then y = 3 and x = 2.
        if (offer.y == 0) {
            offer.y = 3;
            offer.x -= 1;
        }
        engine::log("======= x = %d, y = %d", offer.x, offer.y);
        return;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The result lies in 1..3, which the stored form relies on. If rand() % 1000 is 41, then 42 %
    // 3 + 1 gives 1.
    offer.x = ((std::rand() % 1000) + 1) % 3 + 1;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    offer.y = ((std::rand() % 10000) + 1) % 3 + 1;
    engine::log("============luu x = %d, y = %d", offer.x, offer.y);
    // For x = 2 and y = 3 this stores 9. The next reply with the same offer finds it and shows the
    // same numbers again.
    store->setIntegerForKey(key, 3 * offer.x + offer.y);
}

// The received list replaces the old one as a whole, and only after its rows have been read. An
// empty list is stored too, but then no banner or popup follows.
void onOffers(const rapidjson::Value& reply) {
    std::vector<OfferData> offers;
    if (!readRows(JsonUtil::member(reply, "list"), "payPkg", offers, [](ReplyReader& row) {
            return ServiceRecords::offer(row);
        }))
        return;
    // The numbers are filled in before the list moves into the config, so the banner and popup
    // code finds them ready.
    for (OfferData& offer : offers)
        if (offer.payType == 2) chooseDisplayNumbers(offer);
    GameConfigManager* c = config();
    c->listOfferData = std::move(offers);
    GameListView* h = home();
    // The empty test also protects the modulo below from a division by zero.
    if (h == nullptr || c->listOfferData.empty()) return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A random index in 0..size-1. It belongs to the list just stored, so it has to be set again
    // whenever the list is replaced.
    c->index_in_arr_offer = std::rand() % static_cast<int>(c->listOfferData.size());
    h->initBannerOffer();
    engine::log("on create list offer");
    // The popup opens once, since the flag is cleared afterwards. A reply that returned above,
    // with no home screen or no offers, leaves the flag set for a later one.
    if (c->isShowOffer) {
        ++c->number_of_show_banner;
        ui()->addPopupOffer();
        c->isShowOffer = false;
    }
}

void onPigBank(const rapidjson::Value& reply) {
    engine::log("pig = %s", LogRedactor::redactedText(reply).c_str());
    ReplyReader pig(JsonUtil::getObject(reply, "pig"));
    // Presence is read separately because the number alone cannot tell a missing member from a
    // sent 0. Each value is then updated independently of the other.
    const bool hasCurrent = pig.present("current");
    const bool hasMax = pig.present("max");
    const int64_t current = pig.int64("current");
    const int64_t max = pig.int64("max");
    if (!acceptReply(pig, "pigBank")) return;
    GameConfigManager* c = config();
    if (hasCurrent) c->chipPigBanh = current;
    if (hasMax) c->chipTotalPig = max;
    engine::log("GCManager->chipPigBanh = %lld, GCManager->chipTotalPig = %lld",
                static_cast<long long>(c->chipPigBanh), static_cast<long long>(c->chipTotalPig));
}

// Builds the key of one stored iOS receipt: pid 42 and n 0 give "42_receipt_0".
std::string receiptKey(long long pid, int n) {
    return std::to_string(pid) + "_receipt_" + std::to_string(n);
}

// Removes the confirmed purchase whose signature (or iOS receipt) equals
// proof; the last entry moves into the freed number, so the entries stay
// numbered 0 .. count-1 for the resend at login.
void forgetPurchase(const std::string& proof, bool ios) {
    // An empty proof identifies no purchase, so nothing may be removed for it.
    if (proof.empty()) return;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const long long pid = static_cast<long long>(user()->pid);
    const std::string countKey = SocketSend::iapCountKey(pid);
    const int count = store->getIntegerForKey(countKey, 0);
    // The search stops at the first match, so one call removes at most one purchase. Without a
    // match the store stays unchanged.
    for (int n = 0; n < count; ++n) {
        const std::string key = ios ? receiptKey(pid, n) : SocketSend::iapSignatureKey(pid, n);
        if (store->getStringForKey(key) != proof) continue;
        const int last = count - 1;
        if (ios) {
            // With 3 receipts and a match at 1, receipt 2 is copied to 1, key 2 is deleted and the
            // count becomes 2. When the match is the last receipt, there is nothing to copy and
            // only the delete remains.
            if (n != last) store->setStringForKey(receiptKey(pid, n), store->getStringForKey(receiptKey(pid, last)));
            store->deleteValueForKey(receiptKey(pid, last));
        } else {
            if (n != last) {
                // A store purchase is two values under one number. Both must move together, or a
                // signature would end up beside another purchase's signed data.
                store->setStringForKey(SocketSend::iapSignedDataKey(pid, n),
                                       store->getStringForKey(SocketSend::iapSignedDataKey(pid, last)));
                store->setStringForKey(SocketSend::iapSignatureKey(pid, n),
                                       store->getStringForKey(SocketSend::iapSignatureKey(pid, last)));
            }
            store->deleteValueForKey(SocketSend::iapSignedDataKey(pid, last));
            store->deleteValueForKey(SocketSend::iapSignatureKey(pid, last));
        }
        // Lowering the count keeps the freed last number outside the loop above; removing the only
        // purchase brings it to 0.
        store->setIntegerForKey(countKey, last);
        return;
    }
}

// "goldPlus" is an amount to add, whereas onIosPurchase receives the new balance itself. The money
// update and the tracking need a positive gain, but any accepted reply shows its message and
// removes the stored purchase.
void onStorePurchase(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gain = r.int64("goldPlus");
    const std::string message = r.text("msg");
    const std::string signature = r.text("signature");
    const int32_t vip = r.int32("vip");
    if (!acceptReply(r, "iapResult")) return;
    user()->vip = vip;
    if (gain > 0) {
        user()->ag = addMoney(user()->ag, gain);
        ui()->updateMoney(0);
        TrackingManager::SendTracking(IAP_Success, config()->productIdIAP);
    }
    confirm(message);
    // false selects the signature keys; the signature in the reply tells which stored purchase was
    // answered.
    forgetPurchase(signature, false);
}

// "gold" goes to apply as a balance and is not added to the old one. The message is optional here,
// so a dialog appears only when "msg" was sent.
void onIosPurchase(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::optional<int64_t> gold = r.balance("gold");
    const int32_t vip = r.int32("vip");
    const std::string receipt = r.text("receipt");
    const bool hasMessage = r.present("msg");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "iap_ios")) return;
    TrackingManager::SendTracking(IAP_Success, config()->productIdIAP);
    // The balance and vip are written before the display refresh and emitUpdateInfo below, so both
    // run after the user data is up to date.
    ReplyReader::apply(gold, user()->ag);
    user()->vip = vip;
    if (hasMessage) confirm(message);
    ui()->updateMoney(0);
    // true selects the receipt keys, where a purchase is one value and not a pair.
    forgetPurchase(receipt, true);
    ZRPSocketIO::getInstance()->emitUpdateInfo();
}

// In this reply an error of 1 means success and any other value is reported as failure, unlike
// onAvatarChange, where 0 is success.
void onPasswordChange(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int32_t error = r.int32("error");
    if (!acceptReply(r, "changepass")) return;
    GamePlayManager* s = session();
    // The spinner lies above the dialog: it goes first, so the dialog takes
    // taps, also when the profile closed while the change was on its way.
    closeSpinner();
    if (error == 1) {
        if (ProfileView* profile = ProfileView::getInstance()) profile->removeNodeChange();
        confirm(text("change_pass_succes"));
        // Without a pending password there is nothing to keep: storing an
        // empty text would forget the stored one.
        if (!s->passwordNew.empty()) {
            s->password = s->passwordNew;
            // A play-now session updates only its own stored password. Otherwise "userPass" is
            // updated.
            if (s->isPlayNow) {
                CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", s->password);
            } else {
                CredentialStore::setCredential("userPass", s->password);
                // The play-now credentials may belong to this same account. Their password then
                // has to follow, or they would keep the old one.
                if (CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR") == user()->username)
                    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", s->password);
            }
        }
    } else {
        confirm(text("error_change_pass"));
    }
    // Cleared after success and after failure, so a refused password cannot be stored by a later
    // successful reply.
    s->passwordNew.clear();
}

// Only an avatar widget can be redrawn; anything else is skipped.
void redrawAvatar(engine::Node* node) {
    // The cast also gives null for a null node, so callers may pass an avatar that does not exist.
    auto* avatar = dynamic_cast<Avatar*>(node);
    if (avatar == nullptr) return;
    const User* u = user();
    // In a Facebook session the ids 0 and 999 select the picture by URL. Id 5 in the same session,
    // or id 0 outside one, goes through buildAvatarWithID.
    if (session()->isLoginFacebook && (u->avatarId == 0 || u->avatarId == 999))
        ui()->buildAvatar(avatar, u->avatarUrl);
    else
        ui()->buildAvatarWithID(avatar, u->avatarId);
}

// An error of 0 is success, 1 has its own text, and any other value is reported as an avatar
// already in use.
void onAvatarChange(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int32_t error = r.int32("error");
    if (!acceptReply(r, "changea")) return;
    if (error == 0) {
        GameConfigManager* c = config();
        // The first success may answer the change the login sends by itself.
        if (!c->isChangeAvaFb) confirm(text("success_change_ava"));
        // Only the first success is silent; from then on each success shows its message. The
        // avatars are redrawn in both cases.
        c->isChangeAvaFb = false;
        if (ProfileView* profile = ProfileView::getInstance()) redrawAvatar(profile->avatar);
        if (GameListView* h = home()) redrawAvatar(h->avatar);
    } else if (error == 1) {
        confirm(text("not_support_facebook_ava"));
    } else {
        confirm(text("avatar_used"));
    }
}

// The user's name and the home label change on every accepted reply with a name. The remaining
// steps, including the dialog that reconnects, run only while the profile is open.
void onNameChange(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool hasName = r.present("U");
    const std::string name = r.text("U");
    if (!acceptReply(r, "RUF") || !hasName) return;
    user()->username = name;
    if (GameListView* h = home())
        if (engine::Label* label = h->lbName) label->setString(name);
    ProfileView* profile = ProfileView::getInstance();
    if (profile == nullptr) return;
    if (engine::Label* label = profile->lbName) {
        label->setString(name);
        StringUtil::cutLabel(label, 200.f);
    }
    if (profile->btnChangeName != nullptr) profile->btnChangeName->setVisible(false);
    user()->usernameLQ = name;
    // The reconnect is handed to the dialog as its action, so the profile below is still closed by
    // this call.
    ui()->showWarningDialog(text("change_name_success"), text("txt_ok"), [] { ui()->reconnectGame(); }, 0, "",
                            nullptr, "", nullptr, 0);
    profile->closeNodeChange();
}

// The wins are nested twice: "data" is a JSON text, and its "lswin" holds the rows. Empty data or
// a missing or null "lswin" ends the handler and leaves the old list.
void onJackpotHistory(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string data = r.text("data");
    if (!acceptReply(r, "jackpothistory") || data.empty()) return;
    rapidjson::Document doc;
    if (!JsonUtil::parse(data, doc)) {
        engine::log("service reply jackpothistory dropped: \"data\" is not JSON");
        return;
    }
    const rapidjson::Value* wins = JsonUtil::member(doc, "lswin");
    if (wins == nullptr || wins->IsNull()) return;
    std::vector<JackpotHistory> rows;
    if (!readRows(wins, "jackpothistory", rows, [](ReplyReader& row) { return ServiceRecords::jackpotHistory(row); }))
        return;
    auto& list = config()->listHistoryJackpot;
    list.clear();
    // The last entries of the array, oldest first.
    const size_t first = rows.size() > kMaxJackpotHistory ? rows.size() - kMaxJackpotHistory : 0;
    list.assign(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
    engine::log("data Size JP = %lu", static_cast<unsigned long>(list.size()));
}

// "data" carries the message here, and "Ag" the balance. The balance is applied before updateMoney
// so that the refresh follows the change.
void onCashOut(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string message = r.text("data");
    const std::optional<int64_t> ag = r.balance("Ag");
    if (!acceptReply(r, "cashOut")) return;
    confirm(message);
    ReplyReader::apply(ag, user()->ag);
    ui()->updateMoney(0);
}

// The message is shown for either outcome, but the history is requested again only after a
// success.
void onUseCard(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool success = r.flag("success");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "useCard")) return;
    confirm(message);
    if (success) SocketSend::sendDTHistory();
}

void onGetGift(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool status = r.flag("status");
    const std::string message = r.text("data");
    if (!acceptReply(r, "getgift")) return;
    // Both steps belong to a granted gift: sendUAG goes out even without the cash-out view, while
    // the wave id is saved only through an open one.
    if (status) {
        SocketSend::sendUAG();
        if (DTView* cashOut = DTView::getInstance()) cashOut->saveLastWaveID();
    }
    confirm(message);
}

// The rows are parsed before the old list is touched, so a bad reply keeps the old history. The
// list lives in the config and is replaced even while the view is closed.
void onCashOutHistory(const rapidjson::Value& reply) {
    std::vector<HistoryDT> rows;
    if (!readRows(JsonUtil::member(reply, "history"), "cashOutHistory", rows,
                  [](ReplyReader& row) { return ServiceRecords::cashOutHistory(row); }))
        return;
    auto& list = config()->listHistoryDT;
    // The config's list holds raw pointers: old rows are deleted before clear, and the copies made
    // below are deleted by the next reply.
    for (HistoryDT* row : list) delete row;
    list.clear();
    for (const HistoryDT& row : rows) list.push_back(new HistoryDT(row));
    if (DTView* cashOut = DTView::getInstance()) {
        // The tab is set before onHistory is called, so the view is already on tab 0 when it
        // handles the new list.
        cashOut->currentTab = 0;
        cashOut->onHistory();
    }
}

// A successful rejection does not edit the stored history itself; it requests the history again.
void onRejectCashOut(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string message = r.text("msg");
    const bool status = r.flag("status");
    if (!acceptReply(r, "rejectCashout")) return;
    confirm(message);
    if (status) SocketSend::sendDTHistory();
}

// Each row pairs an "evt" text with its handler. The texts are matched against what is received,
// so their mixed spelling has to stay.
const HandleServicePacket::Entry kEntries[] = {
    {"payPkg", onOffers},
    {"pigBank", onPigBank},
    {"iapResult", onStorePurchase},
    {"iap_ios", onIosPurchase},
    {"changepass", onPasswordChange},
    {"changea", onAvatarChange},
    {"RUF", onNameChange},
    {"jackpothistory", onJackpotHistory},
    {"cashOut", onCashOut},
    {"useCard", onUseCard},
    {"getgift", onGetGift},
    {"cashOutHistory", onCashOutHistory},
    {"rejectCashout", onRejectCashOut},
};

}  // namespace

// The count is derived from the array, 13 rows at present, so it follows the table when a row is
// added.
Table purchaseEvts() { return {kEntries, sizeof(kEntries) / sizeof(kEntries[0])}; }

}  // namespace service_replies
