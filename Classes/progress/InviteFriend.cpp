#include "progress/InviteFriend.h"

#include "core/ConfigLoader.h"

engine::TreePtr<InviteFriend> InviteFriend::instance;

InviteFriend* InviteFriend::create(EFFECT_TYPE effect) {
    auto* view = new InviteFriend();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void InviteFriend::onRelease() {
    if (instance == this) instance = nullptr;
}

bool InviteFriend::initView() {
    setName("InviteFriend");
    setTitle(ConfigLoader::getInstance()->CFS("txt_invite_fr"));
    return true;
}
