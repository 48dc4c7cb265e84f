// The game rankings through the fake game server: the request of the shown
// game, the rows of the answer with the own row, the countdown, the arrows
// and bad answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "ProgressFlowTest.h"
#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ListView.h"
#include "httpfixture/FixtureHttpServer.h"
#include "progress/RankGame.h"
#include "ui/PopupTypes.h"

namespace {

GameConfigManager* config() { return GameConfigManager::getInstance(); }

// A "topgamer_new" answer; timeEnd in milliseconds.
std::string rankingAnswer(long long timeEnd) {
    // Only the last row, the player "ann", carries timeEnd. It has rank 7 but stands at position
    // 3, so a mix-up of rank and position shows. "lee" has an empty NLQ, to test the fallback to
    // the account name.
    const std::string end = std::to_string(timeEnd);
    return R"({"evt":"topgamer_new","list":[)"
           R"({"Gameid":8044,"R":1,"V":2,"M":9000000,"level":30,"N":"kim","NLQ":"Kim"},)"
           R"({"Gameid":8044,"R":2,"M":800000,"level":20,"N":"lee","NLQ":""},)"
           R"({"Gameid":8044,"R":3,"M":70000,"level":10,"N":"sam","NLQ":"Sam"},)"
           R"({"Gameid":8044,"R":7,"M":6000,"level":5,"N":"ann","NLQ":"ANN","timeEnd":)" + end + "}]}";
}

}  // namespace

class RankGameTest : public ProgressFlowTest {
protected:
    // Until the picture downloads the test started have ended (those of an
    // empty URL fail), so none is still out when the test ends; bounded.
    void awaitDownloads() {
        // The client is shared by the whole process, so a download still out could run into the
        // next test. With nothing pending the loop ends at once; otherwise it makes at most 400
        // turns of a frame and 5 ms, the real wait giving the worker thread time to finish.
        engine::network::HttpClient* http = engine::network::HttpClient::getInstance();
        for (int i = 0; i < 400 && http->getPendingCount() != 0; ++i) {
            env->driver().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(http->getPendingCount(), 0u);
    }
};

TEST_F(RankGameTest, TheHomeButtonAsksForTheFirstGameAndTheAnswerShowsTheOwnRow) {
    // The first entry is the game asked for on opening, and the arrows walk this list in its
    // order.
    config()->rank_list = {8044, 1001, 8802};
    login();
    ASSERT_TRUE(tapNamed("btnRankNew"));
    RankGame* rank = RankGame::getInstance();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->lbTitle->getString(), "Top Gamer Binh");
    EXPECT_NE(awaitService(R"("evt":"topgamer_new")").find(R"("Gameid":8044,"Typeid":0)"), std::string::npos);
    // The loading label stays until an answer with rows arrives.
    EXPECT_TRUE(rank->lbLoading->isVisible());

    // 2 days, 5 hours, 3 minutes and 10 seconds left: the first tick shows a second less.
    const long long left = ((2 * 24 + 5) * 3600 + 3 * 60 + 10) * 1000LL + 500;  // the delivery takes a few frames
    // The end is measured from the engine's clock, the one that advance() moves. The spare 500 ms
    // cover the frames of the delivery, so 10 whole seconds are still left when the answer is read
    // and the first tick shows 9.
    service(rankingAnswer(engine::Clock::nowMillis() + left));
    ASSERT_EQ(rank->listView->getItems().size(), 4u);
    EXPECT_FALSE(rank->lbLoading->isVisible());
    EXPECT_EQ(config()->listRankingNewData[1].nameLQ, "lee");  // an empty shown name is the account name
    // indexMe is the position in the list, not the rank.
    EXPECT_EQ(rank->indexMe, 3);                                // "ANN" is "ann" in capitals
    EXPECT_NE(env->driver().findByName("rankMine", rank->listView->getItem(3)), nullptr);
    EXPECT_EQ(env->driver().findByName("rankMine", rank->listView->getItem(0)), nullptr);
    // Ranks 1 to 3 show medals; rank 7 shows its number, not its position.
    EXPECT_EQ(env->driver().findByText("1", rank->listView->getItem(0)), nullptr);
    EXPECT_NE(env->driver().findByText("7", rank->listView->getItem(3)), nullptr);
    ASSERT_NE(rank->bgInfoMe, nullptr);
    env->driver().advance(1.0f);
    EXPECT_EQ(rank->lbTimeRemain->getString(), "2 days 05:03:09");

