// The records of service replies: defaults, and which fields each reply's
// keys fill (a key of another reply leaves its field at the default).

#include <gtest/gtest.h>

#include <cfloat>

#include "messages/ServiceRecords.h"
#include "platform/JsonUtil.h"

namespace {

rapidjson::Document parse(const char* json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(json, doc)) << json;
    return doc;
}

TEST(ServiceRecords, Defaults) {
    EXPECT_EQ(TopData().status, "...");
    const InviteData invite;
    EXPECT_FALSE(invite.isInvited);
    EXPECT_EQ(OfferData().x, 0);
    EXPECT_EQ(MailData().dt, 0);
}

TEST(ServiceRecords, MailAndConversationFillTheirOwnFields) {
    const char* both =
        R"({"Id":1,"T":2,"AG":3,"I":4,"D":true,"DT":5,"id":6,"fromid":7,"toid":8,"avatar":9,"fid":10,"count":0})";
    rapidjson::Document doc = parse(both);
    ReplyReader r1(doc);
    const MailData mail = ServiceRecords::mail(r1);
    EXPECT_TRUE(r1.ok());
    EXPECT_EQ(mail.id, 1);
    EXPECT_EQ(mail.dt, 5);
    EXPECT_EQ(mail.fromId + mail.toId + mail.avatar + mail.fid, 0);
    ReplyReader r2(doc);
    const MailData summary = ServiceRecords::conversation(r2, "me");
    EXPECT_EQ(summary.id, 6);
    EXPECT_EQ(summary.fid, 10);
    EXPECT_TRUE(summary.isRead);
    EXPECT_EQ(summary.type + summary.ag + summary.i + summary.dt, 0);
    EXPECT_FALSE(summary.isDelete);
}

TEST(ServiceRecords, ReaderMarksMistypedAndTooWideMembers) {
    struct Case {
        const char* json;
        bool ok;
    };
    const Case cases[] = {
        {R"({"id":1,"payType":2,"pkgChip":9000000000,"endTime":18446744073709551615})", true},
        {R"({"id":null,"payType":2})", true},     // null reads as absent
        {R"({"id":"1"})", false},                 // a text where a number belongs
        {R"({"id":2147483648})", false},          // too wide for int32
        {R"({"pkgChip":1.5})", false},            // not an integer
        {R"({"endTime":-1})", false},             // negative for an unsigned field
        {R"([1,2])", false},                      // not an object
    };
    for (const Case& c : cases) {
        rapidjson::Document doc = parse(c.json);
        SCOPED_TRACE(c.json);
        ReplyReader r(doc);
        const OfferData offer = ServiceRecords::offer(r);
        EXPECT_EQ(r.ok(), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_EQ(offer.endTime, 0u);
        }
    }
}

// A float member beyond the float range is clamped to the largest float of
// its sign, as the login profile does; it is no mistyped member.
TEST(ServiceRecords, FloatMembersBeyondTheFloatRangeAreClamped) {
    struct Case {
        const char* json;
        float cashValue;
    };
    const Case cases[] = {
        {R"({"cashValue":1e300})", FLT_MAX},
        {R"({"cashValue":-1e300})", -FLT_MAX},
        {R"({"cashValue":3.5e38})", FLT_MAX},
        {R"({"cashValue":2.5})", 2.5f},
        {R"({"cashValue":1e-300})", 0.f},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc = parse(c.json);
        ReplyReader r(doc);
        EXPECT_EQ(ServiceRecords::cashOutHistory(r).cashValue, c.cashValue) << c.json;
        EXPECT_TRUE(r.ok()) << c.json;
    }
    EXPECT_EQ(ReplyReader::toFloat(1e300), FLT_MAX);
    EXPECT_EQ(ReplyReader::toFloat(-1e300), -FLT_MAX);
    EXPECT_EQ(ReplyReader::toFloat(0.25), 0.25f);
}

TEST(ServiceRecords, FlagsAreTrueOnlyForJsonTrue) {
    rapidjson::Document doc = parse(R"({"S":1,"D":true})");
    ReplyReader r(doc);
    const MailData mail = ServiceRecords::mail(r);
    EXPECT_FALSE(mail.isRead);
    EXPECT_TRUE(mail.isDelete);
    EXPECT_TRUE(r.ok());
}

}  // namespace
