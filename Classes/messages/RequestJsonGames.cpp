// The requests of the games' own moves.
#include "messages/RequestJson.h"

// --- Vevi2, Vevi Plus, Pokdeng ---

RequestJson RequestJson::sendRaise(int64_t amount) {
    // The one game request whose name is not its first member.
    RequestJson r;
    // Starting from an empty object instead of evt() is what lets "M" go in ahead of "evt". The
    // chained calls run left to right, so their order here is the order in which the members are
    // added.
    r.addInt64("M", amount).addString("evt", "bm");
    return r;
}

// The event "ac" is shared with sendAnBai_TaLa. The member tells them apart: a string "A" here, an
// integer "C" there.
RequestJson RequestJson::sendRecieveCard(const std::string& answer) {
    RequestJson r = evt("ac");
    r.addString("A", answer);
    return r;
}

RequestJson RequestJson::sendSelectOpitonBanhVevi2(const std::string& option) {
    RequestJson r = evt("cdco");
    r.addString("opt", option);
    return r;
}

RequestJson RequestJson::sendFinishVevi2Request() { return evt("dealer_done"); }
RequestJson RequestJson::sendTipDealer() { return evt("tip"); }

// --- Show ---

RequestJson RequestJson::sendRaiseShow(int64_t chip) {
    RequestJson r = evt("pRaise");
    r.addInt64("chip", chip);
    return r;
}

RequestJson RequestJson::sendCallShow() { return evt("pCall"); }
RequestJson RequestJson::sendCheckShow() { return evt("pCheck"); }
RequestJson RequestJson::sendFoldShow() { return evt("pFold"); }
RequestJson RequestJson::sendAllinShow() { return evt("pAllin"); }

// isChange goes out unchanged, so the caller must pass exactly one of these two words.
// sendDrawCard, by contrast, sends its choice as a real boolean.
RequestJson RequestJson::sendSwapRequestShow(const std::string& isChange) {
    // "true" / "false" as strings: the server reads them so.
    RequestJson r = evt("cs");
    r.addString("isChange", isChange);
    return r;
}

// --- Bohn, Boogyi, and the jackpot of Binh and Boogyi ---

RequestJson RequestJson::sendMakeBet(int amount, const std::string& receiver) {
    // "recvBet" names the player the bet is offered to. sendAcceptBet is the counterpart and names
    // the other side, under "makeBet".
    RequestJson r = evt("make_bet");
    r.addString("recvBet", receiver).addInt("amount", amount);
    return r;
}

RequestJson RequestJson::sendAcceptBet(int amount, const std::string& maker) {
    RequestJson r = evt("accept_bet");
    r.addString("makeBet", maker).addInt("amount", amount);
    return r;
}

RequestJson RequestJson::sendReceiveAllBet(const std::string& name) {
    RequestJson r = evt("accept_all");
    r.addString("name", name);
    return r;
}

RequestJson RequestJson::sendDrawCard(bool confirm) {
    RequestJson r = evt("draw_card");
    r.addBool("confirm", confirm);
    return r;
}

// Shares the event "make_bet" with sendMakeBet, but names no receiver and carries a 64-bit amount.
RequestJson RequestJson::sendBetBoogyi(int64_t amount) {
    RequestJson r = evt("make_bet");
    r.addInt64("amount", amount);
    return r;
}

RequestJson RequestJson::sendCardBoogyi(const std::vector<int>& codes) {
    RequestJson r = evt("sort");
    // The key is lower-case "arr" here, while the Binh and Rummy requests spell it "Arr". The two
    // are different JSON members.
    r.addIntArray("arr", codes);
    return r;
}

RequestJson RequestJson::sendUpdateJackPot() { return evt("updatejackpot"); }
RequestJson RequestJson::sendHistoryJackpot() { return evt("jackpothistory"); }

// --- Binh ---

RequestJson RequestJson::sendSoBaiBinh(const std::vector<int>& codes, bool autoFlag) {
    RequestJson r = evt("fsc");
    r.addIntArray("Arr", codes).addBool("Auto", autoFlag);
    return r;
}

// Takes the same two members as sendSoBaiBinh, so the event name alone separates the two requests.
RequestJson RequestJson::sendDeclareBinh(const std::vector<int>& codes, bool autoFlag) {
    RequestJson r = evt("declare");
    r.addIntArray("Arr", codes).addBool("Auto", autoFlag);
    return r;
}

RequestJson RequestJson::sendXepLaiBinh() { return evt("ufsc"); }

// --- Rummy ---

RequestJson RequestJson::sendBocBai() { return evt("bc"); }

RequestJson RequestJson::sendAnBai_TaLa(int code) {
    RequestJson r = evt("ac");
    r.addInt("C", code);
    return r;
}

// "C" is an array even for a single card: {12} goes out as a list of one. sendAnBai_TaLa and
// sendFinish_Rummy send "C" as a bare integer.
RequestJson RequestJson::sendDanhBai_Rummy(const std::vector<int>& codes) {
    RequestJson r = evt("dc");
    r.addIntArray("C", codes);
    return r;
}

RequestJson RequestJson::sendFinish_Rummy(int code) {
    RequestJson r = evt("nd");
    r.addInt("C", code);
    return r;
}

// Shares the event "declare" with sendDeclareBinh, but "Arr" is nested here, one inner array per
// group: {{1,2,3},{4,5}} stays two groups instead of five loose codes.
RequestJson RequestJson::sendDeclare_Rummy(const std::vector<std::vector<int>>& groups) {
    RequestJson r = evt("declare");
    r.addIntArrays("Arr", groups);
    return r;
}

RequestJson RequestJson::sendCancelDeclare_Rummy() {
    RequestJson r = evt("cfd");
    // The answer is fixed to false, which is why the method takes no parameter.
    r.addBool("confirm", false);
    return r;
}

RequestJson RequestJson::sendFold() { return evt("bd"); }

// --- Bau Cua and the slot machine ---

RequestJson RequestJson::betXocDia(const std::string& amount, const std::string& gate) {
    RequestJson r = evt("bet");
    // The amount in "M" is text here, whereas sendRaise puts a number under the same key.
    r.addString("M", amount).addString("N", gate);
    return r;
}

RequestJson RequestJson::sendSpinSlot(int64_t lineBet, bool freeSpin) {
    RequestJson r = evt("spin");
    r.addInt64("singleLineBet", lineBet).addBool("isFreeSpin", freeSpin);
    return r;
}
