#include "social/FriendsProfileView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<FriendsProfileView> FriendsProfileView::instance;

FriendsProfileView* FriendsProfileView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new FriendsProfileView();
    view->_effect = effect;
    view->friendData = friendData;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool FriendsProfileView::init() {
    if (!engine::Layer::init()) return false;
    setName("FriendsProfileView");
    return true;
}

void FriendsProfileView::handleFollow(bool following) {
    UiCallLog::record(std::string("FriendsProfileView::handleFollow(") + (following ? "true" : "false") + ")");
}
