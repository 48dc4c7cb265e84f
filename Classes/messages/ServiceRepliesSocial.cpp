// "evt" replies of mail, chat, friends, rankings, the level table and the
// lucky spin.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/DataPopupManager.h"
#include "core/ViewId.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "messages/HandleServicePacket.h"
#include "messages/ServiceRecords.h"
#include "messages/ServiceReplyContext.h"
#include "messages/ServiceReplyTables.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/Util.h"
#include "progress/RankGame.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "social/SystemMessage.h"
#include "table/InfoUserView.h"

namespace service_replies {
namespace {

// Positions of the lucky-spin values in the popup data store's records.
// Join answer: two int32, then ten 64-bit values.
enum JoinInt { kJoinType = 0, kJoinFactor = 1 };
// Indexes into longValues of the join record. Point, NumFree and Fee each have a second slot:
// onLuckyJoin writes the same value to both, while onLuckyPick lets them differ. Renumbering an
// entry moves the value for all code that reads the record by position.
enum JoinLong {
    kJoinPoint = 0,
    kJoinPoint2 = 1,
    kJoinCurrentPick = 2,
    kJoinNumFree = 3,
    kJoinNumFree2 = 4,
    kJoinFee = 5,
    kJoinFee2 = 6,
    kJoinEndTime = 7,
    kJoinStartTime = 8,
    kJoinEndEvent = 9,
};
// Pick answer: six 64-bit values and four int32; its text is the card
// point's "type".
enum SpinLong { kSpinChip = 0, kSpinCardPoint = 1, kSpinStartTime = 2, kSpinPoint = 3, kSpinEndTime = 4, kSpinFee = 5 };
// These index intValues, while SpinLong indexes longValues. Both start at 0 and are plain enums,
// so the compiler accepts an index of the wrong group.
enum SpinInt { kSpinCurrentPick = 0, kSpinNumFree = 1, kSpinType = 2, kSpinFactor = 3 };

// Parses the JSON text of "data"; false (logged) when it is not JSON.
bool parseData(const rapidjson::Value& reply, const char* kind, rapidjson::Document& doc) {
    if (ReplyReader::parseText(reply, "data", doc)) return true;
    engine::log("service reply %s dropped: \"data\" is not JSON", kind);
    return false;
}

// Lets a handler treat a missing or null member as "nothing sent", which is not logged, before
// parseData would report it as bad JSON.
bool presentNotNull(const rapidjson::Value* owner, const char* key) {
    const rapidjson::Value* m = JsonUtil::member(owner, key);
    return m != nullptr && !m->IsNull();
}

// Replaces a list that owns its rows through raw pointers. The old rows are deleted, so a pointer
// taken from the list earlier is invalid afterwards. The new entries are heap copies, and the
// caller keeps its own rows.
template <class Row>
void replaceOwned(std::vector<Row*>& list, const std::vector<Row>& rows) {
    for (Row* row : list) delete row;
    list.clear();
    for (const Row& row : rows) list.push_back(new Row(row));
}

// Serves the ids 20, 21 and 22. The spinner closes first, whatever the mail handler then makes of
// the reply.
void onMailList(const rapidjson::Value& reply) {
    closeSpinner();
    HandleServicePacket::handlerMailData(reply);
}

// The chat handlers share handlerDataChatWorld and differ in its three flags. As used here, the
// first is true for a history and false for a single line, the second is true for VIP chat, and
// the third is true for game chat.
void onWorldChatLine(const rapidjson::Value& reply) {
    HandleServicePacket::handlerDataChatWorld(reply, false, false, false);
}

void onVipChat(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string act = r.text("act");
    if (!acceptReply(r, "chatVIP")) return;
    // Only the act "chat" is passed on as a single line. Any other act, an empty one included, is
    // handled like a history.
    HandleServicePacket::handlerDataChatWorld(reply, act != "chat", true, false);
}

void onWorldChatHistory(const rapidjson::Value& reply) {
    HandleServicePacket::handlerDataChatWorld(reply, true, false, false);
}

void onGameChatHistory(const rapidjson::Value& reply) {
    HandleServicePacket::handlerDataChatWorld(reply, true, false, true);
}

// The reply is checked even when alerts are switched off. An alert is shown only when is_bl_salert
// is set and the text is not empty.
void onSystemAlert(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string data = r.text("data");
    if (!acceptReply(r, "salert")) return;
    if (!config()->is_bl_salert || data.empty()) return;
    engine::log("on handle sv1 ok");
    SystemMessage::getInstance()->addNoti(data);
}

void onSystemCommand(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string command = r.text("Cmd");
    if (!acceptReply(r, "SAON")) return;
    if (!config()->is_bl_salert) return;
    // Unlike an alert, the command text is also kept as the standing text, and an empty one is
    // passed on too. That is why there is no empty test here.
    SystemMessage::getInstance()->standingText = command;
    SystemMessage::getInstance()->addNoti(command);
}

void onShareImage(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string message = r.text("Msg");
    if (!acceptReply(r, "shareImageFb")) return;
    confirm(message);
    SocketSend::getMails(12);
}

// The reply has two shapes. At a table, "data" is a JSON text with a list of invitations for the
// invite popup. Away from a table, the reply's own members describe a single invitation, which the
// lobby shows.
void onInvitations(const rapidjson::Value& reply) {
    GameView* t = table();
    if (t != nullptr) {
        // Nothing to add is not an error, so a missing or null "data" ends here without a log
        // line.
        if (!presentNotNull(&reply, "data")) return;
        rapidjson::Document doc;
        if (!parseData(reply, "ivp", doc)) return;
        std::vector<InviteData> rows;
        if (!readRows(&doc, "ivp", rows, [](ReplyReader& row) {
                InviteData d = ServiceRecords::invite(row);
                const std::string sender = row.text("N");
                // Only names starting with "fb." get a built picture address. A shorter name is
                // handled too: compare takes the characters there are, so "fb" or an empty name
                // simply does not match.
                if (sender.compare(0, 3, "fb.") == 0) d.avatarUrl = Util::buildAvatar(sender, d.avatar);
                return d;
            }))
            return;
        for (const InviteData& row : rows) {
            // A row with no open popup to take it is not kept.
            InvitePlayerView* popup = InvitePlayerView::getInstance();
            if (popup == nullptr) continue;
            popup->addInvite(row);
            popup->reloadData();
        }
        if (t->invitePopup != nullptr) t->invitePopup->reloadData();
        return;
    }
    // Away from a table, the invitation is shown only in the lobby and only while invitations are
    // switched on. The test comes before the members are read, so an unwanted one costs nothing
    // more.
    if (session()->curView != LOBBYVIEW || !config()->isShowInvite) return;
    ReplyReader r(reply);
    const std::string inviter = r.text("N");
    const int64_t stake = r.int64("AG");
    const int32_t tableId = r.int32("TID");
    const int64_t inviterMoney = r.int64("AGU");
    if (!acceptReply(r, "ivp")) return;
    engine::log("vao hien thong bao moi choi roi");
    if (LobbyView* l = lobby()) l->showInvite(inviter, stake, tableId, inviterMoney);
}

// Rebuilds the conversation list, the unread count and the red dot from one reply. The list is
// replaced only when its rows were read, so the count and the list stay in step.
void onConversations(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    if (!parseData(reply, "messagelist", doc)) return;
    const std::string ownName = user()->username;
    std::vector<MailData> rows;
    if (!readRows(&doc, "messagelist", rows,
                  [&ownName](ReplyReader& row) { return ServiceRecords::conversation(row, ownName); }))
        return;
    // Unread first, newer first within each group.
    std::stable_sort(rows.begin(), rows.end(), [](const MailData& a, const MailData& b) {
        // Unread rows with times 10 and 30 and a read row with time 50 end up as 30, 10, 50: the
        // read flag decides before the time. The sort is stable, so rows with equal flag and time
        // stay in the order received.
        if (a.isRead != b.isRead) return !a.isRead;
        return a.time > b.time;
    });
    DataPopupManager* store = DataPopupManager::getInstance();
    // The entries are shared pointers, so a row that other code still holds survives this clear.
    store->listMailUser.clear();
    int unread = 0;
    for (const MailData& row : rows) {
        if (!row.isRead) ++unread;
        store->listMailUser.push_back(std::make_shared<MailData>(row));
    }
    // Set and not added to, because the reply carries the list anew and the count starts from 0
    // each time.
    ui()->countNewMessage = unread;
    if (MailView* mail = MailView::getInstance()) mail->updateListMail();
    if (session()->curView == GAMELISTVIEW)
        if (GameListView* h = home()) h->updateDotRed(1);
}

// The "data" text is tested before parsing, so an empty one ends without being logged as bad JSON.
// The messages are in its "lsMessage" member.
void onConversation(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string data = r.text("data");
    if (!acceptReply(r, "messagedetail") || data.empty()) return;
    rapidjson::Document doc;
    if (!parseData(reply, "messagedetail", doc)) return;
    const rapidjson::Value* messages = JsonUtil::member(doc, "lsMessage");
    if (messages == nullptr || messages->IsNull()) return;
    int64_t lastFid = 0;
    int32_t lastAvatar = 0;
    std::vector<messDetailData> rows;
    // Each row overwrites the two captured values, so after the loop they hold those of the row
    // read last. For an empty list both stay 0.
    if (!readRows(messages, "messagedetail", rows, [&](ReplyReader& row) {
            lastFid = row.int64("fid");
            lastAvatar = row.int32("avatar");
            return ServiceRecords::message(row);
        }))
        return;
    ChatFriendView* chat = ChatFriendView::getInstance();
    // The messages are not stored anywhere else, so without an open chat they are dropped.
    if (chat == nullptr) return;
    chat->lastFid = lastFid;
    chat->lastAvatar = lastAvatar;
    chat->showConversation(std::move(rows));
}

// An open chat takes the message itself. With only the mail view open nothing happens, and with
// neither a dialog offers to open the mail.
void onNewMessage(const rapidjson::Value& reply) {
    if (!presentNotNull(&reply, "data")) return;
    if (ChatFriendView* chat = ChatFriendView::getInstance()) {
        rapidjson::Document doc;
        if (!parseData(reply, "message", doc)) return;
        // Here "data" is one message object and not a list, so the reader works on the parsed
        // document itself and readRows is not needed.
        ReplyReader row(doc);
        messDetailData message = ServiceRecords::message(row);
        if (!acceptReply(row, "message")) return;
        chat->loadListMess({message});
        return;
    }
    if (MailView::getInstance() != nullptr) return;
    GameUIManager* shell = ui();
    // The previous mail dialog is removed first, so several messages in a row leave one dialog on
    // screen and not a pile of them.
    if (shell->dialogMail != nullptr) {
        shell->dialogMail->removeFromParent();
        shell->dialogMail = nullptr;
    }
    // The new dialog is remembered in dialogMail so that the next message can find and replace it.
    shell->dialogMail = shell->showWarningDialog(text("has_mail"), text("txt_ok"), [] { ui()->addPopupMail(1); }, 1,
                                                 text("txt_cancel"), nullptr, "", nullptr, 296264);
}

// A missing or null "data" means an empty list: the stored friends are cleared, and so is the
// follow list of an open ranking view. Text that is not JSON changes nothing.
void onFriendList(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    const bool hasData = presentNotNull(&reply, "data");
    if (hasData && !parseData(reply, "followlist", doc)) return;
    engine::log("vao lay data");
    std::vector<FriendData> friends;
    std::vector<TopData> tops;
    if (hasData) {
        // The same rows are read twice, first as friends and then as ranking entries. Only the
        // reading as friends decides whether the reply is dropped.
        if (!readRows(&doc, "followlist", friends, [](ReplyReader& row) { return ServiceRecords::followed(row, true); }))
            return;
        readRows(&doc, "followlist", tops, [](ReplyReader& row) { return ServiceRecords::topFollow(row); });
    }
    config()->listFriendData = friends;
    if (hasData)
        if (FriendsView* view = FriendsView::getInstance()) view->initListFriendLand();
    if (TopgameView* top = TopgameView::getInstance()) {
        // Highest money first; players with equal money keep the order in which they were
        // received. The sort comes before replaceOwned, which copies the rows in their present
        // order.
        std::stable_sort(tops.begin(), tops.end(), [](const TopData& a, const TopData& b) { return a.money > b.money; });
        replaceOwned(top->listFollow, tops);
        top->updateList();
    }
}

// An empty "data" means that there is no player to add, and then only the message is shown.
// Otherwise "data" is the JSON text of the followed player.
void onFollow(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string data = r.text("data");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "follow")) return;
    if (data.empty()) {
        ui()->showToast(message);
        return;
    }
    rapidjson::Document doc;
    if (!parseData(reply, "follow", doc)) return;
    ReplyReader row(doc);
    FriendData followed = ServiceRecords::followed(row, false);
    if (!acceptReply(row, "follow")) return;
    // A second answer for the same player (a repeated tap) replaces its entry,
    // so one unfollow removes it.
    std::vector<FriendData>& friends = config()->listFriendData;
    // An entry without an id matches nothing, so it is appended and cannot overwrite another
    // player's entry.
    auto known = std::find_if(friends.begin(), friends.end(), [&followed](const FriendData& f) {
        return !followed.friendId.empty() && f.friendId == followed.friendId;
    });
    if (known != friends.end())
        *known = followed;
    else
        friends.push_back(followed);
    // The open profile may show somebody else, so it switches to "followed" only when it shows
    // this very player. The friend list above is updated before any view is told.
    if (FriendsProfileView* profile = FriendsProfileView::getInstance())
        if (profile->showsPlayer(followed.friendId, followed.friendName)) profile->handleFollow(true);
    if (FriendsView* view = FriendsView::getInstance()) view->initListFriendLand();
    if (InfoUserView* info = InfoUserView::getInstance()) info->updateBtnFrieend();
    if (TopgameView* top = TopgameView::getInstance()) top->updateItemInlist(followed.friendName);
    ui()->showToast(text("friend_add_success"));
}

