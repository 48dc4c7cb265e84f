// The arrival rules of game messages and the repair of bare seat names.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "network/GamePacketHold.h"
#include "platform/JsonUtil.h"

using Decision = GamePacketHold::Decision;

namespace {

DELAYEVT entry(float delay, std::vector<std::string> texts) {
    DELAYEVT e(delay);
    e.listEvt = std::move(texts);
    return e;
}

struct ArrivalCase {
    const char* what;
    std::vector<DELAYEVT> before;
    bool tableOpen;
    Decision decision;
    std::vector<std::vector<std::string>> after;  // texts of each entry
};

}  // namespace

TEST(GamePacketHoldTest, ArrivalRules) {
    const std::vector<ArrivalCase> cases = {
        {"idle queue: at once", {entry(0.f, {})}, true, Decision::HandleNow, {{}}},
        {"empty queue gets an entry first", {}, true, Decision::HandleNow, {{}}},
        {"hold, one entry: appended to the front", {entry(4.5f, {"a"})}, true, Decision::Held, {{"a", "m"}}},
        {"hold, two entries: appended to the back", {entry(4.5f, {"a"}), entry(2.f, {})}, true, Decision::Held,
         {{"a"}, {"m"}}},
        {"hold without a table: dropped", {entry(4.5f, {"a"})}, false, Decision::Dropped, {{"a"}}},
        {"hold over, single entry still replaying: behind its texts", {entry(0.f, {"a", "b"})}, false,
         Decision::Held, {{"a", "b", "m"}}},
        // The front goes, but its unplayed texts stay ahead of the later ones.
        {"hold over, two entries: front removed, its texts kept first", {entry(0.f, {"a", "b"}), entry(3.f, {"c"})},
         true, Decision::Held, {{"a", "b", "c", "m"}}},
        {"hold over, three entries", {entry(0.f, {"a"}), entry(3.f, {"c"}), entry(1.f, {"d"})}, true,
         Decision::Held, {{"a", "c"}, {"d", "m"}}},
    };
    for (const ArrivalCase& c : cases) {
        std::vector<DELAYEVT> queue = c.before;
        EXPECT_EQ(GamePacketHold::arrive(queue, "m", c.tableOpen), c.decision) << c.what;
        ASSERT_EQ(queue.size(), c.after.size()) << c.what;
        for (size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(queue[i].listEvt, c.after[i]) << c.what;
    }
}

TEST(GamePacketHoldTest, MakeRoomHandsBackTheOldestPastEitherBound) {
    const size_t max = GamePacketHold::kMaxHeldTexts;
    std::vector<std::string> many;
    for (size_t i = 0; i < max; ++i) many.push_back("t" + std::to_string(i));
    const std::string big(GamePacketHold::kMaxHeldBytes / 2, 'x');
    struct Case {
        const char* what;
        std::vector<DELAYEVT> before;
        size_t incoming;
        std::vector<std::string> out;
        size_t leftInFront;
        float frontDelay;
    };
    const std::vector<Case> cases = {
        {"under both bounds: nothing moves", {entry(5.f, {"a", "b"})}, 10, {}, 2, 5.f},
        {"full by count: the oldest goes, the hold ends", {entry(5.f, many)}, 10, {"t0"}, max - 1, 0.f},
        {"count spread over entries: the front's first", {entry(5.f, {"a"}), entry(2.f, {many.begin() + 1, many.end()})},
         10, {"a"}, 0, 0.f},
        {"full by bytes: old texts go until the new one fits", {entry(5.f, {big, "a", big})}, 2, {big}, 2, 0.f},
        {"an empty queue", {}, GamePacketHold::kMaxHeldBytes + 1, {}, 0, 0.f},
    };
    for (const Case& c : cases) {
        std::vector<DELAYEVT> queue = c.before;
        std::vector<std::string> out;
        EXPECT_EQ(GamePacketHold::makeRoom(queue, c.incoming, out), c.out.size()) << c.what;
        EXPECT_EQ(out, c.out) << c.what;
        if (queue.empty()) continue;
        EXPECT_EQ(queue.front().listEvt.size(), c.leftInFront) << c.what;
        EXPECT_FLOAT_EQ(queue.front().timeDelay, c.frontDelay) << c.what;
    }
}

TEST(GamePacketHoldTest, RepairQuotesBareNamesAndDropsBlankAfterComma) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Both names bare: quoted, and the blanks after commas go.
        {R"({"evt":"chattable","Name":bob, "NName":ann,"Data":"hi, there","T":"*e1"})",
         R"({"evt":"chattable","Name":"bob","NName":"ann","Data":"hi,there","T":"*e1"})"},
        // Already quoted and no blank after a comma: unchanged.
        {R"({"evt":"chattable","Name":"bob","NName":"ann","Data":"x"})",
         R"({"evt":"chattable","Name":"bob","NName":"ann","Data":"x"})"},
        // A bare last value ends at the closing brace.
        {R"({"evt":"chattable","Data":"x","Name":bob})", R"({"evt":"chattable","Data":"x","Name":"bob"})"},
        // Too short to scan.
        {R"({"a":1, })", R"({"a":1, })"},
        {"", ""},
        // A bare value with neither comma nor brace: left as it was.
        {R"({"evt":"x","Name":bobbbbbbbbbb)", R"({"evt":"x","Name":bobbbbbbbbbb)"},
        // The last five characters are not examined.
        {R"({"evt":"chattable","Data":"a, b"})", R"({"evt":"chattable","Data":"a, b"})"},
        // One blank per comma goes; the one after it stays, and so does a
        // comma's blank that the shrinking end has reached.
        {R"({"evt":"x","Data":",  a, , b,c, d, e"})", R"({"evt":"x","Data":", a,,b,c,d, e"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(GamePacketHold::repair(c.in), c.out) << c.in;

    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(GamePacketHold::repair(cases[0].in), doc));
    EXPECT_EQ(JsonUtil::getString(doc, "NName"), "ann");
}

TEST(GamePacketHoldTest, RepairNeverThrowsOnOddTexts) {
    const std::vector<std::string> texts = {"\"Name\"", "xxxxxxxxxx\"Name\":", "{\"NName\":,,,,,,,,,,,,", ",  ,  ,  ,  ,  ,",
                                            std::string(20, ',') + "\"Name\":" + std::string(5, ' ')};
    for (const std::string& t : texts) EXPECT_NO_THROW(GamePacketHold::repair(t)) << t;
}
