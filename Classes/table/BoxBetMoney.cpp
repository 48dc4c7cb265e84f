/*
 * Builds a plate with a chip picture and an amount text, scaled to the window's width against
 * 1280. create runs init and build once; setValue afterwards changes only the stored value, the
 * text and the visibility. Until the first setValue the plate shows its placeholder text, so an
 * amount has to be set before it is seen.
 */
#include "table/BoxBetMoney.h"

#include "core/ResourcePaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/StringUtil.h"

BoxBetMoney* BoxBetMoney::create() {
    auto* box = new BoxBetMoney();
    if (!box->init() || !box->build()) {
        delete box;
        return nullptr;
    }
    // The caller must add the box to a parent or retain it, or it is freed with the autorelease
    // pool.
    box->autorelease();
    return box;
}

bool BoxBetMoney::build() {
    const float fit = engine::Director::getInstance()->getWinSize().width / 1280.f;
    background = engine::Scale9Sprite::create("img/game/box_bet_bg.png");
    addChild(background, 0);
    amountLabel = engine::Label::createWithTTF("$124,56M", res::FONTS_ZAWGYI_ONE_TTF, 25.f, engine::Size::ZERO,
                                               engine::TextHAlignment::CENTER);
    amountLabel->setTextColor(engine::Color4B::WHITE);
    amountLabel->enableOutline(engine::Color4B(32, 41, 122, 255), 2);
    amountLabel->setTag(kLabelTag);
    background->addChild(amountLabel, 4);
    // The placeholder's width fixes the plate's width for good.
    const float height = background->getContentSize().height;
    // A placeholder 100 wide gives a plate 120 wide; the height stays the picture's.
    background->setPreferredSize(engine::Size(1.2f * amountLabel->getContentSize().width, height));
    background->setScale(fit);
    // Read after the resize, because the text and the chip are placed from the new size.
    const engine::Size size = background->getContentSize();
    amountLabel->setPosition(engine::Vec2(size.width / 2 + 0.08f * size.width, size.height / 2 - 3));
    engine::Scale9Sprite* chipIcon = engine::Scale9Sprite::create("img/game/boxbet_chip.png");
    chipIcon->setPosition(engine::Vec2(5, size.height / 2 - 5));
    chipIcon->setScale(fit);
    background->addChild(chipIcon);
    return true;
}

void BoxBetMoney::setValue(long long amount) {
    value = amount;
    amountLabel->setString("$" + StringUtil::formatMoneyNumber(static_cast<double>(amount)));
    // Hides the whole node, plate and chip included; value still keeps an amount of 0 or less.
    setVisible(amount >= 1);
}
