#pragma once
// The local table server of the desktop demo: the configuration documents
// over HTTP (from a folder of JSON files, with "{{BASE}}" filled with the
// server's own address and "{{GAME_HOST}}" with the game host) and a game
// server on 127.0.0.1 that answers the login, the lobby's requests and the
// join. Each game may bring a script that plays rounds once the player sits
// at a table (setGameScript); without one the table gets a seat snapshot.
//
// The game side serves one client at a time; a newer connection replaces
// the current one, and a closed client is replaced by the next to connect.
// A client that sends nothing (not even a ping answer) for a while is
// dropped. A player dropped at a table keeps his seat for a while: the round
// goes on without him, and his next login answers with the table's game and
// his balance, then the join answer and the table as it stands, so the
// client goes back to it. Every wait is bounded, so stop() ends runGame()
// within a fraction of a second.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixtureHttpServer.h"
#include "fakeserver/FakeGameServer.h"

namespace tableserver {

// What a game script can do with the client at its table.
class TableLink {
public:
    virtual ~TableLink() = default;
    // A game packet of the table (class 100).
    virtual void sendGame(const std::string& json) = 0;
    // A service reply (class 101).
    virtual void sendService(const std::string& json) = 0;
    virtual int32_t tableId() const = 0;
    virtual int32_t gameId() const = 0;
    virtual const std::string& playerName() const = 0;
    virtual int64_t playerMoney() const = 0;
};

// Scripted rounds of one game, started by the join answer.
class GameScript {
public:
    virtual ~GameScript() = default;
    // Right after the join answer was sent.
    virtual void onJoined(TableLink& table) = 0;
    // A game packet the client sent at the table.
    virtual void onGamePacket(TableLink& table, const std::string& json) {
        (void)table;
        (void)json;
    }
    // About every 50 ms of wall time while the player sits at the table.
    virtual void onTick(TableLink& table, int64_t millisSinceJoin) {
        (void)table;
        (void)millisSinceJoin;
    }
    // The messages that bring a player back to the round as it stands
    // ("rjtable"); none resends the table's last snapshot.
    virtual std::vector<std::string> rejoinMessages(TableLink& table) {
        (void)table;
        return {};
    }
    // The player's money at the table as the script holds it; -1 when it
    // keeps none.
    virtual int64_t seatMoney() const { return -1; }
};

// The default for games without a script: the shared table snapshot with
// the player and one other seat.
class SnapshotScript : public GameScript {
public:
    void onJoined(TableLink& table) override;
};

struct Options {
    std::string docsDir;  // *.json served at "/<name>" and "/<name>.json"
    std::string playerName = "player";
    int64_t money = 5000000;
    int32_t vip = 2;
    int pingEveryMillis = 2000;
    // A client silent this long (wall clock) is dropped.
    int dropSilentMillis = 30000;
    // How long a dropped player's seat is kept (on the scripts' clock).
    int64_t keepSeatMillis = 60000;
    std::function<void(const std::string&)> log;  // one line per event; stderr when unset
    // The game scripts' clock in milliseconds (a steady wall clock when unset;
    // tests pass their game time).
    std::function<int64_t()> clock;
};

class TableServer : private TableLink {
public:
    explicit TableServer(Options options);
    ~TableServer() override;

    // Loads the documents and starts the HTTP side; false (logged) when the
    // folder holds no document or a port could not be bound.
    bool start();
    std::string httpBase() const { return _http.base(); }
    int gamePort() const { return _game.port(); }

    void setGameScript(int32_t gameId, std::unique_ptr<GameScript> script);
    // Serves the game side until stop is set.
    void runGame(const std::atomic<bool>& stop);
    // Logs the HTTP requests seen since the last call.
    void logHttpRequests();
    // Our pings not yet answered (read it once runGame has returned).
    size_t pendingPings() const { return _pingsSent.size(); }
    static constexpr size_t kMaxPendingPings = 8;
    // True while a dropped player's seat is kept (read it once runGame has returned).
    bool seatHeld() const { return _heldSince >= 0; }

    // The bet levels of the lobby's "ltv" answer (JSON array text).
    static std::string betLevels();

private:
    void handleFrame(const fakeserver::Frame& frame);
    void onLogin(const fakeserver::Frame& frame);
    void onService(const std::string& json);
    void join(int32_t tableId);
    // The held or current table takes the player back after his login.
    void rejoin();
    // The player leaves his table for good; his balance is what the script held.
    void releaseSeat(const std::string& why);
    int64_t balance() const;
    void send(const fakeserver::Bytes& bytes);
    // Closes the current client (unless closeLink is false) and forgets its
    // pings; a player at a table keeps his seat for a while.
    void dropClient(const std::string& why, bool closeLink = true);
    void log(const std::string& line) const;
    int64_t scriptMillis() const;

    // TableLink
    void sendGame(const std::string& json) override;
    void sendService(const std::string& json) override;
    int32_t tableId() const override { return _tableId; }
    int32_t gameId() const override { return _gameId; }
    const std::string& playerName() const override { return _options.playerName; }
    int64_t playerMoney() const override { return _balance; }

    Options _options;
    testsupport::FixtureHttpServer _http;
    fakeserver::FakeGameServer _game;
    std::map<int32_t, std::unique_ptr<GameScript>> _scripts;
    SnapshotScript _snapshot;
    GameScript* _running = nullptr;  // the script of the table the player sits at
    int64_t _joinedAtMillis = 0;
    bool _connected = false;
    bool _atTable = false;          // the current client sits at _running's table
    int64_t _heldSince = -1;        // the scripts' clock when the seat began to be held
    int64_t _lastHeardMillis = 0;   // wall clock of the client's last frame
    int64_t _balance = 0;
    int32_t _tableGameId = 0;       // the game of the table the player sits at
    std::string _lastSnapshot;      // the last "stable" sent at the table
    int32_t _gameId = 0;
    int32_t _tableId = 0;
    int32_t _nextTableId = 101;
    int32_t _nextPing = 1000;
    std::set<int32_t> _pingsSent;
    size_t _httpLogged = 0;
};

}  // namespace tableserver
