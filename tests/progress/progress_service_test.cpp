// The local table server's answers to the reward popups' requests, through a
// recording link: which replies each request gets, and that they parse.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProgressService.h"

namespace {

// Stands in for the link to a player at a table. It keeps the service replies in the order they
// were sent and drops game messages, so a test sees what answerProgressRequest sent and nothing
// else.
class RecordingLink : public tableserver::TableLink {
public:
    void sendGame(const std::string&) override {}
    void sendService(const std::string& json) override { replies.push_back(json); }
    int32_t tableId() const override { return 0; }
    int32_t gameId() const override { return 0; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 1000; }
    std::vector<std::string> replies;
    std::string name = "player";
};

// Gives one entry per reply, so the result can be compared with the expected list by length and
// order. A reply that does not parse, or has no evt, becomes an empty string.
std::vector<std::string> evtsOf(const std::vector<std::string>& replies) {
    std::vector<std::string> evts;
    for (const std::string& json : replies) {
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        EXPECT_FALSE(doc.HasParseError()) << json;
        evts.push_back(!doc.HasParseError() && doc.HasMember("evt") ? doc["evt"].GetString() : "");
    }
    return evts;
}

}  // namespace

TEST(ProgressService, AnswersEachRequestOfThePopupsInTheProgressDemoOnly) {
    // Removes a value inherited from the shell, which would turn the demo on for the first check.
    unsetenv("VEVI_DEMO_PROGRESS");
    {
        RecordingLink link;
        rapidjson::Document request;
        request.Parse(R"({"evt":"payPkg"})");
        // The return value says whether the request was taken, and the caller may pass it on when
        // it is false. A refused request must also leave no reply behind.
        EXPECT_FALSE(tableserver::answerProgressRequest(link, "payPkg", request));  // other demos: no offers
        EXPECT_TRUE(link.replies.empty());
    }
    setenv("VEVI_DEMO_PROGRESS", "1", 1);
    const struct {
        // The reply's evt is not always the request's: "15" is answered with "22" for T 12 and
        // with "31" for T 2. The mobile request is taken but gets no reply, so its list is empty
        // while the call still returns true.
        const char* request;
        std::vector<std::string> evts;
    } cases[] = {
        {R"({"evt":"promotion_info"})", {"promotion_info"}},
        {R"({"evt":"15","T":12,"P":0})", {"22"}},
        {R"({"evt":"15","T":2,"Arr":[501]})", {"31"}},
        {R"({"evt":"promotion","T":1,"G":50000})", {"promotion"}},
        {R"({"evt":"dp","day":10})", {"dp"}},
        {R"({"evt":"pigBank"})", {"pigBank"}},
        {R"({"evt":"payPkg"})", {"payPkg"}},
        {R"({"evt":"shareImageFb"})", {"shareImageFb"}},
        {R"({"evt":"mobile","N":"09","T":""})", {}},
        {R"({"evt":"uag"})", {"uag"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        // A new link for each case, so replies of the previous one are not counted.
        RecordingLink link;
        rapidjson::Document request;
        request.Parse(c.request);
        ASSERT_TRUE(tableserver::answerProgressRequest(link, request["evt"].GetString(), request));
        EXPECT_EQ(evtsOf(link.replies), c.evts);
    }
    // With the demo still on, a request of another kind is left alone.
    RecordingLink link;
    rapidjson::Document other;
    other.Parse(R"({"evt":"selectG2"})");
    EXPECT_FALSE(tableserver::answerProgressRequest(link, "selectG2", other));
    EXPECT_TRUE(link.replies.empty());
    // The environment belongs to the whole process, so later tests must not find the demo switched
    // on.
    unsetenv("VEVI_DEMO_PROGRESS");
}
