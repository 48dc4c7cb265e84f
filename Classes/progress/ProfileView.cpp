#include "progress/ProfileView.h"

#include "core/ConfigLoader.h"

#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
#include "ui/UiCallLog.h"

engine::TreePtr<ProfileView> ProfileView::instance;

ProfileView* ProfileView::create(EFFECT_TYPE effect) { return createInstance<ProfileView>(effect); }

void ProfileView::onRelease() { forgetInstance(this); }

bool ProfileView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("profile"));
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
