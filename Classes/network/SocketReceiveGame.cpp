// Game-message arrival, holding, counting and routing.
#include <array>
#include <climits>
#include <cstdio>
#include <string_view>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "games/baucua/BauCuaJsonParser.h"
#include "games/binh/BinhJsonParser.h"
#include "games/bohn/BohnJsonParser.h"
#include "games/boogyi/HandlerBoogyiData.h"
#include "games/pokdeng/HandlerPokdengData.h"
#include "games/rummy/RummyJsonParser.h"
#include "games/show/ShowJson.h"
#include "games/slot/HandlerSlotData.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/veviplus/VeviPlusJsonParse.h"
#include "messages/CommonGameTransportPacketWithStr.h"
#include "messages/LogRedactor.h"
#include "messages/SocketSend.h"
#include "network/GameMessageArena.h"
#include "network/GamePacketHold.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"
#include "protocol/Packets.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

using Dispatcher = void (*)(const rapidjson::Value&);
// One row of the routing table: a game id and the function that takes the parsed message. A plain
// function pointer suffices because the dispatchers keep no state in the row.
struct Route {
    int gameId;
    Dispatcher dispatcher;
};
// The ids are distinct, so the order of rows does not affect routing. A new game needs a row here
// and a larger array size, and a case in countFinish when its rounds are not counted by the
// default rule.
const std::array<Route, 10> kRoutes = {{
    {1001, &Vevi2Data::vevi2Data},
    {1004, &VeviPlusJsonParse::handleVeviPlusData},
    {8802, &HandlerPokdengData::handlePokdengData},
    {8808, &ShowJson::handleShowGameData},
    {8810, &HandlerBoogyiData::handleBoogyiData},
    {8807, &BohnJsonParser::handleBohnGameData},
    {8044, &BinhJsonParser::handleBinhGameData},
    {8819, &RummyJsonParser::handleRummyGameData},
    {8818, &HandlerSlotData::handleSlotData},
    {8803, &BauCuaJsonParser::handleBauCuaGameData},
}};

// Null both when no view is open and when the open view is not a GameView. Callers ask again after
// handling a message, since that may close the table.
GameView* openTable() { return dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get()); }

// A seat name sent as a text, or as a number (its decimal text).
std::string nameOf(const rapidjson::Value& doc, const char* key) {
    // A number 42 becomes "42", so it compares equal to a name or table id sent as text. A missing
    // member or another type gives the empty name.
    const rapidjson::Value* v = JsonUtil::member(doc, key);
    if (v == nullptr) return std::string();
    if (v->IsString()) return JsonUtil::asString(v);
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    if (v->IsUint64()) return std::to_string(v->GetUint64());
    return std::string();
}

// Stops at INT32_MAX, because signed overflow is undefined.
void bump(int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
}

// The round's two stored counters in one commit: the user's game number,
// bumped, and the played count of the current game, bumped.
void storeRoundCounters() {
    GameConfigManager* config = GameConfigManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    // Bumped before the copy below, so the stored number already includes this round.
    bump(config->countGameNo);
    const std::string gameNoKey = session->user->username + "_GAME_NO";
    const int gameNo = config->countGameNo;
    char playedKey[48];
    // The fixed part has 16 characters and an int at most 11, so 48 bytes hold the key with its
    // terminator.
    std::snprintf(playedKey, sizeof playedKey, "count_played_id_%d", session->curGameId);
    engine::KeyValueStore::getInstance()->transact([&](engine::KeyValueStore::Batch& batch) {
        batch.setIntegerForKey(gameNoKey, gameNo);
        // Read inside the batch, so the old count and the new one belong to the same transaction.
        int32_t count = batch.getIntegerForKey(playedKey, 0);
        bump(count);
        batch.setIntegerForKey(playedKey, count);
    });
}

// True when the array member list holds an element whose "userName" is name.
bool listNames(const rapidjson::Value& doc, const char* list, const std::string& name) {
    const rapidjson::Value* items = JsonUtil::getArray(doc, list);
    // Stops at the first exact match; a name listed twice still counts one round.
    for (size_t i = 0; i < JsonUtil::size(items); ++i)
        if (JsonUtil::getString(JsonUtil::at(items, i), "userName") == name) return true;
    return false;
}

}  // namespace

std::string SocketReceive::newString(std::string text) { return GamePacketHold::repair(std::move(text)); }

bool SocketReceive::parseGameMessage(std::string_view text, rapidjson::Document& doc) {
    // The text is tried as it came, and the repaired copy is made only when that fails.
    if (!JsonUtil::parse(text, doc)) {
        const std::string repaired = newString(std::string(text));
        engine::log("%s", LogRedactor::redactedText(repaired).c_str());
        engine::log("game message repaired to parse again");
        if (!JsonUtil::parse(repaired, doc)) return false;
    }
    // Also refuses valid JSON of another shape, such as an array. handleGameMessage relies on this
    // when it reads "evt" without a check.
    return doc.IsObject() && JsonUtil::isString(doc, "evt");
}

