#include "progress/FeedBackView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<FeedBackView> FeedBackView::instance;

FeedBackView* FeedBackView::create(EFFECT_TYPE effect) {
    auto* view = new FeedBackView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void FeedBackView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool FeedBackView::initView() {
    setName("FeedBackView");
    setTitle(ConfigLoader::getInstance()->CFS("gop_y"));
    return true;
}
