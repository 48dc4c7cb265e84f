// The Vevi Plus dispatcher: each row, the join greeting, the 64-bit tip,
// the result hold and bad input.

#include "VeviPlusFixture.h"

#include "core/ConfigLoader.h"
#include "engine/scene/Label.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "table/PlayerView.h"

namespace {

class VeviPlusDispatchTest : public VeviPlusTest {
protected:
    void SetUp() override {
        VeviPlusTest::SetUp();
        // The text has to be in the store before loadLookupData reads it. Its %d takes the stake,
        // so a table at 1000 greets with "Welcome to a table of 1000".
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en", R"({"ConfigClient":{"vevi2_you_jointable":"Welcome to a table of %d"}})");
        ConfigLoader::getInstance()->loadLookupData();
    }
    std::string countdownName() const {
        return view->nodeTime->getChildren().empty() ? "" : view->nodeTime->getChildren().front()->getName();
    }
    // Gives an empty string both when no countdown is up and when it has no label named seconds,
    // because dynamic_cast turns a null child into a null label.
    std::string countdownDigits() const {
        if (view->nodeTime->getChildren().empty()) return "";
        auto* label =
            dynamic_cast<engine::Label*>(view->nodeTime->getChildren().front()->getChildByName("seconds"));
        return label != nullptr ? label->getString() : "";
    }
    // The waitTime of 20000 differs from the 25000 in stable, so a test can tell from
    // view->waitTime which snapshot was applied last. The body is escaped because data carries
    // JSON as a string.
    static std::string ctable(long long stake = 1000) {
        const std::string body = R"({"M":)" + std::to_string(stake) + R"(,"Id":57,"T":15,"waitTime":20000,"ArrP":[)" +
                                 seatJson("ann", 200000) + "]}";
        return R"({"evt":"ctable","data":")" + escaped(body) + R"("})";
    }
};

TEST_F(VeviPlusDispatchTest, JoinGreetingIsWrittenOncePerScreen) {
    msg(ctable());
    EXPECT_EQ(view->gameState, 0);
    EXPECT_EQ(view->waitTime, 20);
    EXPECT_TRUE(view->isShowTextJoin);
    // A second snapshot on the same screen updates the wait from 20 to 25 s but must not greet
    // again.
    msg(stable({"ann", "bob"}));
    EXPECT_EQ(view->waitTime, 25);
    EXPECT_EQ(chatRows("Welcome to a table of 1000"), 1u);

    // Swaps in a fresh screen within one test, so the greeting is due once more. The stake of 2000
    // sets its row apart from the first screen's, and sending the snapshot twice shows that
    // repeats add nothing.
    TearDown();
    SetUp();
    msg(stable({"ann", "bob"}, 2000));
    msg(stable({"ann", "bob"}, 2000));
    EXPECT_EQ(chatRows("Welcome to a table of 2000"), 1u);
    EXPECT_EQ(chatRows("Sorvik"), 1u) << "under the dealer's name, once";
}

TEST_F(VeviPlusDispatchTest, StartCountdownShowsFiveSecondsLessNeverNegative) {
    seats();
    // Milliseconds are cut to whole seconds before five are taken off: 7999 gives 7, then 2, shown
    // as 02. 3000 would give -2 and is held at 00.
    const struct {
        const char* time;
        const char* shown;
    } cases[] = {{"7000", "02"}, {"7999", "02"}, {"3000", "00"}, {"-9000", "00"}, {"15000", "10"}};
    for (const auto& c : cases) {
        msg(std::string(R"({"evt":"timeToStart","time":)") + c.time + "}");
        EXPECT_EQ(countdownName(), "countdown1") << c.time;
        EXPECT_EQ(countdownDigits(), c.shown) << c.time;
        EXPECT_GE(view->timeCountDown, 0);
    }
    // This countdown takes nothing off: 8000 shows as 08, under a different node name.
    msg(R"({"evt":"bankerTakeCard","time":8000})");
    EXPECT_EQ(countdownName(), "countdown3");
    EXPECT_EQ(countdownDigits(), "08");
    EXPECT_TRUE(view->dealerReadyCard->isVisible());
}

TEST_F(VeviPlusDispatchTest, RowsReachTheirSeatOrScreenAndTheInertOnesChangeNothing) {
    seats();
    Player* bob = seat("bob");
    // am adds to the seat's money, 200000 + 700 = 200700, whereas uag below replaces it with the
    // given value.
    msg(R"({"evt":"am","N":"bob","M":700})");
    EXPECT_EQ(bob->money, 200700);
    // zed has no seat yet and stands between two seated players, so cat's 7 shows that an unknown
    // name does not stop the rest of the list.
    msg(R"({"evt":"uag","data":"[{\"N\":\"bob\",\"AG\":5000},{\"N\":\"zed\",\"AG\":1},{\"N\":\"cat\",\"AG\":7}]"})");
    EXPECT_EQ(bob->money, 5000);
    EXPECT_EQ(seat("cat")->money, 7);
    const int state = view->gameState;
    const size_t seated = view->players.size();
    for (const char* inert : {R"({"evt":"cc","data":"{}","NN":"bob"})", R"({"evt":"vtable","data":"{}"})",
                              R"({"evt":"rjtable","data":"{}"})", R"({"evt":"chattable","Name":"bob","Data":"hi"})"})
        msg(inert);
    EXPECT_EQ(view->gameState, state);
    EXPECT_EQ(view->players.size(), seated);
    EXPECT_EQ(bob->money, 5000);
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("zed", 9000)) + R"("})");
    ASSERT_NE(seat("zed"), nullptr);
    msg(R"({"evt":"rtable","Name":"cat"})");
    EXPECT_TRUE(seat("cat")->isReady);
    // The flag is set by hand so that cctable has something to clear; without it the check below
    // would hold even if the message did nothing.
    seat("cat")->isHost = true;
    msg(R"({"evt":"cctable","Name":"dan"})");
    EXPECT_FALSE(seat("cat")->isHost || seat("dan")->isHost) << "the table has no host mark";
    msg(R"({"evt":"ltable","Name":"eve"})");
    EXPECT_EQ(seat("eve"), nullptr) << "without message or errorCode";
    msg(R"({"evt":"lc","arr":[1,2],"rate":1,"score":5,"T":25000})");
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->timeCountDown, 25);
    // The button is optional, so this part runs only when the view has one. It is shown first so
    // that sgame has something to hide.
    if (view->btnStart != nullptr) {
        view->btnStart->setVisible(true);
        msg(R"({"evt":"sgame"})");
        EXPECT_FALSE(view->btnStart->isVisible());
    }
}

