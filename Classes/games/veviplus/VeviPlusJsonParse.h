#pragma once
// The message dispatcher of the Vevi Plus table (game 1004): every game
// message of that game reaches it once it has passed the common fields. One
// table maps each "evt" to its handler; a handler reads its keys with the
// checked accessors and drops the message with one log line when a key is
// missing, of another type, or its "data" text does not parse. Main thread
// only; no state.

#include <rapidjson/document.h>

class VeviPlusGameView;

class VeviPlusJsonParse {
public:
    using Doc = rapidjson::Value;
    static void handleVeviPlusData(const rapidjson::Value& document);

    static void handleVeviPlusCreateTable(const Doc& doc, VeviPlusGameView* view);
    static void handleVeviPlusReadyTable(const Doc& doc, VeviPlusGameView* view);
    static void handleVeviPlusJoinTable(const Doc& doc, VeviPlusGameView* view);
    static void handleVeviPlusLeaveTable(const Doc& doc, VeviPlusGameView* view);
    static void handleVeviPlusStartGame(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusDatCuoc(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusChiaThem(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusBocBai(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusFinish(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusUpdateMony(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusUAG(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusTipDealer(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusStartDealer(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusPokPok(const Doc& doc, VeviPlusGameView* view);
    static void handlerVeviPlusBeforeStart(const Doc& doc, VeviPlusGameView* view);
    static void handleVeviPlusTimeOut(const Doc& doc, VeviPlusGameView* view);
    // The chat line is shown on arrival already: no effect.
    static void chatTableEvt(const Doc& doc, VeviPlusGameView* view);
};
