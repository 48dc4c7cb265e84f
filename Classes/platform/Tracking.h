#pragma once
// Tracking messages on the tracking client: scene changes, banner actions and
// counts, and leaving a table. Nothing is built unless that client is
// connected (there is no queueing), and most need a logged-in player.

#include <cstdint>
#include <string>

class Tracking {
public:
    // "changeScene" with the player, the game server and the current scene.
    static void logEvent();
    // A banner interaction of a notice popup: kinds 1 to 15 name the action;
    // kinds 1 and 2 also go out before a login.
    static void logEventSuggestBanner(int kind, std::string id);
    // A banner count: 1 views, 2 button clicks, 3 payments started from it.
    // Also before a login.
    static void sendTrackBanner(int kind, std::string id, int number);
    // The seat's money and the stake when the player leaves a table seated.
    static void sendLeaveTable(int64_t money, int stake);

    // The "event" text of a banner action kind; "" outside 1 to 15.
    static std::string suggestBannerEventName(int kind);
};
