#pragma once
// The message dispatcher of the Bau Cua table (game 8803): every game message
// of that game reaches it once it has passed the common fields and the
// delayed-event queue. One table maps each "evt" to its handler; a handler
// reads its keys with the checked accessors and drops the message with one
// log line when a key is missing, of another type, or its "data" does not
// parse. Main thread only; no state.

#include <rapidjson/document.h>

class BauCuaView;

class BauCuaJsonParser {
public:
    using Doc = rapidjson::Value;
    static void handleBauCuaGameData(const rapidjson::Value& document);

    static void handleVtable(const Doc& doc, BauCuaView* view);
    static void handleRjtable(const Doc& doc, BauCuaView* view);
    static void handleCtable(const Doc& doc, BauCuaView* view);
    static void handleStable(const Doc& doc, BauCuaView* view);
    static void handleCCtable(const Doc& doc, BauCuaView* view);
    static void handleJtable(const Doc& doc, BauCuaView* view);
    static void handleLtable(const Doc& doc, BauCuaView* view);
    static void handleBet(const Doc& doc, BauCuaView* view);
    static void handleUnbet(const Doc& doc, BauCuaView* view);
    static void handleStartGame(const Doc& doc, BauCuaView* view);
    static void handleFinish(const Doc& doc, BauCuaView* view);
    static void handleMoney(const Doc& doc, BauCuaView* view);
    static void handleTip(const Doc& doc, BauCuaView* view);
};
