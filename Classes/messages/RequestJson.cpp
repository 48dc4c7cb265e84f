/*
 * Builds requests as JSON objects whose members appear in the order the code adds them. Each
 * factory starts from evt() or idevt(), or from an empty object where the first member must
 * differ, adds its own members if it has some, and returns the request by value. Nothing is sent
 * here: a caller takes value() or text() from the result. Keys, strings and arrays live in the
 * pool the request owns beside its document, so a built request does not depend on its arguments.
 * Reordering the adders in a factory changes the text on the wire.
 */
#include "messages/RequestJson.h"

#include <cmath>

#include "platform/JsonUtil.h"

namespace {

// The constructor that takes an allocator copies the bytes into the pool, so the value does not
// point into s. The explicit length keeps a zero byte inside the text from cutting it short.
rapidjson::Value jsonString(const std::string& s, rapidjson::MemoryPoolAllocator<>& alloc) {
    return rapidjson::Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), alloc);
}

rapidjson::Value intArray(const std::vector<int>& values, rapidjson::MemoryPoolAllocator<>& alloc) {
    rapidjson::Value array(rapidjson::kArrayType);
    // Takes the room once; a pool does not reuse the smaller blocks that a growing array would
    // leave behind.
    array.Reserve(static_cast<rapidjson::SizeType>(values.size()), alloc);
    for (int v : values) array.PushBack(v, alloc);
    return array;
}

}  // namespace

// The document only borrows the pool, so _pool must stay declared before _doc: members are built
// in that order, and the other way round the document would get a pointer not yet set. A
// moved-from request has lost its pool, so nothing may be added to it.
RequestJson::RequestJson()
    : _pool(std::make_unique<rapidjson::MemoryPoolAllocator<>>(kPoolBlockBytes)),
      _doc(rapidjson::kObjectType, _pool.get()) {}

// The adders return an lvalue reference and copying is deleted, so this and the other factories
// end with the local r, which can be moved out, instead of returning the chain itself.
RequestJson RequestJson::evt(const std::string& name) {
    RequestJson r;
    r.addString("evt", name);
    return r;
}

RequestJson RequestJson::idevt(int id) {
    RequestJson r;
    r.addInt("idevt", id);
    return r;
}

// AddMember appends without looking for the key, so adding a key twice writes it twice. The key is
// copied into the pool and need not outlive the call.
RequestJson& RequestJson::addInt(const char* key, int32_t value) {
    _doc.AddMember(jsonString(key, *_pool), rapidjson::Value(value), *_pool);
    return *this;
}

// For amounts that may pass 2147483647, which addInt cannot hold. A small value prints the same
// through either, so 5 is written as 5.
RequestJson& RequestJson::addInt64(const char* key, int64_t value) {
    _doc.AddMember(jsonString(key, *_pool), rapidjson::Value(value), *_pool);
    return *this;
}

RequestJson& RequestJson::addString(const char* key, const std::string& value) {
    _doc.AddMember(jsonString(key, *_pool), jsonString(value, *_pool), *_pool);
    return *this;
}

RequestJson& RequestJson::addBool(const char* key, bool value) {
    _doc.AddMember(jsonString(key, *_pool), rapidjson::Value(value), *_pool);
    return *this;
}

RequestJson& RequestJson::addFloat(const char* key, float value) {
    // Widening to double is exact, so the text shows what the float really holds: 2.5f is written
    // as 2.5, but 0.1f as 0.10000000149011612.
    const double number = std::isfinite(value) ? static_cast<double>(value) : 0.0;
    _doc.AddMember(jsonString(key, *_pool), rapidjson::Value(number), *_pool);
    return *this;
}

RequestJson& RequestJson::addIntArray(const char* key, const std::vector<int>& values) {
    _doc.AddMember(jsonString(key, *_pool), intArray(values, *_pool), *_pool);
    return *this;
}

RequestJson& RequestJson::addIntArrays(const char* key, const std::vector<std::vector<int>>& groups) {
    rapidjson::Value outer(rapidjson::kArrayType);
    outer.Reserve(static_cast<rapidjson::SizeType>(groups.size()), *_pool);
    // Inner arrays share the request's pool and are moved into the outer one. The groups {1,2} and
    // {3} become [[1,2],[3]], and an empty group stays as [].
    for (const std::vector<int>& group : groups) outer.PushBack(intArray(group, *_pool), *_pool);
    _doc.AddMember(jsonString(key, *_pool), outer, *_pool);
    return *this;
}

// Serialises afresh on each call and leaves the document unchanged, so a text taken earlier does
// not show members added later.
std::string RequestJson::text() const { return JsonUtil::toString(_doc); }

