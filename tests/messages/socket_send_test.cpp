// The service envelope: the worked frame of {"evt":"uag"}, and passwords
// left out of the log line while the packet keeps them.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/testing/Driver.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"

namespace {

rapidjson::Document request(const char* json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(json, doc));
    return doc;
}

TEST(SocketSend, ServiceFrameOfTheWorkedExample) {
    const auto frame = SocketSend::buildServicePacket(R"({"evt":"uag"})").save();
    ASSERT_EQ(frame.size(), 76u);
    EXPECT_EQ(std::vector<unsigned char>(frame.begin(), frame.begin() + 5),
              (std::vector<unsigned char>{0, 0, 0, 76, 101}));
    EXPECT_EQ(std::vector<unsigned char>(frame.begin() + 5, frame.begin() + 13),
              (std::vector<unsigned char>{0x00, 0x00, 0x2B, 0x67, 0, 0, 0, 1}));
    EXPECT_EQ(frame[13], 0);
    EXPECT_EQ(frame[14], 39);
    EXPECT_EQ(std::string(frame.begin() + 15, frame.begin() + 54), SocketSend::kServiceContract);
    EXPECT_EQ(frame[54], 1);
    EXPECT_EQ(std::vector<unsigned char>(frame.begin() + 55, frame.begin() + 59),
              (std::vector<unsigned char>{0, 0, 0, 13}));
    EXPECT_EQ(std::string(frame.begin() + 59, frame.begin() + 72), R"({"evt":"uag"})");
    EXPECT_EQ(std::vector<unsigned char>(frame.begin() + 72, frame.end()), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(SocketSend, PasswordsStayOutOfTheLog) {
    engine::testing::Driver driver;
    struct Case {
        const char* request;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"evt":"changepass","OP":"old-secret","NP":"new-secret"})", R"({"evt":"changepass"})"},
        {R"({"idevt":202,"name":"neo","pass":"p1-secret","oldpass":"p0-secret"})", R"({"idevt":202,"name":"neo"})"},
        {R"({"evt":"iap","signedData":"receipt-secret","signature":"sig-secret"})", R"({"evt":"iap"})"},
        {R"({"M":5000,"evt":"bm"})", R"({"M":5000,"evt":"bm"})"},
    };
    for (const Case& c : cases) {
        engine::LogSink::getInstance().clear();
        rapidjson::Document doc = request(c.request);
        SocketSend::sendService(doc);  // disconnected: logged, nothing on the wire
        EXPECT_TRUE(engine::LogSink::getInstance().contains(std::string("====> SEND SERVICE DATA ====> ") + c.logged));
        EXPECT_FALSE(engine::LogSink::getInstance().contains("secret"));
        // The packet keeps what the server must receive.
        const auto packet = SocketSend::buildServicePacket(JsonUtil::toString(doc));
        EXPECT_EQ(std::string(packet.servicedata.begin(), packet.servicedata.end()), c.request);
    }
}

}  // namespace
