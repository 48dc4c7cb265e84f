// The requests of the games' own moves.
#include "messages/SocketSend.h"
#include "table/Card.h"

namespace {

// The cards' codes in hand order; an empty slot in the list is passed over.
std::vector<int> codesOf(const std::vector<Card*>& cards) {
    std::vector<int> codes;
    codes.reserve(cards.size());
    // Passing over a null closes the gap: for a hand of A, null, B the result is the codes of A
    // and B, with B at index 1 instead of 2. An index into the result therefore matches the hand
    // only when no slot before it is empty.
    for (const Card* card : cards)
        if (card != nullptr) codes.push_back(card->encodeCard());
    return codes;
}

}  // namespace

// --- Vevi2, Vevi Plus, Pokdeng ---

void SocketSend::sendRaise(long long amount) { sendDataGame(RequestJson::sendRaise(amount)); }
void SocketSend::sendRecieveCard(std::string answer) { sendDataGame(RequestJson::sendRecieveCard(answer)); }

void SocketSend::sendSelectOpitonBanhVevi2(std::string option) {
    sendDataGame(RequestJson::sendSelectOpitonBanhVevi2(option));
}

// Takes no table or player, like the other moves here: sendDataGame adds both from the session, so
// call it while session->tableId still names the table that is meant.
void SocketSend::sendFinishVevi2Request() { sendDataGame(RequestJson::sendFinishVevi2Request()); }
void SocketSend::sendTipDealer() { sendDataGame(RequestJson::sendTipDealer()); }

// --- Show ---

void SocketSend::sendRaiseShow(long long chip) { sendDataGame(RequestJson::sendRaiseShow(chip)); }
// Passes no amount, and neither do check, fold and all-in below; among these Show bets the raise
// alone hands chips to its builder.
void SocketSend::sendCallShow() { sendDataGame(RequestJson::sendCallShow()); }
void SocketSend::sendCheckShow() { sendDataGame(RequestJson::sendCheckShow()); }
void SocketSend::sendFoldShow() { sendDataGame(RequestJson::sendFoldShow()); }
void SocketSend::sendAllinShow() { sendDataGame(RequestJson::sendAllinShow()); }
void SocketSend::sendSwapRequestShow(std::string isChange) { sendDataGame(RequestJson::sendSwapRequestShow(isChange)); }

// --- Bohn, Boogyi, and the jackpot of Binh and Boogyi ---

void SocketSend::sendMakeBet(int amount, std::string receiver) {
    sendDataGame(RequestJson::sendMakeBet(amount, receiver));
}

void SocketSend::sendAcceptBet(int amount, std::string maker) { sendDataGame(RequestJson::sendAcceptBet(amount, maker)); }
void SocketSend::sendReceiveAllBet(std::string name) { sendDataGame(RequestJson::sendReceiveAllBet(name)); }
void SocketSend::sendDrawCard(bool confirm) { sendDataGame(RequestJson::sendDrawCard(confirm)); }
void SocketSend::sendBetBoogyi(long long amount) { sendDataGame(RequestJson::sendBetBoogyi(amount)); }
void SocketSend::sendCardBoogyi(const std::vector<int>& codes) { sendDataGame(RequestJson::sendCardBoogyi(codes)); }
// Both jackpot requests use the service envelope, so they do not depend on the session's table or
// user as the moves around them do.
void SocketSend::sendUpdateJackPot() { sendService(RequestJson::sendUpdateJackPot()); }
void SocketSend::sendHistoryJackpot() { sendService(RequestJson::sendHistoryJackpot()); }

// --- Binh ---

void SocketSend::sendSoBaiBinh(const std::vector<Card*>& cards, bool autoFlag) {
    // The cards are turned into codes before the request is built, so the Card objects need to
    // live only until this call returns.
    sendDataGame(RequestJson::sendSoBaiBinh(codesOf(cards), autoFlag));
}

void SocketSend::sendDeclareBinh(const std::vector<Card*>& cards, bool autoFlag) {
    // Uses the same conversion as sendSoBaiBinh, so one hand gives the same codes in the same
    // order in both requests.
    sendDataGame(RequestJson::sendDeclareBinh(codesOf(cards), autoFlag));
}

void SocketSend::sendXepLaiBinh() { sendDataGame(RequestJson::sendXepLaiBinh()); }

// --- Rummy ---

void SocketSend::sendBocBai() { sendDataGame(RequestJson::sendBocBai()); }
void SocketSend::sendAnBai_TaLa(int code) { sendDataGame(RequestJson::sendAnBai_TaLa(code)); }
// Takes codes ready made, unlike the Binh requests, so nothing is filtered here: an empty list or
// a repeated code reaches the builder as given.
void SocketSend::sendDanhBai_Rummy(const std::vector<int>& codes) { sendDataGame(RequestJson::sendDanhBai_Rummy(codes)); }
void SocketSend::sendFinish_Rummy(int code) { sendDataGame(RequestJson::sendFinish_Rummy(code)); }

void SocketSend::sendDeclare_Rummy(const std::vector<std::vector<int>>& groups) {
    // The nesting is passed on whole, one inner list per group, so {{1, 2, 3}, {7, 8, 9}} reaches
    // the builder as two groups of three; groups are neither merged nor checked here.
    sendDataGame(RequestJson::sendDeclare_Rummy(groups));
}

void SocketSend::sendCancelDeclare_Rummy() { sendDataGame(RequestJson::sendCancelDeclare_Rummy()); }
void SocketSend::sendFold() { sendDataGame(RequestJson::sendFold()); }

// --- Bau Cua and the slot machine ---

void SocketSend::betXocDia(std::string amount, std::string gate) { sendDataGame(RequestJson::betXocDia(amount, gate)); }
// A spin is a game request, addressed to the session's table. The player's chips are not touched
// here.
void SocketSend::sendSpinSlot(long long lineBet, bool freeSpin) { sendDataGame(RequestJson::sendSpinSlot(lineBet, freeSpin)); }
