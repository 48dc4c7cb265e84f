// The rule panel, built on first use and afterwards only shown and hidden.
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::showRule() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (nodeRule == nullptr) {
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/bkg_black.png");
        if (panel == nullptr) return;
        panel->setContentSize(engine::Size(0.5f * win.width, 0.99f * win.height));
        panel->setPosition(engine::Vec2(0.25f * win.width, 0.5f * win.height));
        panel->setName("nodeRule");
        addChild(panel, 400);
        nodeRule = panel;
        const engine::Size ps = panel->getContentSize();
        if (engine::ui::Button* backdrop = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png")) {
            backdrop->setScale(win.width, win.height);
            backdrop->setPosition(engine::Vec2::ZERO);
            backdrop->setName("ruleBackdrop");
            backdrop->addClickEventListener([this](engine::Ref*) { hideRule(); });
            panel->addChild(backdrop, -1);
        }
        if (engine::Label* title = engine::Label::createWithTTF(text("rule_ingame"), "fonts/Zawgyi_One.ttf", 40)) {
            title->setName("ruleTitle");
            title->setTextColor(engine::Color4B(122, 21, 31, 255));
            title->enableOutline(engine::Color4B(engine::Color3B::ORANGE, 255), 2);
            title->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 0.55f * title->getContentSize().height));
            panel->addChild(title);
        }
        if (engine::ui::ListView* list = engine::ui::ListView::create()) {
            list->setName("ruleList");
            list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
            list->setBounceEnabled(true);
            list->setContentSize(engine::Size(ps.width - 20.f, ps.height - 115.f));
            list->setAnchorPoint(engine::Vec2(0.5f, 1.f));
            list->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 80.f));
            list->setTouchEnabled(true);
            panel->addChild(list, 99);
            if (engine::Scale9Sprite* picture = engine::Scale9Sprite::create("img/game/pokdeng/bg_guide_pok.png")) {
                const engine::Size pic = picture->getContentSize();
                if (engine::ui::Layout* item = engine::ui::Layout::create()) {
                    item->setContentSize(engine::Size(list->getContentSize().width, pic.height));
                    picture->setPosition(engine::Vec2(0.5f * item->getContentSize().width, 0.5f * pic.height - 15.f));
                    item->addChild(picture);
                    list->pushBackCustomItem(item);
                }
            }
        }
    }
    nodeRule->setVisible(true);
    nodeRule->stopAllActions();
    nodeRule->setScale(0.8f);
    nodeRule->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
}

void VeviPlusGameView::hideRule() {
    if (nodeRule == nullptr) return;
    nodeRule->stopAllActions();
    nodeRule->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 0.8f),
                                                 engine::Hide::create()));
}
