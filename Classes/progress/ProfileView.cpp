#include "progress/ProfileView.h"

#include "ui/UiCallLog.h"

ProfileView* ProfileView::instance = nullptr;

ProfileView* ProfileView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new ProfileView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool ProfileView::init() {
    if (!engine::Layer::init()) return false;
    setName("ProfileView");
    return true;
}

ProfileView::~ProfileView() {
    if (instance == this) instance = nullptr;
}

void ProfileView::updateMoney() { UiCallLog::record("ProfileView::updateMoney()"); }
void ProfileView::removeNodeChange() {
    hasChangeNode = false;
    UiCallLog::record("ProfileView::removeNodeChange()");
}