// Pads a one-digit level to two digits: VIP 7 gives "name#07" and VIP 10 gives "name#10". It
// expects a level of 0 or more, since -1 would read "#0-1".
std::string RequestJson::chatSenderTag(const std::string& username, int vip) {
    return username + (vip > 9 ? "#" : "#0") + std::to_string(vip);
}

// --- games, tables and the table lobby ---

RequestJson RequestJson::sendSelectGame(int gameId) {
    RequestJson r = evt("selectG2");
    r.addInt("gameid", gameId);
    return r;
}

RequestJson RequestJson::sendPlayNow(int gameId) {
    // The game comes before the name in this request.
    RequestJson r;
    // Built from the empty object because evt() would put its own member first. Game 5 gives
    // {"gameid":5,"evt":"searchT"}.
    r.addInt("gameid", gameId).addString("evt", "searchT");
    return r;
}

RequestJson RequestJson::sendPlayBet(int bet, int s) {
    RequestJson r = evt("playnow");
    // Bet 100 with s 5 gives {"evt":"playnow","D":0,"M":100,"S":5}. M is 32 bits wide here but 64
    // in sendCreateTable and sendChangeTable.
    r.addInt("D", 0).addInt("M", bet).addInt("S", s);
    return r;
}

RequestJson RequestJson::sendCreateTable(int64_t stake) {
    RequestJson r = idevt(1);
    r.addInt64("M", stake);
    return r;
}

RequestJson RequestJson::sendChangeTable(int64_t stake, int tableId) {
    RequestJson r = idevt(2);
    r.addInt64("M", stake).addInt("idtable", tableId);
    return r;
}

RequestJson RequestJson::sendPCTable() { return evt("pctable"); }
RequestJson RequestJson::sendLogout() { return evt("logout"); }
RequestJson RequestJson::sendBackGame() { return evt("autoExit"); }
RequestJson RequestJson::sendReadyGame() { return evt("rtable"); }
RequestJson RequestJson::sendStartGame() { return evt("sgame"); }

// Shares its event and its four keys with sendChatEmo: the words go in Data here, while the other
// puts its code in T and the receiver in NName.
RequestJson RequestJson::sendChat(const std::string& name, const std::string& text) {
    RequestJson r = evt("chattable");
    r.addString("Name", name).addString("NName", "").addString("Data", text).addString("T", "");
    return r;
}

RequestJson RequestJson::sendChatEmo(const std::string& name, const std::string& target, const std::string& code) {
    RequestJson r = evt("chattable");
    r.addString("Name", name).addString("NName", target).addString("Data", "").addString("T", code);
    return r;
}

// T tells the two "ivp" requests apart: 0 here, 1 in sendInviteRequest, which also names the
// player in OID.
RequestJson RequestJson::sendInvitesListRequest(int64_t stake) {
    RequestJson r = evt("ivp");
    r.addInt("T", 0).addInt64("AG", stake);
    return r;
}

RequestJson RequestJson::sendInviteRequest(int playerId, int64_t stake) {
    RequestJson r = evt("ivp");
    r.addInt("T", 1).addInt("OID", playerId).addInt64("AG", stake);
    return r;
}

// --- account and profile ---

RequestJson RequestJson::getStatus() { return idevt(200); }

RequestJson RequestJson::sendAvatar(int avatarId) {
    RequestJson r = evt("changea");
    r.addInt("A", avatarId);
    return r;
}

RequestJson RequestJson::sendChangeName(const std::string& name) {
    RequestJson r = evt("RUF");
    r.addString("U", name);
    return r;
}

RequestJson RequestJson::sendChangePass(const std::string& oldPass, const std::string& newPass) {
    RequestJson r = evt("changepass");
    // LogRedactor.h lists both keys as secret by name, so a key renamed here must change there
    // too, or the passwords become readable in the log. The same holds for "pass" and "oldpass" in
    // sendRegPlayNow.
    r.addString("OP", oldPass).addString("NP", newPass);
    return r;
}

RequestJson RequestJson::sendRegPlayNow(const std::string& name, const std::string& pass, const std::string& oldPass) {
    RequestJson r = idevt(202);
    r.addString("name", name).addString("pass", pass).addString("oldpass", oldPass);
    return r;
}

RequestJson RequestJson::getLevelBase(int level) {
    RequestJson r = evt("LevelBase");
    r.addInt("level", level);
    return r;
}

RequestJson RequestJson::upVip() {
    RequestJson r = evt("uvip");
    // A constant, not the player's level: the request is the same for everyone.
    r.addInt("vip", 1);
    return r;
}