// "data" changes its meaning with "status": a plain message when it is false, the JSON text of the
// found player when it is true.
void onFindPlayer(const rapidjson::Value& reply) {
    closeSpinner();
    ReplyReader r(reply);
    const bool status = r.flag("status");
    if (!status) {
        // Read only in this branch, because on success the same member is parsed and must not be
        // shown as a message.
        const std::string message = r.text("data");
        if (acceptReply(r, "followfind")) confirm(message);
        return;
    }
    rapidjson::Document doc;
    // A JSON null is valid text without a player, so it ends here and opens nothing.
    if (!parseData(reply, "followfind", doc) || doc.IsNull()) return;
    ReplyReader row(doc);
    FriendData found = ServiceRecords::found(row);
    if (!acceptReply(row, "followfind")) return;
    // The open mail view decides where the found player goes: with it a chat opens, without it the
    // friend profile.
    if (MailView::getInstance() != nullptr)
        ui()->addPopupChatFriend(found);
    else
        ui()->addPopupFriendProfileView(found);
}

void onTopRich(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    const bool hasData = presentNotNull(&reply, "data");
    // parseData runs only when there is data, so a reply without any is not logged as bad JSON.
    // parsed is false in both cases.
    const bool parsed = hasData && parseData(reply, "toprich", doc);
    engine::log("vao lay data");
    // The text is kept as received, even when it does not parse; only the
    // open popup's rows need it parsed.
    if (hasData) engine::KeyValueStore::getInstance()->setStringForKey("toprich", JsonUtil::getString(reply, "data"));
    TopgameView* top = TopgameView::getInstance();
    // The text has been stored by now, so a closed ranking view loses nothing but the redraw.
    if (top == nullptr || !parsed) return;
    std::vector<TopData> rows;
    if (!readRows(&doc, "toprich", rows, [](ReplyReader& row) {
            engine::log("lay data");
            return ServiceRecords::topRich(row);
        }))
        return;
    replaceOwned(top->listTopRich, rows);
    top->updateList();
}

