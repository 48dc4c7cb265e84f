/*
 * Plain records that NotiView copies and reads: a notice names its picture and its buttons, and a
 * button carries the type that decides what a tap does, with the values for it.
 */
#pragma once
// One notice of the notice list with its buttons (plain values, copied).

#include <cstdint>
#include <string>
#include <vector>

// One text-message target of a button.
struct NotiViewButtonSomoso {
    std::string add;
    std::string syntax;
    std::string urlBtn;
};

struct NotiViewButton {
    std::string btn;
    std::string urlPopup;
    std::string urllink;
    float sizeX = 0.f;
    float sizeY = 0.f;
    bool isFull = false;
    std::string value;
    int32_t ccost = 0;
    std::string bonus;
    std::string itemID;
    std::string amount;
    int32_t styleButton = 1;
    int32_t suggestBet = 0;
    bool showTextButton = true;
    bool isClose = false;
    std::string type;
    // Fractions of the notice picture's size, from its centre: 0.5 and 0.5 is the top right
    // corner.
    float posX = 0.f;
    float posY = 0.f;
    std::vector<NotiViewButtonSomoso> listSomoso;
};

struct NotiViewData {
    int32_t type = 0;
    std::string url;
    std::string id;
    bool allowClose = false;
    float posButtonCloseX = -10.f;
    float posButtonCloseY = -10.f;
    std::vector<NotiViewButton> listButton;
};
