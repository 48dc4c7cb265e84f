#pragma once
// The JSON object of one request to the game server, and the requests
// themselves: one factory per request, named after the SocketSend builder
// that sends it, with its members in wire order. Pure: no engine, so the
// exact texts can be checked without a socket.
//
// Text form: compact, strings as UTF-8 bytes (only the quotation mark, the
// backslash and control characters escaped), integers in decimal, booleans
// as true/false, a float as the shortest decimal that reads back as the same
// double, with ".0" on whole numbers (10000.0).

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RequestJson {
public:
    // The request's document allocates in blocks of this many bytes.
    static constexpr size_t kPoolBlockBytes = 1024;

    // An empty object.
    RequestJson();
    RequestJson(RequestJson&&) noexcept = default;
    RequestJson& operator=(RequestJson&&) = delete;
    RequestJson(const RequestJson&) = delete;
    RequestJson& operator=(const RequestJson&) = delete;

    // An object whose first member is "evt" (a string) or "idevt" (a number).
    static RequestJson evt(const std::string& name);
    static RequestJson idevt(int id);

    // Appends one member; members keep the order in which they were added.
    RequestJson& addInt(const char* key, int32_t value);
    RequestJson& addInt64(const char* key, int64_t value);
    RequestJson& addString(const char* key, const std::string& value);
    RequestJson& addBool(const char* key, bool value);
    // A value that is not finite is written as 0.0: the JSON text has no
    // form for it.
    RequestJson& addFloat(const char* key, float value);
    RequestJson& addIntArray(const char* key, const std::vector<int>& values);
    RequestJson& addIntArrays(const char* key, const std::vector<std::vector<int>>& groups);

    const rapidjson::Value& value() const { return _doc; }
    // The compact JSON text, as it goes into the packet.
    std::string text() const;

    // "N" of a world or game chat line: the name, "#" (VIP above 9) or "#0",
    // and the VIP level in decimal.
    static std::string chatSenderTag(const std::string& username, int vip);

    // --- games, tables and the table lobby ---
    static RequestJson sendSelectGame(int gameId);
    static RequestJson sendPlayNow(int gameId);
    static RequestJson sendPlayBet(int bet, int s);
    static RequestJson sendCreateTable(int64_t stake);
    static RequestJson sendChangeTable(int64_t stake, int tableId);
    static RequestJson sendPCTable();
    static RequestJson sendLogout();
    static RequestJson sendBackGame();
    static RequestJson sendReadyGame();
    static RequestJson sendStartGame();
    static RequestJson sendChat(const std::string& name, const std::string& text);
    static RequestJson sendChatEmo(const std::string& name, const std::string& target, const std::string& code);
    static RequestJson sendInvitesListRequest(int64_t stake);
    static RequestJson sendInviteRequest(int playerId, int64_t stake);

    // --- account and profile ---
    static RequestJson getStatus();
    static RequestJson sendAvatar(int avatarId);
    static RequestJson sendChangeName(const std::string& name);
    static RequestJson sendChangePass(const std::string& oldPass, const std::string& newPass);
    static RequestJson sendRegPlayNow(const std::string& name, const std::string& pass, const std::string& oldPass);
    static RequestJson getLevelBase(int level);
    static RequestJson upVip();
    static RequestJson sendUAG();
    static RequestJson sendVerifyNumber(const std::string& phone, const std::string& t);
    static RequestJson sendShareScreenshotSuccess();

    // --- mail and private messages ---
    static RequestJson getMails(int kind);
    static RequestJson sendReadMail(int mailId);
    static RequestJson getArrGold(const std::vector<int>& mailIds);
    static RequestJson sendDeleteMail(int mailId);
    static RequestJson sendFeedBack(const std::string& to, const std::string& text);
    static RequestJson sendGetMessList();
    static RequestJson sendReadMessList(const std::string& friendId);
    static RequestJson sendDeleteMessList(const std::string& otherId);
    // "Id" is left out when id is empty.
    static RequestJson sendMessToFriend(const std::string& id, const std::string& name, const std::string& text);

    // --- world, game and VIP chat ---
    static RequestJson getChatWorld();
    static RequestJson getChatGame(int gameId);
    static RequestJson getChatWorldVip();
    static RequestJson sendChatWorldVip(const std::string& text);
    // "GameId" (the current game) is written only for type 2.
    static RequestJson sendChatWorld(const std::string& text, int type, const std::string& username, int vip,
                                     int gameId);

    // --- friends ---
    static RequestJson sendListFollowRequest();
    static RequestJson sendSearchFriendRequest(const std::string& text);
    static RequestJson sendFollow(const std::string& name, const std::string& id);
    static RequestJson sendFollowByName(const std::string& name);
    static RequestJson sendUnfollow(const std::string& id);

    // --- rankings ---
    static RequestJson sendTopRichRequest();
    static RequestJson sendTopVipRequest();
    static RequestJson getTopGameNew(int gameId, int type);

    // --- rewards and offers ---
    static RequestJson sendPromotionInfo();
    static RequestJson sendPromotinOline();
    static RequestJson sendPromotinGold(int kind, int64_t amount);
    static RequestJson sendPromotionDay(int day);
    static RequestJson sendOfferRequest();
    static RequestJson sendPigRequest();
    static RequestJson sendJoinGameSlot();
    static RequestJson sendGiftCode(const std::string& code);

    // --- wallet and chip safe ---
    static RequestJson sendIAPResult(const std::string& signedData, const std::string& signature);
    static RequestJson getInfoKet();
    static RequestJson sendGuiTien(int64_t chip);
    static RequestJson sendRutTien(int64_t chip);
    // The one "idevt" written as a string ("303").
    static RequestJson sendGoldWithID(int64_t toId, int64_t chip);
    static RequestJson getHistoryKet();
    static RequestJson sendDT(int value, int telco);
    static RequestJson sendDTConfirm(int64_t playerId, int value, const std::string& waveId, int telco);
    static RequestJson sendDTHistory(int64_t playerId);
    static RequestJson sendRejectCashout(int status, int id);
    static RequestJson sendRejectItem(float cashValue, int id, int decide);

    // --- Vevi2, Vevi Plus, Pokdeng ---
    static RequestJson sendRaise(int64_t amount);
    static RequestJson sendRecieveCard(const std::string& answer);
    static RequestJson sendSelectOpitonBanhVevi2(const std::string& option);
    static RequestJson sendFinishVevi2Request();
    static RequestJson sendTipDealer();

    // --- Show ---
    static RequestJson sendRaiseShow(int64_t chip);
    static RequestJson sendCallShow();
    static RequestJson sendCheckShow();
    static RequestJson sendFoldShow();
    static RequestJson sendAllinShow();
    static RequestJson sendSwapRequestShow(const std::string& isChange);

    // --- Bohn, Boogyi, and the jackpot of Binh and Boogyi ---
    static RequestJson sendMakeBet(int amount, const std::string& receiver);
    static RequestJson sendAcceptBet(int amount, const std::string& maker);
    static RequestJson sendReceiveAllBet(const std::string& name);
    static RequestJson sendDrawCard(bool confirm);
    static RequestJson sendBetBoogyi(int64_t amount);
    static RequestJson sendCardBoogyi(const std::vector<int>& codes);
    static RequestJson sendUpdateJackPot();
    static RequestJson sendHistoryJackpot();

    // --- Binh (card codes in hand order) ---
    static RequestJson sendSoBaiBinh(const std::vector<int>& codes, bool autoFlag);
    static RequestJson sendDeclareBinh(const std::vector<int>& codes, bool autoFlag);
    static RequestJson sendXepLaiBinh();

    // --- Rummy ---
    static RequestJson sendBocBai();
    static RequestJson sendAnBai_TaLa(int code);
    static RequestJson sendDanhBai_Rummy(const std::vector<int>& codes);
    static RequestJson sendFinish_Rummy(int code);
    static RequestJson sendDeclare_Rummy(const std::vector<std::vector<int>>& groups);
    static RequestJson sendCancelDeclare_Rummy();
    static RequestJson sendFold();

    // --- Bau Cua and the slot machine ---
    static RequestJson betXocDia(const std::string& amount, const std::string& gate);
    static RequestJson sendSpinSlot(int64_t lineBet, bool freeSpin);

private:
    // Held apart so the document's pointer to it survives a move.
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> _pool;
    rapidjson::Document _doc;
};
