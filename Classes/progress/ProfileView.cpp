#include "progress/ProfileView.h"

#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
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
    engine::Label* name = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 24.f);
    if (name != nullptr) {
        addChild(name);
        nameLabel = name;
    }
    return true;
}

void ProfileView::updateMoney() { UiCallLog::record("ProfileView::updateMoney()"); }
void ProfileView::removeNodeChange() {
    hasChangeNode = false;
    UiCallLog::record("ProfileView::removeNodeChange()");
}
