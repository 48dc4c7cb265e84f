#include "table/InfoUserView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<InfoUserView> InfoUserView::instance;

InfoUserView* InfoUserView::create() {
    if (instance != nullptr) return instance;
    auto* view = new InfoUserView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool InfoUserView::init() {
    if (!engine::Layer::init()) return false;
    setName("InfoUserView");
    return true;
}

void InfoUserView::updateBtnFrieend() { UiCallLog::record("InfoUserView::updateBtnFrieend()"); }
