#include "social/MailView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<MailView> MailView::instance;

MailView* MailView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new MailView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool MailView::init() {
    if (!engine::Layer::init()) return false;
    setName("MailView");
    return true;
}

void MailView::updateListMail() { UiCallLog::record("MailView::updateListMail()"); }
