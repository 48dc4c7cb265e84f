/*
 * Shows the UI shell's banner views one at a time in a centred box and carries out what their
 * buttons ask. The build step borrows the views as children, lays its own buttons over them and
 * publishes the instance; arrows and swipes then both go through onClickArrow, which moves
 * curIndex and curData together. Closing has two stages: onClose clears the flags and the instance
 * at once and starts a shrink, and the removal that follows reaches onExit, which strips the added
 * nodes off the views. The shared flag isTouchInBanner keeps a tap on a banner from closing the
 * carousel through the backdrop.
 */
#include "ui/BannerViewManager.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "frontend/GameListView.h"
#include "platform/SoundManager.h"
#include "platform/WebViewUtil.h"
#include "platform/ZRPSocketIO.h"
#include "ui/BannerLayout.h"
#include "ui/GameUIManager.h"
#include "wallet/NTView.h"

engine::TreePtr<BannerViewManager> BannerViewManager::instance;

namespace {

constexpr int kViewZ = 10;
// How far to the side a banner starts its slide. The time below is in seconds and is shared by the
// slide, the opening and the closing.
constexpr float kSlide = 100.f;
constexpr float kTime = 0.4f;

GameUIManager* ui() { return GameUIManager::getInstance(); }

// Picture and tint change together: white leaves the picture as it is, 128 of 255 halves its
// brightness. Null is accepted because onClickArrow passes it when a banner has no dot.
void setDot(engine::Sprite* dot, bool active) {
    if (dot == nullptr) return;
    dot->setTexture(active ? res::IMG_BANNER_DOT_BANNER_ACTIVE_PNG : res::IMG_BANNER_DOT_BANNER_NORMAL_PNG);
    dot->setColor(active ? engine::Color3B(255, 255, 255) : engine::Color3B(128, 128, 128));
}

}  // namespace

// The instance is set at the end of build, so a failed build leaves none behind and the object can
// be deleted directly. A new carousel is returned autoreleased: the caller must put it in the tree
// to keep it alive.
BannerViewManager* BannerViewManager::create() {
    if (instance != nullptr) return instance;
    auto* carousel = new BannerViewManager();
    if (!carousel->build()) {
        delete carousel;
        return nullptr;
    }
    carousel->autorelease();
    return carousel;
}

// Runs from onClose and again from onExit. The comparison keeps an old carousel that is still
// shrinking from forgetting a newer one.
void BannerViewManager::onRelease() {
    if (instance.get() == this) instance = nullptr;
}

void BannerViewManager::onExit() {
    // Leaving the tree in any way forgets the instance and gives the views back.
    onRelease();
    // The views outlive the carousel and may be shown by another one later. Buttons left on them
    // would pile up and call back into a carousel that no longer exists. An entry whose node is
    // already gone reads null and is skipped.
    for (engine::Node* n : listAdded)
        if (n != nullptr) n->removeFromParent();
    listAdded.clear();
    engine::Layer::onExit();
}

