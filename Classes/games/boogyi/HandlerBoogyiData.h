#pragma once
// The message dispatcher of the Boogyi table (game 8810): every game message
// of that game reaches it after the delayed game-event queue let it through.
// It finds the open Boogyi table screen, looks "evt" up in one table of
// handlers and calls one operation of the screen. Bad input (a missing or
// mistyped key, a "data" text that does not parse, a card list of the wrong
// length) is logged and skipped. Holds no state. Main thread only.

#include <rapidjson/document.h>

class BoogyiView;

class HandlerBoogyiData {
public:
    static void handleBoogyiData(const rapidjson::Value& document);
    // The chat log lines of a "chattable" (the bubble is shown on arrival,
    // before the queue).
    static void chatTableEvt(const rapidjson::Value& message, BoogyiView* view);
};
