/*
 * Answers the lobby's social requests with demo data. The single entry point picks a branch by the
 * request's evt text, writes the JSON into a string buffer and sends it through the link before it
 * returns; the result tells the caller whether to offer the request to another service. Most
 * replies carry JSON text inside a JSON string, while chat lines and the idevt 303 answer are flat
 * objects. Nothing the player sends is stored, so a follow or a sent message does not show in
 * later lists. Only the count of conversation lists lasts between calls.
 */
#include "SocialService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace tableserver {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Uses the system clock because these values go out as time stamps in mails and messages. The
// function of the same name in TableServer.cpp reads a steady clock, so the two results must not
// be mixed.
int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing key and a value that is not a string both give "", so callers cannot tell them apart
// from empty text. FindMember needs doc to be an object; onService checks that before it calls
// answer.
std::string text(const rapidjson::Value& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
}

// Gives 0 unless the value is a JSON integer: "10" in quotes and 10.0 both count as 0.
int64_t number(const rapidjson::Value& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : 0;
}

// {"evt": evt, "data": <the JSON text written by body>} plus extra members.
template <class Body>
std::string reply(const char* evt, Body body, const std::function<void(Writer&)>& extra = {}) {
    // The payload is finished in its own buffer first, because the outer writer takes it as one
    // string and escapes its quotes. The client therefore parses twice: the reply, then the text
    // of data. body has to write exactly one complete JSON value.
    rapidjson::StringBuffer data;
    Writer d(data);
    body(d);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("evt");
    w.String(evt);
    // Runs inside the open outer object, so extra must write whole key and value pairs.
    if (extra) extra(w);
    w.Key("data");
    w.String(data.GetString(), static_cast<rapidjson::SizeType>(data.GetSize()));
    w.EndObject();
    return out.GetString();
}

// Writes either the two standing mails or, when fresh is set, just the newly arrived one. Both
// forms are arrays, so a single mail is read the same way as a list.
void mails(Writer& w, bool fresh) {
    struct Mail {
        int id;
        const char* msg;
        bool read;
        int64_t ago;
    };
    const Mail list[] = {
        {11, "Welcome to the local table server! Your daily chips are waiting in the free-chips box.", false, 3600000},
        {12, "The weekend tournament starts on Saturday at 20:00. Good luck at the tables!", true, 90000000},
    };
    const Mail extra{13, "A new mail: the administrators sent you 50,000 chips for being a loyal player.", false, 0};
    w.StartArray();
    auto one = [&w](const Mail& m) {
        w.StartObject();
        w.Key("Id");
        w.Int(m.id);
        w.Key("From");
        w.String("Admin");
        w.Key("To");
        w.String("player");
        w.Key("Msg");
        w.String(m.msg);
        w.Key("S");
        w.Bool(m.read);
        w.Key("Time");
        // Ages are counted back from the moment of the request: 3600000 puts mail 11 one hour ago,
        // 90000000 puts mail 12 25 hours ago, and 0 stamps the new mail with the present time. The
        // ages stay the same however long the server runs.
        w.Int64(nowMillis() - m.ago);
        w.EndObject();
    };
    if (fresh) {
        one(extra);
    } else {
        for (const Mail& m : list) one(m);
    }
    w.EndArray();
}

// Derives two fields to save arguments. The integer division level / 3 gives vip 4 for level 12
// and 1 for level 3. id % 4 + 1 keeps the avatar within 1 to 4: 7001 gives 2 and 7004 gives 1.
void friendRow(Writer& w, int id, const char* name, int online, int64_t gold, int level) {
    w.StartObject();
    w.Key("id");
    w.Int(id);
    w.Key("friendname");
    w.String(name);
    w.Key("friendid");
    w.Int(id);
    w.Key("isonline");
    w.Int(online);
    w.Key("currentgold");
    w.Int64(gold);
    w.Key("level");
    w.Int(level);
    w.Key("vip");
    w.Int(level / 3);
    w.Key("avatar");
    w.Int(id % 4 + 1);
    w.EndObject();
}

// The order of from and to decides whose line it is; callers swap them for the two sides of a
// conversation. at is in milliseconds since the epoch, as nowMillis of this file returns it.
void message(Writer& w, const std::string& from, const std::string& to, const std::string& msg, int64_t at) {
    w.StartObject();
    w.Key("fromname");
    w.String(from.c_str());
    w.Key("toname");
    w.String(to.c_str());
    w.Key("msg");
    w.String(msg.c_str());
    w.Key("timemsg");
    w.Int64(at);
    w.EndObject();
}

