#pragma once
// Builds the records of service replies from their JSON rows, reply by
// reply, by the keys each reply uses. Every builder reads through the given
// reader; the caller checks reader.ok() before it keeps the record. Pure: no
// engine.

#include <string>

#include "messages/DataLevel.h"
#include "messages/DataRuleSlot.h"
#include "messages/FriendData.h"
#include "messages/HistoryDT.h"
#include "messages/HistoryData.h"
#include "messages/InviteData.h"
#include "messages/JackpotHistory.h"
#include "messages/MailData.h"
#include "messages/MsgChat.h"
#include "messages/OfferData.h"
#include "messages/RankingNewData.h"
#include "messages/ReplyReader.h"
#include "messages/TopData.h"
#include "messages/TopListSlot.h"
#include "messages/messDetailData.h"

class ServiceRecords {
public:
    // "payPkg" element; x and y stay 0 (the dispatcher chooses them).
    static OfferData offer(ReplyReader& r);
    // "ivp" element at a table: name "N", or "NLQ" when that is not empty;
    // the avatar URL is left to the caller.
    static InviteData invite(ReplyReader& r);
    // "lswin" element of "jackpothistory".
    static JackpotHistory jackpotHistory(ReplyReader& r);
    // "list" element of "topgamer_new"; an empty "NLQ" becomes the name.
    static RankingNewData ranking(ReplyReader& r);
    // Element of the mail lists ("20", "21", "22"); the shown name is left
    // to the caller.
    static MailData mail(ReplyReader& r);
    // Element of "messagelist"; ownName is the player's own name.
    static MailData conversation(ReplyReader& r, const std::string& ownName);
    // Element of "lsMessage", or the one message of "message" (where absent
    // members leave their defaults, which reads the same).
    static messDetailData message(ReplyReader& r);
    // Element of "followlist" (withListFields: status and gameid too) or the
    // friend of "follow".
    static FriendData followed(ReplyReader& r, bool withListFields);
    // The player found by "followfind".
    static FriendData found(ReplyReader& r);
    // Leaderboard rows: "toprich", "followlist" and the top-VIP list.
    static TopData topRich(ReplyReader& r);
    static TopData topFollow(ReplyReader& r);
    static TopData topVip(ReplyReader& r);
    // Chip-safe and cash-out history rows.
    static HistoryData safeHistory(ReplyReader& r);
    static HistoryDT cashOutHistory(ReplyReader& r);
    // "LevelBase" element.
    static DataLevel level(ReplyReader& r);
    // A chat line: the history-list form, or the single form pushed by the
    // server (members of the reply; "N" cut before its first "#").
    static MsgChat chatListLine(ReplyReader& r);
    static MsgChat chatSingleLine(ReplyReader& r);
    // Lucky-spin rows.
    static TopListSlot luckyTop(ReplyReader& r);
    static DataRuleSlot rewardRule(ReplyReader& r);

private:
    static std::string statusOrDots(std::string status);
};
