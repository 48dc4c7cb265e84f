#include "progress/HelpVip.h"

#include "core/ConfigLoader.h"

engine::TreePtr<HelpVip> HelpVip::instance;

HelpVip* HelpVip::create(EFFECT_TYPE effect) { return createInstance<HelpVip>(effect); }

void HelpVip::onRelease() { forgetInstance(this); }

bool HelpVip::initView() {
    setName("HelpVip");
    setTitle(ConfigLoader::getInstance()->CFS("txt_vip"));
    return true;
}
