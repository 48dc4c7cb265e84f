#include "progress/InviteFriend.h"

#include "core/ConfigLoader.h"

engine::TreePtr<InviteFriend> InviteFriend::instance;

InviteFriend* InviteFriend::create(EFFECT_TYPE effect) { return createInstance<InviteFriend>(effect); }

void InviteFriend::onRelease() { forgetInstance(this); }

bool InviteFriend::initView() {
    setName("InviteFriend");
    setTitle(ConfigLoader::getInstance()->CFS("txt_invite_fr"));
    return true;
}
