#include "social/ChatWorldView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<ChatWorldView> ChatWorldView::instance;

ChatWorldView* ChatWorldView::create(EFFECT_TYPE effect) { return createInstance<ChatWorldView>(effect); }

void ChatWorldView::onRelease() { forgetInstance(this); }

bool ChatWorldView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("chat"));
    setName("ChatWorldView");
    return true;
}

void ChatWorldView::updateChatWord(MsgChat* line, bool isVip) {
    if (line == nullptr) return;
    shownLines.push_back(*line);
    UiCallLog::record(std::string("ChatWorldView::updateChatWord(") + (isVip ? "vip" : "world") + ")");
}
