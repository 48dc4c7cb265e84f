#pragma once
// The session record: current game and server, login credentials and flags,
// the open table, the current screen, the seconds without a server packet,
// the signed-in player's record and the delayed game-event queue with its
// 0.1 s tick. One instance for the process; main thread only, except
// timeWithoutPing, which the socket reader also writes.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/DELAYEVT.h"
#include "core/User.h"
#include "engine/scene/Node.h"
#include "messages/PlayersSubRoom.h"
#include "messages/TableDataSubRoom.h"

namespace engine {
namespace network {
class SIOClient;
}
}  // namespace engine

class GamePlayManager : public engine::Node {
public:
    static GamePlayManager* getInstance();

    // The 0.1 s tick of the delayed game-event queue: counts the front hold
    // down and replays at most one held game packet.
    void scheduleUpdateTime(float dt);
    // Where replayed game packets go (the game-packet handling of the server
    // connection installs itself here).
    using GamePacketHandler = std::function<void(const std::string&)>;
    void setGamePacketHandler(GamePacketHandler handler) { _gamePacketHandler = std::move(handler); }

    // The player logs out (the argument changes nothing).
    void logout(bool);
    // The same clean-up when the server ends the session; the player may
    // still reconnect afterwards.
    void forceLogout();
    std::string getCurrentSceneName();
    void setCurView(int viewId);
    // Opens the top-up screen over the running scene (not while at a table).
    void gotoNapGold(bool);
    void handleCallbackAdmob(int code);
    void openUrl(std::string url);

    // --- tracking client glue ---
    // Builds and sends the "reginfo" registration message.
    void sioFireEvenConnectHandle();
    void emitSIO(std::string name, std::string json);
    bool checkSIO();
    void reconnectSIO();
    void sioevent(engine::network::SIOClient* client, const std::string& data);

    // Back to the constructed state (tests begin from a new process's record).
    void resetForTests();

    // The registration message as sent (without logging it).
    std::string buildRegInfo();
    // "%02d%02d%02d%02d%02d%04d": hour, minute, second, day, month, year.
    static std::string formatAdmobTime(const std::tm& local);

    // --- records ---
    User* user;  // owned for the process, never replaced
    int32_t curGameId = 0;
    std::string curGameIp;
    std::string userName;
    std::string password;
    std::string passwordNew;
    std::string userNameReg;
    std::string passwordReg;
    std::string tokenFacebook;
    std::string accountUserId;
    std::string loginType;
    bool isLogin = false;
    bool isUserLogout = false;
    bool isChangeServer = false;
    bool isLoggingIn = false;
    bool isLoginFacebook = false;
    bool isPlayNow = false;
    bool isServerLogout = false;
    int32_t loginCount = 0;
    bool isReconnected = false;
    int32_t isChangeLanguage = 0;
    int32_t lastLoginType = -1;
    int32_t curView = 0;
    int32_t tableId = 0;
    int32_t curTableId = 0;
    int64_t curStake = 0;
    bool isChangeTable = false;
    int32_t leaveReason = 0;
    int32_t inviteTableId = 0;
    bool isInLobby = false;
    bool isPlayFromBanner = false;
    bool isShowDialogKet = false;
    bool isEnoughAg = true;
    int32_t countGamePlayed = 0;
    // Seconds since the last server packet; -1 while the watchdog reconnects,
    // 1000 after a read error. Relaxed loads and stores suffice.
    std::atomic<float> timeWithoutPing{0.f};
    static constexpr float kNoPacketAfterReadFailure = 1000.f;

    // --- failed reads: the reader's report to the main thread ---
    // The reader stores 1000 in timeWithoutPing after a failed read, but a
    // main-thread write of the timer at the same moment (the frame step adding
    // dt, a dispatched packet setting 0) can overwrite it. So the reader also
    // raises a flag that no write of the timer clears:
    // - reportReadFailure(): reader thread, after a failed read of the current
    //   connection; stores 1000 in the timer and raises the flag.
    // - takeReadFailure(): main thread; true once per report (the flag is
    //   taken with an exchange). The reconnect watchdog calls it every frame
    //   before it reads the timer, and on true treats the connection as lost
    //   (stores 1000 in the timer, then reconnects as for any timer above its
    //   last threshold).
    // - clearReadFailure(): drops a report of a connection that is gone; the
    //   socket calls it on every connect.
    // - addTimeWithoutPing(dt): main thread, the frame step; adds dt to a
    //   running timer (not while stopped, below 0) without overwriting a 1000
    //   that the reader stores meanwhile.
    void reportReadFailure();
    bool takeReadFailure();
    void clearReadFailure();
    void addTimeWithoutPing(float dt);
    bool isSlowNetwork = false;
    int64_t timeBgElapsed = 0;
    int64_t time_when_enter_bg = 0;
    bool isConnectInternet = false;
    std::vector<DELAYEVT> listDelayEvt;
    std::vector<TableDataSubRoom> listTableSubRoom;
    std::vector<PlayersSubRoom> listPlayersSubRoom;
    std::vector<int> listGameIdShown;

private:
    std::atomic<bool> _readFailed{false};

    GamePlayManager();
    ~GamePlayManager() override;
    // Steps shared by logout and forceLogout.
    void closeConnection();
    void resetBanners();

    GamePacketHandler _gamePacketHandler;
};
