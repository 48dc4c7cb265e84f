#include "progress/SettingView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<SettingView> SettingView::instance;

SettingView* SettingView::create(EFFECT_TYPE effect) { return createInstance<SettingView>(effect); }

void SettingView::onRelease() { forgetInstance(this); }

bool SettingView::initView() {
    setName("SettingView");
    setTitle(ConfigLoader::getInstance()->CFS("setting"));
    return true;
}
