/*
 * Fills, trims and empties the lists that lobby popups draw from, all held by one instance that is
 * created on first use and not destroyed. Gold mails come in through addMailGold and leave through
 * claimMailGold, which also records the id so that isMailGoldClaimed can answer for a list that
 * arrives late. The two chat helpers are static and change whichever list the caller passes.
 */
#include "core/DataPopupManager.h"

#include <algorithm>
#include <cctype>

#include "core/GameConfigManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JsonUtil.h"

DataPopupManager* DataPopupManager::getInstance() {
    static DataPopupManager* instance = new DataPopupManager();
    return instance;
}

bool DataPopupManager::addMailGold(MailPtr mail) {
    if (!mail) return true;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII names can be.
    for (char& c : mail->fromName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    listMailGold.push_back(std::move(mail));
    GameConfigManager::getInstance()->isHaveFreeGold = true;
    return true;
}

void DataPopupManager::clearGodlMailData() {
    listMailGold.clear();
    listMailGoldOther.clear();
}

void DataPopupManager::claimMailGold(int32_t id) {
    claimedMailGold.insert(id);
    // remove_if keeps the order of the other mails, and each entry with this id goes, duplicates
    // included; null entries stay.
    listMailGold.erase(std::remove_if(listMailGold.begin(), listMailGold.end(),
                                      [id](const MailPtr& m) { return m && m->id == id; }),
                       listMailGold.end());
}

// Claimed ids are forgotten here but not in clearGodlMailData, so a claim outlives a plain refresh
// of the gold lists.
void DataPopupManager::clearAllData() {
    claimedMailGold.clear();
    listMail.clear();
    listMailUser.clear();
    listMailGold.clear();
    listMailGoldOther.clear();
}

void DataPopupManager::updateFriendInvited(std::string json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !JsonUtil::isArray(doc, "data")) {
        engine::log("updateFriendInvited: not an invitation answer; count unchanged");
        return;
    }
    // The array length is added: a count of 3 and two entries in "data" store 5.
    invitedToday += static_cast<int32_t>(JsonUtil::size(JsonUtil::getArray(doc, "data")));
    engine::KeyValueStore::getInstance()->setIntegerForKey("invitedToday", invitedToday);
}

void DataPopupManager::appendChatLine(std::vector<ChatPtr>& list, ChatPtr line) {
    while (list.size() >= kMaxChatLines) list.erase(list.begin());
    list.push_back(std::move(line));
}

void DataPopupManager::setChatHistory(std::vector<ChatPtr>& list, std::vector<ChatPtr> history) {
    // A history of 60 lines loses its first 10; one of 50 or fewer is taken whole.
    if (history.size() > kMaxChatLines)
        history.erase(history.begin(), history.end() - static_cast<long>(kMaxChatLines));
    list = std::move(history);
}
