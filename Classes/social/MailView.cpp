#include "social/MailView.h"

#include "core/ConfigLoader.h"
#include "platform/StringUtil.h"
#include "ui/UiCallLog.h"

engine::TreePtr<MailView> MailView::instance;

MailView* MailView::create(EFFECT_TYPE effect) { return createInstance<MailView>(effect); }

void MailView::onRelease() { forgetInstance(this); }

bool MailView::initView() {
    setTitle(StringUtil::upperStr(ConfigLoader::getInstance()->CFS("hom_thu")));
    setName("MailView");
    return true;
}

void MailView::updateListMail() { UiCallLog::record("MailView::updateListMail()"); }

void MailView::onClickTabPlayer(int tab) {
    _tab = tab;
    UiCallLog::record("MailView::onClickTabPlayer(" + std::to_string(tab) + ")");
}
