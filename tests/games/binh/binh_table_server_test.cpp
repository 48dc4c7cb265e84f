// The local table server's scripted Binh rounds at the wire: what it sends
// after the join, how it takes the player's arrangement, withdrawal and
// declaration (and ignores bad ones), and the result it scores.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BinhScript.h"
#include "TableServer.h"

namespace {

using tableserver::BinhScript;

// Stands in for the connection to a client: it answers the script's questions about the table and
// the player with fixed values and records what the script sends. Game and service messages go
// into one list, so their order relative to each other is kept and a test can search from any
// index.
class Link : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { sent.push_back(json); }
    void sendService(const std::string& json) override { sent.push_back(json); }
    int32_t tableId() const override { return 57; }
    int32_t gameId() const override { return 8044; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 200000; }
    std::vector<std::string> sent;
    // playerName returns a reference, so the text has to live in a member.
    std::string name = "ann";
};

// Text that is not a JSON object, or has no "evt" string, gives an empty name, which matches none
// of the events the tests look for.
std::string evtOf(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d.IsObject() && d.HasMember("evt") && d["evt"].IsString() ? d["evt"].GetString() : "";
}

// The "data" text of a message, parsed.
void dataOf(const std::string& json, rapidjson::Document& out) {
    // "data" is a string that itself holds JSON, so the message is parsed first and then the text
    // inside it.
    rapidjson::Document d;
    d.Parse(json.c_str());
    // The ASSERT macros need a void function, which is why the result goes out through a
    // parameter. A failure leaves this helper but not the test that called it.
    ASSERT_TRUE(d.IsObject() && d.HasMember("data") && d["data"].IsString()) << json;
    out.Parse(d["data"].GetString());
    ASSERT_FALSE(out.HasParseError()) << json;
}

std::vector<int> ints(const rapidjson::Value& array) {
    std::vector<int> out;
    for (const auto& v : array.GetArray()) out.push_back(v.GetInt());
    return out;
}

// Builds the client's packet by hand: "fsc" with 1, 2, 3 gives
// {"evt":"fsc","Arr":[1,2,3],"Auto":false}.
std::string arrangement(const char* evt, const std::vector<int>& codes) {
    std::string arr;
    for (int c : codes) arr += (arr.empty() ? "" : ",") + std::to_string(c);
    return std::string(R"({"evt":")") + evt + R"(","Arr":[)" + arr + R"(],"Auto":false})";
}

class BinhTableServer : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with the player already joined, so the first recorded message is there
        // to read.
        script.onJoined(link);
        ASSERT_FALSE(link.sent.empty());
    }
    // Steps the server's clock in 50 ms ticks until a message of that evt has
    // been sent since `from` (bounded); its index, or -1.
    int runUntil(const std::string& evt, size_t from, int64_t maxMillis = 60000) {
        // The clock is a member and carries on from call to call. Messages are searched before the
        // tick, so one that has already been sent since `from` is found without moving the clock.
        for (int64_t end = now + maxMillis; now <= end; now += 50) {
            for (size_t i = from; i < link.sent.size(); ++i)
                if (evtOf(link.sent[i]) == evt) return static_cast<int>(i);
            script.onTick(link, now);
        }
        return -1;
    }
    // Searches from the start of the record, so a later call in the same round returns the same
    // deal without more ticks. On failure the list is empty, and the callers stop at their check
    // for 13 cards.
    std::vector<int> dealt() {
        const int at = runUntil("lc", 0);
        EXPECT_GE(at, 0);
        if (at < 0) return {};
        rapidjson::Document d;
        dataOf(link.sent[static_cast<size_t>(at)], d);
        return ints(d);
    }
    // Compares whole messages, so the key order and the spacing must match as well.
    size_t count(const std::string& json) const {
        return static_cast<size_t>(std::count(link.sent.begin(), link.sent.end(), json));
    }

    // Declared before script, because members are built in order and destroyed in reverse: the log
    // callback then has a live list for as long as the script exists.
    std::vector<std::string> lines;
    BinhScript script{17, [this](const std::string& line) { lines.push_back(line); }};
    Link link;
    int64_t now = 0;
};

