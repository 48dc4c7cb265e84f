// The local table server's wallet dates what it records by its own clock.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <vector>

#include "WalletService.h"

namespace {

// Keeps service replies in sent, in the order they come, and drops game messages. The fixed
// balance of 500000 is well above the 1000 cashed out below.
class RecordingLink : public tableserver::TableLink {
public:
    void sendGame(const std::string&) override {}
    void sendService(const std::string& json) override { sent.push_back(json); }
    int32_t tableId() const override { return 1; }
    int32_t gameId() const override { return 1001; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 500000; }

    std::string name = "ann";
    std::vector<std::string> sent;
};

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ASSERT_TRUE leaves only this helper, so a test runs on after a refused request. That is why both
// tests check the size of sent before they index it.
void ask(RecordingLink& link, const char* json) {
    rapidjson::Document request;
    request.Parse(json);
    ASSERT_TRUE(tableserver::WalletService::answer(link, request)) << json;
}

TEST(TableServerWallet, ACashOutIsDatedWhenItWasMade) {
    RecordingLink link;
    const int64_t before = nowMillis();
    ask(link, R"({"evt":"cashOut","CashValue":1000,"telco":1})");
    ask(link, R"({"evt":"cashOutHistory"})");
    const int64_t after = nowMillis();
    // One reply per request: sent[0] answers the cash out and sent[1] holds the history.
    ASSERT_EQ(link.sent.size(), 2u);
    rapidjson::Document history;
    history.Parse(link.sent[1].c_str());
    ASSERT_TRUE(history.IsObject() && history.HasMember("history") && history["history"].IsArray());
    ASSERT_EQ(history["history"].Size(), 1u);
    const rapidjson::Value& row = history["history"][0];
    ASSERT_TRUE(row.HasMember("time") && row["time"].IsInt64());
    // Both limits are inclusive because the clock is cut to whole milliseconds, and both requests
    // may finish within a single one.
    EXPECT_GE(row["time"].GetInt64(), before);
    EXPECT_LE(row["time"].GetInt64(), after);
}

TEST(TableServerWallet, UpcomingMatchesLieAheadOfTheClock) {
    RecordingLink link;
    ask(link, R"({"evt":"datafootball","type":1})");
    ASSERT_EQ(link.sent.size(), 1u);
    rapidjson::Document answer;
    answer.Parse(link.sent[0].c_str());
    ASSERT_TRUE(answer.IsObject() && answer.HasMember("data") && answer["data"].IsString());
    rapidjson::Document matches;
    // The match list is JSON text inside a JSON string, so it takes a second parse.
    matches.Parse(answer["data"].GetString());
    ASSERT_TRUE(matches.IsArray());
    // Read after the reply, so a match dated at the very moment of the request fails too.
    const int64_t now = nowMillis();
    int upcoming = 0;
    for (const rapidjson::Value& m : matches.GetArray()) {
        ASSERT_TRUE(m.HasMember("T") && m["T"].IsInt64() && m.HasMember("MatchStatus") && m["MatchStatus"].IsInt());
        if (m["MatchStatus"].GetInt() != 1) continue;
        ++upcoming;
        EXPECT_GT(m["T"].GetInt64(), now);
    }
    // Without this the test would pass on an empty list, or on one with no match of status 1,
    // because the loop would have compared nothing.
    EXPECT_GT(upcoming, 0);
}

}  // namespace
