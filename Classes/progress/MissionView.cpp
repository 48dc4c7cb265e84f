#include "progress/MissionView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<MissionView> MissionView::instance;

MissionView* MissionView::create(EFFECT_TYPE effect) {
    auto* view = new MissionView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void MissionView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool MissionView::initView() {
    setName("MissionView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_mission"));
    return true;
}
