#include "progress/TopgameView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<TopgameView> TopgameView::instance;

TopgameView* TopgameView::create(EFFECT_TYPE effect) { return createInstance<TopgameView>(effect); }

void TopgameView::onRelease() { forgetInstance(this); }

bool TopgameView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_top_game"));
    setName("TopgameView");
    return true;
}

TopgameView::~TopgameView() {
    for (auto* row : listTopRich) delete row;
    for (auto* row : listFollow) delete row;
    for (auto* row : listTopVip) delete row;
}

void TopgameView::updateList() { UiCallLog::record("TopgameView::updateList()"); }
void TopgameView::updateItemInlist(std::string name) { UiCallLog::record("TopgameView::updateItemInlist(" + name + ")"); }
