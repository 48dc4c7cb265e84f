#pragma once
// Tracking messages of the tracking client. Nothing is built unless that
// client is connected.

#include <string>

class Tracking {
public:
    // Reports a scene change ("changeScene").
    static void logEvent();
    // A banner count event of a kind (3: a payment from a banner's web view)
    // with the banner id and its counter. Logged until the tracking messages
    // are built.
    static void sendTrackBanner(int kind, std::string id, int number);
};
