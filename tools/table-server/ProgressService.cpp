/*
 * Answers reward, offer and money requests with canned JSON while VEVI_DEMO_PROGRESS is set. A
 * request is matched by its evt, the reply is built as text and goes out through the link. The
 * claims share one running total of chips: a claim adds to it, and a later "uag" reports the
 * player's money plus that total. A claim therefore has to add its chips before the client asks
 * for its money.
 */
#include "ProgressService.h"

#include <chrono>
#include <cstdlib>

namespace tableserver {

namespace {

// One total for the whole process and for all links. Nothing here sets it back, so claims made
// before a new login still count in the next "uag".
int64_t& credited() {
    static int64_t total = 0;  // chips handed out by claims, for the "uag" answer
    return total;
}

// A missing key, or a value that is not an int, reads as 0. The document has to be a JSON object,
// as FindMember requires.
int intOf(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

int64_t int64Of(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : 0;
}

// Fill runs between the opening and the closing brace, so it must write whole key and value pairs.
// The text is copied into the returned string before the buffer goes away.
template <class Fill>
std::string object(Fill fill) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    fill(w);
    w.EndObject();
    return out.GetString();
}

std::string goldMails() {
    rapidjson::StringBuffer rows;
    rapidjson::Writer<rapidjson::StringBuffer> r(rows);
    r.StartArray();
    const struct {
        int id;
        int64_t ag;
        const char* msg;
    } mails[] = {{501, 100000, "A welcome gift from the team"}, {502, 25000, "Thanks for playing this week"}};
    for (const auto& m : mails) {
        r.StartObject();
        r.Key("Id");
        r.Int(m.id);
        r.Key("T");
        r.Int(12);
        r.Key("From");
        r.String("admin");
        r.Key("AG");
        r.Int64(m.ag);
        r.Key("Msg");
        r.String(m.msg);
        r.EndObject();
    }
    r.EndArray();
    // The rows go in as a string, not as an array: "data" holds JSON text inside JSON, which the
    // receiver has to parse a second time.
    return object([&](auto& w) {
        w.Key("evt");
        w.String("22");
        w.Key("data");
        w.String(rows.GetString());
    });
}

std::string offers() {
    // Start and end are set around the moment of the request, so an offer has been running for an
    // hour whenever it is asked for. The first one ends 2 h 30 min 10 s later, 9,010,000 ms.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return object([&](auto& w) {
        w.Key("evt");
        w.String("payPkg");
        w.Key("list");
        w.StartArray();
        const struct {
            int id, kind;
            int64_t chip, price, endsIn;
            int days;
            int64_t perDay;
        } list[] = {{1, 6, 3000000, 5000, (2 * 3600 + 30 * 60 + 10) * 1000LL, 7, 600000},
                    {2, 1, 0, 1, 26 * 3600 * 1000LL, 0, 0}};
        for (const auto& o : list) {
            w.StartObject();
            w.Key("id");
            w.Int(o.id);
            w.Key("payType");
            w.Int(o.kind);
            w.Key("pkgChip");
            w.Int64(o.chip);
            w.Key("pkgXValue");
            w.Int64(o.price);
            w.Key("subcriptionDay");
            w.Int(o.days);
            w.Key("subcriptionChip");
            w.Int64(o.perDay);
            w.Key("startTime");
            w.Int64(now - 3600 * 1000LL);
            w.Key("endTime");
            w.Int64(now + o.endsIn);
            w.EndObject();
        }
        w.EndArray();
    });
}

}  // namespace

// Only the presence of the variable counts, so a value of "0" switches the demo on too.
bool progressDemo() { return std::getenv("VEVI_DEMO_PROGRESS") != nullptr; }

bool answerProgressRequest(TableLink& link, const std::string& evt, const rapidjson::Document& request) {
    // Only the progress demo gets these answers: elsewhere an offer popup or
    // a gold-mail notice would cover the screens the other demos tap.
    if (!progressDemo()) return false;
    // Requests with evt "15" are told apart by T: 12 asks for the mails and 2 claims. Any other T
    // returns false, such as 7, which answerProgress2 takes.
    if (evt == "promotion_info") {
        link.sendService(object([](auto& w) {
            for (const char* key : {"P", "UV", "O", "V", "C"}) {
                w.Key(key);
                w.Int64(0);
            }
            w.Key("A");
            w.Int64(50000);
            w.Key("T");
            w.Int(3725);
            w.Key("NO");
            w.Int64(20000);
            w.Key("evt");
            w.String("promotion_info");
        }));
    } else if (evt == "15" && intOf(request, "T") == 12) {
        link.sendService(goldMails());
    } else if (evt == "15" && intOf(request, "T") == 2) {
        // The chips added here and the AG in the reply are separate literals and must stay equal,
        // or the next "uag" would not match the claim. The "dp" branch has the same pair.
        credited() += 100000;
        link.sendService(R"({"evt":"31","AG":100000})");
    } else if (evt == "promotion") {
        credited() += int64Of(request, "G");
        const int kind = intOf(request, "T");
        link.sendService(object([kind](auto& w) {
            w.Key("evt");
            w.String("promotion");
            w.Key("T");
            w.Int(kind);
            w.Key("NO");
            w.Int64(0);
            w.Key("TO");
            w.Int(kind == 3 ? 3600 : 0);
        }));
    } else if (evt == "uag") {
        // After one mail claim and one "dp" claim this is the player's money plus 130000.
        const int64_t money = link.playerMoney() + credited();
        link.sendService(object([money](auto& w) {
            w.Key("evt");
            w.String("uag");
            w.Key("ag");
            w.Int64(money);
            w.Key("vip");
            w.Int(2);
            w.Key("levelUser");
            w.Int(5);
        }));
    } else if (evt == "dp") {
        credited() += 30000;
        link.sendService(R"({"evt":"dp","AG":30000})");
    } else if (evt == "pigBank") {
        link.sendService(R"({"evt":"pigBank","pig":{"current":1500000,"max":5000000}})");
    } else if (evt == "payPkg") {
        link.sendService(offers());
    } else if (evt == "shareImageFb") {
        link.sendService(R"({"evt":"shareImageFb","Msg":"Thanks for sharing!"})");
    } else if (evt == "mobile") {
        // The client handles no answer.
    } else {
        return false;
    }
    return true;
}

// The caller must have the profile object open with a key due next; the object is left open for
// more fields. "ListDP" is one text with semicolons, not an array.
void addProgressLoginFields(rapidjson::Writer<rapidjson::StringBuffer>& profile) {
    if (!progressDemo()) return;
    profile.Key("OD");
    profile.Int(10);
    profile.Key("PD");
    profile.Int64(1);
    profile.Key("ListDP");
    profile.String("10000;20000;30000;5000;40000;50000;10000;60000;100000;50000");
}

}  // namespace tableserver
