#pragma once
// Hand-offs of tapped push notifications through the key-value store.
// Stateless; main thread only.

#include <string>

class HandlePushNoti {
public:
    static void bonusGoldFromPushNoti(std::string amount);
    static void giftCodeFromPushNoti(std::string code);
    static void brankasFromPushNoti();
    static void muachipFromPushNoti();
    static void showGift();
    // Claims the gold of a tapped notification once, unless a gift code waits.
    static void getGold();
};
