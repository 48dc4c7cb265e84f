#include "social/FriendsView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FriendsView> FriendsView::instance;

FriendsView* FriendsView::create(EFFECT_TYPE effect) {
    auto* view = new FriendsView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void FriendsView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool FriendsView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("friend"));
    setName("FriendsView");
    return true;
}

void FriendsView::initListFriendLand() { UiCallLog::record("FriendsView::initListFriendLand()"); }
