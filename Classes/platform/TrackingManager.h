#pragma once
// The numbered analytics events sent through the Java side. Built so far:
// the types the server message layer sends, logged as they would be sent;
// the switches and the bridge call come with the analytics events.

#include <string>

enum TRACKING_TYPE {
    RegisterClick = 1,
    RegisterSuccess = 3,
    LoginSuccess = 5,
    LoginPlayNowSuccess = 9,
    ContinueSuccess = 12,
    FacebookSuccess = 15,
    UserActive = 16,
    JoinTable_ = 18,
    PlayGame_ = 19,
    ClickShareFB = 27,
    ClickInvite = 33,
    IAP_Success = 46,
    ClickBack_ = 54,
    KickNotEnoughChip_ = 58,
};

class TrackingManager {
public:
    static void SendTracking(TRACKING_TYPE type, std::string msg);
};