RequestJson RequestJson::sendUAG() { return evt("uag"); }

RequestJson RequestJson::sendVerifyNumber(const std::string& phone, const std::string& t) {
    RequestJson r = evt("mobile");
    // N is a phone number here but a name in the chat and friend requests. The redactor tells them
    // apart by the "mobile" event, so the event and the key belong together.
    r.addString("N", phone).addString("T", t);
    return r;
}

RequestJson RequestJson::sendShareScreenshotSuccess() { return evt("shareImageFb"); }

// --- mail and private messages ---

RequestJson RequestJson::getMails(int kind) {
    // T selects the action within event "15": 1 with an ID reads one mail, 2 and 3 take a list of
    // ids, and 7 is feedback. Here the caller's kind goes into T, so kind 1 differs from
    // sendReadMail by carrying P in place of ID.
    RequestJson r = evt("15");
    r.addInt("T", kind).addInt("P", 0);
    return r;
}

RequestJson RequestJson::sendReadMail(int mailId) {
    RequestJson r = evt("15");
    r.addInt("T", 1).addInt("ID", mailId);
    return r;
}

RequestJson RequestJson::getArrGold(const std::vector<int>& mailIds) {
    RequestJson r = evt("15");
    r.addInt("T", 2).addIntArray("Arr", mailIds);
    return r;
}

RequestJson RequestJson::sendDeleteMail(int mailId) {
    RequestJson r = evt("15");
    // A single mail still travels as a list, the form getArrGold uses: id 7 gives "Arr":[7].
    r.addInt("T", 3).addIntArray("Arr", {mailId});
    return r;
}

RequestJson RequestJson::sendFeedBack(const std::string& to, const std::string& text) {
    RequestJson r = evt("15");
    r.addInt("T", 7).addString("NN", to).addString("D", text);
    return r;
}

RequestJson RequestJson::sendGetMessList() { return evt("messagelist"); }

RequestJson RequestJson::sendReadMessList(const std::string& friendId) {
    RequestJson r = evt("messagedetail");
    // Conversation ids are texts, so "12" is written with its quotes, unlike the numeric mail ids
    // of event "15".
    r.addString("Id", friendId);
    return r;
}

RequestJson RequestJson::sendDeleteMessList(const std::string& otherId) {
    RequestJson r = evt("messagedeleteall");
    r.addString("Id", otherId);
    return r;
}

RequestJson RequestJson::sendMessToFriend(const std::string& id, const std::string& name, const std::string& text) {
    RequestJson r = evt("message");
    if (!id.empty()) r.addString("Id", id);
    r.addString("AG", "0").addString("I", "0").addString("N", name).addString("Msg", text);
    return r;
}

// --- world, game and VIP chat ---

RequestJson RequestJson::getChatWorld() { return evt("getChatWorld"); }

RequestJson RequestJson::getChatGame(int gameId) {
    RequestJson r = evt("getChatGame");
    r.addInt("GameId", gameId);
    return r;
}

RequestJson RequestJson::getChatWorldVip() {
    RequestJson r = evt("chatVIP");
    r.addString("act", "get");
    return r;
}

// Same event as getChatWorldVip; act separates them, "get" for fetching and "chat" for posting the
// line in D.
RequestJson RequestJson::sendChatWorldVip(const std::string& text) {
    RequestJson r = evt("chatVIP");
    r.addString("act", "chat").addString("D", text);
    return r;
}

RequestJson RequestJson::sendChatWorld(const std::string& text, int type, const std::string& username, int vip,
                                       int gameId) {
    RequestJson r = evt("16");
    r.addInt("T", type).addString("N", chatSenderTag(username, vip)).addString("D", text);
    // For the other types gameId is ignored. Type 2 with VIP 3 and game 8 gives
    // {"evt":"16","T":2,"N":"name#03","D":"hi","GameId":8}.
    if (type == 2) r.addInt("GameId", gameId);
    return r;
}

// --- friends ---

RequestJson RequestJson::sendListFollowRequest() { return evt("followlist"); }

RequestJson RequestJson::sendSearchFriendRequest(const std::string& text) {
    RequestJson r = evt("followfind");
    // Lower-case "id" here, but "Id" in sendFollow and sendUnfollow; JSON treats them as different
    // keys.
    r.addString("id", text);
    return r;
}

RequestJson RequestJson::sendFollow(const std::string& name, const std::string& id) {
    RequestJson r = evt("follow");
    r.addString("N", name).addString("Id", id);
    return r;
}

