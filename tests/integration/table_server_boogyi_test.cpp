// The local table server's scripted Boogyi rounds at wire level: a stand-in
// table link records what the script sends while the test plays the
// player's side (a bet, an arrangement) on the script's clock.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoogyiScript.h"
#include "TableServer.h"

namespace {

class RecordingLink : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { sent.push_back(json); }
    void sendService(const std::string&) override {}
    int32_t tableId() const override { return 81; }
    int32_t gameId() const override { return 8810; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 200000; }

    // The messages of evt sent so far, parsed.
    std::vector<rapidjson::Document> of(const std::string& evt) const {
        std::vector<rapidjson::Document> out;
        for (const std::string& json : sent) {
            rapidjson::Document d;
            d.Parse(json.c_str());
            if (!d.HasParseError() && d.IsObject() && d.HasMember("evt") && d["evt"].IsString() &&
                evt == d["evt"].GetString())
                out.push_back(std::move(d));
        }
        return out;
    }
    std::vector<std::string> sent;
    std::string name = "ann";
};

std::vector<int> codesOf(const rapidjson::Value& list) {
    std::vector<int> out;
    for (const rapidjson::Value& v : list.GetArray()) out.push_back(v.GetInt());
    return out;
}

class BoogyiScriptTest : public ::testing::Test {
protected:
    // The script's clock in 50 ms ticks, as the server runs it, up to limit ms.
    template <class Done>
    bool runUntil(Done done, int64_t limit = 60000) {
        for (int64_t end = now + limit; now < end; now += 50) {
            script.onTick(link, now);
            if (done()) return true;
        }
        return done();
    }
    tableserver::BoogyiScript script{19, [](const std::string&) {}};
    RecordingLink link;
    int64_t now = 0;
};

TEST_F(BoogyiScriptTest, ARoundWithTheBetAndTheArrangementOfThePlayer) {
    script.onJoined(link);
    std::vector<rapidjson::Document> stable = link.of("stable");
    ASSERT_EQ(stable.size(), 1u);
    rapidjson::Document data;
    data.Parse(stable[0]["data"].GetString());
    EXPECT_STREQ(data["ownerName"].GetString(), "bob");
    ASSERT_EQ(data["ArrP"].Size(), 4u);
    EXPECT_STREQ(data["ArrP"][1]["N"].GetString(), "ann");
    EXPECT_EQ(data["ArrP"][1]["chipStack"].GetInt64(), 200000);

    // A bet outside betting is ignored; inside it, broadcast once.
    script.onGamePacket(link, R"({"evt":"make_bet","amount":5000})");
    EXPECT_EQ(script.betsTaken.load(), 0);
    ASSERT_TRUE(runUntil([&] { return !link.of("start_bet").empty(); }));
    EXPECT_STREQ(link.of("timeToStart")[0]["data"].GetString(), "4");
    script.onGamePacket(link, R"({"evt":"make_bet","amount":5000})");
    script.onGamePacket(link, R"({"evt":"make_bet","amount":7000})");
    EXPECT_EQ(script.betsTaken.load(), 1);
    ASSERT_TRUE(runUntil([&] { return link.of("make_bet").size() == 3; }));
    std::vector<rapidjson::Document> bets = link.of("make_bet");
    EXPECT_STREQ(bets[0]["playerName"].GetString(), "ann");
    EXPECT_EQ(bets[0]["amount"].GetInt64(), 5000);

    // The deal: five codes, the first three a multiple of ten.
    ASSERT_TRUE(runUntil([&] { return !link.of("lc").empty(); }));
    const std::vector<int> hand = codesOf(link.of("lc")[0]["arr"]);
    ASSERT_EQ(hand.size(), 5u);
    int three = 0;
    for (int i = 0; i < 3; ++i) three += tableserver::BoogyiScript::value(hand[static_cast<size_t>(i)]);
    EXPECT_EQ(three % 10, 0);

    // Arranging: the client sends its three raised cards; a card it does not
    // hold, or a repeated one, is refused; the two others follow in order.
    ASSERT_TRUE(runUntil([&] { return !link.of("start_sort").empty(); }));
    auto sort = [&](const std::vector<int>& codes) {
        std::string arr = "[";
        for (size_t i = 0; i < codes.size(); ++i) arr += (i ? "," : "") + std::to_string(codes[i]);
        script.onGamePacket(link, R"({"evt":"sort","arr":)" + arr + "]}");
    };
    int foreign = 1;
    while (std::find(hand.begin(), hand.end(), foreign) != hand.end()) ++foreign;
    sort({hand[2], foreign, hand[1]});
    sort({hand[2], hand[2], hand[1]});
    sort({hand[2], hand[0]});
    EXPECT_EQ(script.sortsTaken.load(), 0);
    sort({hand[2], hand[0], hand[1]});
    EXPECT_EQ(script.sortsTaken.load(), 1);
    const std::vector<int> mine = {hand[2], hand[0], hand[1], hand[3], hand[4]};

    // "sort", then the finish: every seat, groups as arranged, the banker pays.
    ASSERT_TRUE(runUntil([&] { return !link.of("finish").empty(); }));
    EXPECT_EQ(link.of("sort").size(), 1u);
    rapidjson::Document result;
    result.Parse(link.of("finish")[0]["data"].GetString());
    ASSERT_TRUE(result.IsArray());
    ASSERT_EQ(result.Size(), 4u);
    int64_t total = 0;
    for (const rapidjson::Value& e : result.GetArray()) {
        total += e["M"].GetInt64();
        EXPECT_EQ(e["arr3Card"].Size(), 3u);
        EXPECT_EQ(e["arr2Card"].Size(), 2u);
        if (std::string(e["N"].GetString()) == "ann") {
            std::vector<int> sent = codesOf(e["arr3Card"]);
            for (int c : codesOf(e["arr2Card"])) sent.push_back(c);
            EXPECT_EQ(sent, mine);
            EXPECT_EQ(e["chipStack"].GetInt64(), 200000 + e["M"].GetInt64());
            EXPECT_EQ(e["chipStack"].GetInt64(), script.playerMoneyAfterRound.load());
        }
    }
    EXPECT_EQ(total, 0) << "what the seats win the banker loses";

    // The next round begins on its own.
    ASSERT_TRUE(runUntil([&] { return link.of("timeToStart").size() == 2; }, 20000));
}

