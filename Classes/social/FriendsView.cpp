#include "social/FriendsView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FriendsView> FriendsView::instance;

FriendsView* FriendsView::create(EFFECT_TYPE effect) { return createInstance<FriendsView>(effect); }

void FriendsView::onRelease() { forgetInstance(this); }

bool FriendsView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("friend"));
    setName("FriendsView");
    return true;
}

void FriendsView::initListFriendLand() { UiCallLog::record("FriendsView::initListFriendLand()"); }