// A missing or null list counts as an empty ranking and clears the stored one, while a list that
// cannot be read keeps it. The open view is reloaded only when there are rows to show.
void onRanking(const rapidjson::Value& reply) {
    const rapidjson::Value* list = JsonUtil::member(reply, "list");
    std::vector<RankingNewData> rows;
    if (list != nullptr && !list->IsNull() &&
        !readRows(list, "topgamer_new", rows, [](ReplyReader& row) { return ServiceRecords::ranking(row); }))
        return;
    config()->listRankingNewData = std::move(rows);
    if (RankGame* rank = RankGame::getInstance())
        if (!config()->listRankingNewData.empty()) rank->reloadListView();
}

// The stored table is replaced in one step after the rows were read, so a bad row cannot leave it
// half filled. No view is told from here.
void onLevelTable(const rapidjson::Value& reply) {
    std::vector<DataLevel> rows;
    if (!readRows(JsonUtil::member(reply, "data"), "LevelBase", rows,
                  [](ReplyReader& row) { return ServiceRecords::level(row); }))
        return;
    DataPopupManager::getInstance()->listDataLevel = std::move(rows);
}

// Only stores the rows, in the same all-or-nothing way as onLevelTable.
void onLuckyTop(const rapidjson::Value& reply) {
    std::vector<TopListSlot> rows;
    if (!readRows(JsonUtil::member(reply, "data"), "luckyTop", rows,
                  [](ReplyReader& row) { return ServiceRecords::luckyTop(row); }))
        return;
    DataPopupManager::getInstance()->listTopSlot = std::move(rows);
}

