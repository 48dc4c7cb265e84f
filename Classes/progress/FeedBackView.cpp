#include "progress/FeedBackView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<FeedBackView> FeedBackView::instance;

FeedBackView* FeedBackView::create(EFFECT_TYPE effect) { return createInstance<FeedBackView>(effect); }

void FeedBackView::onRelease() { forgetInstance(this); }

bool FeedBackView::initView() {
    setName("FeedBackView");
    setTitle(ConfigLoader::getInstance()->CFS("gop_y"));
    return true;
}