TEST_F(BinhTableServer, SeatsFourWithTheTablesListsThenCountsDownAndDeals) {
    rapidjson::Document stable;
    ASSERT_EQ(evtOf(link.sent[0]), "stable");
    dataOf(link.sent[0], stable);
    ASSERT_TRUE(stable["ArrP"].IsArray());
    ASSERT_EQ(stable["ArrP"].Size(), 4u);
    // The player comes first in the list, with the money the link reports; later tests rely on
    // this when they read result[0].
    EXPECT_STREQ(stable["ArrP"][0]["N"].GetString(), "ann");
    EXPECT_EQ(stable["ArrP"][0]["AG"].GetInt64(), 200000);
    EXPECT_EQ(stable["M"].GetInt64(), BinhScript::kStake);
    EXPECT_EQ(ints(stable["bonusScore"]).size(), 13u);
    EXPECT_EQ(ints(stable["instantWin"]).size(), 6u);

    const int countdown = runUntil("countdowntostart", 0);
    ASSERT_GE(countdown, 0);
    EXPECT_EQ(link.sent[static_cast<size_t>(countdown)], R"({"evt":"countdowntostart","data":"5"})");
    const int lc = runUntil("lc", 0);
    ASSERT_GE(lc, 0);
    rapidjson::Document deal;
    // The whole message is parsed here because the time lies beside "data", where dataOf does not
    // look.
    deal.Parse(link.sent[static_cast<size_t>(lc)].c_str());
    EXPECT_EQ(deal["T"].GetInt(), BinhScript::kArrangeSeconds);  // outside "data"
    std::vector<int> codes = dealt();
    ASSERT_EQ(codes.size(), 13u);
    std::sort(codes.begin(), codes.end());
    // Once sorted, equal codes would be neighbours, so finding none proves 13 different cards. The
    // first and last then bound the range 1 to 52.
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    EXPECT_GE(codes.front(), 1);
    EXPECT_LE(codes.back(), 52);
}

TEST_F(BinhTableServer, ARoundWithTheEchoesAndAZeroSumResult) {
    std::vector<int> mine = dealt();
    ASSERT_EQ(mine.size(), 13u);
    // The scripted seats submit while the player arranges.
    for (const char* name : {"bob", "cat", "dan"}) {
        const std::string echo = std::string(R"({"evt":"fsc","Name":")") + name + "\"}";
        // At most 400 ticks, 20 seconds of server time, for each name. runUntil would not do,
        // since it matches the event but not the seat that it names.
        for (int i = 0; i < 400 && count(echo) == 0; ++i, now += 50) script.onTick(link, now);
        EXPECT_EQ(count(echo), 1u) << name;
    }
    // Reversing 13 different cards always changes the order, so the comparison with the result
    // below shows that the submitted order was scored, not the dealt one.
    std::reverse(mine.begin(), mine.end());
    script.onGamePacket(link, arrangement("fsc", mine));
    // The echo comes from within onGamePacket; no tick is needed.
    EXPECT_EQ(link.sent.back(), R"({"evt":"fsc","Name":"ann"})");
    EXPECT_EQ(script.submissions.load(), 1);

    const size_t from = link.sent.size();
    // The bound of 3 seconds is well below the 30 seconds or more that the server waits for a
    // missing player, so a round that ran to its limit would fail here.
    const int finish = runUntil("finish", from, 3000);  // at once: everyone has submitted
    ASSERT_GE(finish, 0);
    rapidjson::Document result;
    dataOf(link.sent[static_cast<size_t>(finish)], result);
    ASSERT_TRUE(result.IsArray());
    ASSERT_EQ(result.Size(), 4u);
    int64_t sum = 0;
    int rows[3] = {0, 0, 0};
    for (const auto& e : result.GetArray()) {
        const std::string name = e["N"].GetString();
        sum += e["M"].GetInt64();
        // The three scripted seats start with 1000000, the player with the link's 200000.
        const int64_t start = name == "ann" ? 200000 : 1000000;
        // "M" is the change and "AG" the money after it: a loss of 500 from 200000 must read
        // 199500.
        EXPECT_EQ(e["AG"].GetInt64(), start + e["M"].GetInt64()) << name;
        EXPECT_EQ(e["M"].GetInt64() % BinhScript::kStake, 0) << name;
        // Builds the keys hesochi1 to hesochi3 and adds up each row over the four seats. What one
        // seat wins in a row the others lose, so each sum must end at zero.
        for (int r = 0; r < 3; ++r) rows[r] += e[("hesochi" + std::to_string(r + 1)).c_str()].GetInt();
        const std::vector<int> hand = ints(e["ArrCard"]);
        ASSERT_EQ(hand.size(), 13u) << name;
        if (name == "ann") {
            EXPECT_EQ(hand, mine);
        }
        // The foul flag must agree with the rule function applied to the same 13 cards.
        EXPECT_EQ(e["BL"].GetBool(), BinhScript::isFoul(hand)) << name;
        EXPECT_EQ(e["MB"].GetInt(), 0) << name;  // nobody declared
        // A seat's win list names other seats, with positive scores; losses do not appear in it.
        for (const auto& w : e["ArrWin"].GetArray()) {
            EXPECT_GT(w["Score"].GetInt(), 0) << name;
            EXPECT_NE(std::string(w["Name"].GetString()), name);
        }
    }
    EXPECT_EQ(sum, 0);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r], 0) << r;
    EXPECT_EQ(script.roundsFinished.load(), 1);
    EXPECT_EQ(script.playerMoneyAfterRound.load(), 200000 + result[0]["M"].GetInt64());

    // The next round starts after the client's reveal has had its time.
    const int64_t finishedAt = now;
    // The search starts behind the result, or it would find the countdown of the round just
    // played.
    ASSERT_GE(runUntil("countdowntostart", static_cast<size_t>(finish) + 1), 0);
    EXPECT_GE(now - finishedAt, 30000);
}