// Builds a flat chat packet, with the line directly in D and no nested data text, so it does not
// go through reply. act is written only when given; the VIP chat passes it and the world chat does
// not.
std::string chatLine(const char* evt, int type, const std::string& name, const std::string& line, int id,
                     const char* act = nullptr) {
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("evt");
    w.String(evt);
    if (act != nullptr) {
        w.Key("act");
        w.String(act);
    }
    w.Key("T");
    w.Int(type);
    w.Key("N");
    w.String(name.c_str());
    w.Key("D");
    w.String(line.c_str());
    w.Key("V");
    w.Int(3);
    w.Key("ID");
    w.Int(id);
    w.Key("level");
    w.Int(7);
    w.EndObject();
    return out.GetString();
}

}  // namespace

// True means the request is settled, even where nothing was sent; false lets onService try its
// other handlers. Replies leave in the order of the calls here, so a list goes out before the
// pushes that follow it.
bool SocialService::answer(const rapidjson::Document& request, TableLink& link) {
    const std::string evt = text(request, "evt");
    const std::string me = link.playerName();
    const int64_t now = nowMillis();
    if (evt == "15") {
        // Only the mail list is answered here; other kinds (read, delete,
        // the free-chip lists) go on to the other services.
        if (number(request, "T") != 10) return false;
        link.sendService(reply("20", [](Writer& w) { mails(w, false); }));
        // A ticker line and a new mail arrive while the mailbox is open.
        link.sendService(
            R"({"evt":"salert","data":"The weekend tournament starts on Saturday at 20:00 - join a table now!"})");
        link.sendService(reply("21", [](Writer& w) { mails(w, true); }));
    } else if (evt == "messagelist") {
        // The first list comes with the login; a later one (a private chat
        // closing) brings the standing text of the ticker.
        static int lists = 0;
        // The count rises before the test, so list 1 goes out alone and list 2 and later ones are
        // preceded by the ticker text. Being static, it counts for the whole process and a new
        // login does not reset it.
        if (++lists > 1)
            link.sendService(R"({"evt":"SAON","Cmd":"Local table server: every Vevi2 table doubles its pot tonight"})");
        // Capturing me and now by reference works because reply calls the body before it returns;
        // a body kept for later would need copies.
        link.sendService(reply("messagelist", [&](Writer& w) {
            w.StartArray();
            const struct {
                int id;
                const char* other;
                int64_t otherId;
                const char* title;
                int count;
            } rows[] = {{21, "kim", 7001, "see you at the Vevi2 table", 0},
                        {22, "lee", 7002, "thanks for the chips!", 0}};
            for (const auto& r : rows) {
                w.StartObject();
                w.Key("id");
                w.Int(r.id);
                w.Key("fromname");
                w.String(r.other);
                w.Key("toname");
                w.String(me.c_str());
                w.Key("fromid");
                w.Int64(r.otherId);
                w.Key("toid");
                w.Int(42);
                w.Key("title");
                w.String(r.title);
                w.Key("count");
                w.Int(r.count);
                w.Key("msgtime");
                // The id doubles as the age in steps of ten minutes: 21 gives 12600000 ms, or 3.5
                // hours ago, and 22 gives 3 hours 40 minutes, so the first row is the newer one.
                w.Int64(now - 600000 * r.id);
                w.Key("vip");
                w.Int(2);
                w.Key("avatar");
                w.Int(3);
                w.EndObject();
            }
            w.EndArray();
        }));
    } else if (evt == "messagedetail") {
        // The ids match otherId in the conversation list. Id has to come as text; a number, a
        // missing key or an unknown id falls back to kim.
        const std::string other = text(request, "Id") == "7002" ? "lee" : "kim";
        link.sendService(reply("messagedetail", [&](Writer& w) {
            w.StartObject();
            w.Key("lsMessage");
            w.StartArray();
            // Written oldest first: 25 hours ago, about 24 hours 43 minutes, one hour, and 58
            // minutes 20 seconds.
            message(w, other, me, "hi! are you playing tonight?", now - 90000000);
            message(w, me, other, "yes, after dinner", now - 89000000);
            message(w, other, me, "great, see you at the Vevi2 table", now - 3600000);
            message(w, me, other, "ok, I will bring my lucky cards", now - 3500000);
            w.EndArray();
            w.EndObject();
        }));
    } else if (evt == "message") {
        const std::string other = text(request, "N");
        const std::string msg = text(request, "Msg");
        // The player's own message is echoed first, as the line to show in the conversation, and
        // the made-up answer follows.
        link.sendService(reply("message", [&](Writer& w) { message(w, me, other, msg, now); }));
        // Both replies leave at once, so the answer is stamped one second later to keep it after
        // the echo when sorted by time.
        link.sendService(reply("message", [&](Writer& w) { message(w, other, me, "sounds good!", now + 1000); }));
    } else if (evt == "followlist") {
        link.sendService(reply("followlist", [](Writer& w) {
            w.StartArray();
            // 7001 and 7002 are the same people as in the conversation list, and 7003 is the one
            // who speaks in the VIP room. Keep the ids and names in step across these branches.
            friendRow(w, 7001, "kim", 1, 1250000, 12);
            friendRow(w, 7002, "lee", 0, 830000, 9);
            friendRow(w, 7003, "tun", 1, 45000000, 21);
            friendRow(w, 7004, "mya", 0, 5600, 3);
            w.EndArray();
        }));
    } else if (evt == "followfind") {
        const std::string id = text(request, "id");
        link.sendService(reply(
            "followfind",
            [&](Writer& w) {
                w.StartObject();
                w.Key("name");
                w.String("zaw");
                w.Key("uid");
                // Each look-up finds zaw under the id asked for. Empty text, a missing id or one
                // sent as a number gives 7005, and text that does not begin with a number gives 0.
                w.Int64(id.empty() ? 7005 : std::atoll(id.c_str()));
                w.Key("ag");
                w.Int64(2500000);
                w.Key("vip");
                w.Int(4);
                w.Key("avatar");
                w.Int(2);
                w.Key("level");
                w.Int(15);
                w.EndObject();
            },
            [](Writer& w) {
                // status belongs beside data in the outer object, which is why it goes through
                // extra and not through the body.
                w.Key("status");
                w.Bool(true);
            }));
    } else if (evt == "follow") {
        const std::string id = text(request, "Id");
        const std::string name = text(request, "N");
        link.sendService(reply("follow", [&](Writer& w) {
            w.StartObject();
            w.Key("friendid");
            // The request's id arrives as text and leaves as a number; a missing one becomes 0.
            w.Int64(std::atoll(id.c_str()));
            w.Key("friendname");
            w.String(name.c_str());
            w.EndObject();
        }));
    } else if (evt == "unfollow" || evt == "messagedeleteall" || evt == "followbyname") {
        // No answer.
    } else if (evt == "16") {
        // The world chat takes the speaker's name from the request, whereas the VIP chat below
        // uses the link's player name. 42 is the id that TableServer.cpp gives the player.
        link.sendService(chatLine("16", 1, text(request, "N"), text(request, "D"), 42));
    } else if (evt == "chatVIP") {
        // Only "chat" echoes a line; another act, or none, gets the room's history, marked with
        // act "get" so the client can tell the two replies apart.
        if (text(request, "act") == "chat") {
            link.sendService(chatLine("chatVIP", 1, me, text(request, "D"), 42, "chat"));
        } else {
            link.sendService(reply(
                "chatVIP",
                [](Writer& w) {
                    w.StartArray();
                    for (const char* line : {"VIP room: welcome, high rollers", "who is up for a 10M table?"}) {
                        w.StartObject();
                        w.Key("Type");
                        w.Int(1);
                        w.Key("Name");
                        w.String("tun");
                        w.Key("Data");
                        w.String(line);
                        w.Key("ID");
                        w.Int(7003);
                        w.Key("level");
                        w.Int(21);
                        w.EndObject();
                    }
                    w.EndArray();
                },
                [](Writer& w) {
                    w.Key("act");
                    w.String("get");
                }));
        }
    } else if (evt == "ivp") {
        // A T other than 0 is claimed without a reply, so no later handler sees it. A missing T
        // reads as 0 and gets the list.
        if (number(request, "T") != 0) return true;
        link.sendService(reply("ivp", [](Writer& w) {
            w.StartArray();
            const struct {
                int id;
                const char* name;
                int64_t ag;
                int vip;
            } rows[] = {{8001, "aung", 3200000, 3},
                        {8002, "thida", 870000, 1},
                        {8003, "kyaw", 15400000, 6},
                        {8004, "su", 420000, 0},
                        {8005, "min", 9100000, 4}};
            for (const auto& r : rows) {
                w.StartObject();
                w.Key("Id");
                w.Int(r.id);
                w.Key("N");
                w.String(r.name);
                w.Key("NLQ");
                w.String("");
                w.Key("Avatar");
                w.Int(r.id % 4 + 1);
                w.Key("AG");
                w.Int64(r.ag);
                w.Key("V");
                w.Int(r.vip);
                w.EndObject();
            }
            w.EndArray();
        }));
    } else if (evt.empty() && text(request, "idevt") == "303") {
        // This branch matches idevt only as the text "303", yet the reply writes it as a number.
        // The player's balance is not touched: chipuser is fixed, and chipbank is worked out for
        // this reply alone, so a chip of 200000 gives 800000 each time.
        const int64_t chip = number(request, "chip");
        rapidjson::StringBuffer out;
        Writer w(out);
        w.StartObject();
        w.Key("idevt");
        w.Int(303);
        w.Key("status");
        w.Bool(true);
        w.Key("chipuser");
        w.Int64(5000);
        w.Key("chipbank");
        w.Int64(1000000 - chip);
        w.Key("msg");
        w.String("The chips are on their way.");
        w.EndObject();
        link.sendService(out.GetString());
    } else {
        return false;
    }
    return true;
}

}  // namespace tableserver
