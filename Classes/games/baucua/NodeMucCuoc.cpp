/*
 * Lays out five chip buttons in a row, keeps the bet level as the selected button and reports
 * selections through a callback. Each button carries its chip kind in its tag:
 * updateValueCasinoCoins writes the tags from the player's money, and getSelectedGold and the
 * texture reloads read them back. The first refresh, run inside init, finds nothing selected and
 * so clicks the first button. A later refresh can change what the selected button is worth without
 * running the callback.
 */
#include "games/baucua/NodeMucCuoc.h"

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "games/baucua/rules/BauCuaRules.h"
#include "table/Chip.h"

namespace {
constexpr const char* kBorder = "border_chip";
}

NodeMucCuoc* NodeMucCuoc::create() {
    auto* node = new NodeMucCuoc();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool NodeMucCuoc::init() {
    if (!engine::Node::init()) return false;
    const engine::Size w = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < 5; ++i) {
        engine::ui::Button* button = engine::ui::Button::create(Chip::getChipTexture(CHIP_100));
        // A picture with no width would leave a button of no size, so it is stretched to 80 by 80
        // and there is still an area to tap.
        if (button->getContentSize().width <= 0.f) {
            button->setScale9Enabled(true);
            button->setContentSize(engine::Size(80.f, 80.f));
        }
        button->setName("baucua.chip" + std::to_string(i));
        button->setPosition(0.47f * w.width + 0.11f * w.width * static_cast<float>(i), 0.1f * w.height);
        button->addClickEventListener(
            [this](engine::Ref* sender) { onClickBtn(dynamic_cast<engine::ui::Button*>(sender)); });
        addChild(button, 1);
        listButton.emplace_back(button);
    }
    updateValueCasinoCoins();
    return true;
}

// The amount follows the tag at the moment of the call, so it has to be asked for again after the
// money changes. With nothing selected it is 0.
long long NodeMucCuoc::getSelectedGold() const {
    engine::ui::Button* selected = selectedButton.get();
    return selected != nullptr ? Chip::getMoney(static_cast<CHIP_TYPE>(selected->getTag())) : 0;
}

void NodeMucCuoc::updateValueCasinoCoins() {
    const long long money = GamePlayManager::getInstance()->user->ag;
    const int first = BauCuaRules::firstChooserKind(money);
    for (size_t i = 0; i < listButton.size(); ++i) {
        engine::ui::Button* button = listButton[i].get();
        if (button == nullptr) continue;
        // firstChooserKind gives at most 11, so the fourth button reaches kind 14 at the highest.
        const int kind = i < 4 ? first + static_cast<int>(i) : CHIP_ALL;
        button->setTag(kind);
        button->loadTextureNormal(Chip::getChipTexture(static_cast<CHIP_TYPE>(kind)));
        button->setEnabled(i < 4 ? money >= Chip::getMoney(static_cast<CHIP_TYPE>(kind)) : money != 0);
    }
    if (engine::ui::Button* selected = selectedButton.get())
        selected->loadTextureNormal(Chip::getChipTexture(static_cast<CHIP_TYPE>(selected->getTag())));
    else if (!listButton.empty() && listButton[0] != nullptr)
        onClickBtn(listButton[0].get());
}

void NodeMucCuoc::onClickBtn(engine::ui::Button* button) {
    if (button == nullptr) return;
    if (engine::ui::Button* old = selectedButton.get()) {
        old->loadTextureNormal(Chip::getChipTexture(static_cast<CHIP_TYPE>(old->getTag())));
        // The highlight is found by name and taken off before a new one is added, so choosing the
        // same button again leaves one border, not two.
        if (engine::Node* border = old->getChildByName(kBorder)) border->removeFromParent();
    }
    selectedButton = button;
    engine::Scale9Sprite* border = engine::Scale9Sprite::create("img/chip/borde_highlight.png");
    if (border == nullptr) border = engine::Scale9Sprite::create();
    border->setName(kBorder);
    border->setPosition(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f);
    border->setScale(1.1f);
    button->addChild(border);
    if (callBack) callBack();
}

void NodeMucCuoc::resetAffterBet() { onClickBtn(selectedButton.get()); }
