/*
 * Serves the JSON documents over HTTP and plays the game server for one client at a time. start
 * checks the ports and loads the documents; runGame then accepts clients, reads frames, sends
 * pings and ticks the script, while handleFrame routes each frame by its class. A join points
 * _running at a script, which talks back through the TableLink methods. _running outlives a lost
 * connection so the seat can be held: _connected says whether a client is there, _atTable whether
 * it gets table packets, and _heldSince when the hold began.
 */
#include "TableServer.h"
#include "WalletService.h"

#include "SocialService.h"
#include "ProgressService.h"
#include "ProgressService2.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tableserver {

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::Frame;

namespace {

const char* const kGameHost = "127.0.0.1";
constexpr int32_t kPlayerId = 42;

// A steady clock for pings and silence, so a change of the system time cannot drop a client. Its
// zero point is arbitrary, so the value is no use as a date.
int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty, as empty text is found at every position and the
    // loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// {"evt": evt, "data": <text of data>} with data as a JSON string.
std::string withDataText(const std::string& evt, const std::string& data) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    w.Key("evt");
    w.String(evt.c_str());
    w.Key("data");
    w.String(data.c_str(), static_cast<rapidjson::SizeType>(data.size()));
    w.EndObject();
    return out.GetString();
}

std::string chatLines(int type) {
    const char* const lines[][2] = {{"Admin", "Welcome to the local table server"},
                                    {"kim", "anyone for a table?"},
                                    {"lee", "good luck all"}};
    std::string rows;
    for (const auto& line : lines) {
        // The first row opens the array and later ones add a comma, so the list must hold at least
        // one line. The texts are pasted in without escaping and must stay free of quotes and
        // backslashes.
        rows += rows.empty() ? "[" : ",";
        rows += std::string(R"({"Type":)") + std::to_string(type) + R"(,"Name":")" + line[0] + R"(","Data":")" +
                line[1] + R"(","level":5})";
    }
    return rows + "]";
}

// The name goes into the JSON as it is, so it must not contain characters that need escaping.
std::string seat(const std::string& name, int64_t money) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"FId":0,"Av":1})";
}

// The service name and JSON of a service request frame ("" when it is not one).
std::string serviceJson(const Frame& frame) {
    // The fields have to be read in the order they have in the frame, although only the last is
    // used. A frame that ends early gives "", which onService logs as not being a JSON object.
    fakeserver::Fields f(frame.body);
    int32_t pid = 0, seq = 0;
    int8_t idtype = 0;
    std::string service, data;
    if (!f.i32(pid) || !f.i32(seq) || !f.str(service) || !f.i8(idtype) || !f.bytes(data)) return "";
    return data;
}

}  // namespace

void SnapshotScript::onJoined(TableLink& table) {
    const std::string seats = seat(table.playerName(), table.playerMoney()) + "," + seat("kim", 800000);
    const std::string snapshot = R"({"M":1000,"Id":)" + std::to_string(table.tableId()) + R"(,"T":15,"ArrP":[)" + seats +
                                 "]}";
    // withDataText writes evt first, and sendGame relies on that to recognise the snapshot and
    // keep it for a rejoin.
    table.sendGame(withDataText("stable", snapshot));
}

// _balance reads the member _options, not the parameter that has been moved from. This needs
// _options to stay declared before _balance in the class.
TableServer::TableServer(Options options) : _options(std::move(options)), _balance(_options.money) {}

TableServer::~TableServer() { _http.stop(); }

void TableServer::log(const std::string& line) const {
    if (_options.log) {
        _options.log(line);
    } else {
        std::fprintf(stderr, "table-server: %s\n", line.c_str());
    }
}

// The clock for ticks and seat holding, which a test may replace. Pings and silence use nowMillis
// instead, so values of the two must not be compared.
int64_t TableServer::scriptMillis() const { return _options.clock ? _options.clock() : nowMillis(); }