TEST_F(BinhTableServer, BadArrangementsAreIgnoredAndAWithdrawalIsEchoed) {
    // Sent before there is a hand to check it against; the submission counter below shows that it
    // did not count.
    script.onGamePacket(link, arrangement("fsc", {1, 2, 3}));  // before the deal
    std::vector<int> mine = dealt();
    ASSERT_EQ(mine.size(), 13u);
    const size_t before = link.sent.size();
    std::vector<int> duplicate = mine;
    // Still 13 codes, but one card appears twice and another is missing.
    duplicate[12] = duplicate[0];
    script.onGamePacket(link, arrangement("fsc", duplicate));
    // One card short, this time as a declaration.
    script.onGamePacket(link, arrangement("declare", std::vector<int>(mine.begin(), mine.end() - 1)));
    std::vector<int> foreign = mine;
    // Swaps one card for 52, or for 51 if it was 52 already. If the player holds that card
    // elsewhere, the hand would be another duplicate and not a foreign card, so the case is then
    // left out.
    foreign[5] = foreign[5] == 52 ? 51 : 52;
    if (std::count(mine.begin(), mine.end(), foreign[5]) == 0) {
        script.onGamePacket(link, arrangement("fsc", foreign));
    }
    script.onGamePacket(link, R"({"evt":"fsc","Arr":"nope"})");
    script.onGamePacket(link, "not json");
    // None of the bad packets gets an answer, not even an error message.
    EXPECT_EQ(link.sent.size(), before);
    EXPECT_EQ(script.submissions.load(), 0);

    // Submit, withdraw: the round then waits for the player until its limit.
    script.onGamePacket(link, arrangement("fsc", mine));
    script.onGamePacket(link, R"({"evt":"ufsc"})");
    EXPECT_EQ(link.sent.back(), R"({"evt":"ufsc","Name":"ann"})");
    EXPECT_EQ(script.withdrawals.load(), 1);
    const int64_t start = now;
    const int finish = runUntil("finish", link.sent.size());
    ASSERT_GE(finish, 0);
    // The three scripted seats alone do not end the round: after the withdrawal it lasts at least
    // another 30 seconds.
    EXPECT_GE(now - start, 30000);
    rapidjson::Document result;
    dataOf(link.sent[static_cast<size_t>(finish)], result);
    EXPECT_EQ(ints(result[0]["ArrCard"]), mine);  // the dealt order
    // The log must also say that the player's arrangement was missing, so the result did not come
    // from the withdrawn one.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("no arrangement from ann") != std::string::npos; }),
              lines.end());
    script.onGamePacket(link, R"({"evt":"ufsc"})");  // after the result: ignored
    EXPECT_EQ(script.withdrawals.load(), 1);
}

