// The JSON text of requests: how values are written, member order, and the
// builders whose members depend on their arguments. (Every builder's text is
// checked on the wire by the socket-send tests.)

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "messages/RequestJson.h"

namespace {

// The text is already the builder's output when a case is made: the builders run while the
// parameter list is put together, and the test body only compares two strings. A failure prints
// what, since the parameter itself says little.
struct TextCase {
    const char* what;
    std::string text;
    std::string expected;
};

class RequestText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RequestText, IsWrittenExactly) { EXPECT_EQ(GetParam().text, GetParam().expected) << GetParam().what; }

// The parameter is a float, so a literal is rounded to float before addFloat sees it. 0.1f becomes
// 0.10000000149011612 when widened to double, and that is the text the case expects rather than
// 0.1.
RequestJson one(const char* key, float v) {
    RequestJson r;
    r.addFloat(key, v);
    return r;
}

// Takes a std::string so that the length travels with the bytes. The zero-byte case passes a
// length of 3; made from the bare literal, the string would end after the "a".
RequestJson oneString(const std::string& v) {
    RequestJson r;
    r.addString("D", v);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RequestText,
    ::testing::Values(
        TextCase{"whole float", one("V", 10000.f).text(), R"({"V":10000.0})"},
        TextCase{"float as the double it is", one("V", 0.1f).text(), R"({"V":0.10000000149011612})"},
        TextCase{"half float", one("V", 2.5f).text(), R"({"V":2.5})"},
        TextCase{"negative float", one("V", -1234.5f).text(), R"({"V":-1234.5})"},
        TextCase{"NaN has no JSON form", one("V", std::numeric_limits<float>::quiet_NaN()).text(), R"({"V":0.0})"},
        TextCase{"infinity has no JSON form", one("V", std::numeric_limits<float>::infinity()).text(),
                 R"({"V":0.0})"},
        TextCase{"escapes", oneString("a\"b\\c\n\t\x01").text(), R"({"D":"a\"b\\c\n\t\u0001"})"},
        TextCase{"a zero byte", oneString(std::string("a\0b", 3)).text(), R"({"D":"a\u0000b"})"},
        TextCase{"Rodudor script as its UTF-8 bytes", oneString("\xe1\x80\x99\xe1\x80\x84\xe1\x80\xba").text(),
                 "{\"D\":\"\xe1\x80\x99\xe1\x80\x84\xe1\x80\xba\"}"},
        TextCase{"int64 extremes",
                 [] {
                     // The limits are 2^63-1 and -2^63. A double holds only 53 bits exactly, so a
                     // writer that went through one would change the last digits.
                     RequestJson r;
                     r.addInt64("a", std::numeric_limits<int64_t>::max())
                         .addInt64("b", std::numeric_limits<int64_t>::min());
                     return r.text();
                 }(),
                 R"({"a":9223372036854775807,"b":-9223372036854775808})"},
        TextCase{"members in the order added",
                 [] {
                     RequestJson r;
                     // The keys go in as z, a, m, e, so a writer that sorted them would fail. The
                     // empty string and the empty array must still be written, not dropped.
                     r.addInt("z", 1).addBool("a", false).addString("m", "").addIntArray("e", {});
                     return r.text();
                 }(),
                 R"({"z":1,"a":false,"m":"","e":[]})"},
        TextCase{"nested arrays, an empty group kept",
                 [] {
                     RequestJson r;
                     // The empty group sits between two filled ones and must come out as [] in
                     // that place, so the groups after it keep their position.
                     r.addIntArrays("Arr", {{1, 2}, {}, {53}});
                     return r.text();
                 }(),
                 R"({"Arr":[[1,2],[],[53]]})"},
        TextCase{"empty groups list", RequestJson::sendDeclare_Rummy({}).text(), R"({"evt":"declare","Arr":[]})"},
        TextCase{"empty hand", RequestJson::sendSoBaiBinh({}, true).text(), R"({"evt":"fsc","Arr":[],"Auto":true})"},
        TextCase{"world chat has no GameId", RequestJson::sendChatWorld("hi", 1, "Tiger", 0, 1001).text(),
                 R"({"evt":"16","T":1,"N":"Tiger#00","D":"hi"})"},
        TextCase{"game chat ends with GameId", RequestJson::sendChatWorld("hi", 2, "Tiger", 0, 1001).text(),
                 R"({"evt":"16","T":2,"N":"Tiger#00","D":"hi","GameId":1001})"},
        TextCase{"private message without an id", RequestJson::sendMessToFriend("", "Lion", "yo").text(),
                 R"({"evt":"message","AG":"0","I":"0","N":"Lion","Msg":"yo"})"},
        TextCase{"private message with an id", RequestJson::sendMessToFriend("12", "Lion", "yo").text(),
                 R"({"evt":"message","Id":"12","AG":"0","I":"0","N":"Lion","Msg":"yo"})"},
        TextCase{"the chip transfer's idevt is a string", RequestJson::sendGoldWithID(7, 100).text(),
                 R"({"idevt":"303","toid":7,"chip":100})"},
        TextCase{"the bet names itself last", RequestJson::sendRaise(5000).text(), R"({"M":5000,"evt":"bm"})"},
        TextCase{"play-now names itself last", RequestJson::sendPlayNow(1001).text(),
                 R"({"gameid":1001,"evt":"searchT"})"}));

TEST(RequestJson, SenderTagWritesLevelsBelowTenWithTwoDigits) {
    struct Case {
        int vip;
        const char* tag;
    };
    // 9 and 10 stand on the two sides of the padding rule, and 123 shows that a longer level is
    // not cut to two digits.
    for (const Case& c : {Case{0, "Tiger#00"}, Case{7, "Tiger#07"}, Case{9, "Tiger#09"}, Case{10, "Tiger#10"},
                          Case{123, "Tiger#123"}})
        EXPECT_EQ(RequestJson::chatSenderTag("Tiger", c.vip), c.tag) << c.vip;
}

TEST(RequestJson, ARequestSurvivesAMoveAndOutgrowsOnePoolBlock) {
    // Three times kPoolBlockBytes cannot fit in one block, so the request has to hold more than
    // one when it is moved.
    const std::string longText(3 * RequestJson::kPoolBlockBytes, 'x');
    RequestJson first = RequestJson::sendChatWorldVip(longText);
    RequestJson moved(std::move(first));
    // Adding a member after the move shows that the new object can still allocate and append, not
    // merely print what it took over.
    moved.addInt("after", 1);
    EXPECT_EQ(moved.text(), R"({"evt":"chatVIP","act":"chat","D":")" + longText + R"(","after":1})");
}

}  // namespace