bool BannerViewManager::build() {
    if (!engine::Layer::init()) return false;
    GameConfigManager::getInstance()->isBannerOnList = true;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float boxW = BannerLayout::kBoxWidth, boxH = BannerLayout::kBoxHeight;
    setContentSize(engine::Size(boxW, boxH));
    // With the anchor taken into account, the position below centres the box in the window and the
    // opening scale grows from its middle.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(window.width / 2.f, window.height / 2.f);

    btnBg = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    btnBg->setScale9Enabled(true);
    // Twice the window size, so taps anywhere outside the box still land on the backdrop although
    // it is a child of the smaller box.
    btnBg->setContentSize(engine::Size(window.width * 2.f, window.height * 2.f));
    btnBg->setPosition(engine::Vec2(boxW / 2.f, boxH / 2.f));
    btnBg->addClickEventListener([this](engine::Ref*) { onClose(); });
    addChild(btnBg, -1);
    if (engine::Sprite* shade = engine::Sprite::create(res::IMG_BKG_BLACK_PNG)) {
        shade->setContentSize(btnBg->getContentSize());
        shade->setPosition(btnBg->getContentSize().width / 2.f, btnBg->getContentSize().height / 2.f);
        btnBg->addChild(shade);
    }

    engine::Scale9Sprite* bar = engine::Scale9Sprite::create();
    bar->setContentSize(engine::Size(boxW, BannerLayout::kDotBarHeight));
    bar->setScaleY(-1.f);
    bar->setPosition(boxW * 0.5f, 0.f);
    addChild(bar);
    dotBar = bar;

    float widest = 0.f;
    const auto& views = ui()->listBannerView;
    const int n = static_cast<int>(views.size());
    for (int i = 0; i < n; ++i) {
        BannerView* view = views[static_cast<size_t>(i)].get();
        // A borrowed view still has the state of its last showing: hidden by an arrow, partly
        // faded, or shrunk to scale 0 by onClose. All of that is reset before it is shown again.
        view->removeFromParent();
        view->stopAllActions();
        view->setScale(1.f);
        view->setVisible(true);
        view->setOpacity(255);
        view->setPosition(boxW * 0.5f, 30.f + view->getContentSize().height * 0.5f);
        addChild(view, kViewZ);
        widest = std::max(widest, view->getContentSize().width);
        listBanner.emplace_back(view);
        // Stops at the shorter of the two lists, so a button without a record, or a record without
        // a button, gets no overlay.
        for (size_t j = 0; j < view->listBtn.size() && j < view->bannerData->arrButton.size(); ++j) {
            BannerButtonData* b = view->bannerData->arrButton[j].get();
            engine::ui::Button* over = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_GREEN_PNG);
            over->setOpacity(0);
            over->addClickEventListener([this](engine::Ref* sender) { onClickButton(sender); });
            // Without a downloaded picture the overlay has no child and keeps its default size,
            // but it still takes clicks.
            if (j < view->buttonTextures.size() && view->buttonTextures[j]) {
                engine::Texture2D* t = view->buttonTextures[j].get();
                engine::Sprite* picture = engine::Sprite::createWithTexture(t);
                // Both sides use scaleX, which keeps the picture's proportions: 200 by 80 at a
                // scaleX of 0.5 becomes 100 by 40.
                const engine::Size size(t->getContentSize().width * view->scaleX,
                                        t->getContentSize().height * view->scaleX);
                picture->setScale(view->scaleX);
                over->setContentSize(size);
                picture->setPosition(size.width / 2.f, size.height / 2.f);
                over->addChild(picture);
            }
            over->setPosition(engine::Vec2(boxW * b->posX * view->scaleX, boxH * b->posY * view->scaleX));
            // A plain pointer into the record that the view's bannerData shares. It stays valid
            // while the view keeps that record, and onClickButton gets it back through
            // buttonRecord.
            over->setUserData(b);
            over->setName("carouselButton");
            view->addChild(over);
            listAdded.push_back(over);
        }
        engine::Sprite* dot = engine::Sprite::create(res::IMG_BANNER_DOT_BANNER_ACTIVE_PNG);
        // An empty sprite stands in for a missing picture, so that listDot keeps the same indexes
        // as listBanner.
        if (dot == nullptr) dot = engine::Sprite::create();
        dot->setScale(BannerLayout::kDotScale);
        bar->addChild(dot, 0, i);
        listDot.push_back(dot);
        engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
        close->setPosition(engine::Vec2(view->getContentSize().width, view->getContentSize().height));
        close->setName("carouselClose");
        close->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
            // The tap on this button may itself have counted as a touch in the banner, which would
            // make onClose return at once.
            isTouchInBanner = false;
            onClose();
        });
        view->addChild(close);
        listAdded.push_back(close);
        // The first banner starts as the current one, matching curIndex 0; its dot already has the
        // active picture from its creation.
        if (i == 0) {
            curData = view->bannerData;
        } else {
            view->setVisible(false);
            setDot(dot, false);
        }
    }
    // The bar can be sized only now, since its width depends on the widest of the views. The dots
    // are placed after that because their positions depend on the bar.
    const float barW = BannerLayout::barWidth(widest, n);
    bar->setContentSize(engine::Size(barW, BannerLayout::kDotBarHeight));
    for (int i = 0; i < n; ++i) {
        engine::Sprite* dot = listDot[static_cast<size_t>(i)];
        const float dotW = dot->getContentSize().width;
        dot->setPosition(BannerLayout::dotX(i, n, barW, dotW), BannerLayout::kDotBarHeight / 2.f);
    }

    arrowLeft = engine::ui::Button::create(res::IMG_BANNER_ARROW_BANNER_PNG);
    arrowLeft->setTag(0);
    arrowLeft->setPosition(engine::Vec2(-50.f, boxH * 0.5f));
    arrowLeft->addClickEventListener([this](engine::Ref*) { onClickArrow(true); });
    addChild(arrowLeft);
    arrowRight = engine::ui::Button::create(res::IMG_BANNER_ARROW_BANNER_PNG);
    arrowRight->setTag(1);
    arrowRight->setScaleX(-1.f);
    arrowRight->setPosition(engine::Vec2(boxW + 50.f, boxH * 0.5f));
    arrowRight->addClickEventListener([this](engine::Ref*) { onClickArrow(false); });
    addChild(arrowRight);
    // A single banner has nothing to page to. With none at all the arrows stay visible, but
    // onClickArrow returns at once.
    if (n == 1) {
        arrowLeft->setVisible(false);
        arrowRight->setVisible(false);
        listDot[0]->setVisible(false);
    }

    // The opening runs on the carousel and not on a view, so anyViewRunsAction does not hold back
    // the arrows meanwhile.
    setScale(0.f);
    runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kTime, 1.f)));

    if (n > 0) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        // Only a touch that begins on a visible banner is claimed and can become a swipe. A touch
        // elsewhere resets the flag, which lets the backdrop's click close the carousel.
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touchStartX = touch->getLocation().x;
            for (const engine::RefPtr<BannerView>& v : listBanner) {
                if (!v->isVisible() || v->getParent() == nullptr) continue;
                const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
                const engine::Vec2 shifted(p.x - v->getContentSize().width / 4.f, p.y);
                if (v->getBoundingBox().containsPoint(shifted)) {
                    isTouchInBanner = true;
                    return true;
                }
            }
            isTouchInBanner = false;
            return false;
        };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            // The horizontal distance from the start of the touch decides: a positive step goes to
            // the next banner, a negative one to the previous, and zero leaves the banner as it
            // is.
            const int step = BannerLayout::swipeStep(touch->getLocation().x - touchStartX);
            if (step > 0) onClickArrow(false);
            else if (step < 0) onClickArrow(true);
        };
        listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
        // On the carousel itself: it is in front of the backdrop and, unlike
        // the first view, never hidden while the carousel is up.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    instance = this;
    // Reports the first banner as viewed. With no banners curData is null and nothing is sent.
    checkSendTracking(0);
    return true;
}

