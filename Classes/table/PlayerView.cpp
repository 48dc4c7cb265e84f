#include "table/PlayerView.h"

PlayerView* PlayerView::create() {
    auto* view = new PlayerView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void PlayerView::setMoney(int64_t money) { _shownMoney = money; }

void PlayerView::updateMoney(int64_t newMoney, int64_t, bool) { _shownMoney = newMoney < 0 ? 0 : newMoney; }
