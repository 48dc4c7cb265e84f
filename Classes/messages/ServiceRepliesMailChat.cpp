// The mail lists, the short server messages and the lobby chat lines.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/DataPopupManager.h"
#include "engine/base/Log.h"
#include "messages/HandleServicePacket.h"
#include "messages/ServiceRecords.h"
#include "messages/ServiceReplyContext.h"
#include "messages/ServiceReplyTables.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "progress/FreeChipView.h"
#include "social/ChatWorldView.h"
#include "social/MailView.h"

using namespace service_replies;

namespace {

// These are the values of MsgChat::type, which decides where a non-VIP line is stored and whether
// it pops up.
constexpr int kChatWorld = 1;
constexpr int kChatGame = 2;
constexpr int kChatNotice = 4;
// The lobby's chat tabs.
constexpr int kLobbyTabGame = 1;
// Tab numbers run opposite to the line types: a world line has type 1 but tab 2, a game line type
// 2 but tab 1. The two sets must not be swapped.
constexpr int kLobbyTabWorld = 2;

// Only the administration's own sender name; "notadmin" and the like are not it.
bool isAdminSender(const std::string& sender) { return StringUtil::upperStr(sender) == "ADMIN"; }

}  // namespace

// Serves several mail lists and tells them apart by "evt". "22" replaces the gold mails; any other
// event merges administration mails into the ordinary list.
void HandleServicePacket::handlerMailData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    rapidjson::Document doc;
    if (!ReplyReader::parseText(document, "data", doc)) {
        engine::log("service reply %s dropped: \"data\" is not JSON", evt.c_str());
        return;
    }
    std::vector<MailData> mails;
    // Returns before either list is touched, so a reply that cannot be read leaves the stored
    // mails as they were.
    if (!readRows(&doc, evt.c_str(), mails, [](ReplyReader& row) { return ServiceRecords::mail(row); })) return;
    DataPopupManager* store = DataPopupManager::getInstance();
    const bool gold = evt == "22";
    if (gold) store->clearGodlMailData();
    // Where each listed mail stands, by id.
    std::unordered_map<int32_t, size_t> listedAt;
    if (!gold)
        for (size_t i = 0; i < store->listMail.size(); ++i)
            if (store->listMail[i]) listedAt.emplace(store->listMail[i]->id, i);
    for (MailData& mail : mails) {
        if (gold) {
            // Mails already claimed are skipped, so an answer that still lists one does not offer
            // it again. The bound is tested per mail, so the first ones in the reply win.
            if (store->listMailGold.size() < DataPopupManager::kMaxMails && !store->isMailGoldClaimed(mail.id))
                store->addMailGold(std::make_shared<MailData>(mail));
        } else if (isAdminSender(mail.fromName)) {
            mail.displayName = text("admin");
            // A listed mail is replaced, never listed twice: the mailbox may
            // ask again before the first answer arrives.
            auto record = std::make_shared<MailData>(mail);
            auto listed = listedAt.find(mail.id);
            if (listed != listedAt.end()) {
                store->listMail[listed->second] = std::move(record);
            } else {
                // size() is taken before push_back and is therefore the index the new mail will
                // get. Recording it lets a second row with the same id replace the first within
                // one reply.
                listedAt.emplace(mail.id, store->listMail.size());
                store->listMail.push_back(std::move(record));
            }
        }
        // Any other mail is not kept.
    }
    // Unread mails come first, and within each group the newest. Unread at 100, read at 300 and
    // unread at 200 end up as 200, 100, 300. Sorting moves the mails, so the positions in listedAt
    // are no longer valid afterwards, and the cut below relies on this order.
    std::stable_sort(store->listMail.begin(), store->listMail.end(),
                     [](const DataPopupManager::MailPtr& a, const DataPopupManager::MailPtr& b) {
                         if (a->isRead != b->isRead) return !a->isRead;
                         return a->time > b->time;
                     });
    // The oldest read mails beyond the bound are not kept.
    if (store->listMail.size() > DataPopupManager::kMaxMails) store->listMail.resize(DataPopupManager::kMaxMails);
    if (MailView* mail = MailView::getInstance()) mail->updateListMail();
    if (FreeChipView* free = FreeChipView::getInstance()) free->updateDataFreeChip();
}

