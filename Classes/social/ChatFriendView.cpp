#include "social/ChatFriendView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<ChatFriendView> ChatFriendView::instance;

ChatFriendView* ChatFriendView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    auto* view = new ChatFriendView();
    view->friendData = friendData;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void ChatFriendView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool ChatFriendView::initView() {
    setTitle(!friendData.nameLQ.empty() ? friendData.nameLQ : friendData.friendName);
    setName("ChatFriendView");
    return true;
}

void ChatFriendView::loadListMess(std::vector<messDetailData> list) {
    listMess = std::move(list);
    UiCallLog::record("ChatFriendView::loadListMess(" + std::to_string(listMess.size()) + ")");
}
