#include "progress/LevelGameView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<LevelGameView> LevelGameView::instance;

LevelGameView* LevelGameView::create(EFFECT_TYPE effect) { return createInstance<LevelGameView>(effect); }

void LevelGameView::onRelease() { forgetInstance(this); }

bool LevelGameView::initView() {
    setName("LevelGameView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_level"));
    return true;
}
