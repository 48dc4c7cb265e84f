#include "table/CountdownPanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/TreePtr.h"
#include "platform/SoundManager.h"

std::string CountdownPanel::secondsText(int seconds) {
    // Two digits at least; the number's own text, so a tick allocates nothing.
    const int s = std::max(seconds, 0);
    return s < 10 ? "0" + std::to_string(s) : std::to_string(s);
}

engine::Scale9Sprite* CountdownPanel::show(engine::Node* layer, const CountdownStyle& style, int seconds,
                                           std::function<void(int left)> onTick) {
    if (layer == nullptr) return nullptr;
    layer->removeAllChildren();
    const int start = std::max(seconds, 0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/game/maubinh/start_time.png");
    if (panel == nullptr) return nullptr;
    panel->setContentSize(engine::Size(0.338f * win.width, 0.21f * win.height));
    panel->setPosition(style.at);
    panel->setName(style.name);
    if (style.startHidden) panel->setVisible(false);
    layer->addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::TreePtr<engine::Label> digits = engine::Label::createWithTTF(secondsText(start), "fonts/digital.ttf", 75);
    if (digits != nullptr) {
        digits->setTextColor(engine::Color4B(255, 255, 0, 255));
        digits->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f - 25.f));
        digits->setName("seconds");
        panel->addChild(digits);
    }
    if (engine::Label* caption = engine::Label::createWithTTF(style.title, "fonts/Zawgyi_One.ttf", 35)) {
        caption->setPosition(engine::Vec2(ps.width / 2.f, 0.75f * ps.height));
        caption->setName("caption");
        panel->addChild(caption);
    }
    const engine::TreePtr<engine::Scale9Sprite> self(panel);
    auto left = std::make_shared<int>(start);
    auto tick = [self, digits, left, onTick = std::move(onTick)]() {
        // Copies: onTick may empty the layer, and this action with it.
        const engine::TreePtr<engine::Scale9Sprite> panelNow = self;
        const int now = *left = std::max(*left - 1, 0);
        if (panelNow == nullptr) return;
        panelNow->setVisible(true);
        if (now > 0) SoundManager::playSFX("sounds/baucua/clockTick.mp3");
        if (digits != nullptr) digits->setString(secondsText(now));
        if (onTick) onTick(now);
        // Last: the panel goes with its own repeating action.
        if (now == 0 && panelNow != nullptr) {
            panelNow->stopAllActions();
            panelNow->removeFromParent();
        }
    };
    panel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create(tick))));
    return panel;
}
