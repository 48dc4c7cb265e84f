#include "social/InvitePlayerView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<InvitePlayerView> InvitePlayerView::instance;

InvitePlayerView* InvitePlayerView::create(EFFECT_TYPE effect) {
    auto* view = new InvitePlayerView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void InvitePlayerView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool InvitePlayerView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_invite_player"));
    setName("InvitePlayerView");
    return true;
}

InvitePlayerView::~InvitePlayerView() {
    for (auto* row : listInvite) delete row;
}

void InvitePlayerView::reloadData() { UiCallLog::record("InvitePlayerView::reloadData(" + std::to_string(listInvite.size()) + ")"); }
