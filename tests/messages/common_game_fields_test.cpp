// The step every game packet passes first: "uag" sets the money of the seats
// it names on the open table screen, "uvip" is only recognised, everything
// else goes on untouched; bad input changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Driver.h"
#include "messages/CommonGameTransportPacketWithStr.h"
#include "platform/JsonUtil.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"

namespace {

class GameFieldsTest : public ::testing::Test {
protected:
    // The driver comes first because the nodes are built on the running engine, and the manager is
    // reset before the new table is registered with it.
    void SetUp() override {
        driver = std::make_unique<engine::testing::Driver>();
        GameUIManager::getInstance()->resetForTests();
        openTable();
    }

    // The table is released while the engine still runs; the driver goes last.
    void TearDown() override {
        closeTable();
        driver.reset();
    }

    // A table screen with two seats that show their money and one that has
    // no view yet.
    void openTable() {
        table = GameView::create();
        // The table is not added to a scene, so the fixture holds its own reference, which
        // closeTable gives back.
        table->retain();
        seat("Tiger", 1000, true);
        seat("Lion", 2000, true);
        seat("Newcomer", 3000, false);
        GameUIManager::getInstance()->gameView = table;
    }

    void closeTable() {
        // The manager lets go of the table before the fixture drops its reference, so the pointer
        // is not left behind on a released screen.
        GameUIManager::getInstance()->gameView = nullptr;
        table->release();
        table = nullptr;
    }

    void seat(const std::string& name, int64_t money, bool withView) {
        Player* player = Player::create();
        player->name = name;
        player->money = money;
        if (withView) {
            player->playerView = PlayerView::create();
            table->addChild(player->playerView);
            // Brings the view in line with the record, so a seat starts with equal values, such as
            // 1000 and 1000 for Tiger.
            player->updateMoney();
        } else {
            player->playerView = nullptr;  // the seat's own view never reached the table
        }
        table->addPlayer(player);
    }

    // Money of the seats in order, and what their views show (-1: no view).
    std::vector<int64_t> state() const {
        // Two values per seat: a packet that changes the record but not the view, or the reverse,
        // shows up as a mismatch within one pair.
        std::vector<int64_t> out;
        for (Player* p : table->players) {
            out.push_back(p->money);
            out.push_back(p->playerView != nullptr ? p->playerView->getShownMoney() : -1);
        }
        return out;
    }

    static bool solve(const std::string& json) {
        rapidjson::Document packet;
        // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns a
        // value.
        EXPECT_TRUE(JsonUtil::parse(json, packet)) << json;
        return CommonGameTransportPacketWithStr::SolveCommonevt(packet);
    }

    std::unique_ptr<engine::testing::Driver> driver;
    GameView* table = nullptr;
};

// Tiger, Lion and Newcomer as openTable seats them, with -1 for Newcomer's absent view.
const std::vector<int64_t> kUnchanged = {1000, 1000, 2000, 2000, 3000, -1};

// The common flag tells whether the packet was recognised, not whether it changed anything: a uag
// with broken data still returns true. Records are judged one by one, so in the mixed row only
// Lion's 77 is stored. There 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit
// amount. A seat without a view keeps its old money of 3000 too, and a negative amount is stored
// as 0, not just shown so.
TEST_F(GameFieldsTest, PacketsAndTheSeatMoneyTheyLeave) {
    struct Case {
        const char* what;
        const char* packet;
        bool common;
        std::vector<int64_t> seats;
    };
    const std::vector<Case> cases = {
        {"two seats in record order, a watcher skipped",
         R"({"evt":"uag","data":"[{\"N\":\"Lion\",\"ag\":2500},{\"N\":\"Watcher\",\"ag\":9},{\"N\":\"Tiger\",\"ag\":10000000000}]"})",
         true, {10000000000, 10000000000, 2500, 2500, 3000, -1}},
        {"an empty list", R"({"evt":"uag","data":"[]"})", true, kUnchanged},
        {"upper-case AG is left to the game", R"({"evt":"uag","data":"[{\"N\":\"Tiger\",\"AG\":5}]"})", true,
         kUnchanged},
        {"a seat without its view", R"({"evt":"uag","data":"[{\"N\":\"Newcomer\",\"ag\":5}]"})", true, kUnchanged},
        {"negative money shows as 0", R"({"evt":"uag","data":"[{\"N\":\"Tiger\",\"ag\":-50}]"})", true,
         {0, 0, 2000, 2000, 3000, -1}},
        {"bad records skipped, good ones kept",
         R"({"evt":"uag","data":"[7,{\"N\":1,\"ag\":5},{\"N\":\"Tiger\",\"ag\":\"5\"},{\"N\":\"Tiger\",\"ag\":1.5},{\"N\":\"Tiger\",\"ag\":18446744073709551615},{\"N\":\"Lion\",\"ag\":77}]"})",
         true, {1000, 1000, 77, 77, 3000, -1}},
        {"data not a string", R"({"evt":"uag","data":[{"N":"Tiger","ag":5}]})", true, kUnchanged},
        {"data not an array", R"({"evt":"uag","data":"{\"N\":\"Tiger\",\"ag\":5}"})", true, kUnchanged},
        {"data truncated", R"({"evt":"uag","data":"[{\"N\":\"Tiger\",\"ag\":5"})", true, kUnchanged},
        {"no data", R"({"evt":"uag"})", true, kUnchanged},
        {"uvip changes nothing here", R"({"evt":"uvip","vip":3})", true, kUnchanged},
        {"another game message", R"({"evt":"bm","M":5000,"N":"Tiger"})", false, kUnchanged},
        {"evt not a string", R"({"evt":7})", false, kUnchanged},
        {"not an object", R"([1,2])", false, kUnchanged},
    };
    for (const Case& c : cases) {
        // A new table for each row, so money set by one packet does not leak into the next row's
        // expectation.
        closeTable();
        openTable();
        EXPECT_EQ(solve(c.packet), c.common) << c.what;
        EXPECT_EQ(state(), c.seats) << c.what;
    }
}

TEST_F(GameFieldsTest, NoTableScreenMeansNothingHappens) {
    // Only the manager's pointer is cleared; the fixture still holds the table, so its seats can
    // be read afterwards to show that they kept their money.
    GameUIManager::getInstance()->gameView = nullptr;
    EXPECT_TRUE(solve(R"({"evt":"uag","data":"[{\"N\":\"Tiger\",\"ag\":5}]"})"));
    EXPECT_EQ(state(), kUnchanged);

    // A node that is not a table screen is no table either.
    engine::Node* other = engine::Node::create();
    GameUIManager::getInstance()->gameView = other;
    EXPECT_TRUE(solve(R"({"evt":"uag","data":"[{\"N\":\"Tiger\",\"ag\":5}]"})"));
    EXPECT_EQ(state(), kUnchanged);
}

}  // namespace
