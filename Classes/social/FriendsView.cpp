#include "social/FriendsView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<FriendsView> FriendsView::instance;

FriendsView* FriendsView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new FriendsView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool FriendsView::init() {
    if (!engine::Layer::init()) return false;
    setName("FriendsView");
    return true;
}

void FriendsView::initListFriendLand() { UiCallLog::record("FriendsView::initListFriendLand()"); }
