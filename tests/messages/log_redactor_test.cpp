// The one redacting printer: which members are secrets, at any depth and
// inside JSON texts carried in strings, for the log (marker) and for the
// telemetry mirror (left out).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "messages/LogRedactor.h"
#include "platform/JsonUtil.h"

namespace {

// Parsing is checked with EXPECT because ASSERT needs a function that returns void. The input is
// printed on failure, since one helper serves many cases.
std::string logged(const std::string& json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(json, doc)) << json;
    return LogRedactor::redactedText(doc);
}

// The stripped copy goes into a second document and is printed from there. Unlike the log text, it
// must not even show that a secret member was present.
std::string mirrored(const std::string& json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(json, doc)) << json;
    rapidjson::Document out;
    LogRedactor::strippedCopy(doc, out);
    return JsonUtil::toString(out);
}

TEST(LogRedactor, EverySecretMemberIsMarkedInTheLogAndLeftOutOfTheMirror) {
    for (const char* member : {"OP", "NP", "pass", "oldpass", "password", "signedData", "signature", "auth", "token",
                               "sIP", "Signid", "Mobile"}) {
        // The member under test sits between two harmless ones, so the checks also show that its
        // neighbours and the commas around them survive. In the mirror, "evt" and "keep" end up
        // side by side.
        const std::string request = std::string(R"({"evt":"x",")") + member + R"(":"s3cret","keep":1})";
        EXPECT_EQ(logged(request), std::string(R"({"evt":"x",")") + member + R"(":"***","keep":1})") << member;
        EXPECT_EQ(mirrored(request), R"({"evt":"x","keep":1})") << member;
    }
}

TEST(LogRedactor, SecretsAreFoundWhereverTheyHide) {
    struct Case {
        const char* what;
        const char* json;
        const char* logged;
        const char* mirrored;
    };
    // Some names are secret in one context alone: C within GiftCode but not within ac, D within
    // the Admin feedback but not within event 16. The truncated text cannot be parsed, so the
    // mirror cannot leave the member out and uses the marker as the log does.
    const Case cases[] = {
        {"the gift code", R"({"evt":"GiftCode","C":"GIFT-1"})", R"({"evt":"GiftCode","C":"***"})",
         R"({"evt":"GiftCode"})"},
        {"a card code is no secret", R"({"evt":"ac","C":17})", R"({"evt":"ac","C":17})", R"({"evt":"ac","C":17})"},
        {"the feedback text", R"({"evt":"15","T":7,"NN":"Admin","D":"hi"})",
         R"({"evt":"15","T":7,"NN":"Admin","D":"***"})", R"({"evt":"15","T":7,"NN":"Admin"})"},
        {"a D elsewhere is no secret", R"({"evt":"16","D":"x"})", R"({"evt":"16","D":"x"})", R"({"evt":"16","D":"x"})"},
        {"the cash-out account", R"({"evt":"cashOut","CashValue":5,"WaveID":"0912"})",
         R"({"evt":"cashOut","CashValue":5,"WaveID":"***"})", R"({"evt":"cashOut","CashValue":5})"},
        {"the verified phone number", R"({"evt":"mobile","N":"0912345678","T":""})",
         R"({"evt":"mobile","N":"***","T":""})", R"({"evt":"mobile","T":""})"},
        {"a name is no secret", R"({"evt":"follow","N":"Tiger","Id":"7"})", R"({"evt":"follow","N":"Tiger","Id":"7"})",
         R"({"evt":"follow","N":"Tiger","Id":"7"})"},
        {"a value of any type", R"({"auth":{"a":1},"pass":12,"token":[1]})",
         R"({"auth":"***","pass":"***","token":"***"})", R"({})"},
        {"nested objects and arrays", R"({"data":{"user":{"auth":"t"}},"ArrP":[{"N":"a","sIP":"1.2.3.4"}]})",
         R"({"data":{"user":{"auth":"***"}},"ArrP":[{"N":"a","sIP":"***"}]})",
         R"({"data":{"user":{}},"ArrP":[{"N":"a"}]})"},
        {"a JSON text inside a string", R"({"evt":"login","data":"{\"auth\":\"t\",\"ag\":5}"})",
         R"({"evt":"login","data":"{\"auth\":\"***\",\"ag\":5}"})", R"({"evt":"login","data":"{\"ag\":5}"})"},
        {"a truncated JSON text inside a string", R"({"data":"{\"auth\":\"tok"})", R"({"data":"{\"auth\":\"***\""})",
         R"({"data":"{\"auth\":\"***\""})"},
        {"plain strings stay as they are", R"({"D":"{not json","N":"pass"})", R"({"D":"{not json","N":"pass"})",
         R"({"D":"{not json","N":"pass"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logged(c.json), c.logged) << c.what;
        EXPECT_EQ(mirrored(c.json), c.mirrored) << c.what;
    }
}

TEST(LogRedactor, TextsAsTheyTravelled) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Cut-off texts are edited in place: blanks stay, an open value becomes a complete "***", and
    // no missing brace is added. A name without a colon is left alone, while "pass": gets a
    // marker. In {"k":[1,"}"]} the brace inside the string must not end the skipped value.
    const Case cases[] = {
        // Nothing to hide: the text is logged byte for byte.
        {R"({ "evt" : "uag", "data" : "x" })", R"({ "evt" : "uag", "data" : "x" })"},
        {R"({"evt":"changepass", "OP" : "abc","NP":"d)", R"({"evt":"changepass", "OP" : "***","NP":"***")"},
        {R"({"auth":{"k":[1,"}"]},"ag":5,)", R"({"auth":"***","ag":5,)"},
        {R"({"evt":"GiftCode","C":"GIFT)", R"({"evt":"GiftCode","C":"***")"},
        {R"({"evt":"mobile","N":"0912)", R"({"evt":"mobile","N":"***")"},
        {R"({"pass")", R"({"pass")"},
        {R"("pass":)", R"("pass":"***")"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The explicit string_view selects the version that works on raw text; the same function
        // name also takes a parsed document.
        EXPECT_EQ(LogRedactor::redactedText(std::string_view(c.text)), c.logged) << c.text;
        // Supplied by the caller and kept alive until the comparison below is done. Both functions
        // must give the same text.
        std::string scratch;
        EXPECT_EQ(LogRedactor::redactedView(c.text, scratch), c.logged) << c.text;
    }
}

// Most texts hold no secret name at all and skip the walk; a name spelled
// with \u escapes, at the top or inside a carried text, is still found.
TEST(LogRedactor, SecretsSpelledWithEscapesAreFoundToo) {
    struct Case {
        const char* json;
        const char* logged;
        const char* mirrored;
    };
    const Case cases[] = {
        {R"({"evt":"x","p\u0061ss":"s3cret","k":1})", R"({"evt":"x","pass":"***","k":1})", R"({"evt":"x","k":1})"},
        {R"({"evt":"Gift\u0043ode","C":"G-1"})", R"({"evt":"GiftCode","C":"***"})", R"({"evt":"GiftCode"})"},
        {R"({"data":"{\"\\u0061uth\":\"t\",\"ag\":5}"})", R"({"data":"{\"auth\":\"***\",\"ag\":5}"})",
         R"({"data":"{\"ag\":5}"})"},
        {R"({"data":"[{\"N\":\"ann\",\"M\":500}]","evt":"finish"})", R"({"data":"[{\"N\":\"ann\",\"M\":500}]","evt":"finish"})",
         R"({"data":"[{\"N\":\"ann\",\"M\":500}]","evt":"finish"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logged(c.json), c.logged) << c.json;
        EXPECT_EQ(mirrored(c.json), c.mirrored) << c.json;
    }
    // A complete text with a secret is printed anew, so the escape is resolved and the blanks
    // around "ag" vanish.
    EXPECT_EQ(LogRedactor::redactedText(std::string_view(R"({"\u0074oken":"t", "ag" : 5})")), R"({"token":"***","ag":5})");
    // Nothing to hide: the text comes back byte for byte, escapes and blanks kept.
    const std::string_view plain = R"({ "evt":"bm", "D":"\"hi\"\n", "M" : 1.50 })";
    // Printing it anew would lose the blanks and could turn 1.50 into 1.5, so this shows that the
    // original text is returned.
    EXPECT_EQ(LogRedactor::redactedText(plain), plain);
}

TEST(LogRedactor, TheDeepestAcceptedNestingIsWalkedWithoutTrouble) {
    std::string deep;
    // The wrappers number kMaxDepth - 1 and the innermost object adds one level, which reaches the
    // limit exactly.
    for (int i = 0; i < JsonUtil::kMaxDepth - 1; ++i) deep += R"({"a":)";
    deep += R"({"pass":"x"})";
    for (int i = 0; i < JsonUtil::kMaxDepth - 1; ++i) deep += "}";
    const std::string out = LogRedactor::redactedText(std::string_view(deep));
    // Looks for the value with its quotes. The second check is needed too, since an empty result
    // would pass this one.
    EXPECT_EQ(out.find("\"x\""), std::string::npos);
    EXPECT_NE(out.find(R"("pass":"***")"), std::string::npos);
}

// True when no secret member of v (at any depth) shows anything but the marker.
bool noSecretShows(const rapidjson::Value& v) {
    if (v.IsObject()) {
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            // Built with the stored length, because a JSON name may contain a null character that
            // would cut a plain C string short.
            const std::string_view name(it->name.GetString(), it->name.GetStringLength());
            // The enclosing object is passed along because names such as C are secret only beside
            // certain other members.
            if (LogRedactor::isSecretMember(name, v)) {
                // A secret must be the marker itself, whatever type it had before, so its value is
                // not searched further.
                if (JsonUtil::asString(it->value) != LogRedactor::kMarker) return false;
            } else if (!noSecretShows(it->value)) {
                return false;
            }
        }
    } else if (v.IsArray()) {
        for (auto it = v.Begin(); it != v.End(); ++it)
            if (!noSecretShows(*it)) return false;
    }
    // Numbers and strings end up here as harmless. JSON text carried inside a string is not
    // opened, so this check covers real members alone.
    return true;
}

// Mangled texts as a server might send them: never a crash, and whatever
// still parses comes out with every secret marked.
TEST(LogRedactor, MangledTextsNeverCrashAndNeverShowASecret) {
    // The seeds put secrets in nested objects, in carried text and below a top-level array, with
    // braces inside strings and a null value.
    const std::vector<std::string> seeds = {
        R"({"evt":"changepass","OP":"a","NP":"b","x":[1,{"auth":"t"}]})",
        R"({"evt":"GiftCode","C":"G","data":"{\"sIP\":\"1.2.3.4\",\"pass\":[1,2]}"})",
        R"([{"Signid":"s"},{"token":{"a":"}"}},"pass",{"signature":null}])",
    };
    const std::string alphabet = "{}[]\":,\\ aOPpsC0-.e\x01";
    // A fixed seed gives the same sequence on each run, so a failing text can be reproduced.
    std::mt19937 random(20240601u);
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        // The check for empty text guards the remainder below: a cut at position 0 leaves nothing,
        // and dividing by a size of 0 is undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                // Removes one to three characters; erase stops at the end of the text by itself,
                // and the position is within it.
                case 0: text.erase(at, 1 + random() % 3); break;
                case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                default: text.resize(at); break;
            }
        }
        // Runs before the parse check, so broken texts also go through the redactor, where a crash
        // would show.
        const std::string out = LogRedactor::redactedText(std::string_view(text));
        rapidjson::Document in;
        if (!JsonUtil::parse(text, in)) continue;
        rapidjson::Document redacted;
        // Input that parses must still parse after redaction; otherwise there is no document to
        // walk, so the test stops here.
        ASSERT_TRUE(JsonUtil::parse(out, redacted)) << text;
        EXPECT_TRUE(noSecretShows(redacted)) << text << " -> " << out;
    }
}

}  // namespace
