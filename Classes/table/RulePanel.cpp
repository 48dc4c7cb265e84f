/*
 * Builds a rule plate on a screen and plays its opening and closing scale effects. The build step
 * nests a backdrop button, a title and a vertical list under the plate, so scaling or hiding the
 * plate carries them all along. The opening and closing steps keep no state of their own: they
 * work on the node they are given and first stop whatever actions run on it. A tap on the backdrop
 * just runs the caller's callback, so closing the panel is up to that callback.
 */
#include "table/RulePanel.h"

#include <utility>

#include "core/ConfigLoader.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

engine::Scale9Sprite* RulePanel::build(engine::Node* screen, const RulePanelStyle& style, std::function<void()> onClose) {
    if (screen == nullptr) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/bkg_black.png");
    if (panel == nullptr) return nullptr;
    // Half the width centred at a quarter of it covers the left half: on a 1280 x 720 view the
    // plate is 640 wide, centred at x 320, and spans x 0 to 640.
    panel->setContentSize(engine::Size(0.5f * win.width, 0.99f * win.height));
    panel->setPosition(engine::Vec2(0.25f * win.width, 0.5f * win.height));
    panel->setName("nodeRule");
    screen->addChild(panel, 400);
    const engine::Size ps = panel->getContentSize();
    if (engine::ui::Button* backdrop = engine::ui::Button::create("img/bkg_black.png")) {
        backdrop->setScale(win.width, win.height);
        backdrop->setPosition(style.backdropAtCentre ? engine::Vec2(ps.width / 2.f, ps.height / 2.f) : engine::Vec2::ZERO);
        backdrop->setName("ruleBackdrop");
        // The callback moves into the listener and lives as long as the button does. It is tested
        // before the call because calling an empty std::function throws.
        backdrop->addClickEventListener([onClose = std::move(onClose)](engine::Ref*) {
            if (onClose) onClose();
        });
        panel->addChild(backdrop, -1);
    }
    const std::string title = ConfigLoader::getInstance()->CFS("rule_ingame");
    if (engine::Label* label = engine::Label::createWithTTF(title, "fonts/Zawgyi_One.ttf", style.titleSize)) {
        label->setName("ruleTitle");
        label->setTextColor(engine::Color4B(122, 21, 31, 255));
        label->enableOutline(style.outline, 2);
        label->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 0.55f * label->getContentSize().height));
        panel->addChild(label);
    }
    if (engine::ui::ListView* list = engine::ui::ListView::create()) {
        list->setName("ruleList");
        list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        list->setBounceEnabled(true);
        if (style.listFill) {
            list->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
            list->setBackGroundColor(style.fillColour);
        }
        // The top edge sits 80 below the plate's top and the height is 115 less than the plate's,
        // which leaves 35 free at the bottom and 10 on either side.
        list->setContentSize(engine::Size(ps.width - 20.f, ps.height - 115.f));
        list->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        list->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 80.f));
        list->setTouchEnabled(true);
        panel->addChild(list, 99);
        engine::Node* picture = nullptr;
        if (style.pictureNineSlice)
            picture = engine::Scale9Sprite::create(style.picture);
        else
            picture = engine::ui::ImageView::create(style.picture);
        // Without a picture no row is made, and the list stays empty while the panel is still
        // returned.
        engine::ui::Layout* item = picture != nullptr ? engine::ui::Layout::create() : nullptr;
        if (item != nullptr) {
            const engine::Size pic = picture->getContentSize();
            item->setContentSize(engine::Size(list->getContentSize().width, pic.height));
            picture->setPosition(engine::Vec2(0.5f * item->getContentSize().width, 0.5f * pic.height - 15.f));
            item->addChild(picture);
            list->pushBackCustomItem(item);
        }
    }
    return panel;
}

void RulePanel::open(engine::Node* panel) {
    if (panel == nullptr) return;
    panel->setVisible(true);
    // Stops a closing effect that is still running; its final Hide would otherwise make the
    // reopened panel vanish.
    panel->stopAllActions();
    panel->setScale(0.8f);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
}

void RulePanel::close(engine::Node* panel) {
    if (panel == nullptr) return;
    panel->stopAllActions();
    // Hide comes last in the sequence so that the shrink is seen. It leaves the scale at 0.8, the
    // value from which opening starts again.
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 0.8f),
                                              engine::Hide::create()));
}