void SocketReceive::handleGameTransportPacket(styx::ProtocolObject* packet) {
    const auto* game = static_cast<fb::GameTransportPacket*>(packet);
    GamePlayManager* session = GamePlayManager::getInstance();
    // A game message counts as a sign of life just as a ping does.
    session->timeWithoutPing.store(0.f, std::memory_order_relaxed);
    // Borrows the packet's bytes without copying, so the view must not outlive this call.
    const std::string_view text(reinterpret_cast<const char*>(game->gamedata.data()), game->gamedata.size());
    // Parsed once: the leave reason, the chat, and a message handled at once
    // all read this document; a held message keeps its text.
    GameMessageArena::Lease lease;
    // The document takes its memory from the lease, which is declared first so that it is released
    // last.
    rapidjson::Document doc(&lease.allocator());
    const bool parsed = parseGameMessage(text, doc);
    // Read on arrival, before the hold is decided, so the reason is known even while the "ltable"
    // itself waits in the queue.
    takeLeaveReason(parsed, doc);
    // A chat from or to a seated player skips the queue. Another chat has already been shown here
    // but still takes the normal way below.
    if (handleChat(parsed, doc)) {
        handleGameMessage(text, parsed, doc);
        return;
    }
    std::vector<DELAYEVT>& queue = session->listDelayEvt;
    std::vector<std::string> early;
    // The oldest texts are moved out and handled before the new message, which keeps the order of
    // arrival.
    if (GamePacketHold::makeRoom(queue, text.size(), early) > 0) {
        engine::log("held game messages at their bound (%zu messages, %zu MB): the hold ends early and the oldest %zu "
                    "are handled now",
                    GamePacketHold::kMaxHeldTexts, GamePacketHold::kMaxHeldBytes >> 20, early.size());
        // Each may change the queue or close the table; the arrival below reads both afresh.
        for (std::string& held : early) handleGameTransportPacketWithStr(std::move(held));
    }
    const GamePacketHold::Decision decision = GamePacketHold::arrive(queue, text, openTable() != nullptr);
    switch (decision) {
        case GamePacketHold::Decision::HandleNow: handleGameMessage(text, parsed, doc); break;
        case GamePacketHold::Decision::Held:
            engine::log("size = %zd ------------------time = %f", queue.size(),
                        static_cast<double>(queue.front().timeDelay));
            break;
        case GamePacketHold::Decision::Dropped: engine::log("game message dropped: held with no table open"); break;
    }
}

void SocketReceive::handleGameTransportPacketLogStr(std::string text) {
    // Only the leave reason is taken from the text; the message is neither counted nor routed.
    GameMessageArena::Lease lease;
    rapidjson::Document doc(&lease.allocator());
    takeLeaveReason(parseGameMessage(text, doc), doc);
}

void SocketReceive::takeLeaveReason(bool parsed, const rapidjson::Document& doc) {
    if (!parsed || JsonUtil::getStringView(doc, "evt") != "ltable") return;
    GamePlayManager* session = GamePlayManager::getInstance();
    // "Name" may carry a user name or the table's id, so it is compared with both.
    const std::string name = nameOf(doc, "Name");
    const GameView* table = openTable();
    // The empty check keeps a message without "Name" from matching a session whose user name is
    // still empty.
    const bool aboutMe = !name.empty() && name == session->user->username;
    const bool aboutTable = table != nullptr && name == std::to_string(table->tableId);
    // An "ltable" about somebody else leaves the stored reason alone; a matching one without
    // "errorCode" sets it to 0.
    if (aboutMe || aboutTable) session->leaveReason = JsonUtil::getInt(doc, "errorCode", 0);
}

bool SocketReceive::checkHandleEvtChat(std::string text) {
    // Spares the parse when there is no table to show the chat on.
    if (openTable() == nullptr) return false;
    GameMessageArena::Lease lease;
    rapidjson::Document doc(&lease.allocator());
    const bool parsed = parseGameMessage(text, doc);
    return handleChat(parsed, doc);
}

bool SocketReceive::handleChat(bool parsed, const rapidjson::Document& doc) {
    GameView* table = openTable();
    if (table == nullptr || !parsed || JsonUtil::getStringView(doc, "evt") != "chattable") return false;
    // Shown before the seats are checked, so false from here on does not mean that the chat was
    // not shown.
    table->handleChatTable(doc);
    const std::string name = nameOf(doc, "Name");
    const std::string target = nameOf(doc, "NName");
    return table->getPlayer(name) != nullptr || table->getPlayer(target) != nullptr;
}

void SocketReceive::handleGameTransportPacketWithStr(std::string text) {
    // The queue keeps only text, so a replayed message is parsed again here.
    GameMessageArena::Lease lease;
    rapidjson::Document doc(&lease.allocator());
    const bool parsed = parseGameMessage(text, doc);
    handleGameMessage(text, parsed, doc);
}

