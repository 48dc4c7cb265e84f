#include "social/InvitePlayerView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<InvitePlayerView> InvitePlayerView::instance;

InvitePlayerView* InvitePlayerView::create(EFFECT_TYPE effect) { return createInstance<InvitePlayerView>(effect); }

void InvitePlayerView::onRelease() { forgetInstance(this); }

bool InvitePlayerView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_invite_player"));
    setName("InvitePlayerView");
    return true;
}

InvitePlayerView::~InvitePlayerView() {
    for (auto* row : listInvite) delete row;
}

void InvitePlayerView::reloadData() { UiCallLog::record("InvitePlayerView::reloadData(" + std::to_string(listInvite.size()) + ")"); }
