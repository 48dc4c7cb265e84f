#include "wallet/DTView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<DTView> DTView::instance;

DTView* DTView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new DTView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool DTView::init() {
    if (!engine::Layer::init()) return false;
    setName("DTView");
    return true;
}

void DTView::saveLastWaveID() { UiCallLog::record("DTView::saveLastWaveID()"); }
void DTView::onHistory() { UiCallLog::record("DTView::onHistory(" + std::to_string(tabIndex) + ")"); }
