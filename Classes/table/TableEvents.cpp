/*
 * Matches a message's "evt" against two tables of names and calls the matching method of the table
 * screen. Snapshot events go through a table of member pointers after their "data" text is parsed
 * into a second document; the other events read their fields straight from the message. The result
 * tells whether the name was a shared one, not whether the table acted on it, so a rejected
 * payload still counts as taken.
 */
#include "table/TableEvents.h"

#include <string>
#include <vector>

#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/GameView.h"

namespace {

using Snapshot = void (GameView::*)(const rapidjson::Value&);

struct SnapshotRoute {
    const char* evt;
    Snapshot handler;
};

// A row is enough to route a further snapshot event, since both the name check and the dispatch
// walk this table.
const SnapshotRoute kSnapshots[] = {
    {"stable", &GameView::handleStable}, {"jtable", &GameView::handleJtable},   {"ctable", &GameView::handleCtable},
    {"vtable", &GameView::handleVtable}, {"rjtable", &GameView::handleRjtable},
};

// These names need a matching branch in handle() as well: a name listed here without one would be
// reported as taken and do nothing.
const char* const kNamed[] = {"cctable", "rtable", "ltable", "ltableingame", "am"};

// A seat name sent as a text or as a number.
std::string nameOf(const rapidjson::Value& message, const char* key) {
    const rapidjson::Value* v = JsonUtil::member(message, key);
    if (v == nullptr) return std::string();
    if (v->IsString()) return JsonUtil::asString(v);
    // A numeric name becomes its decimal text, so 1234 and "1234" reach the table alike. A missing
    // member, a fraction or another type gives an empty name.
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    return std::string();
}

bool isShared(const std::string& evt) {
    for (const SnapshotRoute& r : kSnapshots)
        if (evt == r.evt) return true;
    for (const char* n : kNamed)
        if (evt == n) return true;
    return false;
}

}  // namespace

void TableEvents::releaseDroppedFinish(const rapidjson::Value& message) {
    if (JsonUtil::getStringView(message, "evt") != "finish") return;
    DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
}

bool TableEvents::handle(const rapidjson::Value& message) {
    return handle(GameView::current(), message);
}

bool TableEvents::handle(GameView* table, const rapidjson::Value& message) {
    const std::string evt = JsonUtil::getString(message, "evt");
    if (!isShared(evt)) return false;
    // Tested after the name check, so that an unshared event still returns false and reaches the
    // game's own dispatcher when no table is open.
    if (table == nullptr) {
        engine::log("table event %s ignored: no table is open", evt.c_str());
        return true;
    }
    for (const SnapshotRoute& r : kSnapshots) {
        if (evt != r.evt) continue;
        rapidjson::Document data;
        // "data" is a string that itself holds JSON, so it is parsed separately, and the root must
        // be an object before a handler gets it. The document is local: the reference a handler
        // receives ends with this call.
        if (!JsonUtil::isString(message, "data") || !JsonUtil::parse(JsonUtil::getString(message, "data"), data) ||
            !data.IsObject()) {
            engine::log("table event %s ignored: \"data\" is not a JSON object text", evt.c_str());
            return true;
        }
        (table->*r.handler)(data);
        return true;
    }
    if (evt == "cctable") {
        table->handleCCtable(nameOf(message, "Name"));
    } else if (evt == "rtable") {
        table->setReadyForPlayer(nameOf(message, "Name"));
    } else if (evt == "ltable") {
        table->handleLtable(nameOf(message, "Name"), JsonUtil::getString(message, "message"),
                            JsonUtil::getInt(message, "errorCode", 0));
    } else if (evt == "ltableingame") {
        if (!JsonUtil::isNumber(message, "AG")) {
            engine::log("ltableingame ignored: \"AG\" is not a number");
            return true;
        }
        // The type was checked first because indexing a RapidJSON object needs the member to
        // exist. A number such as 12.5, or one beyond the int64 range, is refused here and the
        // table is left alone.
        if (!message["AG"].IsInt64()) {
            engine::log("ltableingame ignored: \"AG\" is not a whole number in range");
            return true;
        }
        table->handleLtableInGame(nameOf(message, "N"), JsonUtil::getInt64(message, "AG"),
                                  JsonUtil::getInt64(message, "M"));
    } else if (evt == "am") {
        if (!JsonUtil::isNumber(message, "M")) {
            engine::log("am ignored: \"M\" is not a number");
            return true;
        }
        if (!message["M"].IsInt64()) {
            engine::log("am ignored: \"M\" is not a whole number in range");
            return true;
        }
        table->congTienAm(nameOf(message, "N"), JsonUtil::getInt64(message, "M"));
    }
    return true;
}