void SocketReceive::handleGameMessage(std::string_view text, bool parsed, rapidjson::Document& doc) {
    // Declared outside the log call because the view returned by redactedView may point into it.
    std::string redacted;
    engine::logLine("GameTransportPacket: ", LogRedactor::redactedView(text, redacted));
    if (!parsed) {
        engine::log("game message dropped: not a JSON object with a text \"evt\"");
        return;
    }
    // The indexing needs an existing member, which parsed guarantees. The evt view below points
    // into doc and is valid only as long as doc is.
    const rapidjson::Value& evtValue = doc["evt"];
    const std::string_view evt(evtValue.GetString(), evtValue.GetStringLength());
    ZRPSocketIO* mirror = ZRPSocketIO::getInstance();
    // Building the record costs a redaction and a copy, so it is skipped when the mirror keeps
    // none.
    if (mirror->keepsMirrorRecords()) {
        // The mirror's record shares the message's pool.
        rapidjson::Document shown(rapidjson::kObjectType, &doc.GetAllocator());
        const std::string data = LogRedactor::redactedText(doc);
        // The data text is copied into the pool, while "evt" below only refers to the message's
        // own string; shown must therefore not outlive doc.
        shown.AddMember("data", rapidjson::Value(data.data(), static_cast<rapidjson::SizeType>(data.size()),
                                                 shown.GetAllocator()),
                        shown.GetAllocator());
        // As a C string, as the record has always carried it.
        shown.AddMember("evt", rapidjson::Value(rapidjson::StringRef(evtValue.GetString())), shown.GetAllocator());
        mirror->emitSIOWithValue(shown, "GameTransportPacket", false);
    }

    // Counted before the common step and the dispatcher, so the counters see the table as it was
    // before the game acts on the "finish".
    if (evt == "finish") countFinish(doc);
    CommonGameTransportPacketWithStr::SolveCommonevt(doc);
    // The game id is read after the common step, so a change made there decides the route of this
    // same message.
    route(GamePlayManager::getInstance()->curGameId, doc);
}

void SocketReceive::countSlotView() {
    // The stored counters rise even with no table open; the session's count needs one.
    storeRoundCounters();
    if (openTable() != nullptr) bump(GamePlayManager::getInstance()->countGamePlayed);
}

void SocketReceive::countFinish(const rapidjson::Document& doc) {
    GamePlayManager* session = GamePlayManager::getInstance();
    storeRoundCounters();
    if (GameView* table = openTable()) {
        // The wait is kept on the front entry, so an empty queue gets an entry without a message
        // to carry it. The delay is added to what is left: 3 becomes 103, and a new entry goes
        // from 0 to 100.
        if (session->listDelayEvt.empty()) session->listDelayEvt.emplace_back(0.f);
        session->listDelayEvt.front().timeDelay += 100.f;
        int32_t& played = session->countGamePlayed;
        const std::string& me = session->user->username;
        // Whether the session's count rises depends on the game, as each one reports in its own
        // way who took part.
        switch (session->curGameId) {
            case 8803:
            case 8807:
            case 8810: {
                rapidjson::Document results;
                const rapidjson::Value* list = nullptr;
                // "data" is JSON text inside the JSON message and needs a parse of its own; list
                // stays null unless it yields an array.
                if (JsonUtil::isString(doc, "data") && JsonUtil::parse(JsonUtil::getString(doc, "data"), results) &&
                    results.IsArray())
                    list = &results;
                if (table->myPlayer == nullptr) break;
                for (size_t i = 0; i < JsonUtil::size(list); ++i) {
                    const rapidjson::Value* item = JsonUtil::at(list, i);
                    // An entry counts only under the player's own name and with a nonzero "M": 500
                    // or -500 counts, 0 does not.
                    if (JsonUtil::getString(item, "N") == table->myPlayer->name && JsonUtil::getInt64(item, "M") != 0)
                        bump(played);
                }
                break;
            }
            case 1001:
                if (listNames(doc, "declarePlayerTransferList", me)) bump(played);
                break;
            case 8808:
                if (listNames(doc, "declarePacketsTrans", me)) bump(played);
                // Tested at each "finish" of this game, so from a count of 2 on the request is
                // repeated while vip is 0.
                if (played >= 2 && session->user->vip == 0) SocketSend::upVip();
                break;
            default:
                // Here the result lists are not consulted; the table's state alone decides.
                if (table->gameState != 2) bump(played);
                break;
        }
    }
}

bool SocketReceive::route(int gameId, const rapidjson::Document& doc) {
    // An id without a row is logged and answered with false. handleGameMessage ignores the answer,
    // so the message ends there.
    for (const Route& r : kRoutes) {
        if (r.gameId != gameId) continue;
        r.dispatcher(doc);
        return true;
    }
    engine::log("game message of game %d reaches no dispatcher", gameId);
    return false;
}
