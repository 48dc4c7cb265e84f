#include "social/ChatWorldView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<ChatWorldView> ChatWorldView::instance;

ChatWorldView* ChatWorldView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new ChatWorldView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool ChatWorldView::init() {
    if (!engine::Layer::init()) return false;
    setName("ChatWorldView");
    return true;
}

void ChatWorldView::updateChatWord(MsgChat* line, bool isVip) {
    if (line == nullptr) return;
    shownLines.push_back(*line);
    UiCallLog::record(std::string("ChatWorldView::updateChatWord(") + (isVip ? "vip" : "world") + ")");
}
