/*
 * Covers the screen while the game waits and keeps the clock for that wait. init stacks a dimming
 * layer, an invisible touch catcher and the turning wheel, then asks for frame updates. update
 * adds up the time and, past the limit, either closes the spinner or puts up the low-network
 * warning. The elapsed time is also the state: it becomes -1 when the limit has been handled,
 * before anything is closed or shown. Closing goes through the shell when the shell holds this
 * spinner; otherwise the node removes its warning and itself.
 */
#include "ui/ProgressLayer.h"

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"
#include "engine/base/Log.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

ProgressLayer* ProgressLayer::create() {
    auto* layer = new ProgressLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ProgressLayer::init() {
    if (!engine::Node::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 center(origin.x + win.width / 2.f, origin.y + win.height / 2.f);

    // Starts fully transparent and fades to 120 of 255 in 0.3 s, so the screen below stays partly
    // visible.
    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height)) {
        dim->setPosition(origin);
        addChild(dim);
        dim->runAction(engine::FadeTo::create(0.3f, 120));
    }
    // Takes every touch, so nothing below reacts.
    if (engine::ui::Button* catcher = engine::ui::Button::create(res::IMG_GAMELISTNEW_BKG_DEFAULT_JPG)) {
        catcher->setPosition(center);
        catcher->setScale(3.f);
        // Opacity 0 hides the picture, while the button stays a visible node that can still be
        // touched.
        catcher->setOpacity(0);
        catcher->setName("progress_catcher");
        addChild(catcher);
    }
    engine::Node* wheel = engine::Node::create();
    wheel->setPosition(center);
    // Both wheel pictures are children of this node, so they grow together from a hundredth of
    // their size.
    wheel->setScale(0.01f);
    wheel->runAction(engine::ScaleTo::create(0.3f, 1.f));
    addChild(wheel);
    if (engine::Sprite* fixed = engine::Sprite::createWithSpriteFrameName(res::IMG_COMMON_IC1_PNG))
        wheel->addChild(fixed);
    if (engine::Sprite* turning = engine::Sprite::createWithSpriteFrameName(res::IMG_COMMON_IC2_PNG)) {
        turning->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 360.f)));
        wheel->addChild(turning);
    }
    // Without this update is not called and the time-out never comes.
    scheduleUpdate();
    return true;
}

// The label is made at the first non-empty text and reused afterwards. If it cannot be made,
// _message stays null and the next call tries again.
void ProgressLayer::setMessage(const std::string& text) {
    if (_message == nullptr) {
        if (text.empty()) return;
        engine::Director* director = engine::Director::getInstance();
        const engine::Size win = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        engine::Label* label = engine::Label::createWithTTF(text, res::FONTS_ZAWGYI_ONE_TTF, 30.f);
        if (label == nullptr) return;
        label->setPosition(origin.x + win.width / 2.f, origin.y + win.height / 2.f - 90.f);
        label->setName("progress_message");
        addChild(label);
        _message = label;
        return;
    }
    _message->setString(text);
    _message->setVisible(!text.empty());
}

std::string ProgressLayer::getMessage() const {
    // A hidden line counts as no message, even if a label exists.
    if (_message == nullptr || !_message->isVisible()) return std::string();
    return _message->getString();
}

void ProgressLayer::dropWarning() {
    if (DialogUtil* warning = _warning) warning->removeFromParent();
    _warning = nullptr;
}

// Changes the mode and limit but does not restart the clock. `seconds` counts only with auto-hide;
// the warning's limit is the shell's timeOutProgress.
ProgressLayer* ProgressLayer::setAutoHide(bool autoHide, float seconds) {
    _autoHide = autoHide;
    _timeOut = seconds;
    return this;
}

void ProgressLayer::update(float dt) {
    if (_elapsed == -1.f) return;
    _elapsed += dt;
    if (_autoHide) {
        if (_elapsed > _timeOut) {
            // Set before closing, since closeSelf may take this node out of the scene.
            _elapsed = -1.f;
            closeSelf();
        }
    } else if (_elapsed > GameUIManager::getInstance()->timeOutProgress) {
        _elapsed = -1.f;
        showLowNetwork();
    }
}

// Only the spinner the shell shows is closed through the shell, so an old
// spinner's warning never closes a newer one.
void ProgressLayer::closeSelf() {
    GameUIManager* shell = GameUIManager::getInstance();
    if (shell->progressLayer == this) {
        shell->closeProgressLayer();
        return;
    }
    dropWarning();
    if (getParent() != nullptr) removeFromParent();
}

// "ok" closes this spinner before it reconnects, so the new login's own
// spinner is shown; "label_cancel" stops waiting, and with it the shell's
// tries to reconnect (the player logs in by hand).
void ProgressLayer::showLowNetwork() {
    ConfigLoader* texts = ConfigLoader::getInstance();
    // The dialog's buttons may be pressed after this spinner has gone, so they hold a pointer that
    // is tested before use, not `this`.
    engine::TreePtr<ProgressLayer> self(this);
    _warning = GameUIManager::getInstance()->showWarningDialogHigh(
        texts->CFS("low_network"), texts->CFS("ok"),
        [self] {
            GamePlayManager::getInstance()->isLoggingIn = false;
            if (ProgressLayer* spinner = self) spinner->closeSelf();
            GameUIManager::getInstance()->reconnectGame();
        },
        1, texts->CFS("label_cancel"),
        [self] {
            ProgressLayer* spinner = self;
            if (spinner == nullptr) return;
            // Compared before closeSelf, which may make the shell drop its spinner. A spinner the
            // shell no longer shows leaves the running tries alone.
            if (GameUIManager::getInstance()->progressLayer == spinner)
                GameUIManager::getInstance()->stopReconnectRetry();
            spinner->closeSelf();
        },
        "", {});
    if (_warning == nullptr) {
        engine::log("spinner warning could not be shown; spinner closed");
        closeSelf();
    }
}