TEST_F(VeviPlusDispatchTest, TipReadsItsAmountAsSixtyFourBits) {
    // Both numbers need more than 32 bits: the tip of 6000000000 is above the unsigned limit of
    // 4294967295, and the remaining 4000000000 is above the signed limit of 2147483647.
    msg(stable({"ann", "bob"}, 1000, 10000000000LL));
    msg(R"({"evt":"tip","N":"bob","AGTip":6000000000})");
    EXPECT_EQ(seat("bob")->money, 4000000000LL);
    driver().advance(2.1f);
    EXPECT_NE(driver().findByText("6000000000", view), nullptr) << "the whole amount over the dealer";
}

TEST_F(VeviPlusDispatchTest, FinishHoldsLaterPacketsForAboutFiveSeconds) {
    seats();
    // Goes through arrive, not msg, because the hold acts on the receive path and msg skips it. An
    // empty result list is still a valid finish.
    arrive(R"({"evt":"finish","data":"[]"})");
    driver().advance(1.0f);
    arrive(R"({"evt":"jtable","data":")" + escaped(seatJson("zed", 5000)) + R"("})");
    arrive(R"({"evt":"am","N":"zed","M":100})");
    // Total time is now 4.7 s, just short of the hold's end; the next step reaches 5.5 s, just
    // past it.
    driver().advance(3.7f);
    EXPECT_EQ(seat("zed"), nullptr) << "released before the hold ended";
    driver().advance(0.8f);
    ASSERT_NE(seat("zed"), nullptr) << "held for the whole 6.7 s instead of 5.0";
    driver().advance(0.3f);
    // 5000 from the join plus 100 from am. Had am been handled first, zed would have had no seat
    // to credit.
    EXPECT_EQ(seat("zed")->money, 5100) << "in order: the money came after the join";
}

TEST_F(VeviPlusDispatchTest, AFinishThatIsDroppedDoesNotHoldTheNextRound) {
    seats();
    long long expected = 200000;
    // Three ways to be unusable: an array that never closes, an object where a list is needed, and
    // no data at all.
    for (const char* bad : {R"({"evt":"finish","data":"["})", R"({"evt":"finish","data":"{\"N\":1}"})",
                            R"({"evt":"finish"})"}) {
        SCOPED_TRACE(bad);
        arrive(bad);
        arrive(R"({"evt":"am","N":"bob","M":1})");
        // One session tick is enough only if no hold is left. Each pass adds 1 to bob, so expected
        // runs 200001, 200002, 200003, and the last check of the test reaches 200004.
        driver().advance(0.1f);
        EXPECT_EQ(seat("bob")->money, ++expected) << "a dropped result left the arrival hold of 100 s in place";
    }
    // A result repeated after its hold is ignored, and adds no hold either.
    arrive(R"({"evt":"finish","data":"[]"})");
    // Runs past the roughly five seconds of the valid result's own hold, so any delay after this
    // point could come only from the repeated one.
    driver().advance(5.5f);
    arrive(R"({"evt":"finish","data":"[]"})");
    arrive(R"({"evt":"am","N":"bob","M":1})");
    driver().advance(0.1f);
    EXPECT_EQ(seat("bob")->money, ++expected) << "a repeated result held the next packets";
}

