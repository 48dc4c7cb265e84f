// The requests of the lobby, the account and the table that every game shares.
#include "core/CredentialStore.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "messages/LogRedactor.h"
#include "messages/SocketSend.h"
#include "network/Socket.h"
#include "ui/GameUIManager.h"

namespace {

// Looks the user up afresh on each call, so it follows a change of account. It dereferences
// without a check, so its callers need a session that holds a user.
User& user() { return *GamePlayManager::getInstance()->user; }

}  // namespace

// --- games, tables and the table lobby ---

void SocketSend::sendSelectGame(int gameId) {
    // Written before the send and kept even if the request is dropped. This is the stored setting,
    // not session->curGameId, which sendChatWorld reads and which this method leaves alone.
    engine::KeyValueStore::getInstance()->setIntegerForKey("curGameId", gameId);
    sendService(RequestJson::sendSelectGame(gameId));
}

void SocketSend::sendPlayNow(int gameId) { sendService(RequestJson::sendPlayNow(gameId)); }
void SocketSend::sendPlayBet(int bet, int s) { sendService(RequestJson::sendPlayBet(bet, s)); }
void SocketSend::sendCreateTable(long long stake) { sendService(RequestJson::sendCreateTable(stake)); }

void SocketSend::sendChangeTable(long long stake, int tableId) {
    // The table number comes from the caller and is not taken from session->tableId, which also
    // stays unchanged here.
    sendService(RequestJson::sendChangeTable(stake, tableId));
}

void SocketSend::sendPCTable() { sendService(RequestJson::sendPCTable()); }
// Does no more than send the request: the socket, the session's user and the stored credentials
// stay as they are, so any local sign-out is up to the caller.
void SocketSend::sendLogout() { sendService(RequestJson::sendLogout()); }
// From here to the chat emotes the requests go in the game envelope, so they reach the table held
// in session->tableId; the table-lobby requests around them use the service envelope and need no
// joined table.
void SocketSend::sendBackGame() { sendDataGame(RequestJson::sendBackGame()); }
void SocketSend::sendReadyGame() { sendDataGame(RequestJson::sendReadyGame()); }
void SocketSend::sendStartGame() { sendDataGame(RequestJson::sendStartGame()); }

void SocketSend::sendChat(std::string name, const char* text) {
    // A null text becomes an empty one, so the builder never meets a null pointer and the message
    // is still sent.
    sendDataGame(RequestJson::sendChat(name, text != nullptr ? text : ""));
}

void SocketSend::sendChatEmo(std::string name, std::string target, std::string code) {
    sendDataGame(RequestJson::sendChatEmo(name, target, code));
}

void SocketSend::sendInvitesListRequest(long long stake) { sendService(RequestJson::sendInvitesListRequest(stake)); }

void SocketSend::sendInviteRequest(int playerId, long long stake) {
    sendService(RequestJson::sendInviteRequest(playerId, stake));
}

// --- account and profile ---

void SocketSend::getStatus() { sendService(RequestJson::getStatus()); }

void SocketSend::sendAvatar(int avatarId) {
    engine::log("avata id:   %d", avatarId);
    // Takes effect whether or not the request reaches the wire, and nothing here puts the old
    // number back.
    user().avatarId = avatarId;
    sendService(RequestJson::sendAvatar(avatarId));
}

// The session's username is left as it is, unlike the avatar number, which sendAvatar changes at
// once.
void SocketSend::sendChangeName(std::string name) { sendService(RequestJson::sendChangeName(name)); }

void SocketSend::sendChangePass(std::string oldPass, std::string newPass) {
    sendService(RequestJson::sendChangePass(oldPass, newPass));
}

void SocketSend::sendRegPlayNow(std::string name, std::string pass) {
    // Read from the credential store at send time, so this must run before a caller saves the new
    // password under the same key; otherwise the new password would go out as the old one.
    const std::string oldPass = CredentialStore::getCredential(res::KEY_PASS_PLAY_NOW_RODUDOR.c_str());
    sendService(RequestJson::sendRegPlayNow(name, pass, oldPass));
}

void SocketSend::getLevelBase(int level) { sendService(RequestJson::getLevelBase(level)); }