TEST_F(BinhTableServer, ADeclarationIsEchoedAndScoredByTheServersOwnCheck) {
    std::vector<int> mine = dealt();
    script.onGamePacket(link, arrangement("declare", mine));
    EXPECT_EQ(link.sent.back(), R"({"evt":"declare","Name":"ann"})");
    const int finish = runUntil("finish", link.sent.size());
    ASSERT_GE(finish, 0);
    rapidjson::Document result;
    dataOf(link.sent[static_cast<size_t>(finish)], result);
    // The client's claim does not set the value: "MB" must equal what specialOf finds in the dealt
    // cards, whatever the hand is.
    EXPECT_EQ(result[0]["MB"].GetInt(), BinhScript::specialOf(mine));
}

// Codes from text: rank 2-9, T, J, Q, K, A and suit a-d (1-4).
std::vector<int> codes(const std::string& text) {
    // The position in this text plus 2 is the rank. "2a" gives 0 + 2 + 13 - 14 = 1 and "Ad" gives
    // 12 + 2 + 52 - 14 = 52, so the codes cover 1 to 52.
    static const std::string kRanks = "23456789TJQKA";
    std::vector<int> out;
    // A card takes three characters with its space. Testing i + 1 lets the last card do without
    // one.
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        out.push_back(static_cast<int>(kRanks.find(text[i])) + 2 + 13 * (text[i + 1] - 'a' + 1) - 14);
    return out;
}

TEST(BinhServerRules, RowsFoulsAndSpecialHands) {
    const struct {
        const char* a;
        const char* b;
        int result;
    } rows[] = {
        {"Aa 2b 3c 4d 5a", "2a 3b 4c 5d 6a", -1},  // the wheel is the lowest straight
        {"Ta Jb Qc Kd Aa", "9a Tb Jc Qd Ka", 1},  {"2c 6c 9c Jc Kc", "Ta Jb Qc Kd Aa", 1},  // flush over straight
        {"Qa Qb 2c", "Qc Qd Ac 9a 8b", -1},                                                 // same pair, kicker decides
        {"Ac Kd Qa", "Ab Kc Qd 3a 2b", -1},       {"7a 7b 7c", "Ka Kb 9c 9d 2a", 1},
        {"4a 4b 4c 9d 9a", "3a 3b 3c Ad Aa", 1},  {"5b 6b 7b 8b 9b", "5c 6c 7c 8c 9c", 0},
    };
    // The result is the sign of the first row against the second. Rows of three and five cards can
    // be compared: A K Q loses to A K Q 3 2 because the longer row has cards left. Full houses go
    // by their triple, so fours beat threes despite the aces, and suits do not break a tie between
    // equal straight flushes.
    for (const auto& c : rows) EXPECT_EQ(BinhScript::compareRows(codes(c.a), codes(c.b)), c.result) << c.a;

    const struct {
        const char* hand;
        bool foul;
        int special;
    } hands[] = {
        {"2a 5b 9c 7a 7b 2c 9d Ja 5a 6b 7c 8d 9a", false, 0},  {"Qa Qb 2c Ja Jb 3c 4d 6a Ka Kb Kc 9d 9a", true, 0},
        {"2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac", false, 15}, {"Ac Kd Qa Jb Tc 9d 8a 7b 6c 5d 4a 3b 2c", true, 14},
        {"2c 2d 4c 5c 6d 7c 8d 9c Jd Jc Qc Kd Kc", true, 13},  {"2a 2b 4c 4d 6a 6b 8c 8d Ta Tb Qc Qd Aa", false, 12},
        {"Qa Kb Ac 3c 4d 5a 6b 7c 9d Ta Jb Qc Kd", false, 11}, {"2a 5a 9a 3c 6c 8c Tc Qc 4d 7d 9d Jd Kd", false, 10},
    };
    // Foul and special are judged separately. The second hand is foul because queens in front beat
    // the jacks in the middle. The run from ace down to 2 is foul as laid out, with the higher
    // straight in the middle, yet still counts as special 14.
    for (const auto& h : hands) {
        EXPECT_EQ(BinhScript::isFoul(codes(h.hand)), h.foul) << h.hand;
        EXPECT_EQ(BinhScript::specialOf(codes(h.hand)), h.special) << h.hand;
    }
}

}  // namespace
