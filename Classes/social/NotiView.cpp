#include "social/NotiView.h"

#include "core/GameConfigManager.h"

NotiView* NotiView::create() {
    auto* view = new NotiView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void NotiView::initData(int noticeIndex) {
    index = noticeIndex;
    const auto& list = GameConfigManager::getInstance()->listNotiViewData;
    if (noticeIndex < 0 || static_cast<size_t>(noticeIndex) >= list.size()) {
        removeFromParent();
        return;
    }
    viewData = list[static_cast<size_t>(noticeIndex)];
}