void SocketSend::upVip() {
    // Set ahead of the request, so the counter is lowered even when the send is dropped. It is
    // shared session state, not a value local to this request.
    GamePlayManager::getInstance()->countGamePlayed = -100;
    sendService(RequestJson::upVip());
}

void SocketSend::sendUAG() { sendService(RequestJson::sendUAG()); }

void SocketSend::sendVerifyNumber(std::string phone, std::string t) {
    sendService(RequestJson::sendVerifyNumber(phone, t));
}

void SocketSend::sendShareScreenshotSuccess() {
    engine::log("LOG SEND SEVICE: shareImageFb");
    sendService(RequestJson::sendShareScreenshotSuccess());
}

// --- mail and private messages ---

void SocketSend::getMails(int kind) { sendService(RequestJson::getMails(kind)); }
void SocketSend::sendReadMail(int mailId) { sendService(RequestJson::sendReadMail(mailId)); }
// One request covers the whole list of mails; an empty list is not held back here.
void SocketSend::getArrGold(const std::vector<int>& mailIds) { sendService(RequestJson::getArrGold(mailIds)); }
void SocketSend::sendDeleteMail(int mailId) { sendService(RequestJson::sendDeleteMail(mailId)); }
void SocketSend::sendFeedBack(std::string to, std::string text) { sendService(RequestJson::sendFeedBack(to, text)); }
void SocketSend::sendGetMessList() { sendService(RequestJson::sendGetMessList()); }
void SocketSend::sendReadMessList(std::string friendId) { sendService(RequestJson::sendReadMessList(friendId)); }
void SocketSend::sendDeleteMessList(std::string otherId) { sendService(RequestJson::sendDeleteMessList(otherId)); }

void SocketSend::sendMessToFriend(std::string id, std::string name, std::string text) {
    sendService(RequestJson::sendMessToFriend(id, name, text));
    // Who it went to, never what it says; as JSON, so a name cannot break the line.
    RequestJson to;
    to.addString("N", name).addString("Id", id);
    // Comes on top of the line sendService writes. As sendService reports nothing back, this line
    // shows that a send was tried, not that the message arrived.
    engine::logLine("private message sent to ", to.text());
}

// --- world, game and VIP chat ---

void SocketSend::getChatWorld() { sendService(RequestJson::getChatWorld()); }
void SocketSend::getChatGame(int gameId) { sendService(RequestJson::getChatGame(gameId)); }
void SocketSend::getChatWorldVip() { sendService(RequestJson::getChatWorldVip()); }
// Passes the text alone, while sendChatWorld below also passes the sender's details from the
// session.
void SocketSend::sendChatWorldVip(std::string text) { sendService(RequestJson::sendChatWorldVip(text)); }

void SocketSend::sendChatWorld(std::string text, int type) {
    GamePlayManager* session = GamePlayManager::getInstance();
    // Name, VIP level and game are read from the session at send time, so a user must be present.
    // The game id is handed over for both types, world chat included, and the type itself is not
    // checked here.
    sendService(RequestJson::sendChatWorld(text, type, session->user->username, session->user->vip,
                                           session->curGameId));
}

// --- friends ---

void SocketSend::sendListFollowRequest() { sendService(RequestJson::sendListFollowRequest()); }
void SocketSend::sendSearchFriendRequest(std::string text) { sendService(RequestJson::sendSearchFriendRequest(text)); }
void SocketSend::sendFollow(std::string name, std::string id) { sendService(RequestJson::sendFollow(name, id)); }
void SocketSend::sendFollowByName(std::string name) { sendService(RequestJson::sendFollowByName(name)); }
void SocketSend::sendUnfollow(std::string id) { sendService(RequestJson::sendUnfollow(id)); }

// --- rankings ---

void SocketSend::sendTopRichRequest() { sendService(RequestJson::sendTopRichRequest()); }
void SocketSend::sendTopVipRequest() { sendService(RequestJson::sendTopVipRequest()); }
void SocketSend::getTopGameNew(int gameId, int type) { sendService(RequestJson::getTopGameNew(gameId, type)); }

// --- rewards and offers ---

void SocketSend::sendPromotionInfo() { sendService(RequestJson::sendPromotionInfo()); }
void SocketSend::sendPromotinOline() { sendService(RequestJson::sendPromotinOline()); }

