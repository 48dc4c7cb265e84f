#include "table/InfoUserView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<InfoUserView> InfoUserView::instance;

InfoUserView* InfoUserView::create(EFFECT_TYPE effect) {
    auto* view = new InfoUserView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void InfoUserView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool InfoUserView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("profile"));
    setName("InfoUserView");
    return true;
}

void InfoUserView::updateBtnFrieend() { UiCallLog::record("InfoUserView::updateBtnFrieend()"); }
