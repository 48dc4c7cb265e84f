#pragma once
// Tracking messages of the tracking client. Nothing is built unless that
// client is connected.

class Tracking {
public:
    // Reports a scene change ("changeScene").
    static void logEvent();
};
