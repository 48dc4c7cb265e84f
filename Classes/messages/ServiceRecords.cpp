/*
 * Turns one JSON row of a service reply into one plain record, with a separate builder for each
 * row shape because the replies spell the same fact under different keys. A builder reads its
 * members through the caller's ReplyReader and returns the record by value, without testing
 * whether the reads succeeded. That verdict gathers in the reader, so the caller has to ask it
 * before keeping the result. No state is shared between builders. Beyond copying, they choose
 * fallback names, turn numeric ids into text and derive a few flags.
 */
#include "messages/ServiceRecords.h"

#include <string>

// Gives the leaderboard rows a visible placeholder: "" becomes "...", while "hello" comes back
// unchanged.
std::string ServiceRecords::statusOrDots(std::string status) { return status.empty() ? "..." : status; }

OfferData ServiceRecords::offer(ReplyReader& r) {
    OfferData o;
    o.id = r.int32("id");
    o.payType = r.int32("payType");
    o.pkgChip = r.int64("pkgChip");
    o.pkgXValue = r.int64("pkgXValue");
    o.subcriptionDay = r.int32("subcriptionDay");
    o.subcriptionChip = r.int64("subcriptionChip");
    o.endTime = r.uint64("endTime");
    o.startTime = r.uint64("startTime");
    return o;
}

InviteData ServiceRecords::invite(ReplyReader& r) {
    InviteData d;
    d.id = r.int32("Id");
    d.ag = r.int64("AG");
    d.vip = r.int32("V");
    d.avatar = r.int32("Avatar");
    d.name = r.text("N");
    const std::string shown = r.text("NLQ");
    // "NLQ" overrides the name when it has text: with N "u77" and NLQ "Lan" the record shows
    // "Lan", and with an empty NLQ it stays "u77".
    if (!shown.empty()) d.name = shown;
    return d;
}

JackpotHistory ServiceRecords::jackpotHistory(ReplyReader& r) {
    JackpotHistory h;
    h.userId = r.int64("userid");
    h.userName = r.text("username");
    h.avatar = r.int32("avatar");
    h.markUnit = r.int64("markUnit");
    h.markWin = r.int64("markWin");
    h.timeWin = r.int64("timeWin");
    h.vip = r.int32("vip");
    return h;
}

RankingNewData ServiceRecords::ranking(ReplyReader& r) {
    RankingNewData d;
    d.gameId = r.int32("Gameid");
    d.rank = r.int32("R");
    d.vip = r.int32("V");
    d.money = r.int64("M");
    d.level = r.int32("level");
    d.name = r.text("N");
    d.nameLQ = r.text("NLQ");
    d.timeEnd = r.int64("timeEnd");
    // The fallback runs after both names are read and leaves d.name alone, so a view can use
    // nameLQ without testing it for empty.
    if (d.nameLQ.empty()) d.nameLQ = d.name;
    return d;
}

MailData ServiceRecords::mail(ReplyReader& r) {
    MailData m;
    m.id = r.int32("Id");
    m.type = r.int32("T");
    m.vip = r.int32("Vip");
    m.fromName = r.text("From");
    m.toName = r.text("To");
    m.ag = r.int64("AG");
    m.i = r.int32("I");
    m.msg = r.text("Msg");
    m.time = r.int64("Time");
    // Read state comes straight from a flag here; conversation() has to derive it from a count.
    m.isRead = r.flag("S");
    m.isDelete = r.flag("D");
    m.dt = r.int32("DT");
    return m;
}

// Fills the same MailData as mail(), but from lower-case keys and with numeric ids for both sides.
// "title" supplies the text of the row.
MailData ServiceRecords::conversation(ReplyReader& r, const std::string& ownName) {
    MailData m;
    m.id = r.int32("id");
    m.fromId = r.int64("fromid");
    m.toId = r.int64("toid");
    m.fromName = r.text("fromname");
    m.toName = r.text("toname");
    m.avatar = r.int32("avatar");
    m.vip = r.int32("vip");
    m.msg = r.text("title");
    m.time = r.int64("msgtime");
    // A conversation counts as read when nothing is pending: count 0 gives true, count 3 gives
    // false.
    m.isRead = r.int32("count") <= 0;
    m.fid = r.int64("fid");
    // Shows the other side of the conversation. With ownName "Lan", a row from "Minh" to "Lan"
    // shows "Minh", and a row from "Lan" to "Minh" also shows "Minh". The comparison is exact,
    // including case.
    m.displayName = (m.toName == ownName) ? m.fromName : m.toName;
    return m;
}

messDetailData ServiceRecords::message(ReplyReader& r) {
    messDetailData d;
    d.id = r.int32("id");
    d.fromName = r.text("fromname");
    d.toName = r.text("toname");
    d.statusMsg = r.int32("statusmsg");
    d.msg = r.text("msg");
    d.timeMsg = r.int64("timemsg");
    return d;
}

FriendData ServiceRecords::followed(ReplyReader& r, bool withListFields) {
    FriendData f;
    f.id = r.int32("id");
    f.friendName = r.text("friendname");
    f.vip = r.int32("vip");
    // The id arrives as a number but is kept as text, so 4521 becomes "4521". found() does the
    // same with "uid", which keeps the ids of both builders comparable.
    f.friendId = std::to_string(r.int64("friendid"));
    f.isOnline = r.int32("isonline") != 0;
    f.currentGold = r.int64("currentgold");
    f.avatar = r.int32("avatar");
    f.tableId = r.int32("tableid");
    f.fid = r.int64("fid");
    f.level = r.int32("level");
    // Without the flag these two keys are not read at all, and status and gameId keep the values
    // FriendData starts with.
    if (withListFields) {
        f.status = r.text("status");
        f.gameId = r.int32("gameid");
    }
    return f;
}

