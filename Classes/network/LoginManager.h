#pragma once
// Starts every session with the game server: a fresh connection to the
// current game's server, the login request with the client's credentials in
// a JSON text, sent and mirrored to telemetry. The same request marked as a
// registration creates an account; play-now logs in with the guest account
// kept on the device or registers a new one; reconnect repeats the login.
// The answer is handled by SocketReceive. Main thread only; connecting
// blocks it.
//
// No log line of these flows carries a password, the Facebook token, the
// guest password or the "Signid" value.

#include <cstdint>
#include <string>

class LoginManager {
public:
    // Whether play-now was used on this device before (the login screen sets
    // it from "CLICKED_PLAY_NOW").
    static bool isClickedPlayNow;
    // The game server's port (tests point it at a local server).
    static int serverPort;

    static void loginGame(std::string host);
    // Registers the session's userName and password on curGameIp.
    static void regGame();
    static void playNow();
    // loginGame(curGameIp) unless a login is under way.
    static void reconnect();

    // The credentials JSON in its member order; withSignid false gives the
    // text the telemetry mirror gets (the log shows "Signid" as the marker).
    static std::string buildCredentials(bool registration, bool withSignid);
    // "Te." + seconds + "_" + device id.
    static std::string guestName(int64_t seconds, const std::string& deviceId);
    // The seconds followed by 16 characters of A-W and 1-9, 0, drawn with a
    // secure random source.
    static std::string guestPassword(int64_t seconds);
    // The client constant the server checks: the desktop settings file's
    // "signid" when it has one, else the build setting (empty by default).
    static std::string signid();

private:
    // Counts the attempt and connects off the main thread; the request
    // follows on the main thread once connected.
    static void sendLogin(const std::string& host, bool registration);
    static void sendLoginRequest(bool registration);
};
