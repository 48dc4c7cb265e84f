#include "progress/ProfileView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<ProfileView> ProfileView::instance;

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

void ProfileView::updateMoney() { UiCallLog::record("ProfileView::updateMoney()"); }
void ProfileView::removeNodeChange() {
    hasChangeNode = false;
    UiCallLog::record("ProfileView::removeNodeChange()");
}
