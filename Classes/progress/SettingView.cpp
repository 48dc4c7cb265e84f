#include "progress/SettingView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<SettingView> SettingView::instance;

SettingView* SettingView::create(EFFECT_TYPE effect) {
    auto* view = new SettingView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void SettingView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool SettingView::initView() {
    setName("SettingView");
    setTitle(ConfigLoader::getInstance()->CFS("setting"));
    return true;
}