bool BannerViewManager::anyViewRunsAction() const {
    for (const engine::RefPtr<BannerView>& v : listBanner)
        if (v->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Ignored while a view is still moving, so quick taps cannot stack slides on one another. The
// index is changed first; the loop then hides every other view and brings in the one at curIndex.
void BannerViewManager::onClickArrow(bool toPrevious) {
    const int n = static_cast<int>(listBanner.size());
    if (n == 0 || _closing || anyViewRunsAction()) return;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    curIndex = BannerLayout::wrapIndex(curIndex, toPrevious ? -1 : 1, n);
    const float boxW = BannerLayout::kBoxWidth;
    for (int i = 0; i < n; ++i) {
        BannerView* v = listBanner[static_cast<size_t>(i)].get();
        engine::Sprite* dot = static_cast<size_t>(i) < listDot.size() ? listDot[static_cast<size_t>(i)] : nullptr;
        if (i != curIndex) {
            v->setVisible(false);
            setDot(dot, false);
            continue;
        }
        curData = v->bannerData;
        v->setVisible(true);
        v->setOpacity(0);
        // The start offset and the relative move cancel out: going back starts 100 right of the
        // centre and moves 100 left, going forward does the reverse, and both end at the centre.
        v->setPositionX(boxW / 2.f + (toPrevious ? kSlide : -kSlide));
        v->runAction(engine::EaseIn::create(
            engine::Spawn::create(engine::FadeIn::create(kTime),
                                  engine::MoveBy::create(kTime, engine::Vec2(toPrevious ? -kSlide : kSlide, 0.f))),
            0.4f));
        if (dot != nullptr) {
            setDot(dot, true);
            dot->runAction(engine::TintTo::create(0.1f, 255, 255, 255));
        }
    }
    checkSendTracking(0);
}

// Does nothing after a touch in the banner or when already closing. Callers that mean to close
// from inside a banner must clear isTouchInBanner first.
void BannerViewManager::onClose() {
    if (isTouchInBanner || _closing) return;
    _closing = true;
    GameConfigManager::getInstance()->isBannerOnList = false;
    GameUIManager* m = ui();
    m->isShowBannerList = false;
    m->isShowingBanner = false;
    // Forgotten before the shrink ends, so create can already build a new carousel during that
    // time.
    onRelease();
    stopAllActions();
    // The callback holds a counted reference, so the carousel lives until its own removal has run.
    engine::RefPtr<BannerViewManager> self(this);
    auto done = engine::CallFunc::create([self]() { self->removeFromParent(); });
    // The current banner shrinks and then removes the carousel. With an empty list the removal
    // runs as an action of the carousel itself, which is why older actions are stopped beforehand.
    if (curIndex >= 0 && static_cast<size_t>(curIndex) < listBanner.size())
        listBanner[static_cast<size_t>(curIndex)]->runAction(
            engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kTime, 0.f)), done));
    else
        runAction(done);
    isTouchInBanner = false;
}