void SocketSend::sendPromotinGold(int kind, long long amount) {
    sendService(RequestJson::sendPromotinGold(kind, amount));
}

// The day is read from the user at send time, so the login profile must have been stored there
// first.
void SocketSend::sendPromotionDay() { sendService(RequestJson::sendPromotionDay(user().od)); }
void SocketSend::sendOfferRequest() { sendService(RequestJson::sendOfferRequest()); }
void SocketSend::sendPigRequest() { sendService(RequestJson::sendPigRequest()); }
void SocketSend::sendJoinGameSlot() { sendService(RequestJson::sendJoinGameSlot()); }
void SocketSend::sendGiftCode(std::string code) { sendService(RequestJson::sendGiftCode(code)); }

// --- wallet and chip safe ---

void SocketSend::sendIAPResult(std::string signedData, std::string signature) {
    // The receipt itself stays out of the log.
    engine::log("IAP  signdata:   %s  signdata:    %s", LogRedactor::kMarker, LogRedactor::kMarker);
    sendService(RequestJson::sendIAPResult(signedData, signature));

    // The slot stays pending until the server confirms the purchase, whether
    // or not this send reached the wire.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Read once, so that all three keys below belong to the same player.
    const long long pid = user().pid;
    // The count doubles as the next free slot, and a missing count reads as 0. With a count of 2,
    // player 42's purchase goes under "42_signdata_2" and "42_signature_2" and the count becomes
    // 3, so the slots in use are 0 to count - 1.
    int n = store->getIntegerForKey(iapCountKey(pid), 0);
    if (n < 0) n = 0;  // a damaged count must not address a negative slot
    // Each set is tried even when one before failed: a set the file refuses
    // is held in memory, where the resend at login finds it, and written to
    // the file once it takes writes again.
    const bool data = store->setStringForKey(iapSignedDataKey(pid, n), signedData);
    const bool sign = store->setStringForKey(iapSignatureKey(pid, n), signature);
    // Written after both strings, so the count does not take in a slot before its data and
    // signature have been tried. Moving it up would let a stop between the writes leave a counted
    // slot with nothing in it.
    const bool count = store->setIntegerForKey(iapCountKey(pid), n + 1);
    if (!(data && sign && count))
        engine::log("IAP  purchase %d not in the settings file yet; held in memory until the file takes it", n);

    // Checked last, so the purchase is already in its slot when the reconnect starts. The send
    // gives no result to test, which is why the socket's own flag is read.
    if (!Socket::getInstance()->isConnected.load()) GameUIManager::getInstance()->reconnectGame();
}

void SocketSend::getInfoKet() { sendService(RequestJson::getInfoKet()); }
// Changes nothing locally: neither this nor the next two requests touch the user's chips, so a
// dropped send leaves no local amount to undo.
void SocketSend::sendGuiTien(long long chip) { sendService(RequestJson::sendGuiTien(chip)); }
void SocketSend::sendRutTien(long long chip) { sendService(RequestJson::sendRutTien(chip)); }
void SocketSend::sendGoldWithID(long long toId, long long chip) { sendService(RequestJson::sendGoldWithID(toId, chip)); }
void SocketSend::getHistoryKet() { sendService(RequestJson::getHistoryKet()); }
void SocketSend::sendDT(int value, int telco) { sendService(RequestJson::sendDT(value, telco)); }

void SocketSend::sendDTConfirm(int value, std::string waveId, int telco) {
    // The player id comes from the session, so a caller cannot name another player, and it is
    // handed over without the cut to 32 bits that buildGamePacket makes.
    sendService(RequestJson::sendDTConfirm(user().pid, value, waveId, telco));
}

void SocketSend::sendDTHistory() { sendService(RequestJson::sendDTHistory(user().pid)); }
// Both arguments are ints with the status first, so swapping them would still compile.
void SocketSend::sendRejectCashout(int status, int id) { sendService(RequestJson::sendRejectCashout(status, id)); }

void SocketSend::sendRejectItem(float cashValue, int id, int decide) {
    // cashValue is a float, which holds each whole number exactly only up to 16777216; 16777217
    // would already arrive as 16777216.
    sendService(RequestJson::sendRejectItem(cashValue, id, decide));
}
