/*
 * Maps numeric ids to strings, through a fixed switch for screens and by joining prefix and number
 * for games. Both methods take a plain int and cannot tell which kind of id they were given, so
 * the caller must pick the one that fits: 25 gives "SLOTPOKER" from ofView but "GAMEVIEW_25" from
 * ofGame.
 */
#include "core/ViewId.h"

const char* SceneName::ofView(int viewId) {
    // Each name is a literal separate from its enumerator, so renaming an enumerator leaves the
    // returned string unchanged. The result is never null and must not be freed.
    switch (viewId) {
        case LOGINVIEW: return "LOGINVIEW";
        case LOBBYVIEW: return "LOBBYVIEW";
        case NAPVIEW: return "NAPVIEW";
        case MAILVIEW: return "MAILVIEW";
        case PERSONALVIEW: return "PERSONALVIEW";
        case CHATLOBBYVIEW: return "CHATLOBBYVIEW";
        case RULEVIEW: return "RULEVIEW";
        case GAMELISTVIEW: return "GAMELISTVIEW";
        case FEEDBACKVIEW: return "FEEDBACKVIEW";
        case NEWSVIEW: return "NEWSVIEW";
        case SETTINGVIEW: return "SETTINGVIEW";
        case RANKVIEW: return "RANKVIEW";
        case DTVIEW: return "DTVIEW";
        case INVITEFRIENDVIEW: return "INVITEFRIENDVIEW";
        case FRIENDVIEW: return "FRIENDVIEW";
        case CHATWORLDVIEW: return "CHATWORLDVIEW";
        case TOPVIEW: return "TOPVIEW";
        case CREATETABLEVIEW: return "CREATETABLEVIEW";
        case RANKGAMEVIEW: return "RANKGAMEVIEW";
        case SLOTPOKER: return "SLOTPOKER";
        case LEVELGAME: return "LEVELGAME";
        case MISSIONVIEW: return "MISSIONVIEW";
        case CHATFRIENDVIEW: return "CHATFRIENDVIEW";
        case KETVIEW: return "KETVIEW";
        case INVITEPLAYERVIEW: return "INVITEPLAYERVIEW";
        case GUIDEINGAMEVIEW: return "GUIDEINGAMEVIEW";
        case JACKPOTVIEW: return "JACKPOTVIEW";
        case SENDGIFTVIEW: return "SENDGIFTVIEW";
        case GIFTCODEVIEW: return "GIFTCODEVIEW";
        case FRIENDPROFILEVIEW: return "FRIENDPROFILEVIEW";
        default: return "";  // HUVIEW, FREECHIPVIEW, OFFERVIEW, HELPVIPVIEW, FOOTBALLVIEW and unknown ids
    }
}

// The id is not range checked: -1 gives "GAMEVIEW_-1".
std::string SceneName::ofGame(int gameId) { return "GAMEVIEW_" + std::to_string(gameId); }
