#pragma once
// The Rummy table opened as the UI shell opens it for game 8819, on a
// stepped engine: seats, messages through the dispatcher, the requests sent
// and the hand's own invariants.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "WidgetTestSupport.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/rummy/BoxGroup.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/RummyJsonParser.h"
#include "invariants/RummyHandCount.h"
#include "invariants/TableInvariants.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

class RummyTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }

    void SetUp() override {
        // Long rounds log more than the default ring holds.
        savedCapacity = engine::LogSink::getInstance().capacity();
        engine::LogSink::getInstance().setCapacity(200000);
        widgettest::registerCardFrames(env);
        const auto& assets = env.core().assets();
        for (const char* png : {"img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
                                "img/popups/base/btn_blue_dark.png", "img/game/rummy/btn_group.png",
                                "img/game/rummy/group_card_noc.png",
                                "img/game/rummy/group_red.png", "img/bkg_black.png", "img/popups/base/bkg_popup.png",
                                "img/game/rummy/game_review_winner_icon.png"})
            assets.write(png, assettest::makePng(120, 60));
        assets.write("img/game/rummy/btn_add.png", assettest::makePng(24, 24));
        session()->user->username = "me";
        session()->curGameId = RummyGameView::kGameId;
        view = RummyGameView::create();
        ASSERT_NE(view, nullptr);
        env.show(view);
        GameUIManager::getInstance()->gameView = view;
    }

    void TearDown() override { engine::LogSink::getInstance().setCapacity(savedCapacity); }

    void send(const std::string& json) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        RummyJsonParser::handleRummyGameData(doc);
        handCount.received(json);
        checkHand();
        checkTable();
    }
    // The table check, with the server's count of the hand as the messages
    // so far give it.
    void checkTable() {
        tableinvariants::CheckContext context;
        context.gameId = RummyGameView::kGameId;
        context.localHandSize = handCount.size();
        for (const std::string& broken : checkTableInvariants(view, context))
            if (broken.rfind("rummy:", 0) == 0) ADD_FAILURE() << broken;
    }
    static std::string seatsSnapshot(const std::string& evt, const std::vector<std::string>& names,
                                     const std::string& extra = "") {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += (i ? "," : "") + std::string(R"({"N":")") + names[i] + R"(","AG":10000,"id":)" +
                    std::to_string(100 + i) + extra + "}";
        const std::string body = R"({"M":100,"Id":12,"T":15,"ArrP":[)" + list + "]}";
        return R"({"evt":")" + evt + R"(","data":")" + escaped(body) + R"("})";
    }
    void sit(const std::vector<std::string>& names) { send(seatsSnapshot("stable", names)); }

    // Deals codes to the local player and lets the flips and grouping run.
    void deal(const std::string& codes, const std::string& next = "me") {
        send(R"({"evt":"lc","arr":[)" + codes + R"(],"Dealer":"bob","nextTurn":")" + next + R"("})");
        driver().advance(5.0f);
        checkHand();
        checkTable();
    }

    // Game requests sent since the start, whole.
    static std::vector<std::string> sent(const std::string& evt) {
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at == std::string::npos) continue;
            rapidjson::Document doc;
            const std::string json = line.substr(at + prefix.size());
            if (JsonUtil::parse(json, doc) && JsonUtil::getString(doc, "evt") == evt) out.push_back(json);
        }
        return out;
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }

    std::vector<int> codesOfGroups() const {
        std::vector<int> out;
        for (const auto& g : view->listGroup)
            for (Card_India* c : g) out.push_back(c->encodeCard());
        return out;
    }
    Card_India* inHand(int code) const {
        for (const auto& g : view->listGroup)
            for (Card_India* c : g)
                if (c->encodeCard() == code) return c;
        return nullptr;
    }
    // A tap on a hand card (selects or lowers it).
    void tap(Card_India* card) {
        ASSERT_NE(card, nullptr);
        // Cards overlap to the right: the left edge of a card is its own.
        const engine::Vec2 at = card->getParent()->convertToWorldSpace(
            card->getPosition() + engine::Vec2(-0.35f * card->getContentSize(true).width, 0.3f * card->getContentSize(true).height));
        driver().tap(at);
        driver().advance(0.2f);
    }
    bool shown(engine::Node* n) const { return n != nullptr && n->isVisible(); }

    // The hand's invariants: every hand card in exactly one group, the groups
    // hold exactly the seat's cards, and no card is both in the hand and on
    // the open pile.
    void checkHand() {
        if (view->myPlayer == nullptr || view->listGroup.empty()) return;
        std::vector<Card_India*> seat;
        for (auto& c : view->myPlayer->listCard) seat.push_back(dynamic_cast<Card_India*>(c.get()));
        std::vector<Card_India*> grouped = view->handInOrder();
        for (Card_India* c : seat)
            EXPECT_EQ(std::count(grouped.begin(), grouped.end(), c), 1) << "hand card not in exactly one group";
        EXPECT_EQ(grouped.size(), seat.size());
        for (auto& p : view->listCardDiscard)
            EXPECT_EQ(std::count(grouped.begin(), grouped.end(), p.get()), 0) << "card both in hand and on the pile";
    }

    size_t savedCapacity = 0;
    DispatchEnv env;
    tableinvariants::RummyHandCount handCount{"me"};
    RummyGameView* view = nullptr;
};
