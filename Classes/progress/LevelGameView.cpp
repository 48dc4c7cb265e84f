#include "progress/LevelGameView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<LevelGameView> LevelGameView::instance;

LevelGameView* LevelGameView::create(EFFECT_TYPE effect) {
    auto* view = new LevelGameView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void LevelGameView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool LevelGameView::initView() {
    setName("LevelGameView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_level"));
    return true;
}
