#include "social/SendGift.h"

#include "core/ConfigLoader.h"

engine::TreePtr<SendGift> SendGift::instance;

SendGift* SendGift::create(const std::string& userId, EFFECT_TYPE effect) {
    auto* view = new SendGift();
    view->userId = userId;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void SendGift::onRelease() {
    if (instance == this) instance = nullptr;
}

bool SendGift::initView() {
    setName("SendGift");
    setTitle(ConfigLoader::getInstance()->CFS("txt_gift_title"));
    return true;
}