RequestJson RequestJson::sendFollowByName(const std::string& name) {
    RequestJson r = evt("followbyname");
    r.addString("N", name);
    return r;
}

RequestJson RequestJson::sendUnfollow(const std::string& id) {
    RequestJson r = evt("unfollow");
    r.addString("Id", id);
    return r;
}

// --- rankings ---

RequestJson RequestJson::sendTopRichRequest() { return evt("toprich"); }
RequestJson RequestJson::sendTopVipRequest() { return idevt(400); }

RequestJson RequestJson::getTopGameNew(int gameId, int type) {
    RequestJson r = evt("topgamer_new");
    // The game's key has three spellings: "gameid" in sendSelectGame, "GameId" in the chat
    // requests and "Gameid" here. They are different keys, so a shared constant would change the
    // wire text.
    r.addInt("Gameid", gameId).addInt("Typeid", type);
    return r;
}

// --- rewards and offers ---

RequestJson RequestJson::sendPromotionInfo() { return evt("promotion_info"); }
RequestJson RequestJson::sendPromotinOline() { return evt("promotion_online"); }

RequestJson RequestJson::sendPromotinGold(int kind, int64_t amount) {
    RequestJson r = evt("promotion");
    r.addInt("T", kind).addInt64("G", amount);
    return r;
}

RequestJson RequestJson::sendPromotionDay(int day) {
    RequestJson r = evt("dp");
    r.addInt("day", day);
    return r;
}

RequestJson RequestJson::sendOfferRequest() { return evt("payPkg"); }
RequestJson RequestJson::sendPigRequest() { return evt("pigBank"); }
RequestJson RequestJson::sendJoinGameSlot() { return evt("luckyJoin"); }

RequestJson RequestJson::sendGiftCode(const std::string& code) {
    RequestJson r = evt("GiftCode");
    // "C" counts as secret only in an object whose evt is "GiftCode", so changing the event name
    // would also end its redaction.
    r.addString("C", code);
    return r;
}

// --- wallet and chip safe ---

RequestJson RequestJson::sendIAPResult(const std::string& signedData, const std::string& signature) {
    RequestJson r = evt("iap");
    // Added as a string even if it holds JSON itself: its quotation marks are escaped, and whoever
    // parses the request gets the same characters back, not a nested object.
    r.addString("signedData", signedData).addString("signature", signature);
    return r;
}

RequestJson RequestJson::getInfoKet() { return idevt(300); }

// Has the same body as sendRutTien; only the idevt tells them apart, 301 here and 302 there.
RequestJson RequestJson::sendGuiTien(int64_t chip) {
    RequestJson r = idevt(301);
    r.addInt64("chip", chip);
    return r;
}

RequestJson RequestJson::sendRutTien(int64_t chip) {
    RequestJson r = idevt(302);
    r.addInt64("chip", chip);
    return r;
}

RequestJson RequestJson::sendGoldWithID(int64_t toId, int64_t chip) {
    RequestJson r;
    // Starts from the empty object because idevt() would write the number 303 without quotes.
    r.addString("idevt", "303").addInt64("toid", toId).addInt64("chip", chip);
    return r;
}

RequestJson RequestJson::getHistoryKet() { return idevt(500); }

RequestJson RequestJson::sendDT(int value, int telco) {
    RequestJson r = evt("cashOut");
    r.addInt("CashValue", value).addInt("telco", telco);
    return r;
}

// Uses the same "cashOut" event as sendDT, so the added Id and WaveID are what set the two apart.
RequestJson RequestJson::sendDTConfirm(int64_t playerId, int value, const std::string& waveId, int telco) {
    RequestJson r = evt("cashOut");
    r.addInt64("Id", playerId).addInt("CashValue", value).addString("WaveID", waveId).addInt("telco", telco);
    return r;
}

RequestJson RequestJson::sendDTHistory(int64_t playerId) {
    RequestJson r = evt("cashOutHistory");
    r.addInt64("userid", playerId);
    return r;
}

RequestJson RequestJson::sendRejectCashout(int status, int id) {
    RequestJson r = evt("rejectCashout");
    r.addInt("status", status).addInt("id", id);
    return r;
}

RequestJson RequestJson::sendRejectItem(float cashValue, int id, int decide) {
    RequestJson r = evt("useCard");
    // The wire order differs from the parameter order: cashValue comes first in the call and last
    // in the text. As a float it keeps a decimal point, so 10000 is written as 10000.0, while the
    // "cashOut" requests write CashValue as an integer.
    r.addInt("Id", id).addInt("decide", decide).addFloat("CashValue", cashValue);
    return r;
}
