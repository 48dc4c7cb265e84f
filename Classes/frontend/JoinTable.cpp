#include "frontend/JoinTable.h"

#include "core/ConfigLoader.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "platform/StringUtil.h"

engine::TreePtr<JoinTable> JoinTable::instance;

JoinTable* JoinTable::create(EFFECT_TYPE effect) { return createInstance<JoinTable>(effect); }

void JoinTable::onRelease() { forgetInstance(this); }

bool JoinTable::initView() {
    setName("JoinTable");
    setTitle(ConfigLoader::getInstance()->CFS("txt_code"));
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(500.f, 70.f), res::IMG_BKG_BLACK_PNG);
    if (box != nullptr && bgPopup != nullptr) {
        box->setPosition(bgPopup->getContentSize().width / 2.f, bgPopup->getContentSize().height / 2.f);
        bgPopup->addChild(box);
        editBox = box;
    }
    return true;
}

void JoinTable::setInfoGift() {
    _giftCode = true;
    ConfigLoader* texts = ConfigLoader::getInstance();
    setTitle(StringUtil::formatText("%s %s", {texts->CFS("txt_gift_title"), texts->CFS("txt_code")}));
}
