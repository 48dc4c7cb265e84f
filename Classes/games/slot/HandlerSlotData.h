#pragma once
// The message dispatcher of the slot machine table (game 8818): every game
// message of that game reaches it once it has passed the common fields. One
// table maps each "evt" to its handler; a handler reads its keys with the
// checked accessors and drops the message with one log line when a key is
// missing, of another type, or its "data" does not parse. Main thread only;
// no state.

#include <rapidjson/document.h>

class SlotView;

class HandlerSlotData {
public:
    using Doc = rapidjson::Value;
    static void handleSlotData(const rapidjson::Value& document);

    static void handleCtable(const Doc& doc, SlotView* view);
    static void handleStable(const Doc& doc, SlotView* view);
    static void handleJtable(const Doc& doc, SlotView* view);
    static void handleSlotViews(const Doc& doc, SlotView* view);
    static void handleLtable(const Doc& doc, SlotView* view);
};
