#include "social/FriendsProfileView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FriendsProfileView> FriendsProfileView::instance;

FriendsProfileView* FriendsProfileView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    auto* view = new FriendsProfileView();
    view->friendData = friendData;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void FriendsProfileView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool FriendsProfileView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("profile"));
    setName("FriendsProfileView");
    return true;
}

void FriendsProfileView::handleFollow(bool following) {
    UiCallLog::record(std::string("FriendsProfileView::handleFollow(") + (following ? "true" : "false") + ")");
}
