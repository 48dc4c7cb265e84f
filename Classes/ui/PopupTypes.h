#pragma once
// Open effects of popups and the codes by which the UI shell opens them.

enum EFFECT_TYPE {
    EFFECT_NONE = 0,   // shown and closed at once
    EFFECT_SCALE = 1,  // grows from nothing with a back-out, fades in
    EFFECT_SLIDE = 2,  // enters from one window width to the left, fades in
};

// Codes of addRunningPopup; 19 and 21 open nothing.
enum POPUP_TYPE {
    POPUP_KET = 0,
    POPUP_AVATAR = 1,
    POPUP_SETTING = 2,
    POPUP_FEEDBACK = 3,
    POPUP_MAIL = 4,
    POPUP_HU = 5,
    POPUP_RANK = 6,
    POPUP_INVITE_FRIEND = 7,
    POPUP_DT = 8,
    POPUP_NT = 9,
    POPUP_CHAT_WORLD = 10,
    POPUP_FREE_CHIP = 11,
    POPUP_FRIENDS = 12,
    POPUP_TOP = 13,
    POPUP_CREATE_TABLE = 14,
    POPUP_FOOTBALL = 15,
    POPUP_OFFER = 16,
    POPUP_HELP_VIP = 17,
    POPUP_RANK_GAME = 18,
    POPUP_LEVEL_GAME = 20,
    POPUP_MISSION = 22,
};
