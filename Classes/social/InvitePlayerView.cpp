#include "social/InvitePlayerView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<InvitePlayerView> InvitePlayerView::instance;

InvitePlayerView* InvitePlayerView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new InvitePlayerView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool InvitePlayerView::init() {
    if (!engine::Layer::init()) return false;
    setName("InvitePlayerView");
    return true;
}

InvitePlayerView::~InvitePlayerView() {
    for (auto* row : listInvite) delete row;
}

void InvitePlayerView::reloadData() { UiCallLog::record("InvitePlayerView::reloadData(" + std::to_string(listInvite.size()) + ")"); }