    // The right arrow asks for the next game and pauses both arrows for 3 s;
    // the old rows stay until the answer.
    ASSERT_TRUE(env->driver().tap(rank->btnRight.get()));
    // The index and the title move with the tap, before the server has answered.
    EXPECT_EQ(rank->indexGame, 1);
    EXPECT_EQ(rank->lbTitle->getString(), "Top Gamer Vevi");
    EXPECT_NE(awaitService(R"("evt":"topgamer_new")").find(R"("Gameid":1001)"), std::string::npos);
    // The left arrow is paused too, although the right one was tapped.
    EXPECT_FALSE(rank->btnLeft->isEnabled());
    EXPECT_EQ(rank->listView->getItems().size(), 4u);
    // Just past the three seconds of the pause.
    env->driver().advance(3.1f);
    EXPECT_TRUE(rank->btnLeft->isEnabled());
    // Left twice from the second game wraps to the last one.
    rank->onClick(-1);
    // The first call goes from 1 to 0, this one from 0 round to 2. Both step although they come
    // back to back: the pause disables the buttons, it does not hold back onClick itself.
    rank->onClick(-1);
    EXPECT_EQ(rank->indexGame, 2);
}

TEST_F(RankGameTest, AnEmptyRankListSendsNothingAndAnAnswerWithoutTheOwnEntryStartsNoCountdown) {
    config()->rank_list.clear();
    login();
    // Empties the login's requests first, so whatever is read after the opening was sent by the
    // opening.
    drainServices();
    ui->addRunningPopup(POPUP_RANK_GAME);
    RankGame* rank = RankGame::getInstance();
    ASSERT_NE(rank, nullptr);
    for (const std::string& sent : drainServices()) EXPECT_EQ(sent.find("topgamer_new"), std::string::npos) << sent;
    // With no games there is no length to wrap the index by, so the step has to be a no-op.
    rank->onClick(1);  // nothing to step through
    EXPECT_EQ(rank->indexGame, 0);

    // The row has an end time but belongs to "kim". The countdown is taken from the player's own
    // row, so this one must not start it.
    service(R"({"evt":"topgamer_new","list":[{"R":1,"M":5,"N":"kim","NLQ":"Kim","timeEnd":99999999999999}]})");
    ASSERT_EQ(rank->listView->getItems().size(), 1u);
    EXPECT_EQ(rank->indexMe, -1);
    EXPECT_EQ(rank->bgInfoMe, nullptr);
    env->driver().advance(2.f);
    // This is the text the label starts with; finding it after two seconds means that no countdown
    // has written to it.
    EXPECT_EQ(rank->lbTimeRemain->getString(), "6 days 00:00:00");
}

TEST_F(RankGameTest, BadAnswersAreSkippedAndAnEmptyListKeepsTheRows) {
    config()->rank_list = {8044};
    login();
    ui->addRunningPopup(POPUP_RANK_GAME);
    RankGame* rank = RankGame::getInstance();
    // The own row is present here, with an end of 0.
    service(rankingAnswer(0));
    ASSERT_EQ(rank->listView->getItems().size(), 4u);
    // A list that is no array, entries that are no objects, an empty list and no list at all. None
    // of them may clear the four rows on display.
    for (const char* bad : {R"({"evt":"topgamer_new","list":"x"})", R"({"evt":"topgamer_new","list":[1,2]})",
                            R"({"evt":"topgamer_new","list":[]})", R"({"evt":"topgamer_new"})"}) {
        service(bad);
        EXPECT_EQ(rank->listView->getItems().size(), 4u) << bad;
    }
    // A period end of 0 starts no countdown.
    env->driver().advance(2.f);
    EXPECT_EQ(rank->lbTimeRemain->getString(), "6 days 00:00:00");
}

