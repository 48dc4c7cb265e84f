/*
 * Runs a queue of texts one at a time across a bar laid over the running scene. addNoti queues a
 * text and, when idle, calls showNoti, which scrolls the head; the scroll's last step calls
 * hide(false), which drops the head and calls showNoti again. That loop goes on only while the
 * game list is the current view; elsewhere the bar fades and the head stays queued. Fade and
 * scroll carry separate tags, so one can be restarted without the other.
 */
#include "social/SystemMessage.h"

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/ViewId.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "ui/GameUIManager.h"

namespace {
constexpr int kLocalZ = 111115;
constexpr float kGlobalZ = 2147483648.f;
constexpr int kTagFade = 7001;
constexpr int kTagScroll = 7002;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }
}  // namespace

SystemMessage* SystemMessage::getInstance() {
    static SystemMessage* ticker = [] {
        auto* t = new SystemMessage();
        t->init();
        t->initView();
        return t;  // the one counted reference, for the process
    }();
    ticker->attachToScene();
    return ticker;
}

void SystemMessage::attachToScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene the ticker stays where it is until a later call finds one.
    if (scene == nullptr || getParent() == scene) return;
    // A node has one parent at a time, so it leaves the old scene first; the reference held since
    // new keeps it alive in between.
    if (getParent() != nullptr) removeFromParent();
    scene->addChild(this, kLocalZ);
    setGlobalZOrder(kGlobalZ);
}

void SystemMessage::initView() {
    if (_built) return;
    // Set before the bar is built, so a picture that fails to load is not tried again; the other
    // methods test bar for null instead.
    _built = true;
    setContentSize(engine::Size(kBarWidth, kBarHeight));
    const engine::Size win = windowSize();
    bar = engine::Scale9Sprite::create(res::IMG_COMMON_BG_NOTI_PNG);
    if (bar == nullptr) return;
    bar->setContentSize(engine::Size(kBarWidth, kBarHeight));
    bar->setTag(kTagBar);
    bar->setOpacity(0);
    bar->setCascadeOpacityEnabled(true);
    bar->setVisible(false);
    bar->setPosition(win.width / 2.f, win.height - 170.f);
    addChild(bar);
    if (engine::Scale9Sprite* icon = engine::Scale9Sprite::create(res::IMG_COMMON_IC_SPEAK_PNG)) {
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        icon->setPosition(icon->getContentSize().width + 30.f, kBarHeight / 2.f);
        bar->addChild(icon);
    }
    engine::Scale9Sprite* stencil = engine::Scale9Sprite::create(res::IMG_COMMON_BG_NOTI_PNG);
    if (stencil != nullptr) {
        stencil->setContentSize(engine::Size(0.95f * kBarWidth, kBarHeight));
        stencil->setPosition(-10.f, 0.f);
        stencil->setOpacity(200);
    }
    // Children of this node are drawn only where the stencil's alpha passes the threshold, so the
    // text appears and vanishes inside the bar.
    engine::ClippingNode* window = engine::ClippingNode::create(stencil);
    window->setAlphaThreshold(0.1f);
    window->setTag(kTagWindow);
    window->setPosition(kBarWidth / 2.f + 30.f, kBarHeight / 2.f);
    bar->addChild(window);
    label = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    if (label != nullptr) {
        label->setColor(engine::Color3B(255, 255, 0));
        label->setScale(0.8f);
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        window->addChild(label);
    }
}

void SystemMessage::addNoti(std::string text) {
    listNoti.push_back(std::move(text));
    if (!isShowing) showNoti();
}

void SystemMessage::showNoti() {
    GameUIManager* ui = GameUIManager::getInstance();
    // While the login view is open nothing starts; the text waits in the queue for a later
    // showNoti.
    if (ui->loginView != nullptr) return;
    if (listNoti.empty()) {
        hide(false);
        return;
    }
    attachToScene();
    const float top = windowSize().height - getHeight() / 2.f;
    if (ui->gameView == nullptr && GamePlayManager::getInstance()->curView == GAMELISTVIEW)
        setYPosition(0.f, true);
    else
        setYPosition(top, false);
    isShowing = true;
    if (bar == nullptr || label == nullptr) return;
    bar->setVisible(true);
    bar->stopAllActionsByTag(kTagFade);
    engine::Action* fade = engine::FadeIn::create(0.5f);
    fade->setTag(kTagFade);
    bar->runAction(fade);

    label->setString(listNoti.front());
    // A scroll left over from an earlier text would otherwise run on and call hide in the middle
    // of this one.
    label->stopAllActionsByTag(kTagScroll);
    // In the text window: from just right of its visible part to just left.
    const float half = kBarWidth / 2.f;
    label->setPosition(half, 0.f);
    // The run lasts (390 + width) / 200 seconds: a text 410 wide goes from x = 390 to x = -800 in
    // 4 seconds.
    const float textWidth = label->getContentSize().width;
    engine::Action* scroll = engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::MoveTo::create((half + textWidth) / 200.f, engine::Vec2(-half - textWidth, 0.f)),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { hide(false); }));
    scroll->setTag(kTagScroll);
    label->runAction(scroll);
}

void SystemMessage::hide(bool immediate) {
    isShowing = false;
    if (bar == nullptr) return;
    // The immediate form also stops the scroll, so its closing hide(false) never comes, and the
    // queue is left untouched.
    if (immediate) {
        bar->stopAllActions();
        if (label != nullptr) label->stopAllActions();
        bar->setVisible(false);
        return;
    }
    bar->stopAllActionsByTag(kTagFade);
    engine::Action* fade = engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create());
    fade->setTag(kTagFade);
    bar->runAction(fade);
    // Away from the game list the head is kept, so the next showNoti starts the same text again
    // from the right.
    if (GamePlayManager::getInstance()->curView != GAMELISTVIEW || listNoti.empty()) return;
    listNoti.erase(listNoti.begin());
    // showNoti replaces the fade-out begun above with a fade-in, as both carry kTagFade. Once the
    // queue is empty standingText is queued anew, so it repeats for as long as the game list is
    // up.
    if (!listNoti.empty())
        showNoti();
    else if (!standingText.empty())
        addNoti(standingText);
}

// At the home place y is stored but does not move the bar: in a 1280 x 720 window it goes to (704,
// 561.6) whatever y is.
void SystemMessage::setYPosition(float y, bool homePlace) {
    positionY = y;
    isHomePlace = homePlace;
    if (bar == nullptr) return;
    const engine::Size win = windowSize();
    if (homePlace)
        bar->setPosition(0.55f * win.width, 0.78f * win.height);
    else
        bar->setPosition(0.5f * win.width, y);
}

void SystemMessage::resetForTests() {
    // Comes first, so that no running scroll can end later and call hide(false) on the cleared
    // state.
    hide(true);
    listNoti.clear();
    standingText.clear();
    isShowing = false;
    positionY = 0.f;
    isHomePlace = true;
}
