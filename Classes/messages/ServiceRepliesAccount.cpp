// "evt" replies of the account, money and rewards.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "games/slot/SlotView.h"
#include "messages/HandleServicePacket.h"
#include "messages/ServiceReplyContext.h"
#include "messages/ServiceReplyTables.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/Tracking.h"
#include "platform/ZRPSocketIO.h"
#include "progress/DailyBonus.h"
#include "progress/FreeChipView.h"
#include "table/Player.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace service_replies {
namespace {

// kGameBinh selects the win display in onJackpotWin. The other two mark the games for which
// onBetLevels skips the list of bets.
constexpr int kGameBinh = 8044;
constexpr int kGameBauCua = 8803;
constexpr int kGameSlot = 8818;

// The slot machine's money box follows every balance answer, also one that
// refreshes no other money label.
void showSlotBalance() {
    // dynamic_cast gives null both when no game view is open and when the open one belongs to
    // another game, so callers need no check of their own.
    if (auto* slot = dynamic_cast<SlotView*>(ui()->gameView.get())) slot->showBalance();
}

void onServerMessage(const rapidjson::Value& reply) {
    closeSpinner();
    HandleServicePacket::handlerMessageCmd(reply);
}

void onServerMessageWithBalance(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    // The balance is read before acceptReply and written after it, so a rejected reply leaves the
    // user's money untouched. The handlers below keep the same order: read all members, check
    // once, then change state.
    const std::optional<int64_t> ag = r.balance("Ag");
    if (!acceptReply(r, "13")) return;
    closeSpinner();
    HandleServicePacket::handlerMessageCmd(reply);
    ReplyReader::apply(ag, user()->ag);
    showSlotBalance();
    if (GameListView* h = home()) h->updateMoney(0);
    // The mails are requested again only while this view is open.
    if (KetView::getInstance() != nullptr) SocketSend::getMails(12);
}

// Opening and closing set two separate flags, and neither handler clears the other's.
void onOpenPayment(const rapidjson::Value&) { config()->isOpenP = true; }

void onClosePayment(const rapidjson::Value&) { config()->isCloseP = true; }

void onBetLevels(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    // Presence is read apart from the text. Without "data" the stored levels stay as they are, but
    // the navigation further down still runs.
    const bool hasData = r.present("data");
    const std::string data = r.text("data");
    if (!acceptReply(r, "ltv")) return;
    GamePlayManager* s = session();
    closeSpinner();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setStringForKey("curServerIp", s->curGameIp);
    store->setIntegerForKey("curGameId", s->curGameId);
    if (hasData) {
        // The levels are kept per game, for example under "ltv_8044", so an answer for one game
        // does not overwrite another's.
        store->setStringForKey("ltv_" + std::to_string(s->curGameId), data);
        config()->handleLtvData(data);
        if (GameListView* h = home()) h->updateListBet();
    }
    if (GameListView* h = home()) {
        // A player of VIP 1 or more gets the list of bets, unless the game came from a banner or
        // is one of the two excluded ones. Everyone else goes straight into play if a game is
        // selected. So VIP 0 in game 8044 plays at once, VIP 2 there sees the list, and VIP 2 in
        // game 8818 plays at once.
        if (user()->vip >= 1 && !s->isPlayFromBanner && s->curGameId != kGameBauCua && s->curGameId != kGameSlot)
            h->updateListBet();
        else if (h->isGameSelected)
            h->onPlayNow(nullptr);
    }
    // Both flags hold for one answer. They are cleared last because the choice above still reads
    // isPlayFromBanner, and they are cleared even when the home view is not open.
    s->isPlayFromBanner = false;
    s->isServerLogout = false;
}

void onCreateTableStakes(const rapidjson::Value& reply) {
    rapidjson::Document data;
    // "data" is JSON carried as text inside the reply, so it needs a parse of its own before its
    // rows can be read.
    if (!ReplyReader::parseText(reply, "data", data)) {
        engine::log("service reply pctable dropped: \"data\" is not JSON");
        return;
    }
    const auto& ltv = config()->listCreateTableLtv;
    std::vector<CreateTableStruct> stakes;
    // Rows are collected in a local list first. If readRows fails, the handler returns and the
    // previous listCreateTable stays in use.
    if (!readRows(&data, "pctable", stakes, [&ltv](ReplyReader& row) {
            CreateTableStruct c;
            c.stake = row.int64("M");
            c.value = row.int32("D");
            // The row carries no player count, so it is borrowed from the first known level with
            // the same stake. A stake without a match keeps the default count of
            // CreateTableStruct.
            for (const CreateTableStruct& level : ltv)
                if (level.stake == c.stake) {
                    c.players = level.players;
                    break;
                }
            return c;
        }))
        return;
    config()->listCreateTable = std::move(stakes);
}

void onBalanceUpdate(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::optional<int64_t> ag = r.balance("ag");
    const int32_t vip = r.int32("vip");
    const int32_t vippoint = r.int32("vippoint");
    const int32_t vippointMax = r.int32("vippointMax");
    const int32_t mvip = r.int32("mvip");
    const int64_t lq = r.int64("lq");
    const int32_t levelUser = r.int32("levelUser");
    const int32_t maxLevelExp = r.int32("maxLevelExp");
    const int32_t levelExp = r.int32("curLevelExp");
    if (!acceptReply(r, "uag")) return;
    GameConfigManager* c = config();
    User* u = user();
    // Must run before the new balance is applied, because it compares that balance with the old
    // one. With 1000 held, an answer of 5000 counts as a payment made through the open web view;
    // 1000 or less does not.
    if (c->isShowWebViewPay && ag && *ag > u->ag) {
        int counter = 0;
        for (ViewBanner& banner : c->listViewBanner)
            if (banner.id == c->urlWebViewPay) counter = ++banner.payments;
        Tracking::sendTrackBanner(3, c->urlWebViewPay, counter);
    }
    // Cleared by every accepted "uag", with or without a rise, so a later gain from play is not
    // booked on the banner.
    c->isShowWebViewPay = false;
    ReplyReader::apply(ag, u->ag);
    u->vip = vip;
    u->vippoint = vippoint;
    u->vippointMax = vippointMax;
    u->mvip = mvip;
    u->lq = lq;
    u->levelUser = levelUser;
    u->maxLevelExp = maxLevelExp;
    u->levelExp = levelExp;
    // A zero maximum would divide by zero, so it gives 0 percent. The product is widened to 64
    // bits first: 30,000,000 * 100 is 3,000,000,000, beyond int32. In the plain case 250 of 1000
    // gives 25.
    int64_t percent = maxLevelExp == 0 ? 0 : static_cast<int64_t>(levelExp) * 100 / maxLevelExp;
    // Clamped before the cast: 30,000,000 of a maximum of 1 gives 3,000,000,000 percent, which the
    // 32-bit field cannot hold.
    if (percent > INT32_MAX) percent = INT32_MAX;
    if (percent < INT32_MIN) percent = INT32_MIN;
    u->levelPercent = static_cast<int32_t>(percent);
    // The views and the socket come last, once the user's fields hold the new values.
    ui()->updateMoney(0);
    if (NTView* top = NTView::getInstance()) top->updateMoneyNT();
    ZRPSocketIO::getInstance()->emitUpdateInfo();
}

// Takes the same balance and VIP members as "uag" but no level members, so the user's level and
// percentage stay as they were. The slot machine's box is the one money label it refreshes
// directly.
void onPaymentSuccess(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::optional<int64_t> ag = r.balance("ag");
    const int32_t vip = r.int32("vip");
    const int32_t vippoint = r.int32("vippoint");
    const int32_t vippointMax = r.int32("vippointMax");
    const int32_t mvip = r.int32("mvip");
    const int64_t lq = r.int64("lq");
    if (!acceptReply(r, "payment_success")) return;
    User* u = user();
    ReplyReader::apply(ag, u->ag);
    u->vip = vip;
    u->vippoint = vippoint;
    u->vippointMax = vippointMax;
    u->mvip = mvip;
    u->lq = lq;
    showSlotBalance();
    ZRPSocketIO::getInstance()->emitUpdateInfo();
}

void onVipUp(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gain = r.int64("AG");
    if (!acceptReply(r, "uvip")) return;
    SocketSend::sendPromotionInfo();
    // "AG" is the gain and not a new total, so it is added to the balance. In "uag" and
    // "payment_success" the value under "ag" goes through apply instead.
    user()->ag = addMoney(user()->ag, gain);
    user()->vip = 1;
    confirm(text("archive_vip1"));
    ui()->updateMoney(gain);
    config()->resetStateNT();
}

void onPromotionInfo(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    // Filled as a local copy and assigned whole after the check, so a rejected reply cannot leave
    // a mix of old and new amounts.
    GameConfigFields::PromotionInfo p;
    p.P = r.int64("P");
    p.A = r.int64("A");
    p.UV = r.int64("UV");
    p.O = r.int64("O");
    p.V = r.int64("V");
    p.C = r.int64("C");
    p.T = r.int32("T");
    p.VC = r.int64("VC");
    p.VM = r.int64("VM");
    p.OC = r.int64("OC");
    p.OM = r.int64("OM");
    p.NV = r.int64("NV");
    p.NO = r.int64("NO");
    p.NIV = r.int64("NIV");
    p.InviteMark = r.int64("InviteMark");
    p.InviteNum = r.int32("InviteNum");
    if (!acceptReply(r, "promotion_info")) return;
    GameConfigManager* c = config();
    c->promotionInfo = p;
    // One positive amount among these five is enough, as is a waiting gold mail. P.NO or P.C alone
    // does not set the flag.
    c->isHaveFreeGold = p.P > 0 || p.A > 0 || p.UV > 0 || p.O > 0 || p.V > 0 || user()->countMailGold > 0;
    if (GameListView* h = home()) {
        // Clearing isOnlineGiftTaken lets the next online gift through in onPromotionGranted, and
        // clearing isWaitPromotionInfo ends the wait begun there. The state is reset before the
        // view is told to update.
        h->isOnlineGiftTaken = false;
        h->isOnlineReward = false;
        h->isWaitPromotionInfo = false;
        h->updatePromotionInfo();
        h->updateDotRed(2);
    }
    if (FreeChipView* free = FreeChipView::getInstance()) free->loadFreeChip();
}

void onPromotionOnline(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gold = r.int64("G");
    const int64_t next = r.int64("NO");
    if (!acceptReply(r, "promotion_online")) return;
    // The amounts are stored even without a home view, whereas the reward flags and the timer are
    // set only when there is one.
    config()->promotionInfo.O = gold;
    config()->promotionInfo.NO = next;
    if (GameListView* h = home()) {
        h->isOnlineReward = true;
        config()->isHaveFreeGold = true;
        h->setTimeGetMoney();
    }
}

void onPromotionVideo(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gold = r.int64("G");
    if (!acceptReply(r, "promotion_video")) return;
    // Only a positive amount is claimed, under kind 5. The promotion state is asked for again
    // either way.
    if (gold > 0) SocketSend::sendPromotinGold(5, gold);
    SocketSend::sendPromotionInfo();
}

void onPromotionVideoStart(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int32_t state = r.int32("V");
    const std::string message = r.text("Msg");
    if (!acceptReply(r, "promotion_video_start")) return;
    // State 1 starts the ad, 0 or anything above 1 shows the server's text, and a negative state
    // does nothing.
    if (state == 1)
        JavaCall::showVideoAd();
    else if (state >= 0)
        confirm(message);  // an empty text shows nothing
}

void onPromotionGranted(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t amount = r.int64("NO");
    const int32_t timeOut = r.int32("TO");
    const int32_t kind = r.int32("T");
    if (!acceptReply(r, "promotion")) return;
    engine::log("tuyen : -------------- vao promotion roi nhe ------------");
    GameConfigFields::PromotionInfo& p = config()->promotionInfo;
    // The mark is set before sendPromotionInfo goes out below; the "promotion_info" answer takes
    // it off again.
    if (GameListView* h = home()) h->isWaitPromotionInfo = true;
    // Kind 6 writes the same field as kind 5. It then falls into the switch's default, which
    // leaves the value alone.
    if (kind == 6) p.C = amount;
    switch (kind) {
        case 0: p.P = amount; break;
        case 1: p.A = amount; break;
        case 2: p.UV = amount; break;
        // Kind 3 is the online gift and the one kind that uses "TO", the time that goes with the
        // next amount.
        case 3:
            p.NO = amount;
            p.T = timeOut;
            break;
        case 4: p.V = amount; break;
        case 5: p.C = amount; break;
        default: break;
    }
    if (kind == 3) {
        GameListView* h = home();
        // Stops a second online gift from running the money effect again before "promotion_info"
        // has cleared the flag. Such a repeat still updates NO and T above and still reaches
        // sendUAG at the end.
        if (h != nullptr && !h->isOnlineGiftTaken) {
            engine::log("tuyen : da vao de cho bay tien");
            h->isOnlineGiftTaken = true;
            h->setTimeGetMoney();
            h->updateMoney(kind);
            SocketSend::sendPromotionInfo();
        }
    } else {
        if (GameListView* h = home()) h->updateMoney(kind);
        SocketSend::sendPromotionInfo();
        ZRPSocketIO::getInstance()->emitUpdateInfo();
    }
    // Nothing here adds to the balance itself. The new total is requested from the server for
    // every kind, known or not.
    SocketSend::sendUAG();
}

void onDailyBonus(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gain = r.int64("AG");
    if (!acceptReply(r, "dp")) return;
    // The pending bonus is cleared and the gain added before the popup closes and the home view
    // plays its effect, so both follow the updated user.
    user()->pd = 0;
    user()->ag = addMoney(user()->ag, gain);
    ui()->updateMoney(0);
    if (DailyBonus* popup = DailyBonus::getInstance()) popup->onBack(nullptr);
    if (GameListView* h = home()) h->effectPromotionDay();
}

void onBankGold(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gain = r.int64("AG");
    if (!acceptReply(r, "31")) return;
    closeSpinner();
    // The gain is only shown in the text. The balance itself comes with the answer to sendUAG.
    confirm(StringUtil::formatText(text("nhan_ag_tu_ngan_hang"), {StringUtil::formatNumber(gain, 3)}));
    SocketSend::sendUAG();
    config()->promotionInfo.A -= 1;
    // The test keeps the count from going below zero when no gold mail was counted. The red dot is
    // updated afterwards, from the lowered count.
    if (user()->countMailGold > 0) user()->countMailGold -= 1;
    if (GameListView* h = home()) h->updateDotRed(2);
}

void onGiftCode(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string message = r.text("Msg");
    const int64_t gold = r.int64("G");
    if (!acceptReply(r, "GiftCode")) return;
    confirm(message);
    // The server's message is shown for any answer. The claim under kind 6 and the balance request
    // follow only when the code brought gold.
    if (gold > 0) {
        SocketSend::sendPromotinGold(6, gold);
        SocketSend::sendUAG();
        ui()->updateMoney(0);
    }
}

void onPot(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t pot = r.int64("G");
    if (!acceptReply(r, "jackpot")) return;
    // Without an open table the value is dropped, not kept for later. The same goes for
    // onJackpotUpdate.
    if (GameView* t = table()) t->setPot(pot);
}

void onJackpotUpdate(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t jackpot = r.int64("M");
    if (!acceptReply(r, "updatejackpot")) return;
    if (GameView* t = table()) t->setJackPot(jackpot);
}

void onJackpotWin(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    // Here "G" is the jackpot's new value and "M" the winner's amount, whereas "updatejackpot"
    // carries the jackpot itself in "M".
    const int64_t jackpot = r.int64("G");
    const std::string winner = r.text("N");
    const int64_t amount = r.int64("M");
    if (!acceptReply(r, "jackpotwin")) return;
    GameView* t = table();
    if (t == nullptr) return;
    t->setJackPot(jackpot);
    // Both branches get the same winner and amount; the game decides which display of the table is
    // used.
    if (session()->curGameId == kGameBinh)
        t->showJackpotWin(winner, amount);
    else
        t->hieuUngWinJackpot(winner, amount);
}

void onServerLogout(const rapidjson::Value&) {
    // A new login needs both the config switch and an open home view. The flag below is set in
    // either case and stays until onBetLevels clears it.
    if (config()->using_logout && home() != nullptr) LoginManager::loginGame(session()->curGameIp);
    session()->isServerLogout = true;
}

void onLevelUp(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int32_t level = r.int32("level");
    const int64_t gain = r.int64("Ag");
    const int64_t diamonds = r.int64("D");
    if (!acceptReply(r, "ulevel")) return;
    // Gain and diamonds are only announced here; neither is added to the user. The message appears
    // with or without a table.
    confirm(StringUtil::formatValues(text("txt_congratulation_up_level"),
                                     {level, StringUtil::formatNumber(gain, 3), StringUtil::formatNumber(diamonds, 3)}));
    GameView* t = table();
    // A table can be open without the own player on it, so both pointers are tested before the
    // level is shown there.
    if (t != nullptr && t->myPlayer != nullptr) {
        t->myPlayer->level = level;
        t->myPlayer->updateLevel();
    }
}

void onConvertToChip(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string message = r.text("data");
    if (!acceptReply(r, "convertToChip")) return;
    confirm(message);
    SocketSend::sendUAG();
}

// Ties each event name to its handler. The names must match the server's exactly, and a new
// handler needs a row here to be handed out by accountEvts().
const HandleServicePacket::Entry kEntries[] = {
    {"10", onServerMessage},
    {"13", onServerMessageWithBalance},
    {"openp", onOpenPayment},
    {"closep", onClosePayment},
    {"ltv", onBetLevels},
    {"pctable", onCreateTableStakes},
    {"uag", onBalanceUpdate},
    {"payment_success", onPaymentSuccess},
    {"uvip", onVipUp},
    {"promotion_info", onPromotionInfo},
    {"promotion_online", onPromotionOnline},
    {"promotion_video", onPromotionVideo},
    {"promotion_video_start", onPromotionVideoStart},
    {"promotion", onPromotionGranted},
    {"dp", onDailyBonus},
    {"31", onBankGold},
    {"GiftCode", onGiftCode},
    {"jackpot", onPot},
    {"updatejackpot", onJackpotUpdate},
    {"jackpotwin", onJackpotWin},
    {"logout", onServerLogout},
    {"ulevel", onLevelUp},
    {"convertToChip", onConvertToChip},
};

}  // namespace

// The count is worked out from the array, so a new row needs no change here. kEntries has static
// storage, so it stays valid for as long as the Table is used.
Table accountEvts() { return {kEntries, sizeof(kEntries) / sizeof(kEntries[0])}; }

}  // namespace service_replies