TEST_F(RankGameTest, TheGamePictureIsDownloadedTwiceAtFirstAndThenReadFromItsSavedFile) {
    testsupport::FixtureHttpServer http;
    ASSERT_TRUE(http.start());
    std::string png;  // a picture that decodes
    // 60 by 40 pixels of four bytes each. The picture must really decode, or no banner would
    // appear.
    const std::vector<uint8_t> pixels(60 * 40 * 4, 200);
    ASSERT_TRUE(engine::ImageCodec::encodePng(pixels.data(), 60, 40, true, png));
    http.serve("/rank_8044.png", png);
    BenefitItem top;
    // The entry ties the game's id to the address of its picture; the same address is later the
    // key under which the saved file's name is stored.
    top.gameid = 8044;
    top.url_img = http.url("/rank_8044.png");
    config()->listBenefitContact = {top};
    config()->rank_list = {8044};
    login();
    auto* store = engine::KeyValueStore::getInstance();
    // Steps frames with a short real wait for the HTTP worker; bounded.
    auto pumpUntil = [this](const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing is stepped once it holds. The
        // final call reports whether it was met or the turns ran out.
        for (int i = 0; i < 400 && !done(); ++i) {
            env->driver().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    // The first opening fetches the picture and saves it; the second must find it on disk.
    for (int opening = 0; opening < 2; ++opening) {
        ui->addRunningPopup(POPUP_RANK_GAME);
        service(rankingAnswer(0));
        RankGame* rank = RankGame::getInstance();
        // Waits for both results, since the picture can show before its copy is saved. The saved
        // file takes the counter's old value, so the first is number 0 and the counter then stands
        // at 1. It stays at 1 on the second opening.
        const bool done = pumpUntil([&] { return rank->spBanner != nullptr && store->getIntegerForKey("count_rank_new", 0) == 1; });
        ASSERT_TRUE(done) << opening;
        EXPECT_EQ(store->getStringForKey(top.url_img, ""), "name_rank_new_0.png");
        EXPECT_EQ(http.hits("/rank_8044.png"), 2) << opening;  // once to show, once to save; never again
        // The popup is closed and its close effect run out, so the next round builds a new one
        // that has to look the picture up again.
        rank->onBack({});
        env->driver().advance(0.5f);
    }
}

TEST_F(RankGameTest, AGameWithoutTheOwnEntryShowsNoCountdownAndNotThePreviousPicture) {
    // The first game's picture is already saved, so it shows at once.
    std::string png;
    const std::vector<uint8_t> pixels(20 * 20 * 4, 200);
    ASSERT_TRUE(engine::ImageCodec::encodePng(pixels.data(), 20, 20, true, png));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeDataToFile(png, files->getWritablePath() + "saved_rank.png"));
    BenefitItem top;
    top.gameid = 8044;
    top.url_img = "https://pictures.example/rank_8044.png";
    config()->listBenefitContact = {top};
    // The stored name and the file written above together make the picture count as saved; the
    // test serves nothing at that address.
    engine::KeyValueStore::getInstance()->setStringForKey(top.url_img, "saved_rank.png");
    config()->rank_list = {8044, 1001};
    login();
    ui->addRunningPopup(POPUP_RANK_GAME);
    RankGame* rank = RankGame::getInstance();
    service(rankingAnswer(engine::Clock::nowMillis() + 3600 * 1000LL));
    EXPECT_NE(rank->spBanner, nullptr);
    env->driver().advance(1.f);
    // The countdown has to be running here, or the checks after the step would not show that it
    // was stopped.
    EXPECT_NE(rank->lbTimeRemain->getString(), "6 days 00:00:00");

    // Game 1001 has no picture entry, and the answer below has no own row, so neither a banner nor
    // a time may remain from game 8044.
    rank->onClick(1);
    service(R"({"evt":"topgamer_new","list":[{"R":1,"M":5,"N":"kim","NLQ":"Kim","timeEnd":99999999999999}]})");
    EXPECT_EQ(rank->indexMe, -1);
    EXPECT_EQ(rank->spBanner, nullptr);
    EXPECT_EQ(rank->lbTimeRemain->getString(), "6 days 00:00:00");
    // The label was reset at once; two more seconds show that the old timer does not write over it
    // again.
    env->driver().advance(2.f);
    EXPECT_EQ(rank->lbTimeRemain->getString(), "6 days 00:00:00");
    awaitDownloads();
}

TEST_F(RankGameTest, APeriodEndNearTheBottomOfTheRangeHasEnded) {
    config()->rank_list = {8044};
    login();
    ui->addRunningPopup(POPUP_RANK_GAME);
    RankGame* rank = RankGame::getInstance();
    // Subtracting the current time from so low an end would overflow a signed 64-bit number and
    // could turn into a large time left. It has to come out as 0.
    service(rankingAnswer(std::numeric_limits<long long>::min() + 1));
    EXPECT_EQ(rank->timeRemain, 0);
    env->driver().advance(2.f);
    // An end in the past shows zeros, whereas an end of exactly 0 starts no countdown and leaves
    // the starting text.
    EXPECT_EQ(rank->lbTimeRemain->getString(), "00:00:00");
    // Here the difference itself would pass the largest value, as a negative now is added to it.
    // It is held at the maximum and then divided by 1000.
    EXPECT_EQ(RankGame::secondsLeft(std::numeric_limits<long long>::max(), -1000), INT64_MAX / 1000);
    EXPECT_EQ(RankGame::secondsLeft(5000, 2000), 3);
    awaitDownloads();
}

TEST_F(RankGameTest, AStoredNameThatLeavesTheWritableFolderIsNoCachedPicture) {
    login();
    ui->addRunningPopup(POPUP_RANK_GAME);
    RankGame* rank = RankGame::getInstance();
    ASSERT_NE(rank, nullptr);
    std::string png;
    const std::vector<uint8_t> pixels(8 * 8 * 4, 90);
    ASSERT_TRUE(engine::ImageCodec::encodePng(pixels.data(), 8, 8, true, png));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both files exist and hold the same valid picture, so the "../" in the stored name is the one
    // thing that can make the second lookup fail.
    const std::string inside = files->getWritablePath() + "rank_plain.png";
    const std::string outside = files->getWritablePath() + "../rank_escaped.png";
    ASSERT_TRUE(files->writeDataToFile(png, inside));
    ASSERT_TRUE(files->writeDataToFile(png, outside));
    auto* store = engine::KeyValueStore::getInstance();
    store->setStringForKey("http://pic.test/a.png", "rank_plain.png");
    store->setStringForKey("http://pic.test/b.png", "../rank_escaped.png");
    EXPECT_NE(rank->getFileExist("http://pic.test/a.png"), nullptr);
    EXPECT_EQ(rank->getFileExist("http://pic.test/b.png"), nullptr);
    // This file lies outside the writable folder, so the test removes it itself.
    files->removeFile(outside);
}

TEST(RankGameText, RemainingTimes) {
    // The day part appears from 24 hours on, with "day" for one and "days" for more: 86459 s are
    // one day and 59 s. Zero and negative values both give zeros.
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {((2 * 24 + 5) * 3600 + 3 * 60 + 9), "2 days 05:03:09"},
        {24 * 3600 + 59, "1 day 00:00:59"},
        {23 * 3600 + 59 * 60 + 59, "23:59:59"},
        {1, "00:00:01"},
        {0, "00:00:00"},
        {-5, "00:00:00"},  // a period that has ended
    };
    for (const auto& c : cases) EXPECT_EQ(RankGame::remainText(c.seconds), c.text) << c.seconds;
}