void onRewardRules(const rapidjson::Value& reply) {
    std::vector<DataRuleSlot> rows;
    if (!readRows(JsonUtil::member(reply, "data"), "configReward", rows,
                  [](ReplyReader& row) { return ServiceRecords::rewardRule(row); }))
        return;
    DataPopupManager::getInstance()->listRuleSlot = std::move(rows);
}

// "data" is a JSON text here, unlike in onLuckyPick, where it is an object. The spinner closes on
// every path: after a parse failure, after a rejected member and after success.
void onLuckyJoin(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    if (!parseData(reply, "luckyJoin", doc)) {
        closeSpinner();
        return;
    }
    ReplyReader r(doc);
    const int64_t point = r.int64("point");
    const int32_t currentPick = r.int32("currentPick");
    const int32_t numFree = r.int32("numFree");
    const int32_t type = r.int32("type");
    const int64_t fee = r.int64("fee");
    const int32_t factor = r.int32("factor");
    // endTime and endEvent are stored divided by 1000, startTime as received. The integer division
    // drops the rest, so 1700000000999 becomes 1700000000.
    const int64_t endTime = r.int64("endTime") / 1000;
    const int64_t startTime = r.int64("startTime");
    const int64_t endEvent = r.int64("endEvent") / 1000;
    if (acceptReply(r, "luckyJoin")) {
        // A reference, so the assignments below write straight into the shared record. They run
        // only for an accepted reply, which keeps the old record intact otherwise.
        DataJoinSlot& join = DataPopupManager::getInstance()->dataJoinSlot;
        join.longValues[kJoinPoint] = point;
        join.longValues[kJoinPoint2] = point;
        join.longValues[kJoinCurrentPick] = currentPick;
        join.longValues[kJoinNumFree] = numFree;
        join.longValues[kJoinNumFree2] = numFree;
        join.intValues[kJoinType] = type;
        join.longValues[kJoinFee] = fee;
        join.longValues[kJoinFee2] = fee;
        join.intValues[kJoinFactor] = factor;
        join.longValues[kJoinEndTime] = endTime;
        join.longValues[kJoinStartTime] = startTime;
        join.longValues[kJoinEndEvent] = endEvent;
        // Opened after the record is filled, and only when the home screen exists.
        if (home() != nullptr) ui()->addRunningPopup(19);
    }
    closeSpinner();
}

