/*
 * Carries out the parts of a round that tables against a house dealer have in common, as static
 * functions without state of their own: what differs per table comes in a HouseDealerGame, and
 * what lasts lives in the GameView or in flags the caller passes by reference. A finish message
 * has its rows unpacked, puts a hold on the event queue, runs the table's callback with the rows
 * and then passes the end of the round to the view. The result functions turn such rows into typed
 * records, move chips, settle seats and clear the table. Their delayed work goes through the
 * view's roundSteps under the game's tags.
 */
#include "table/HouseDealerRound.h"

#include <utility>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/ChatHistory.h"
#include "table/GameMessage.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/RoundSteps.h"
#include "table/rules/MoneyMath.h"

namespace {

// On false, out may still hold the codes read before the bad element: [5, 9, "x"] leaves 5 and 9
// in it. Test the result before using the list. An empty array gives true and no codes.
bool intCodes(const rapidjson::Value* list, std::vector<int>& out) {
    out.clear();
    if (list == nullptr || !list->IsArray()) return false;
    for (const auto& v : list->GetArray()) {
        if (!v.IsInt()) return false;
        out.push_back(v.GetInt());
    }
    return true;
}

// The index serves as an offset for step tags in pay(), so -1 has to be ruled out before it is
// added to a tag.
int placeOf(const GameView* view, const Player* seat) {
    for (size_t i = 0; i < view->players.size(); ++i)
        if (view->players[i] == seat) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool HouseDealerRound::data(const HouseDealerGame& game, const rapidjson::Value& doc, rapidjson::Document& out,
                            bool wantArray) {
    // The list is copied with out's own allocator, so out holds its own tree of values apart from
    // doc. Without inlineLists an array in "data" goes to gamemessage::data like any other kind.
    if (game.inlineLists && wantArray && JsonUtil::isArray(doc, "data")) {
        out.CopyFrom(*JsonUtil::getArray(doc, "data"), out.GetAllocator());
        return true;
    }
    return gamemessage::data(game.name, doc, out, wantArray);
}

void HouseDealerRound::finish(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view,
                              RoundFlag& finishSeen, const std::function<void(const rapidjson::Value&)>& onFinish) {
    std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
    if (finishSeen) {
        // The first result's end-of-round reset has released its hold; this
        // one adds none.
        engine::log("%s finish ignored: this round has had its result", game.name);
        DelayEvtQueue::release(queue);
        return;
    }
    rapidjson::Document rows;
    if (!data(game, doc, rows, true)) {
        // No result, no hold: the arrival path's hold goes and the round goes on.
        DelayEvtQueue::release(queue);
        return;
    }
    // An assignment, replacing the hold the arrival path put there; the end
    // of the round adds its own.
    DelayEvtQueue::hold(queue, kHoldAfterFinish);
    if (game.logFinishText) engine::log("str finish1 = %s", JsonUtil::toString(rows).c_str());
    if (onFinish) onFinish(rows);
    // Marked in the round the result moved the table to.
    finishSeen = true;
    // Comes last, so the table's callback has dealt with the rows before the view's own finish
    // handling starts.
    view->handleFinishGame(kRoundEndAfter);
}

void HouseDealerRound::addMoney(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view) {
    if (!gamemessage::need(game.name, doc, {{"N", gamemessage::Kind::Text}, {"M", gamemessage::Kind::Number}})) return;
    const std::string name = JsonUtil::getString(doc, "N");
    // The house is dropped by name before a seat is looked up, so its gains change no seat.
    if (name == game.houseName) return;
    Player* seat = view->getPlayer(name);
    if (seat == nullptr) return;
    // The sum starts from the seat's present money, so a repeated message adds again. setMoneys()
    // writes an absolute amount instead, and repeating that changes nothing further.
    seat->updateMoney(money::addSaturated(seat->money, JsonUtil::getInt64(doc, "M")), false);
}

void HouseDealerRound::setMoneys(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view) {
    rapidjson::Document list;
    if (!data(game, doc, list, true)) return;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* item = JsonUtil::at(list, i);
        // A bad entry costs only itself; the entries after it are still applied.
        if (!JsonUtil::isString(item, "N") || !JsonUtil::isNumber(item, "AG")) {
            engine::log("%s uag entry %zu skipped: \"N\" or \"AG\" missing or of another type", game.name, i);
            continue;
        }
        const long long amount = JsonUtil::getInt64(item, "AG");
        // Logged before the house and unseated names are skipped, so their amounts appear in the
        // log too.
        if (game.logMoneyRows) engine::log("so tien uag la : %lld", amount);
        const std::string name = JsonUtil::getString(item, "N");
        if (name == game.houseName) continue;
        if (Player* seat = view->getPlayer(name)) seat->updateMoney(amount, false);
    }
}

void HouseDealerRound::forEachPok(const HouseDealerGame& game, const rapidjson::Value& doc,
                                  const std::function<void(const rapidjson::Value&)>& onEntry) {
    rapidjson::Document list;
    if (!data(game, doc, list, true)) return;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* item = JsonUtil::at(list, i);
        if (!JsonUtil::isString(item, "N") || !JsonUtil::isNumber(item, "score") || !JsonUtil::isNumber(item, "rate") ||
            !JsonUtil::isArray(item, "arr")) {
            engine::log("%s pokpok entry %zu skipped: a key is missing or of another type", game.name, i);
            continue;
        }
        // The entry lives inside list, which is destroyed on return, so onEntry has to copy
        // whatever it wants to keep.
        if (onEntry) onEntry(*item);
    }
}

