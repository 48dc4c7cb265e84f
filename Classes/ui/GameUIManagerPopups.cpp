// The UI shell's popup, toast, spinner, money and avatar calls as the
// service replies use them; stand-ins until the UI shell builds them.
#include <string>

#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

void GameUIManager::closeProgressLayer() { UiCallLog::record("GameUIManager::closeProgressLayer()"); }

void GameUIManager::updateMoney(long long amount) {
    UiCallLog::record("GameUIManager::updateMoney(" + std::to_string(amount) + ")");
}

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

void GameUIManager::buildAvatar(engine::Node*, std::string url) {
    UiCallLog::record("GameUIManager::buildAvatar(" + url + ")");
}

void GameUIManager::buildAvatarWithID(engine::Node*, int avatarId) {
    UiCallLog::record("GameUIManager::buildAvatarWithID(" + std::to_string(avatarId) + ")");
}
