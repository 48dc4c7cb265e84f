#include "social/NotiView.h"

NotiView* NotiView::create() {
    auto* view = new NotiView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}
