#pragma once
// The message dispatcher of the Pokdeng table (game 8802): every game message
// of that game reaches it once it has passed the common fields. One table
// maps each "evt" to its handler; a handler reads its keys with the checked
// accessors and drops the message with one log line when a key is missing,
// of another type, or its "data" does not parse. Main thread only; no state.

#include <rapidjson/document.h>

class PokdengView;

class HandlerPokdengData {
public:
    using Doc = rapidjson::Value;
    static void handlePokdengData(const rapidjson::Value& document);

    static void handlePokdengViewTable(const Doc& doc, PokdengView* view);
    static void handlePokdengCreateTable(const Doc& doc, PokdengView* view);
    static void handlePokdengReadyTable(const Doc& doc, PokdengView* view);
    static void handlePokdengJoinTable(const Doc& doc, PokdengView* view);
    static void handlePokdengReconnect(const Doc& doc, PokdengView* view);
    static void handlePokdengLeaveTable(const Doc& doc, PokdengView* view);
    static void handlePokdengStartGame(const Doc& doc, PokdengView* view);
    static void handlerPokdengDatCuoc(const Doc& doc, PokdengView* view);
    static void handlerPokdengChiaThem(const Doc& doc, PokdengView* view);
    static void handlerPokdengBocBai(const Doc& doc, PokdengView* view);
    static void handlerPokdengFinish(const Doc& doc, PokdengView* view);
    static void handlerPokdengUpdateMony(const Doc& doc, PokdengView* view);
    static void handlerPokdengUAG(const Doc& doc, PokdengView* view);
    static void handlerPokdengTipDealer(const Doc& doc, PokdengView* view);
    static void handlerPokdengStartDealer(const Doc& doc, PokdengView* view);
    static void handlerPokdengPokPok(const Doc& doc, PokdengView* view);
    static void handlerPokdengBeforeStart(const Doc& doc, PokdengView* view);
    static void handlePokdengChangeDealer(const Doc& doc, PokdengView* view);
    static void handlePokdengCancelDealer(const Doc& doc, PokdengView* view);
    static void handlePokdengTimeOut(const Doc& doc, PokdengView* view);
    // The table chat log line of a "chattable".
    static void chatTableEvt(const Doc& doc, PokdengView* view);
};
