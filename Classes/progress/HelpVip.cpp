#include "progress/HelpVip.h"

#include "core/ConfigLoader.h"

engine::TreePtr<HelpVip> HelpVip::instance;

HelpVip* HelpVip::create(EFFECT_TYPE effect) {
    auto* view = new HelpVip();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void HelpVip::onRelease() {
    if (instance == this) instance = nullptr;
}

bool HelpVip::initView() {
    setName("HelpVip");
    setTitle(ConfigLoader::getInstance()->CFS("txt_vip"));
    return true;
}