// Fills the same record as followed() from other keys: "uid" for the friend id, "ag" for the gold,
// "idtable" for the table. The row's own id, fid and gameId are not set here.
FriendData ServiceRecords::found(ReplyReader& r) {
    FriendData f;
    f.friendName = r.text("name");
    f.nameLQ = r.text("namelq");
    f.friendId = std::to_string(r.int64("uid"));
    f.avatar = r.int32("avatar");
    f.currentGold = r.int64("ag");
    f.vip = r.int32("vip");
    f.isOnline = r.int32("online") != 0;
    f.tableId = r.int32("idtable");
    f.status = r.text("status");
    f.level = r.int32("level");
    return f;
}

TopData ServiceRecords::topRich(ReplyReader& r) {
    TopData t;
    t.name = r.text("NLQ");
    // The preference matches invite(): "NLQ" first, then "N" when it is empty.
    if (t.name.empty()) t.name = r.text("N");
    t.money = r.int64("M");
    t.avatar = r.int32("Av");
    t.vip = r.int32("V");
    t.id = r.int64("Id");
    t.fid = r.int64("Faid");
    t.level = r.int32("level");
    t.status = statusOrDots(r.text("status"));
    return t;
}

TopData ServiceRecords::topFollow(ReplyReader& r) {
    TopData t;
    t.name = r.text("friendname");
    t.money = r.int64("currentgold");
    t.avatar = r.int32("avatar");
    t.vip = r.int32("vip");
    // The player's id is the friend id; "id" numbers the list entry.
    t.id = r.int64("friendid");
    t.fid = r.int64("fid");
    t.level = r.int32("level");
    t.status = statusOrDots(r.text("status"));
    return t;
}

TopData ServiceRecords::topVip(ReplyReader& r) {
    TopData t;
    t.name = r.text("name");
    t.money = r.int64("chip");
    t.avatar = r.int32("avatar");
    t.vip = r.int32("vip");
    t.id = r.int32("id");
    t.fid = r.int64("faceid");
    t.level = r.int32("level");
    t.status = statusOrDots(r.text("status"));
    return t;
}

HistoryData ServiceRecords::safeHistory(ReplyReader& r) {
    HistoryData h;
    h.fromName = r.text("fromname");
    h.toName = r.text("toname");
    h.msg = r.text("msg");
    // Day and hour arrive as two ready texts, unlike the numeric times of the other history rows.
    h.timeDay = r.text("timeday");
    h.timeHour = r.text("timehour");
    h.chip = r.int64("chip");
    h.chipChange = r.int64("chipchange");
    return h;
}

HistoryDT ServiceRecords::cashOutHistory(ReplyReader& r) {
    HistoryDT h;
    h.id = r.int32("id");
    h.cashValue = r.real("cashValue");
    h.tecol = r.int32("tecol");
    h.chip = r.int64("chip");
    h.time = r.int64("time");
    h.status = r.int32("status");
    return h;
}

DataLevel ServiceRecords::level(ReplyReader& r) {
    DataLevel d;
    d.level = r.int32("level");
    d.chip = r.int64("chip");
    d.diamond = r.int64("diamond");
    return d;
}

MsgChat ServiceRecords::chatListLine(ReplyReader& r) {
    MsgChat c;
    c.type = r.int32("Type");
    c.name = r.text("Name");
    c.vip = r.int32("Vip");
    c.text = r.text("Data");
    c.id = std::to_string(r.int32("ID"));
    c.level = r.int32("level");
    return c;
}

MsgChat ServiceRecords::chatSingleLine(ReplyReader& r) {
    MsgChat c;
    c.type = r.int32("T");
    c.name = r.text("N");
    // Cuts the name at its first '#': "Lan#12" becomes "Lan", a name without '#' stays whole, and
    // one that begins with '#' becomes empty. The npos test is needed because erase(npos) would
    // throw std::out_of_range.
    const size_t hash = c.name.find('#');
    if (hash != std::string::npos) c.name.erase(hash);
    c.text = r.text("D");
    c.vip = r.int32("V");
    c.id = std::to_string(r.int32("ID"));
    c.level = r.int32("level");
    return c;
}

// The key spelling is mixed within this one row ("username", "Avatar", "usernameLQ", "userId").
// JSON keys are case-sensitive, so each must stay exactly as written.
TopListSlot ServiceRecords::luckyTop(ReplyReader& r) {
    TopListSlot t;
    t.userName = r.text("username");
    t.avatar = r.int32("Avatar");
    t.userNameLQ = r.text("usernameLQ");
    t.totalMark = r.int64("totalMark");
    t.vip = r.int32("vip");
    t.facebookId = r.int64("facebookid");
    t.userId = r.int64("userId");
    return t;
}

DataRuleSlot ServiceRecords::rewardRule(ReplyReader& r) {
    DataRuleSlot d;
    d.bonus = r.text("bonus");
    d.point = r.int64("point");
    d.caseCard = r.int32("caseCard");
    return d;
}
