/*
 * Builds a logged-in session at one table, turns short calls into the server's JSON messages, and
 * reads the outcome straight from the live view. SetUp() prepares pictures, texts and the
 * session's tick; join() then opens the table, and stable() seats the players the other messages
 * name. The message helpers all end in game(), while the readers start from table(). Apart from
 * join(), those readers use table() without a null check, so a test must assert join()'s result
 * first.
 */
#pragma once
// The Pokdeng table through the fake game server on 127.0.0.1, on the engine
// clock: login, the join answer opening the table, game messages delivered
// as frames (each delivery steps 0.1 s), and readers of the requests sent,
// the badges, the chat rows and the sounds played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/ListView.h"
#include "fakeserver/FakeGameServer.h"
#include "games/pokdeng/PokdengView.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/ChatHistory.h"
#include "table/Player.h"

class PokdengFlowTest : public ClientFlowTest {
protected:
    static constexpr int kTable = 73;

    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/bkg_black.png", "img/popups/base/bkg_popup_dark.png", "img/popups/base/btn_green.png",
              "img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_brown.png",
              "img/game/show/cb_not.png", "img/game/show/cb_ok.png", "img/game/vevi2/icChipBet.png",
              "img/game/pokdeng/ribbon.png", "img/game/pokdeng/bonus.png", "img/game/vevi2/vevi8.png",
              "img/game/vevi2/vevi9.png", "img/game/icon_tip.png", "img/game/girl.png",
              "img/game/pokdeng/bg_guide_pok1.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        env->assets().write("animation/dealer/skeleton.json",
                            R"({"skeleton":{"width":200,"height":120},"animations":{"stay":{},"tip":{}}})");
        env->assets().write("animation/dealer/skeleton.atlas", "");
        // Tests look for these wordings: a loss of 5000 is expected in the chat as "You lose
        // -5000", so editing a text here changes what they must search for.
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en",
            R"({"ConfigClient":{"vevi2_you_jointable":"Welcome to a table of %d","vevi2_player_jointable":"%s sits down",)"
            R"("vevi2_player_leavetable":"%s leaves","diem":"points","vevi2_card_ofbank":"Dealer cards",)"
            R"("vevi2_you_win":"You win %d","vevi2_you_lost":"You lose %d"}})");
        ConfigLoader::getInstance()->loadLookupData();
        // The capture copies the session handle now, so a session put in its place later would not
        // be ticked by this callback.
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }

    // Returns bare fields without braces, so the caller wraps them: stable() does so per seat, a
    // "jtable" test for its one player. The name is pasted in unescaped.
    static std::string seatFields(const std::string& name, long long money) {
        return R"("N":")" + name + R"(","AG":)" + std::to_string(money) +
               R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true)";
    }
    // cards is ready JSON array text such as "[12,40,44]", pasted without quotes. m is the signed
    // win or loss; ag is the balance the seat holds after the result, not a change to it.
    static std::string row(const std::string& name, long long m, int s, const std::string& cards, int rate = 1,
                           long long ag = 120000) {
        return R"({"N":")" + name + R"(","M":)" + std::to_string(m) + R"(,"S":)" + std::to_string(s) +
               R"(,"ArrCard":)" + cards + R"(,"rate":)" + std::to_string(rate) + R"(,"level":4,"AG":)" +
               std::to_string(ag) + "}";
    }
    static std::string joined(const std::vector<std::string>& parts) {
        std::string out;
        for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
        return out;
    }

    void game(const std::string& json) { deliver(fakeserver::packets::gameTransport(kTable, 42, json)); }
    PokdengView* table() const { return dynamic_cast<PokdengView*>(ui->gameView.get()); }
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    // The cast serves indexing into the per-slot lists; a negative slot would turn into a huge
    // index, so ask only for seated names.
    size_t slot(const std::string& name) const { return static_cast<size_t>(table()->slotOf(seat(name))); }
    engine::testing::Driver& driver() { return env->driver(); }

    PokdengView* join(long long money = 150000) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":)" + std::to_string(money) +
                         R"(,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        // Set before the join answer arrives, because that frame carries the table number and
        // zeros but nothing naming the game.
        session->curGameId = 8802;
        deliver(fakeserver::frame(31, fakeserver::Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    // Gives each seat the same money. The snapshot is JSON carried as a string inside JSON, hence
    // escaped(); its Id is written out as 73 and has to follow kTable.
    void stable(const std::vector<std::string>& names, long long money = 150000, long long stake = 1000) {
        std::vector<std::string> seats;
        for (const std::string& n : names) seats.push_back("{" + seatFields(n, money) + "}");
        game(R"({"evt":"stable","data":")" +
             escaped(R"({"M":)" + std::to_string(stake) + R"(,"Id":73,"T":15,"ArrP":[)" + joined(seats) + "]}") +
             R"("})");
    }
    // Rows go in as raw text, so a test can mix a malformed one among good ones.
    void finish(const std::vector<std::string>& rows) {
        game(R"({"evt":"finish","data":")" + escaped("[" + joined(rows) + "]") + R"("})");
    }
    // A card of 0 is a stand and adds no card. A score of 5007 is shown as 7 points.
    void bc(const std::string& name, int card, int score, int rate = 1) {
        game(R"({"evt":"bc","N":")" + name + R"(","rate":)" + std::to_string(rate) + R"(,"C":)" +
             std::to_string(card) + R"(,"score":)" + std::to_string(score) + "}");
    }
    void turn(const std::string& name, int ms) {
        game(R"({"evt":"timeout","NN":")" + name + R"(","T":)" + std::to_string(ms) + "}");
    }
    // entries must bring its own square brackets, unlike the rows given to finish().
    void pok(const std::string& entries) { game(R"({"evt":"pokpok","data":")" + escaped(entries) + R"("})"); }

    // Walks depth first, a node's own text before its children's. Hidden nodes are included, and a
    // null node yields an empty list.
    static std::vector<std::string> textsUnder(engine::Node* node) {
        std::vector<std::string> out;
        if (node == nullptr) return out;
        std::string t;
        if (engine::testing::Driver::textOf(node, t)) out.push_back(t);
        for (engine::Node* child : node->getChildren())
            for (const std::string& s : textsUnder(child)) out.push_back(s);
        return out;
    }
    // The texts of a slot's ribbon; the dealer's (slot -1) of its result layer.
    std::vector<std::string> badge(int slotIndex) {
        PokdengView* view = table();
        if (slotIndex < 0) return textsUnder(view->nodeResult.get());
        engine::Node* ribbon = view->listBgResult[static_cast<size_t>(slotIndex)].get();
        // textsUnder() ignores visibility, so without this check text left in a hidden ribbon
        // would count as shown.
        return ribbon->isVisible() ? textsUnder(ribbon) : std::vector<std::string>{};
    }
    std::string points(int n) { return std::to_string(n) + " " + table()->text("diem"); }
    size_t chatRows() const {
        ChatHistory* chat = table()->chatHistory.get();
        return chat != nullptr && chat->listChat != nullptr ? chat->listChat->getItems().size() : 0;
    }
    // Counts matching texts, not rows: a row with two matching labels adds two. Comparing counts
    // before and after a message avoids depending on earlier lines.
    size_t chatRowsWith(const std::string& part) const {
        size_t n = 0;
        for (const std::string& t : textsUnder(table()->chatHistory.get())) n += t.find(part) != std::string::npos;
        return n;
    }
    static size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& call :
             engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT))
            n += call.file.find(file) != std::string::npos ? 1 : 0;
        return n;
    }
};