// A reply with "msg" carries a message in place of a result: it is shown, and the stored join and
// spin records stay as they are.
void onLuckyPick(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    if (r.present("msg")) {
        const std::string message = r.text("msg");
        if (acceptReply(r, "luckyPick")) confirm(message);
        return;
    }
    const rapidjson::Value* data = JsonUtil::getObject(reply, "data");
    if (data == nullptr) {
        engine::log("service reply luckyPick dropped: \"data\" is not an object");
        return;
    }
    std::vector<int32_t> cards;
    const rapidjson::Value* cardList = JsonUtil::member(data, "card");
    // A missing or null "card" gives an empty card list; any other value that is not an array
    // drops the reply.
    if (cardList != nullptr && !cardList->IsNull()) {
        if (!cardList->IsArray()) {
            engine::log("service reply luckyPick dropped: \"card\" is not an array");
            return;
        }
        for (rapidjson::SizeType i = 0; i < cardList->Size(); ++i) {
            const rapidjson::Value* card = JsonUtil::at(cardList, i);
            // asInt returns its second argument for a value that is not an int, so asking twice
            // with different fallbacks exposes it: a text gives 0 and then 1. A real 0 gives 0
            // both times, and a real 1 already fails the first test, so both are kept.
            if (JsonUtil::asInt(card, 0) == 0 && JsonUtil::asInt(card, 1) == 1) {
                engine::log("service reply luckyPick dropped: a card is not an int");
                return;
            }
            cards.push_back(JsonUtil::asInt(card, 0));
        }
    }
    ReplyReader cardPoint(JsonUtil::getObject(data, "cardPoint"));
    ReplyReader event(JsonUtil::getObject(data, "eventInfo"));
    const int64_t chip = cardPoint.int64("chip");
    const std::string pointType = cardPoint.text("type");
    const int64_t pointValue = cardPoint.int64("point");
    const int64_t startTime = event.int64("startTime");
    const int64_t point = event.int64("point");
    const int32_t currentPick = event.int32("currentPick");
    const int32_t numFree = event.int32("numFree");
    const int32_t type = event.int32("type");
    const int64_t endTime = event.int64("endTime");
    const int64_t fee = event.int64("fee");
    const int32_t factor = event.int32("factor");
    // A missing part reads as zeros; a mistyped member drops the reply.
    if ((!cardPoint.badKey().empty() && !acceptReply(cardPoint, "luckyPick")) ||
        (!event.badKey().empty() && !acceptReply(event, "luckyPick")))
        return;
    // No check follows from here on, so the join and spin records are updated together or, after a
    // return above, not at all.
    DataPopupManager* store = DataPopupManager::getInstance();
    DataJoinSlot& join = store->dataJoinSlot;
    DataSpin& spin = store->dataSpin;
    spin.cards = std::move(cards);
    // The second slots take the previous fee and free count, so these two lines must stay ahead of
    // the new values below. With a stored fee of 100 and a received fee of 200, kJoinFee2 becomes
    // 100 and kJoinFee 200; in the other order both would be 200.
    join.longValues[kJoinFee2] = join.longValues[kJoinFee];
    join.longValues[kJoinNumFree2] = join.longValues[kJoinNumFree];
    spin.longValues[kSpinChip] = chip;
    spin.text = pointType;
    spin.longValues[kSpinCardPoint] = pointValue;
    spin.longValues[kSpinStartTime] = startTime;
    spin.longValues[kSpinPoint] = point;
    // For the point it is the second slot that takes the new value. kJoinPoint is not written here
    // and keeps what it held before the pick.
    join.longValues[kJoinPoint2] = point;
    spin.intValues[kSpinCurrentPick] = currentPick;
    spin.intValues[kSpinNumFree] = numFree;
    join.longValues[kJoinNumFree] = numFree;
    spin.intValues[kSpinType] = type;
    spin.longValues[kSpinEndTime] = endTime;
    spin.longValues[kSpinFee] = fee;
    join.longValues[kJoinFee] = fee;
    spin.intValues[kSpinFactor] = factor;
    join.intValues[kJoinFactor] = factor;
}