void HandleServicePacket::handlerMessageCmd(const rapidjson::Value& document) {
    ReplyReader r(document);
    const bool hasCommand = r.present("Cmd");
    const std::string command = r.text("Cmd");
    const bool hasData = r.present("data");
    const std::string data = r.text("data");
    if (!acceptReply(r, "message")) return;
    // "Cmd" wins when both members are present. With a game open it is a passing toast, elsewhere
    // a dialog, while "data" uses the dialog in both places.
    if (hasCommand) {
        if (ui()->gameView != nullptr)
            ui()->showToast(command);
        else
            confirm(command);
    } else if (hasData) {
        confirm(data);
    }
}

// Handles two forms: with isList a whole history packed as text in "data", otherwise one line
// whose members sit in the reply itself.
void HandleServicePacket::handlerDataChatWorld(const rapidjson::Value& document, bool isList, bool isVip,
                                               bool isGame) {
    DataPopupManager* store = DataPopupManager::getInstance();
    if (isList) {
        const rapidjson::Value* data = JsonUtil::member(document, "data");
        // An absent or null history is a quiet return that keeps the stored lines. Text that does
        // not parse is logged below.
        if (data == nullptr || data->IsNull()) return;
        rapidjson::Document doc;
        if (!ReplyReader::parseText(document, "data", doc)) {
            engine::log("service reply chat list dropped: \"data\" is not JSON");
            return;
        }
        std::vector<MsgChat> lines;
        if (!readRows(&doc, "chat list", lines, [](ReplyReader& row) { return ServiceRecords::chatListLine(row); }))
            return;
        // Cleared only after the rows were read successfully, so a bad reply does not empty the
        // chat.
        auto& target = isVip ? store->listChatVip : (isGame ? store->listChatGame : store->listChatWorld);
        target.clear();
        // Skips the front of an overlong list, so its last lines are the ones kept. If the bound
        // were 100, a list of 120 would start at index 20.
        const size_t first =
            lines.size() > DataPopupManager::kMaxChatLines ? lines.size() - DataPopupManager::kMaxChatLines : 0;
        for (size_t i = first; i < lines.size(); ++i) {
            auto line = std::make_shared<MsgChat>(lines[i]);
            if (isVip)
                DataPopupManager::appendChatLine(store->listChatVip, line);
            else if (line->type == kChatWorld)
                DataPopupManager::appendChatLine(store->listChatWorld, line);
            else if (line->type == kChatGame)
                DataPopupManager::appendChatLine(store->listChatGame, line);
        }
        if (LobbyView* l = lobby()) l->reloadListChat(kLobbyTabGame);
        if (!isGame)
            if (ChatWorldView* world = ChatWorldView::getInstance()) world->onHistory(isVip);
        return;
    }
    ReplyReader r(document);
    // The line is built first but stored nowhere until acceptReply has passed it.
    auto line = std::make_shared<MsgChat>(ServiceRecords::chatSingleLine(r));
    if (!acceptReply(r, "chat line")) return;
    if (isVip) {
        DataPopupManager::appendChatLine(store->listChatVip, line);
    } else if (line->type == kChatWorld) {
        DataPopupManager::appendChatLine(store->listChatWorld, line);
        // The view gets a plain pointer. The local shared pointer keeps the line alive during the
        // call, even apart from the list it was stored in.
        if (LobbyView* l = lobby()) l->updateListChat(line.get(), kLobbyTabWorld);
    } else if (line->type == kChatGame) {
        DataPopupManager::appendChatLine(store->listChatGame, line);
        if (LobbyView* l = lobby()) l->updateListChat(line.get(), kLobbyTabGame);
    }
    // Runs for every accepted line, including types that none of the lists above took.
    if (ChatWorldView* world = ChatWorldView::getInstance()) world->updateChatWord(line.get(), isVip);
    // Outside the VIP chat a notice is not stored. It is passed to the chat view and shown as a
    // dialog, provided it has text.
    if (line->type == kChatNotice && !line->text.empty()) confirm(line->text);
}