bool TableServer::start() {
    if (!_game.listening()) {
        log("the game port could not be bound");
        return false;
    }
    if (!_http.start()) {
        log("the HTTP port could not be bound");
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    int served = 0;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and start then fails at the count of documents.
    for (const fs::directory_entry& entry : fs::directory_iterator(_options.docsDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = replaceAll(_http.withBase(text.str()), "{{GAME_HOST}}", kGameHost);
        const std::string stem = entry.path().stem().string();
        // Each document answers under two paths: lobby.json is served at /lobby and at
        // /lobby.json.
        _http.serve("/" + stem, body);
        _http.serve("/" + stem + ".json", body);
        ++served;
    }
    if (served == 0) {
        log("no documents in " + _options.docsDir);
        return false;
    }
    log("serving " + std::to_string(served) + " documents from " + _options.docsDir);
    return true;
}

void TableServer::setGameScript(int32_t gameId, std::unique_ptr<GameScript> script) {
    // Replacing a script destroys the old one, and _running may point at it, so do not call this
    // for a game that is being played.
    _scripts[gameId] = std::move(script);
}

void TableServer::logHttpRequests() {
    for (const std::string& path : _http.requestsSince(_httpLogged)) log("http " + path);
}

std::string TableServer::betLevels() {
    return R"([{"mark":1000,"ag":10000,"minAgCon":10000,"maxAgCon":1000000,"room":0,"currplay":24},)"
           R"({"mark":10000,"ag":200000,"minAgCon":200000,"maxAgCon":0,"room":0,"currplay":12},)"
           R"({"mark":50000,"ag":1000000,"minAgCon":1000000,"maxAgCon":20000000,"room":0,"currplay":6},)"
           R"({"mark":500000,"ag":10000000,"minAgCon":10000000,"maxAgCon":0,"room":1,"currplay":3}])";
}

void TableServer::send(const Bytes& bytes) {
    // Without a client the bytes are dropped quietly and nothing counts as failed. A failed send
    // drops the client at once, even in the middle of a script's call, so _connected and _atTable
    // may have changed when this returns.
    if (!_connected || _game.send(bytes)) return;
    log("send failed: " + _game.failure());
    // A client that does not take what it is sent is given up; the next one to connect takes its place.
    dropClient("client dropped");
}

void TableServer::dropClient(const std::string& why, bool closeLink) {
    log(why);
    // Skipped when a newer connection has been accepted, because close would then hit the new
    // link.
    if (closeLink) _game.close();
    _connected = false;
    _atTable = false;
    _pingsSent.clear();
    // Only the first drop starts the hold. With 60000 ms to keep, a player lost at 10000 who
    // reconnects without a login and is lost again at 40000 still loses the seat at 70000.
    if (_running != nullptr && _heldSince < 0) {
        _heldSince = scriptMillis();
        log("seat at table " + std::to_string(_tableId) + " kept for " + std::to_string(_options.keepSeatMillis / 1000) +
            " s");
    }
}

void TableServer::releaseSeat(const std::string& why) {
    if (_running == nullptr) return;
    log(why);
    // Must come before _running is cleared, since balance asks the running script for the money at
    // the seat.
    _balance = balance();
    _running = nullptr;
    _atTable = false;
    _heldSince = -1;
    _lastSnapshot.clear();
}

int64_t TableServer::balance() const {
    // Zero is a real amount, so a player who has lost everything at the table shows 0; only a
    // negative answer falls back to _balance.
    const int64_t held = _running != nullptr ? _running->seatMoney() : -1;
    return held >= 0 ? held : _balance;
}

void TableServer::sendGame(const std::string& json) {
    // The round goes on while the player is away; what he misses comes back in the rejoin.
    if (!_atTable) return;
    // The prefix test needs evt as the first member and no spaces. A snapshot sent while the
    // player is away has already been turned back above and is not remembered.
    if (json.rfind(R"({"evt":"stable")", 0) == 0) _lastSnapshot = json;
    send(wire::gameTransport(_tableId, kPlayerId, json));
}

void TableServer::sendService(const std::string& json) {
    log("service reply " + json.substr(0, 80));
    send(wire::serviceTransport(kPlayerId, 0, "svc", 0, json));
}

// Each pass handles one event and starts over, so stop is checked often: the loop waits up to 100
// ms for a client when there is none, otherwise up to 50 ms for a frame. Pings and ticks come on
// passes that bring no frame.
void TableServer::runGame(const std::atomic<bool>& stop) {
    int64_t lastPing = nowMillis();
    while (!stop.load()) {
        logHttpRequests();
        // Checked before frames are read, so a login that arrives after the time is up finds no
        // seat to return to.
        if (_heldSince >= 0 && scriptMillis() - _heldSince >= _options.keepSeatMillis)
            releaseSeat("seat at table " + std::to_string(_tableId) + " released");
        if (_game.accept(_connected ? 0 : 100)) {
            // The accepted link is already the current one; the old one stays open until the end.
            if (_connected) dropClient("a new connection replaces the current one", false);
            log("client connected");
            _connected = true;
            _pingsSent.clear();  // the old connection's pings will not come back
            // Both times restart with the connection; otherwise the silence of the previous client
            // would count against the new one.
            lastPing = _lastHeardMillis = nowMillis();
            continue;
        }
        if (!_connected) {
            // The script keeps its time while the seat is held, so the round moves on. What it
            // sends is stopped in sendGame by _atTable.
            if (_running != nullptr) _running->onTick(*this, scriptMillis() - _joinedAtMillis);
            continue;
        }
        Frame frame;
        if (_game.expectFrame(frame, 50)) {
            _lastHeardMillis = nowMillis();
            handleFrame(frame);
            continue;
        }
        // No frame within the wait is normal and falls through to the checks below. A bad frame
        // length is not, because the start of the next frame can no longer be found. The test
        // depends on the exact wording of failure().
        if (_game.failure().rfind("frame length out of range", 0) == 0 || _game.expectClientClosed(0)) {
            dropClient("client gone");
            continue;
        }
        const int64_t now = nowMillis();
        if (now - _lastHeardMillis >= _options.dropSilentMillis) {
            dropClient("no ping answer for " + std::to_string(_options.dropSilentMillis / 1000) + " s: client dropped");
            continue;
        }
        if (now - lastPing >= _options.pingEveryMillis) {
            lastPing = now;
            // A client that does not answer leaves only the newest few waiting.
            if (_pingsSent.size() >= kMaxPendingPings) _pingsSent.erase(_pingsSent.begin());
            // Noted before sending, because a failed send drops the client and clears the set; the
            // other way round, this id would stay behind. Ids rise, so the first element of the
            // ordered set is the oldest ping.
            _pingsSent.insert(_nextPing);
            send(wire::ping(_nextPing++));
        }
        if (_running != nullptr) _running->onTick(*this, scriptMillis() - _joinedAtMillis);
    }
    logHttpRequests();
}

void TableServer::handleFrame(const Frame& frame) {
    switch (frame.classId) {
        case 0: {  // version: echoed
            fakeserver::Fields f(frame.body);
            int32_t game = 0, operatorId = 0, protocol = 0;
            if (f.i32(game) && f.i32(operatorId) && f.i32(protocol)) send(wire::version(game, operatorId, protocol));
            break;
        }
        case 7: {
            int32_t id = 0;
            if (!wire::parsePing(frame, id)) break;
            if (_pingsSent.erase(id) == 0) send(wire::ping(id));  // the client's own ping; ours come back as pongs
            break;
        }
        case 10: onLogin(frame); break;
        case 30: {
            fakeserver::Fields f(frame.body);
            int32_t table = 0;
            // The result is not checked: a body that cannot be read leaves table at 0, which means
            // a new table, as 0 itself does.
            f.i32(table);
            log("join request for table " + std::to_string(table));
            join(table > 0 ? table : _nextTableId++);
            break;
        }
        case 36: {
            log("leave request");
            // The answer goes out even if the player has no seat; releaseSeat then does nothing.
            send(fakeserver::frame(37, Body().i32(_tableId).u8(0).i32(0)));
            releaseSeat("left table " + std::to_string(_tableId));
            break;
        }
        case 100: {
            wire::GameTransport game;
            if (!wire::parseGameTransport(frame, game)) break;
            log("game packet " + game.gamedata.substr(0, 80));
            if (_running != nullptr) _running->onGamePacket(*this, game.gamedata);
            break;
        }
        case 101: onService(serviceJson(frame)); break;
        default: log("class " + std::to_string(frame.classId) + " ignored"); break;
    }
}

void TableServer::onLogin(const Frame& frame) {
    wire::LoginRequest request;
    if (!wire::parseLoginRequest(frame, request)) {
        log("a login request that does not parse");
        return;
    }
    // A player who sits at a table (kept or still open) is taken back to it.
    const bool back = _running != nullptr;
    log(back ? "login: back to table " + std::to_string(_tableId) : "login");
    rapidjson::StringBuffer profile;
    rapidjson::Writer<rapidjson::StringBuffer> w(profile);
    w.StartObject();
    w.Key("Username");
    w.String(_options.playerName.c_str());
    w.Key("AG");
    w.Int64(balance());
    w.Key("VIP");
    w.Int(_options.vip);
    w.Key("gameid");
    // A game id other than 0 points the client to the game of its table. It comes from
    // _tableGameId, since _gameId may have been changed in the lobby meanwhile.
    w.Int(back ? _tableGameId : 0);
    w.Key("levelUser");
    w.Int(5);
    addProgressLoginFields(w);
    w.EndObject();
    rapidjson::StringBuffer answer;
    rapidjson::Writer<rapidjson::StringBuffer> a(answer);
    a.StartObject();
    a.Key("evt");
    a.String("0");
    a.Key("auth");
    a.String("local");
    a.Key("data");
    // The profile is JSON text inside a string, the same double form as the service replies.
    a.String(profile.GetString());
    a.EndObject();
    send(wire::loginResponse(_options.playerName, kPlayerId, 0, 0, "", answer.GetString()));
    // Follows the login response, so the client knows who and in which game it is before the
    // table's messages arrive.
    if (back) rejoin();
}

void TableServer::rejoin() {
    // Call this only with _running set. Clearing _heldSince ends the hold, and _atTable has to be
    // true before the loop below, or sendGame would discard the messages.
    _heldSince = -1;
    _atTable = true;
    log("rejoin answer: table " + std::to_string(_tableId));
    send(fakeserver::frame(31, Body().i32(_tableId).i8(0).u8(0).i32(0)));
    std::vector<std::string> messages = _running->rejoinMessages(*this);
    // The stored snapshot stands in only when the script offers nothing of its own. With neither,
    // the client gets just the join answer.
    if (messages.empty() && !_lastSnapshot.empty()) messages.push_back(_lastSnapshot);
    for (const std::string& json : messages) sendGame(json);
}

void TableServer::onService(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("a service request that is not a JSON object");
        return;
    }
    auto text = [&doc](const char* key) {
        auto it = doc.FindMember(key);
        return it != doc.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
    };
    auto number = [&doc](const char* key) {
        auto it = doc.FindMember(key);
        return it != doc.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
    };
    const std::string evt = text("evt");
    const int idevt = number("idevt");
    // The handlers are asked in turn and the first to claim a request ends the search, so the
    // order matters when two know the same evt. This one may send replies itself before it returns
    // true.
    if (SocialService::answer(doc, *this)) return;
    if (evt == "selectG2") {
        // Only remembers the choice; the script is looked up at the next join. A missing gameid
        // selects 0.
        _gameId = number("gameid");
        log("game " + std::to_string(_gameId) + " selected");
        sendService(withDataText("ltv", betLevels()));
    } else if (evt == "getChatGame" || evt == "getChatWorld") {
        sendService(withDataText(evt, chatLines(evt == "getChatGame" ? 2 : 1)));
    } else if (evt == "searchT") {
        join(_nextTableId++);
    } else if (WalletService::answer(*this, doc)) {
    } else if (evt.empty() && (idevt == 1 || idevt == 2)) {
        log(idevt == 1 ? "create table" : "change table");
        const int table = number("idtable");
        // A missing or zero idtable opens a table under the next free number, starting at 101.
        join(table > 0 ? table : _nextTableId++);
    } else if (answerProgressRequest(*this, evt, doc)) {
        log("service " + evt + " (progress)");
    } else if (answerProgress2(*this, doc)) {
        log("progress service " + (evt.empty() ? "idevt " + std::to_string(idevt) : evt));
    } else {
        log("service " + (evt.empty() ? "idevt " + std::to_string(idevt) : evt) + " (no answer)");
    }
}

void TableServer::join(int32_t tableId) {
    // Covers a move from one table straight to another: the old script's money is taken over
    // before _running changes. If it held 4200000, the new script sees that through playerMoney in
    // onJoined.
    if (_running != nullptr) _balance = balance();
    _tableId = tableId;
    // Kept apart from _gameId, which a later selectG2 changes while the player still has this
    // seat.
    _tableGameId = _gameId;
    _heldSince = -1;
    _atTable = true;
    log("join answer: table " + std::to_string(tableId));
    send(fakeserver::frame(31, Body().i32(tableId).i8(0).u8(0).i32(0)));
    auto it = _scripts.find(_gameId);
    // Points into _scripts or at _snapshot without owning either. The same script object serves
    // each join of its game, so onJoined has to cope with what an earlier table left in it.
    _running = it != _scripts.end() ? it->second.get() : &_snapshot;
    // Set before onJoined so that the ticks of this table count from its own join.
    _joinedAtMillis = scriptMillis();
    _running->onJoined(*this);
}

}  // namespace tableserver