std::vector<HouseResultRow> HouseDealerRound::readRows(const HouseDealerGame& game, const rapidjson::Value& list) {
    std::vector<HouseResultRow> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* item = JsonUtil::at(list, i);
        const rapidjson::Value* m = JsonUtil::member(item, "M");
        const rapidjson::Value* s = JsonUtil::member(item, "S");
        const rapidjson::Value* r = JsonUtil::member(item, "rate");
        HouseResultRow row;
        // The tests run left to right: the pointers are checked before they are read, and the
        // codes are collected only once the other keys have passed. IsInt64 and IsInt refuse
        // fractions, so an "M" written as 12.0 drops the row.
        const bool wellFormed = JsonUtil::isString(item, "N") && m != nullptr && m->IsInt64() && s != nullptr &&
                                s->IsInt() && r != nullptr && r->IsInt() &&
                                intCodes(JsonUtil::member(item, "ArrCard"), row.codes);
        // With minCards 2 and maxCards 3, a hand of one code is dropped. A hand of four is dropped
        // too unless cutLongHands is set, in which case it passes here and keeps its first three
        // codes below.
        if (!wellFormed || row.codes.size() < game.minCards ||
            (row.codes.size() > game.maxCards && !game.cutLongHands)) {
            engine::log("%s result %s %zu skipped: malformed", game.name, game.rowName, i);
            continue;
        }
        row.name = JsonUtil::getString(item, "N");
        if (row.codes.size() > game.maxCards) {
            engine::log("%s result cards of %s: %zu codes cut to %zu", game.name, row.name.c_str(), row.codes.size(),
                        game.maxCards);
            row.codes.resize(game.maxCards);
        }
        row.money = m->GetInt64();
        row.score = s->GetInt();
        row.rate = r->GetInt();
        // "level" and "AG" are optional. The has flags keep a missing value apart from a real 0,
        // so settleSeat() leaves the seat's old value alone instead of writing 0.
        const rapidjson::Value* level = JsonUtil::member(item, "level");
        row.hasLevel = level != nullptr && level->IsInt();
        row.level = row.hasLevel ? level->GetInt() : 0;
        const rapidjson::Value* ag = JsonUtil::member(item, "AG");
        row.hasAg = ag != nullptr && ag->IsInt64();
        row.ag = row.hasAg ? ag->GetInt64() : 0;
        out.push_back(std::move(row));
    }
    return out;
}

void HouseDealerRound::pay(const HouseDealerGame& game, GameView* view, const std::vector<HouseResultRow>& rows,
                           const std::string& dealer, const std::function<void(const HouseResultRow&)>& payLoser,
                           const std::function<void(const std::string&, long long)>& payWinner) {
    for (const HouseResultRow& row : rows) {
        if (row.name == dealer || row.name == game.houseName) continue;
        if (row.money < 0) {
            // No seat is looked up for a loser here; payLoser gets the whole row and runs before
            // the next row is read.
            if (payLoser) payLoser(row);
            continue;
        }
        if (row.money == 0 || !payWinner) continue;
        // One payment per seat: a repeated row replaces it.
        const int place = placeOf(view, view->getPlayer(row.name));
        if (place < 0) continue;
        // Name and amount are copied because the step runs kWinnerPaidAfter later, when the
        // caller's rows may be gone.
        const std::string name = row.name;
        const long long amount = row.money;
        // With payTag 100, the winner at place 2 gets tag 102. The tags from payTag up to the last
        // place must therefore stay clear of houseMoneyTag and clearTag.
        view->roundSteps.later(view, kWinnerPaidAfter, game.payTag + place,
                               [payWinner, name, amount] { payWinner(name, amount); });
    }
}

void HouseDealerRound::settleSeat(GameView* view, Player* seat, const HouseResultRow& row) {
    if (seat == nullptr) return;
    if (row.hasLevel) {
        seat->level = row.level;
        seat->updateLevel();
    }
    if (row.hasAg) {
        seat->updateMoney(row.ag, false);
        User* user = GamePlayManager::getInstance()->user;
        // Read back from the seat after updateMoney(), so the user's money matches what the seat
        // now holds.
        if (seat == view->myPlayer && user != nullptr) user->ag = seat->money;
    }
}

void HouseDealerRound::houseResult(const HouseDealerGame& game, GameView* view, ChatHistory* chat,
                                   const std::vector<int>& cards, long long money, engine::Vec2 point) {
    // An amount of 0 shows nothing, though the cards still go to the chat. A loss of the house
    // appears at 3.5 s, 0.3 s after the winners are paid if both are scheduled together; a gain
    // appears at 3.2 s.
    if (money != 0)
        view->roundSteps.later(view, money < 0 ? kHouseLostShownAfter : kHouseWonShownAfter, game.houseMoneyTag,
                               [view, point, money] { view->showEffectWhenFinish(point, money); });
    if (chat != nullptr) chat->addChatWithCards(ConfigLoader::getInstance()->CFS("vevi2_card_ofbank"), cards, true);
}

void HouseDealerRound::scheduleClear(const HouseDealerGame& game, GameView* view, bool& pending,
                                     std::function<void()> clear) {
    pending = true;
    // The step keeps the address of the caller's flag, not its value, so the flag has to outlive
    // the step.
    bool* flag = &pending;
    view->roundSteps.later(view, kClearAfter, game.clearTag, [flag, clear = std::move(clear)] {
        // Tested when the step runs: if the flag was reset in the meantime, nothing is cleared a
        // second time. The step does not reset the flag itself.
        if (*flag && clear) clear();
    });
}