void BannerViewManager::onClickButton(engine::Ref* sender) {
    BannerButtonData* found = BannerView::buttonRecord(sender);
    if (found == nullptr) return;
    // Copied, so the values used after onClose do not depend on who still holds the record.
    const BannerButtonData b = *found;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    // Reported before closing, while curIndex and curData still describe the banner that was
    // tapped.
    checkSendTracking(1);
    // This type opens its link first and leaves the carousel up when the record's isClose is set.
    // The other types close first and act afterwards.
    if (b.type == "update") {
        BannerView::openLink(b.urlLink);
        if (curData && curData->isClose) return;
    }
    isTouchInBanner = false;
    onClose();
    GameUIManager* m = ui();
    if (b.type == "openlink") {
        BannerView::openLink(b.urlLink);
    } else if (b.type == "showwebview") {
        WebViewUtil::openWebView(b.urlLink, 0, 0, true, 640, 360);
    } else if (b.type == "pm") {
        if (NTView::getInstance() == nullptr) m->addPopupNT();
    } else if (b.type == "force") {
        engine::Director::getInstance()->end();
    } else if (b.type == "playnow") {
        // Starts a game only if its id is in the configured list. The flag is set before
        // onSelectGame so that it already holds when the selection runs.
        for (int id : GameConfigManager::getInstance()->listGame) {
            if (id != b.gameID) continue;
            GameListView* home = m->gameListView;
            if (home == nullptr) break;  // no home screen, no session: nothing starts
            GamePlayManager::getInstance()->isPlayFromBanner = true;
            home->onSelectGame(nullptr, b.gameID);
            break;  // a game listed twice starts once
        }
    }
}

// Sent positions are kept in the UI shell, so they outlast this carousel. Starting from an empty
// list, viewing positions 0, 1 and 0 again sends two reports.
void BannerViewManager::checkSendTracking(int kind) {
    if (!curData) return;
    std::vector<int32_t>& sent = kind == 0 ? ui()->listBannerViewSent : ui()->listBannerClickSent;
    if (std::find(sent.begin(), sent.end(), curIndex) != sent.end()) return;
    sent.push_back(curIndex);
    ZRPSocketIO::getInstance()->emitSIOWithMapData(
        "actionBanner", {{"action", kind == 0 ? "view" : "click"}, {"id", curData->id}, {"urlImg", curData->urlImg}});
}
