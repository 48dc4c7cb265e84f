#include "progress/TopgameView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<TopgameView> TopgameView::instance;

TopgameView* TopgameView::create(EFFECT_TYPE effect) {
    auto* view = new TopgameView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void TopgameView::onRelease() {
    if (instance == this) instance = nullptr;
}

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