// Each row pairs an "evt" text with its handler. The numeric ids are texts as well, so they are
// written in quotes like the names.
const HandleServicePacket::Entry kEntries[] = {
    {"20", onMailList},
    {"21", onMailList},
    {"22", onMailList},
    {"16", onWorldChatLine},
    {"chatVIP", onVipChat},
    {"getChatWorld", onWorldChatHistory},
    {"getChatGame", onGameChatHistory},
    {"salert", onSystemAlert},
    {"SAON", onSystemCommand},
    {"shareImageFb", onShareImage},
    {"ivp", onInvitations},
    {"messagelist", onConversations},
    {"messagedetail", onConversation},
    {"message", onNewMessage},
    {"followlist", onFriendList},
    {"follow", onFollow},
    {"followfind", onFindPlayer},
    {"toprich", onTopRich},
    {"topgamer_new", onRanking},
    {"LevelBase", onLevelTable},
    {"luckyTop", onLuckyTop},
    {"luckyJoin", onLuckyJoin},
    {"configReward", onRewardRules},
    {"luckyPick", onLuckyPick},
};

}  // namespace

// The count is derived from the array, 24 rows at present. The array is static, so the Table may
// be used after this returns.
Table socialEvts() { return {kEntries, sizeof(kEntries) / sizeof(kEntries[0])}; }

}  // namespace service_replies
