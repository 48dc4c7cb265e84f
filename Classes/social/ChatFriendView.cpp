#include "social/ChatFriendView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<ChatFriendView> ChatFriendView::instance;

ChatFriendView* ChatFriendView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new ChatFriendView();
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

bool ChatFriendView::init() {
    if (!engine::Layer::init()) return false;
    setName("ChatFriendView");
    return true;
}

void ChatFriendView::loadListMess(std::vector<messDetailData> list) {
    listMess = std::move(list);
    UiCallLog::record("ChatFriendView::loadListMess(" + std::to_string(listMess.size()) + ")");
}
