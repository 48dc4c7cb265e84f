#include "progress/TopgameView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<TopgameView> TopgameView::instance;

TopgameView* TopgameView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new TopgameView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool TopgameView::init() {
    if (!engine::Layer::init()) return false;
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
