#include "social/FriendsView.h"

#include "ui/UiCallLog.h"

FriendsView* FriendsView::instance = nullptr;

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

FriendsView::~FriendsView() {
    if (instance == this) instance = nullptr;
}

void FriendsView::initListFriendLand() { UiCallLog::record("FriendsView::initListFriendLand()"); }