TEST_F(VeviPlusDispatchTest, BadInputIsDroppedWithOneLineAndTheNextMessageStillWorks) {
    seats();
    // A bad field at the top level drops the whole message, while a bad row inside a list is
    // logged as skipped with its index. The expected text names the evt and, in most cases, the
    // field at fault.
    const struct {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"({"evt":"bm","AG":1000})", "veviplus bm dropped: \"N\""},
        {R"({"evt":"bm","N":"bob","AG":"1000"})", "veviplus bm dropped: \"AG\""},
        {R"({"evt":"bc","N":"bob","rate":1,"score":5})", "veviplus bc dropped: \"C\""},
        {R"({"evt":"tip","N":"bob","AGTip":"5"})", "veviplus tip dropped"},
        {R"({"evt":"finish","data":"["})", "veviplus finish dropped: \"data\""},
        {R"({"evt":"finish","data":"{\"N\":1}"})", "veviplus finish dropped: \"data\""},
        {R"({"evt":"stable","data":5})", "veviplus stable dropped: \"data\""},
        {R"({"evt":"uag","data":"[{\"N\":\"bob\",\"AG\":\"x\"}]"})", "veviplus uag entry 0 skipped"},
        {R"({"evt":"pokpok","data":"[{\"N\":\"bob\",\"score\":8}]"})", "veviplus pokpok entry 0 skipped"},
        {R"({"evt":"lc","arr":5,"rate":1,"score":5})", "veviplus lc dropped: \"arr\""},
        {R"({"evt":"timeToStart"})", "veviplus timeToStart dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Clearing the log for each case keeps the count of one from including lines of earlier
        // cases.
        engine::LogSink::getInstance().clear();
        msg(c.json);
        EXPECT_EQ(logCount(c.logged), 1u);
        EXPECT_EQ(seat("bob")->money, 200000);
    }
    // An unknown evt is ignored, and the table goes on.
    msg(R"({"evt":"nosuch","N":"bob"})");
    // Still starts from 200000, since none of the bad messages touched bob's money, so one more
    // makes 200001.
    msg(R"({"evt":"am","N":"bob","M":1})");
    EXPECT_EQ(seat("bob")->money, 200001);
}

TEST_F(VeviPlusDispatchTest, SeatsPastTheNinthSlotAreSkippedWithALogLine) {
    std::vector<std::string> twelve;
    // Makes ann and p1 to p11. With nine places, ann and p1 to p8 sit down, while p9, p10 and p11
    // each leave one log line.
    for (int i = 0; i < 12; ++i) twelve.push_back(i == 0 ? "ann" : "p" + std::to_string(i));
    engine::LogSink::getInstance().clear();
    msg(stable(twelve));
    // The snapshot seats nine, the local seat among them; the rest are logged.
    EXPECT_EQ(view->players.size(), 9u);
    EXPECT_NE(seat("ann"), nullptr);
    EXPECT_EQ(seat("p9"), nullptr);
    EXPECT_EQ(seat("p11"), nullptr);
    EXPECT_EQ(logCount("places ignored"), 3u);
    for (Player* p : view->players) EXPECT_GE(view->slotOf(p), 0) << p->name;
    // These two calls have no check of their own; the test only needs them to return with all nine
    // seats taken. betPos, given a slot past the last one, must answer with the zero vector.
    view->setTimeStart(2, 5);
    view->setTimeStart(4, 5);
    EXPECT_EQ(view->betPos(12), engine::Vec2::ZERO);
}

TEST_F(VeviPlusDispatchTest, WithoutTheVeviPlusScreenTheMessageIsDropped) {
    GameUIManager::getInstance()->gameView = nullptr;
    msg(R"({"evt":"am","N":"bob","M":1})");
    EXPECT_EQ(logCount("ERROR: GAME NULL IN PARSER VEVIPLUS"), 1u);
    // A plain GameView is a screen, but not the Vevi Plus one, so it must be refused just as null
    // is. The log is not cleared in between, hence the count of 2.
    GameView* other = GameView::create();
    env.show(other);
    GameUIManager::getInstance()->gameView = other;
    msg(R"({"evt":"timeToStart","time":9000})");
    EXPECT_EQ(logCount("ERROR: GAME NULL IN PARSER VEVIPLUS"), 2u);
    // The manager's pointer is reset before the node is removed, so it never refers to a screen
    // that has gone.
    GameUIManager::getInstance()->gameView = nullptr;
    other->removeFromParent();
}

TEST_F(VeviPlusDispatchTest, ANegativeTipChangesNoMoney) {
    seats();
    // Subtracting this amount would raise bob's money by 5000000000, so the balance has to stay at
    // exactly 200000.
    msg(R"({"evt":"tip","N":"bob","AGTip":-5000000000})");
    EXPECT_EQ(seat("bob")->money, 200000) << "a negative tip paid the seat";
}

}  // namespace
