#pragma once
// Screen ids recorded as the current view. Inside a table the recorded id is
// the game id instead.

#include <string>

enum VIEW_ID {
    LOGINVIEW = 0,
    LOBBYVIEW = 1,
    NAPVIEW = 2,
    MAILVIEW = 3,
    PERSONALVIEW = 4,
    CHATLOBBYVIEW = 5,
    RULEVIEW = 6,
    GAMELISTVIEW = 7,
    FEEDBACKVIEW = 8,
    NEWSVIEW = 9,
    HUVIEW = 12,
    SETTINGVIEW = 13,
    RANKVIEW = 14,
    FREECHIPVIEW = 15,
    DTVIEW = 16,
    INVITEFRIENDVIEW = 17,
    FRIENDVIEW = 18,
    CHATWORLDVIEW = 19,
    TOPVIEW = 20,
    CREATETABLEVIEW = 21,
    OFFERVIEW = 22,
    HELPVIPVIEW = 23,
    RANKGAMEVIEW = 24,
    SLOTPOKER = 25,
    LEVELGAME = 26,
    MISSIONVIEW = 27,
    CHATFRIENDVIEW = 28,
    KETVIEW = 29,
    INVITEPLAYERVIEW = 30,
    GUIDEINGAMEVIEW = 31,
    JACKPOTVIEW = 34,
    SENDGIFTVIEW = 35,
    GIFTCODEVIEW = 36,
    FRIENDPROFILEVIEW = 37,
    FOOTBALLVIEW = 1003,
};

class SceneName {
public:
    // Telemetry name of a screen id; empty for ids without a name.
    static const char* ofView(int viewId);
    // "GAMEVIEW_<game id>".
    static std::string ofGame(int gameId);
};
