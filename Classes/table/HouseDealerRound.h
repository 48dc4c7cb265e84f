#pragma once
// What the tables played against a dealer (Pokdeng, Vevi Plus) share of a
// round: the messages handled alike ("finish" with its hold, "am", "uag",
// the entries of "pokpok") and the round's result (its rows, the chips of
// losers and winners, the house's own hand, each seat's level and money,
// the clearing after the result). Each table passes its own numbers in a
// HouseDealerGame; its screen draws the hands. Steps run through the
// screen's roundSteps.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "table/RoundSteps.h"

class ChatHistory;
class GameView;
class Player;

struct HouseDealerGame {
    // The table's name in log lines ("pokdeng").
    const char* name = "";
    // The house dealer's player name.
    const char* houseName = "SystemDealer";
    // A "data" list may also come as the array itself, not only as JSON text.
    bool inlineLists = false;
    // "uag" logs each amount; "finish" logs its rows' text.
    bool logMoneyRows = false;
    bool logFinishText = false;
    // Result hands: fewer than minCards codes leave the row out; more than
    // maxCards are cut to maxCards (cutLongHands) or leave the row out.
    size_t minCards = 0;
    size_t maxCards = 3;
    bool cutLongHands = true;
    // What the log calls a result row ("row", "entry").
    const char* rowName = "row";
    // Tags of the result's steps on the screen: payTag + the winner's place
    // in the seat list, houseMoneyTag, clearTag.
    int payTag = 0;
    int houseMoneyTag = 0;
    int clearTag = 0;
};

// One row of a result: a player's hand (or the house's) and its outcome.
struct HouseResultRow {
    std::string name;
    int64_t money = 0;
    std::vector<int> codes;
    int score = 0;
    int rate = 0;
    bool hasLevel = false;
    int level = 0;
    bool hasAg = false;
    int64_t ag = 0;
};

class HouseDealerRound {
public:
    static constexpr float kHoldAfterFinish = 1.7f;
    static constexpr float kRoundEndAfter = 5.0f;
    static constexpr float kWinnerPaidAfter = 3.2f;
    static constexpr float kHouseWonShownAfter = 3.2f;
    static constexpr float kHouseLostShownAfter = 3.5f;
    static constexpr float kClearAfter = 5.95f;

    // ---- messages ----
    // The "data" of doc parsed into out (a list when wantArray); false, logged,
    // when it is missing or of another kind.
    static bool data(const HouseDealerGame& game, const rapidjson::Value& doc, rapidjson::Document& out,
                     bool wantArray);
    // "finish": once a round (finishSeen), the hold of later messages, the
    // result (onFinish with the rows) and the base's end of round. A repeat
    // or a result without rows holds nothing.
    static void finish(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view, RoundFlag& finishSeen,
                       const std::function<void(const rapidjson::Value&)>& onFinish);
    // "am": the named seat's money grows by "M".
    static void addMoney(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view);
    // "uag": each named seat's money becomes its "AG".
    static void setMoneys(const HouseDealerGame& game, const rapidjson::Value& doc, GameView* view);
    // "pokpok": onEntry for each well-formed entry, in order.
    static void forEachPok(const HouseDealerGame& game, const rapidjson::Value& doc,
                           const std::function<void(const rapidjson::Value&)>& onEntry);

    // ---- result ----
    // The rows of a result list; malformed rows are logged and left out.
    static std::vector<HouseResultRow> readRows(const HouseDealerGame& game, const rapidjson::Value& list);
    // The chips: a seated loser pays at once (payLoser), a seated winner is
    // paid kWinnerPaidAfter later (payWinner, by name then). Rows of dealer
    // and of the house pay nothing here.
    static void pay(const HouseDealerGame& game, GameView* view, const std::vector<HouseResultRow>& rows,
                    const std::string& dealer, const std::function<void(const HouseResultRow&)>& payLoser,
                    const std::function<void(const std::string&, long long)>& payWinner);
    // The seat's level and money after the round; the user's money too when
    // the seat is the local one.
    static void settleSeat(GameView* view, Player* seat, const HouseResultRow& row);
    // The house's own hand: its amount over point (won and lost shown after
    // their own delays) and its cards in the chat.
    static void houseResult(const HouseDealerGame& game, GameView* view, ChatHistory* chat,
                            const std::vector<int>& cards, long long money, engine::Vec2 point);
    // The table cleared kClearAfter after the result, while pending is still
    // set (the next round's start may have cleared it first).
    static void scheduleClear(const HouseDealerGame& game, GameView* view, bool& pending,
                              std::function<void()> clear);
};
