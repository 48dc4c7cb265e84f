/*
 * Routes the slot machine's server messages to the slot screen. handleSlotData reads the event
 * name, finds the SlotView on show and looks up the handler in a fixed table. The handlers pull
 * typed values out of the JSON and pass them to the view, which holds all the game state; nothing
 * is kept here between messages. A message that fails its check is dropped before the view is
 * touched.
 */
#include "games/slot/HandlerSlotData.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "games/slot/SlotView.h"
#include "platform/JsonUtil.h"
#include "table/GameMessage.h"
#include "table/TableBalance.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, SlotView*);
using gamemessage::Kind;
constexpr const char* kGame = "slot";
bool need(const rapidjson::Value& doc, gamemessage::Keys keys) { return gamemessage::need(kGame, doc, keys); }

// Lists of ints; a non-number entry becomes -1 (out of every range).
std::vector<std::vector<int>> intLists(const rapidjson::Value& doc, const char* key) {
    std::vector<std::vector<int>> out;
    const rapidjson::Value* arr = JsonUtil::getArray(doc, key);
    for (size_t i = 0; i < JsonUtil::size(arr); ++i) {
        const rapidjson::Value* inner = JsonUtil::at(arr, i);
        // An entry that is not an array still adds an empty row, so the later reels keep their
        // index and the grid check can see the bad one.
        std::vector<int> row;
        if (inner != nullptr && inner->IsArray())
            for (size_t j = 0; j < JsonUtil::size(inner); ++j)
                row.push_back(JsonUtil::asInt(JsonUtil::at(inner, j), -1));
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<int> ints(const rapidjson::Value& doc, const char* key) {
    std::vector<int> out;
    const rapidjson::Value* arr = JsonUtil::getArray(doc, key);
    // A bad entry keeps its place as -1 instead of being skipped, so the numbers after it do not
    // shift.
    for (size_t i = 0; i < JsonUtil::size(arr); ++i) out.push_back(JsonUtil::asInt(JsonUtil::at(arr, i), -1));
    return out;
}

SlotRules::Levels levels(const rapidjson::Value& doc) {
    SlotRules::Levels out;
    const rapidjson::Value* arr = JsonUtil::getArray(doc, "MarkBet");
    for (size_t i = 0; i < JsonUtil::size(arr); ++i) {
        const int64_t level = JsonUtil::asInt64(JsonUtil::at(arr, i), 0);
        if (level > 0) out.push_back(level);  // a level of 0 or less is no stake
    }
    return out;
}

const std::unordered_map<std::string, Handler>& handlers() {
    // Built once, on first use. The keys must equal the server's event names exactly, and a new
    // event needs a row here, since handleSlotData ignores names it does not find.
    static const std::unordered_map<std::string, Handler> table = {
        {"ctable", &HandlerSlotData::handleCtable}, {"stable", &HandlerSlotData::handleStable},
        {"jtable", &HandlerSlotData::handleJtable}, {"slotViews", &HandlerSlotData::handleSlotViews},
        {"ltable", &HandlerSlotData::handleLtable},
    };
    return table;
}

}  // namespace

void HandlerSlotData::handleSlotData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("evt: %s", evt.c_str());
    // The cast gives null when no game is open or the open one is not a slot machine, so a late
    // message cannot reach another game's screen.
    auto* view = dynamic_cast<SlotView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER Slot");
        return;
    }
    engine::log("\n\n*** evt Slot DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    if (row == handlers().end()) return;
    row->second(document, view);
}

// Sets up the whole machine from one message. Everything that can refuse it comes before the first
// call on the view, so a refused message leaves the screen as it was.
void HandlerSlotData::handleCtable(const Doc& doc, SlotView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    std::vector<std::vector<int>> views = intLists(data, "views");
    if (!SlotRules::validGrid(views)) {
        // A machine the screen cannot show is refused whole: it neither
        // becomes ready nor replaces the one on show.
        engine::log("slot ctable refused: \"views\" is not five reels of three symbols 0..12");
        return;
    }
    // What the configuration replaces ends on screen first.
    view->settleForConfiguration();
    view->gameState = 0;
    view->setGameConfig(JsonUtil::getInt64(data, "M"), JsonUtil::getInt(data, "Id"), JsonUtil::getInt(data, "Time"));
    // The grid is moved into the view, so views must not be read after this call.
    view->genslot(std::move(views));
    view->savePayLinePayTable(data);
    const int freeSpins = JsonUtil::getInt(data, "freeSpinCount");
    const int64_t singleLineBet = JsonUtil::getInt64(data, "singleLineBet");
    // The levels go in before the index returns to 0 and the total is updated, so that total
    // belongs to the new list and not to the previous machine's.
    view->setMarkBet(levels(data));
    view->indexBet = 0;
    view->updateTotalBet();
    view->isReady = true;
    view->CtableFreeSpin(freeSpins, singleLineBet);
    // A configuration that ends a free-spin series shows the balance the
    // series kept off the box.
    view->showBalance();
}

void HandlerSlotData::handleStable(const Doc& doc, SlotView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->handleStable(data);
}

void HandlerSlotData::handleJtable(const Doc& doc, SlotView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->handleJtable(data);
}

void HandlerSlotData::handleSlotViews(const Doc& doc, SlotView* view) {
    // Unlike the table events, the fields are read from the message itself, not from a data
    // document inside it. Without the views array or an integer balance the spin result is
    // ignored.
    if (!need(doc, {{"slotViews", Kind::Array}, {"AG", Kind::Integer}})) return;
    // One win per entry of lineDetail, in the order sent. The winning line numbers come from a
    // separate list, winningLine, and the two lengths are not compared here.
    std::vector<long long> wins;
    const rapidjson::Value* details = JsonUtil::getArray(doc, "lineDetail");
    for (size_t i = 0; i < JsonUtil::size(details); ++i)
        wins.push_back(JsonUtil::getInt64(JsonUtil::at(details, i), "win"));
    // The whole result goes over in one call, so the view gets the reels, lines, wins, free spins
    // and balance of the same spin together.
    view->setfinish(JsonUtil::getInt64(doc, "agWin"), intLists(doc, "slotViews"), ints(doc, "winningLine"), wins,
                    JsonUtil::getInt(doc, "freeSpinLeft"), JsonUtil::getInt(doc, "winType"),
                    tablebalance::read(doc, "AG").value_or(0), JsonUtil::getBool(doc, "freeSpin"));
    // The new levels apply from the next bet press or spin; the index stays
    // within them.
    view->setMarkBet(levels(doc));
}

// Passes the name, text and error code on as they came; how to react to the code is left to the
// view.
void HandlerSlotData::handleLtable(const Doc& doc, SlotView* view) {
    view->handleLtable(JsonUtil::getString(doc, "Name"), JsonUtil::getString(doc, "message"),
                       JsonUtil::getInt(doc, "errorCode"));
}
