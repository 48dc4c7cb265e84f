#pragma once
// Every request to the game server. A service request travels in a service
// transport packet to the server's one service contract, a game request in a
// game transport packet to the joined table, a join request as a packet of
// its own. Each is written to the wire at once (dropped while disconnected),
// written to the log and mirrored to the traffic telemetry; the log line and
// the mirror never carry a password, token, receipt or gift code.
//
// The builders are fire-and-forget: they check nothing and report nothing;
// an answer, if any, comes back as a service or game message. Their JSON is
// made by RequestJson. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "messages/RequestJson.h"
#include "protocol/Packets.h"

class Card;

class SocketSend {
public:
    // The server's one service contract, and the fixed envelope values.
    static constexpr const char* kServiceContract = "com.corvix.services.api.ServiceContract";
    static constexpr int32_t kServicePid = 11111;

    // --- envelopes ---
    // Sends a service request: its compact UTF-8 text goes to the server at
    // once (dropped while disconnected); the log line and the telemetry
    // mirror leave passwords, tokens and receipts out.
    static void sendService(const rapidjson::Value& request);
    static void sendService(const RequestJson& request) { sendService(request.value()); }
    // Sends a game request to the last joined table, from the signed-in player.
    static void sendDataGame(const rapidjson::Value& request);
    static void sendDataGame(const RequestJson& request) { sendDataGame(request.value()); }
    // Asks to sit at a table (the server picks the seat).
    static void sendJoinTable(int tableId);

    // The envelope of a service request's JSON text.
    static com_cubeia_firebase_io_protocol::ServiceTransportPacket buildServicePacket(const std::string& json);
    // The envelope of a game request's JSON text: the table, and the low 32
    // bits of the player id.
    static com_cubeia_firebase_io_protocol::GameTransportPacket buildGamePacket(const std::string& json,
                                                                                int32_t tableId, int64_t pid);
    static com_cubeia_firebase_io_protocol::JoinRequestPacket buildJoinPacket(int tableId);

    // A copy of the request without password, token and receipt members.
    static void redactedCopy(const rapidjson::Value& request, rapidjson::Document& out);

    // Key-value keys of the purchase slot count and of slot n of a player.
    static std::string iapCountKey(long long pid);
    static std::string iapSignedDataKey(long long pid, int n);
    static std::string iapSignatureKey(long long pid, int n);

    // --- games, tables and the table lobby ---
    // Also stores the game under "curGameId".
    static void sendSelectGame(int gameId);
    static void sendPlayNow(int gameId);
    static void sendPlayBet(int bet, int s);
    static void sendCreateTable(long long stake);
    static void sendChangeTable(long long stake, int tableId);
    static void sendPCTable();
    static void sendLogout();
    static void sendBackGame();
    static void sendReadyGame();
    static void sendStartGame();
    static void sendChat(std::string name, const char* text);
    static void sendChatEmo(std::string name, std::string target, std::string code);
    static void sendInvitesListRequest(long long stake);
    static void sendInviteRequest(int playerId, long long stake);

    // --- account and profile ---
    static void getStatus();
    // Also sets the user's avatar number before the server answers.
    static void sendAvatar(int avatarId);
    static void sendChangeName(std::string name);
    static void sendChangePass(std::string oldPass, std::string newPass);
    // "oldpass" is the stored guest password.
    static void sendRegPlayNow(std::string name, std::string pass);
    static void getLevelBase(int level);
    // Also sets the rounds played to -100, so the end of a round asks once.
    static void upVip();
    static void sendUAG();
    static void sendVerifyNumber(std::string phone, std::string t);
    static void sendShareScreenshotSuccess();

    // --- mail and private messages ---
    static void getMails(int kind);
    static void sendReadMail(int mailId);
    static void getArrGold(const std::vector<int>& mailIds);
    static void sendDeleteMail(int mailId);
    static void sendFeedBack(std::string to, std::string text);
    static void sendGetMessList();
    static void sendReadMessList(std::string friendId);
    static void sendDeleteMessList(std::string otherId);
    static void sendMessToFriend(std::string id, std::string name, std::string text);

    // --- world, game and VIP chat ---
    static void getChatWorld();
    static void getChatGame(int gameId);
    static void getChatWorldVip();
    static void sendChatWorldVip(std::string text);
    // type 1 world chat, 2 the current game's chat.
    static void sendChatWorld(std::string text, int type);

    // --- friends ---
    static void sendListFollowRequest();
    static void sendSearchFriendRequest(std::string text);
    static void sendFollow(std::string name, std::string id);
    static void sendFollowByName(std::string name);
    static void sendUnfollow(std::string id);

    // --- rankings ---
    static void sendTopRichRequest();
    static void sendTopVipRequest();
    static void getTopGameNew(int gameId, int type);

    // --- rewards and offers ---
    static void sendPromotionInfo();
    static void sendPromotinOline();
    static void sendPromotinGold(int kind, long long amount);
    // The daily-bonus day of the login profile.
    static void sendPromotionDay();
    static void sendOfferRequest();
    static void sendPigRequest();
    static void sendJoinGameSlot();
    static void sendGiftCode(std::string code);

    // --- wallet and chip safe ---
    // Also keeps the purchase in a slot until the server confirms it, and
    // starts a reconnect when the socket is down.
    static void sendIAPResult(std::string signedData, std::string signature);
    static void getInfoKet();
    static void sendGuiTien(long long chip);
    static void sendRutTien(long long chip);
    static void sendGoldWithID(long long toId, long long chip);
    static void getHistoryKet();
    static void sendDT(int value, int telco);
    static void sendDTConfirm(int value, std::string waveId, int telco);
    static void sendDTHistory();
    static void sendRejectCashout(int status, int id);
    static void sendRejectItem(float cashValue, int id, int decide);

    // --- Vevi2, Vevi Plus, Pokdeng ---
    static void sendRaise(long long amount);
    static void sendRecieveCard(std::string answer);
    static void sendSelectOpitonBanhVevi2(std::string option);
    static void sendFinishVevi2Request();
    static void sendTipDealer();

    // --- Show ---
    static void sendRaiseShow(long long chip);
    static void sendCallShow();
    static void sendCheckShow();
    static void sendFoldShow();
    static void sendAllinShow();
    static void sendSwapRequestShow(std::string isChange);

    // --- Bohn, Boogyi, and the jackpot of Binh and Boogyi ---
    static void sendMakeBet(int amount, std::string receiver);
    static void sendAcceptBet(int amount, std::string maker);
    static void sendReceiveAllBet(std::string name);
    static void sendDrawCard(bool confirm);
    static void sendBetBoogyi(long long amount);
    static void sendCardBoogyi(const std::vector<int>& codes);
    static void sendUpdateJackPot();
    static void sendHistoryJackpot();

    // --- Binh: the cards' codes in hand order ---
    static void sendSoBaiBinh(const std::vector<Card*>& cards, bool autoFlag);
    static void sendDeclareBinh(const std::vector<Card*>& cards, bool autoFlag);
    static void sendXepLaiBinh();

    // --- Rummy ---
    static void sendBocBai();
    static void sendAnBai_TaLa(int code);
    static void sendDanhBai_Rummy(const std::vector<int>& codes);
    static void sendFinish_Rummy(int code);
    static void sendDeclare_Rummy(const std::vector<std::vector<int>>& groups);
    static void sendCancelDeclare_Rummy();
    static void sendFold();

    // --- Bau Cua and the slot machine ---
    static void betXocDia(std::string amount, std::string gate);
    static void sendSpinSlot(long long lineBet, bool freeSpin);
};
