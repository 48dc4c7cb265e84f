#include "table/CountdownPanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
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

namespace {

// Marks a panel as this class's and numbers its runs: a panel shown again
// starts a new run, and a tick of an earlier run does nothing.
class CountdownRun : public engine::Ref {
public:
    unsigned serial = 0;
};

engine::Label* labelNamed(engine::Node* panel, const char* name) {
    return dynamic_cast<engine::Label*>(panel->getChildByName(name));
}

// The panel an earlier show left on layer, when it is all the layer holds.
engine::Scale9Sprite* panelOnLayer(engine::Node* layer) {
    const std::vector<engine::Node*>& children = layer->getChildren();
    if (children.size() != 1) return nullptr;
    auto* panel = dynamic_cast<engine::Scale9Sprite*>(children.front());
    if (panel == nullptr || dynamic_cast<CountdownRun*>(panel->getUserObject()) == nullptr) return nullptr;
    if (labelNamed(panel, "seconds") == nullptr || labelNamed(panel, "caption") == nullptr) return nullptr;
    return panel;
}

}  // namespace

engine::Scale9Sprite* CountdownPanel::show(engine::Node* layer, const CountdownStyle& style, int seconds,
                                           std::function<void(int left)> onTick) {
    if (layer == nullptr) return nullptr;
    const int start = std::max(seconds, 0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // A countdown shown again over its own panel sets that panel afresh
    // instead of building the plate and its two labels again.
    engine::Scale9Sprite* panel = panelOnLayer(layer);
    if (panel != nullptr) {
        // Back to what a new panel starts as.
        panel->stopAllActions();
        panel->setVisible(true);
        panel->setOpacity(255);
        panel->setColor(engine::Color3B::WHITE);
        panel->setScale(1.f);
        panel->setRotation(0.f);
        for (const char* name : {"seconds", "caption"}) {
            engine::Label* label = labelNamed(panel, name);
            label->stopAllActions();
            label->setVisible(true);
            label->setOpacity(255);
            label->setScale(1.f);
            label->setRotation(0.f);
        }
    } else {
        layer->removeAllChildren();
        panel = engine::Scale9Sprite::create("img/game/maubinh/start_time.png");
        if (panel == nullptr) return nullptr;
        auto* run = new CountdownRun();
        panel->setUserObject(run);
        run->release();
        layer->addChild(panel);
    }
    panel->setContentSize(engine::Size(0.338f * win.width, 0.21f * win.height));
    panel->setPosition(style.at);
    panel->setName(style.name);
    if (style.startHidden) panel->setVisible(false);
    const engine::Size ps = panel->getContentSize();
    engine::TreePtr<engine::Label> digits = labelNamed(panel, "seconds");
    if (digits == nullptr) {
        digits = engine::Label::createWithTTF(secondsText(start), "fonts/digital.ttf", 75);
        if (digits != nullptr) {
            digits->setName("seconds");
            panel->addChild(digits);
        }
    }
    if (digits != nullptr) {
        digits->setString(secondsText(start));
        digits->setTextColor(engine::Color4B(255, 255, 0, 255));
        digits->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f - 25.f));
    }
    engine::Label* caption = labelNamed(panel, "caption");
    if (caption == nullptr) {
        caption = engine::Label::createWithTTF(style.title, "fonts/Zawgyi_One.ttf", 35);
        if (caption != nullptr) {
            caption->setName("caption");
            panel->addChild(caption);
        }
    }
    if (caption != nullptr) {
        caption->setString(style.title);
        caption->setTextColor(engine::Color4B::WHITE);
        caption->setPosition(engine::Vec2(ps.width / 2.f, 0.75f * ps.height));
    }
    const engine::RefPtr<CountdownRun> run(static_cast<CountdownRun*>(panel->getUserObject()));
    const unsigned serial = ++run->serial;
    const engine::TreePtr<engine::Scale9Sprite> self(panel);
    auto left = std::make_shared<int>(start);
    auto tick = [self, digits, left, run, serial, onTick = std::move(onTick)]() {
        // Copies: onTick may empty the layer, and this action with it.
        const engine::TreePtr<engine::Scale9Sprite> panelNow = self;
        if (panelNow == nullptr || run->serial != serial) return;
        const int now = *left = std::max(*left - 1, 0);
        panelNow->setVisible(true);
        if (now > 0) SoundManager::playSFX("sounds/baucua/clockTick.mp3");
        if (digits != nullptr) digits->setString(secondsText(now));
        if (onTick) onTick(now);
        // Last: the panel goes with its own repeating action, unless onTick
        // showed a new countdown on it.
        if (now == 0 && panelNow != nullptr && run->serial == serial) {
            panelNow->stopAllActions();
            panelNow->removeFromParent();
        }
    };
    panel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create(tick))));
    return panel;
}
