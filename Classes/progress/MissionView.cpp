#include "progress/MissionView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<MissionView> MissionView::instance;

MissionView* MissionView::create(EFFECT_TYPE effect) { return createInstance<MissionView>(effect); }

void MissionView::onRelease() { forgetInstance(this); }

bool MissionView::initView() {
    setName("MissionView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_mission"));
    return true;
}
