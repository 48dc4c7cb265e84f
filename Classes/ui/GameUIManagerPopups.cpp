// The UI shell's popup, toast, spinner, money and avatar calls as the
// service replies use them; stand-ins until the UI shell builds them.
#include <string>

#include "progress/DailyBonus.h"
#include "progress/FreeChipView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "table/InfoUserView.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/DTView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

void GameUIManager::clearAllPopup() {
    ChatFriendView::instance = nullptr;
    ChatWorldView::instance = nullptr;
    DailyBonus::instance = nullptr;
    FreeChipView::instance = nullptr;
    FriendsView::instance = nullptr;
    FriendsProfileView::instance = nullptr;
    InfoUserView::instance = nullptr;
    InvitePlayerView::instance = nullptr;
    KetView::instance = nullptr;
    MailView::instance = nullptr;
    NTView::instance = nullptr;
    TopgameView::instance = nullptr;
    DTView::instance = nullptr;
    ProfileView::instance = nullptr;
    RankGame::instance = nullptr;
}

void GameUIManager::closeProgressLayer() { UiCallLog::record("GameUIManager::closeProgressLayer()"); }

void GameUIManager::showToast(std::string text) { UiCallLog::record("GameUIManager::showToast(" + text + ")"); }

void GameUIManager::addPopupOffer() { UiCallLog::record("GameUIManager::addPopupOffer()"); }

void GameUIManager::addPopupMail(int tab) {
    UiCallLog::record("GameUIManager::addPopupMail(" + std::to_string(tab) + ")");
}

void GameUIManager::addPopupChatFriend(FriendData friendData) {
    UiCallLog::record("GameUIManager::addPopupChatFriend(" + friendData.friendName + ")");
}

void GameUIManager::addPopupFriendProfileView(FriendData friendData) {
    UiCallLog::record("GameUIManager::addPopupFriendProfileView(" + friendData.friendName + ")");
}

void GameUIManager::addRunningPopup(int popupType) {
    UiCallLog::record("GameUIManager::addRunningPopup(" + std::to_string(popupType) + ")");
}
