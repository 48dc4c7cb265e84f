#pragma once
// Lists the lobby popups show but that arrive before (or without) the popup
// being open: mails, gold mails, the three chat channels, the level table,
// the lucky-spin answers, and the count of friends invited through the Java
// side. Main thread only.
//
// Mail and chat records are shared: one record may sit in several lists and
// in a screen's copy at once, and lives while any holder keeps it. Clearing
// a list or dropping the oldest chat line removes entries only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DataJoinSlot.h"
#include "core/DataSpin.h"
#include "messages/DataLevel.h"
#include "messages/DataRuleSlot.h"
#include "messages/MailData.h"
#include "messages/MsgChat.h"
#include "messages/TopListSlot.h"

class DataPopupManager {
public:
    using MailPtr = std::shared_ptr<MailData>;
    using ChatPtr = std::shared_ptr<MsgChat>;

    static constexpr size_t kMaxChatLines = 50;
    // System mails and gold mails kept of the server's lists.
    static constexpr size_t kMaxMails = 100;

    static DataPopupManager* getInstance();

    // Lower-cases the sender in place (ASCII letters only), appends the mail
    // to the gold mails and notes that free gold waits. Always true.
    bool addMailGold(MailPtr mail);
    // Empties the gold-mail lists.
    void clearGodlMailData();
    // A gold mail was claimed: it leaves the gold mails, and a list answer
    // that was on its way before the claim does not bring it back.
    void claimMailGold(int32_t id);
    bool isMailGoldClaimed(int32_t id) const { return claimedMailGold.count(id) > 0; }
    // Empties every mail list (the chat lists stay).
    void clearAllData();
    // Adds the friends of an invitation answer {"id": ..., "data": [...]} to
    // invitedToday and stores the count.
    void updateFriendInvited(std::string json);

    // Appends a chat line, dropping the oldest first when the list is full.
    static void appendChatLine(std::vector<ChatPtr>& list, ChatPtr line);
    // Replaces a chat list with a history, keeping only its last lines.
    static void setChatHistory(std::vector<ChatPtr>& list, std::vector<ChatPtr> history);

    // Back to the start values (tests begin from a new process's store).
    void resetForTests() { *this = DataPopupManager(); }

    std::vector<MailPtr> listMail;
    std::vector<MailPtr> listMailUser;
    std::vector<MailPtr> listMailGold;
    std::vector<MailPtr> listMailGoldOther;
    std::set<int32_t> claimedMailGold;  // gold mails claimed since the login
    int32_t countGoldRequest = 0;
    std::vector<ChatPtr> listChatWorld;
    std::vector<ChatPtr> listChatGame;
    std::vector<ChatPtr> listChatVip;
    std::vector<DataLevel> listDataLevel;
    DataJoinSlot dataJoinSlot;
    DataSpin dataSpin;
    std::vector<TopListSlot> listTopSlot;
    std::vector<DataRuleSlot> listRuleSlot;
    int32_t invitedToday = 0;

private:
    DataPopupManager() = default;
};