TEST_F(BoogyiScriptTest, ThePlayerWhoDoesNothingBetsTheStakeAndIsArrangedByTheServer) {
    script.onJoined(link);
    ASSERT_TRUE(runUntil([&] { return !link.of("finish").empty(); }));
    std::vector<rapidjson::Document> bets = link.of("make_bet");
    ASSERT_EQ(bets.size(), 3u);
    EXPECT_STREQ(bets[2]["playerName"].GetString(), "ann");
    EXPECT_EQ(bets[2]["amount"].GetInt64(), tableserver::BoogyiScript::kStake);
    EXPECT_EQ(script.sortsTaken.load(), 0);
}

TEST(BoogyiScriptRules, HandStrength) {
    using S = tableserver::BoogyiScript;
    // Codes 1..52 run two..ace per suit: 13 is an ace, 9 a ten, 2 a three.
    struct Case {
        std::vector<int> hand;  // the three-card group first
        int strength;
    };
    const Case cases[] = {
        {{13, 26, 39, 52, 1}, 40},  // four aces
        {{13, 26, 39, 1, 4}, 30},   // 1 + 1 + 1 + 2 + 5 = 10
        {{2, 3, 15, 9, 22}, 20},    // 3 + 4 + 3 | 10 + 10
        {{2, 3, 15, 9, 1}, 2},      // 3 + 4 + 3 | 10 + 2
        {{9, 22, 35, 48, 10}, 1},   // three tens | 10 + J = 21
        {{2, 3, 1, 5, 6}, -1},      // 3 + 4 + 2 = 9: no three
        {{2, 3, 15, 9}, -1},        // four cards
    };
    for (const Case& c : cases) EXPECT_EQ(S::strength(c.hand), c.strength) << c.hand.size() << " " << c.hand[0];
    const std::vector<int> split = S::arrange({9, 1, 2, 3, 15});
    EXPECT_EQ(S::strength(split), 2);
    EXPECT_EQ((S::value(split[0]) + S::value(split[1]) + S::value(split[2])) % 10, 0);
    EXPECT_EQ(S::multiplier(40), 4);
    EXPECT_EQ(S::multiplier(20), 2);
    EXPECT_EQ(S::multiplier(9), 1);
}

}  // namespace
