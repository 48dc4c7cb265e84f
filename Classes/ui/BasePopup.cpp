/*
 * Builds the common frame of a popup, animates it in and out, and restores the current view number
 * when it closes. The popup's origin sits at the window centre, so the frame is placed around zero
 * and touches are shifted by the centre before they are tested. Each way of closing set up here
 * goes through onBack, which plays the reverse of the opening effect and ends in finishClose. The
 * frame is the one piece init cannot do without; the other parts may be null, so later methods
 * check them before use.
 */
#include "ui/BasePopup.h"

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "progress/ProfileView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/MailView.h"
#include "social/SystemMessage.h"
#include "ui/GameUIManager.h"
#include "wallet/KetView.h"

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Vec2 windowCenter() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size size = windowSize();
    return engine::Vec2(origin.x + size.width / 2.f, origin.y + size.height / 2.f);
}

const engine::Color3B kTabCaption(8, 25, 55);

}  // namespace

// Returns false when the layer or the frame picture cannot be made. The effect number is kept
// because onBack picks the matching closing animation from it; a number other than the two known
// effects opens and closes without animation.
bool BasePopup::init(int effect) {
    if (!engine::Layer::init()) return false;
    const engine::Size win = windowSize();
    SystemMessage* ticker = SystemMessage::getInstance();
    // Puts the ticker's middle half its height below the top edge: in a window 720 high, a ticker
    // 40 high goes to 700. viewAfterClose moves it again when no other view is found.
    ticker->setYPosition(win.height - ticker->getHeight() / 2.f);
    effectType = effect;

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), win.width, win.height);
    if (dim != nullptr) {
        // Shifted by half the window because the popup's origin is the window centre; at zero the
        // dimming would cover only the upper right quarter.
        dim->setPosition(-win.width / 2.f, -win.height / 2.f);
        addChild(dim);
    }

    engine::ui::Button* outside = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG, res::IMG_BKG_BLACK_PNG);
    if (outside != nullptr) {
        outside->setScale9Enabled(true);
        outside->setContentSize(engine::Size(win.width * 2.f, win.height * 2.f));
        outside->addClickEventListener([this](engine::Ref*) { onBack({}); });
        // Below the frame and the dimming, so it gets just the clicks that nothing above has
        // taken, and each of them closes the popup.
        addChild(outside, -1);
        btnOutside = outside;
    }

    engine::Scale9Sprite* frame = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    if (frame == nullptr) return false;
    addChild(frame);
    bgPopup = frame;
    bgTitle = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG);
    if (bgTitle != nullptr) frame->addChild(bgTitle);
    bgContent = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    if (bgContent != nullptr) {
        bgContent->setVisible(false);
        frame->addChild(bgContent);
    }
    btnClose = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    if (btnClose != nullptr) {
        btnClose->addClickEventListener([this](engine::Ref*) { onBack({}); });
        frame->addChild(btnClose);
    }
    // With the placeholder postponed the label starts empty, and showPlaceholderTitle fills it
    // later unless setTitle has run by then.
    lbTitle = engine::Label::createWithTTF(_placeholderTitleLater ? "" : "Title", res::FONTS_ZAWGYI_ONE_TTF, 40.f);
    if (lbTitle != nullptr) {
        lbTitle->enableOutline(engine::Color4B(20, 73, 104, 200), 2);
        frame->addChild(lbTitle);
    }

    setPosition(windowCenter());

    // Touches on the frame never reach what lies below; the rest falls
    // through to btnOutside.
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (bgPopup == nullptr) return false;
        // The frame's box is in the popup's coordinates. In a window of 1280 by 720 with its
        // origin at zero, a touch at 700, 400 becomes 60, 40.
        const engine::Vec2 point = touch->getLocation() - windowCenter();
        return bgPopup->getBoundingBox().containsPoint(point);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, frame);

    // Needs the frame and its parts to exist already, since it both sizes and places them. A
    // window of 1280 by 720 gives a frame of 1024 by 540.
    setSizeBg(win.width * 0.8f, win.height * 0.75f);

    if (effect == EFFECT_SCALE) {
        // Lets the fade reach the title, the buttons and the content; otherwise they would show at
        // full strength while the frame is still transparent.
        frame->setCascadeOpacityEnabled(true);
        frame->setOpacity(0);
        frame->setScale(0.f);
        frame->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.f)),
                                               engine::EaseIn::create(engine::FadeIn::create(0.3f), 0.6f)));
    } else if (effect == EFFECT_SLIDE) {
        // Starts one full window width to the left, out of sight, and ends at the popup's origin.
        frame->setPosition(-win.width, 0.f);
        frame->setCascadeOpacityEnabled(true);
        frame->setOpacity(0);
        frame->runAction(engine::EaseIn::create(
            engine::Spawn::create(engine::MoveTo::create(0.4f, engine::Vec2::ZERO), engine::FadeIn::create(0.3f)),
            0.6f));
    }
    return true;
}

// Clears the postponed placeholder as well, so a later showPlaceholderTitle cannot replace this
// text, even if it is empty.
void BasePopup::setTitle(const std::string& text) {
    _placeholderTitleLater = false;
    if (lbTitle != nullptr) lbTitle->setString(text);
}

// Works at most once, and only while the label is still empty.
void BasePopup::showPlaceholderTitle() {
    if (!_placeholderTitleLater) return;
    _placeholderTitleLater = false;
    if (lbTitle != nullptr && lbTitle->getString().empty()) lbTitle->setString("Title");
}

// Positions count from the frame's lower left corner, so this has to run again whenever the size
// changes. It does nothing without a frame.
void BasePopup::setSizeBg(float width, float height) {
    if (bgPopup == nullptr) return;
    bgPopup->setContentSize(engine::Size(width, height));
    if (bgTitle != nullptr) {
        bgTitle->setContentSize(engine::Size(width, 75.f));
        bgTitle->setPosition(width / 2.f, height - bgTitle->getContentSize().height / 2.f);
    }
    if (bgContent != nullptr) {
        // The content fills what the 75 high title bar leaves, with a gap of 5 below and above it.
        // For a height of 540 it is 455 high and centred at 232.5, reaching from 5 to 460, while
        // the title bar begins at 465.
        bgContent->setContentSize(engine::Size(width, height - 75.f - 10.f));
        bgContent->setPosition(width / 2.f, bgContent->getContentSize().height / 2.f + 5.f);
    }
    if (lbTitle != nullptr) lbTitle->setPosition(width / 2.f, height - 37.5f - 10.f);
    if (btnClose != nullptr) {
        const engine::Size size = btnClose->getContentSize();
        // Sits on the upper right corner and sticks out a little: in a frame of 1024 by 540, a
        // button of 80 by 80 is centred at 988, 524.
        btnClose->setPosition(width - 0.45f * size.width, height - 0.2f * size.height);
    }
}

// The first call wins: later ones are dropped along with their callbacks, so a second tap during
// the animation cannot close twice. The callback may be empty and runs only after the effect has
// ended.
void BasePopup::onBack(std::function<void()> callback) {
    if (_closing) return;
    _closing = true;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    const engine::Size win = windowSize();
    engine::FiniteTimeAction* effect = nullptr;
    if (effectType == EFFECT_SCALE && bgPopup != nullptr) {
        effect = engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.4f, 0.f)),
                                       engine::EaseOut::create(engine::FadeOut::create(0.3f), 0.6f));
    } else if (effectType == EFFECT_SLIDE && bgPopup != nullptr) {
        effect =
            engine::EaseOut::create(engine::Spawn::create(engine::MoveTo::create(0.4f, engine::Vec2(-win.width, 0.f)),
                                                          engine::FadeOut::create(0.3f)),
                                    0.6f);
    }
    // No known effect, or no frame to run it on: the popup closes within this call.
    if (effect == nullptr) {
        finishClose(callback);
        return;
    }
    bgPopup->runAction(
        engine::Sequence::create(effect, engine::CallFunc::create([this, callback] { finishClose(callback); })));
}

// The order matters: the callback runs while the popup is still in place, then onRelease, then the
// removal, and only then is the next view looked up, so that the closed popup has had its chance
// to drop out of that search.
void BasePopup::finishClose(const std::function<void()>& callback) {
    // Kept alive until the removal and the view restore are done.
    retain();
    // The parameter can refer to the function stored in the running closing action. The local copy
    // stays valid even if the callback brings that action to an end.
    const std::function<void()> action = callback;
    if (action) action();
    onRelease();
    // The callback or onRelease may already have taken the popup out of the tree.
    if (getParent() != nullptr) removeFromParent();
    GamePlayManager::getInstance()->setCurView(viewAfterClose());
    release();
}

// The first match wins, so the order of the checks is the priority: with both ProfileView and
// MailView present the result is 4. A visible lobby comes before a running game.
int BasePopup::viewAfterClose() {
    GameUIManager* shell = GameUIManager::getInstance();
    if (shell->gameListView != nullptr && shell->lobbyView != nullptr && shell->lobbyView->isVisible()) return 1;
    if (shell->gameView != nullptr) return GamePlayManager::getInstance()->curGameId;
    if (ProfileView::getInstance() != nullptr) return 4;
    if (MailView::getInstance() != nullptr) return 3;
    if (FriendsProfileView::getInstance() != nullptr) return 37;
    if (FriendsView::getInstance() != nullptr) return 18;
    if (KetView::getInstance() != nullptr) return 29;
    // Reached only when none of the views above is present. This is the one case that also moves
    // the ticker, so the call is more than a plain query.
    SystemMessage::getInstance()->setYPosition(0.f, true);
    return 7;
}

void BasePopup::showNormalPicture(engine::ui::Button* button, const std::string& file) {
    // Skips the load when the button already shows this file, which makes repeated calls from
    // setButtonHighlight cheap.
    if (button != nullptr && button->getNormalFile() != file) button->loadTextureNormal(file);
}

// Goes through the texture cache and gives a zero size when the picture cannot be loaded, so
// callers that divide by it must check first.
engine::Size BasePopup::pictureSize(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    return texture != nullptr ? texture->getContentSize() : engine::Size::ZERO;
}

// Each label is updated only if this popup has it. The user must be set as soon as one of them
// exists.
void BasePopup::updateMoney() {
    User* user = GamePlayManager::getInstance()->user;
    if (lbMoney != nullptr) lbMoney->setString(StringUtil::formatNumber(user->ag, 3));
    if (lbChipbank != nullptr) lbChipbank->setString(StringUtil::formatNumber(user->chipbank, 3));
}

void BasePopup::onRelease() {}

// Call it after the title text is set, because the back button is sized from the label's width at
// this moment. A later setSizeBg would put the frame and the title back into the windowed layout,
// and each further call adds another back button.
void BasePopup::setPopupFull(bool showMoney, bool) {
    if (bgPopup == nullptr) return;
    const engine::Size win = windowSize();
    bgPopup->setTexture(res::IMG_GAMELISTNEW_BKG_DEFAULT_JPG);
    bgPopup->setContentSize(win);
    const float height = win.height;
    if (bgTitle != nullptr) bgTitle->setVisible(false);
    if (btnClose != nullptr) btnClose->setVisible(false);

    engine::ui::Button* back = engine::ui::Button::create(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG);
    if (back == nullptr) return;
    back->setName("btnBackFull");
    back->setScale9Enabled(true);
    back->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    back->addClickEventListener([this](engine::Ref*) { onBack({}); });
    const float backHeight = back->getContentSize().height;
    back->setPosition(-30.f, height - backHeight / 2.f - 15.f);
    bgPopup->addChild(back);
    float iconWidth = 0.f;
    if (engine::Sprite* icon = engine::Sprite::create(res::IMG_POPUPS_BASE_ICON_BACK_PNG)) {
        iconWidth = icon->getContentSize().width;
        icon->setPosition(iconWidth + 30.f, backHeight / 2.f);
        back->addChild(icon);
    }
    const float titleWidth = lbTitle != nullptr ? lbTitle->getContentSize().width : 0.f;
    // The width is taken before the label shrinks to 0.75. With a title 200 wide and an icon 40
    // wide the button is 340 wide; the icon is centred at 40 in the frame and the text starts at
    // 90.
    back->setContentSize(engine::Size(titleWidth + 100.f + iconWidth, backHeight));
    if (lbTitle != nullptr) {
        lbTitle->setScale(0.75f);
        lbTitle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        lbTitle->setPosition(back->getPositionX() + 2.f * iconWidth + 40.f, back->getPositionY());
    }
    if (!showMoney) return;
    engine::Scale9Sprite* bar = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG);
    if (bar == nullptr) return;
    // Scales with the window: 300 at a width of 1280, 450 at 1920.
    const float barWidth = win.width * 300.f / 1280.f;
    bar->setContentSize(engine::Size(barWidth, backHeight));
    // The button starts at -30, so adding its full width plus 20 leaves a gap of 50. A button 340
    // wide ends at 310, and a bar 300 wide is centred at 510 and begins at 360.
    bar->setPosition(back->getContentSize().width + barWidth / 2.f + 20.f, back->getPositionY());
    bgPopup->addChild(bar);
    if (engine::Sprite* chip = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_CHIP_PNG)) {
        chip->setPosition(chip->getContentSize().width / 2.f, backHeight / 2.f);
        bar->addChild(chip);
    }
    // Keeping this label is what lets updateMoney refresh the amount later; without the money bar
    // the method returns before this.
    lbMoney = Util::addButtonName(bar, StringUtil::formatNumber(GamePlayManager::getInstance()->user->ag, 3), 30,
                                  res::FONTS_ZAWGYI_ONE_TTF, engine::Color3B::WHITE,
                                  engine::Vec2(barWidth / 2.f, backHeight / 2.f));
}

// Redraws every tab, not just the one that changed, so no earlier state is needed. An index
// outside the list, such as -1, leaves all tabs unselected.
void BasePopup::setButtonHighlight(int index) {
    for (size_t k = 0; k < listBtnTab.size(); ++k) {
        engine::ui::Button* tab = listBtnTab[k];
        if (tab == nullptr) continue;
        const bool selected = static_cast<int>(k) == index;
        showNormalPicture(tab, selected ? res::IMG_POPUPS_SHOP_TAB_ACTIVE_PNG : res::IMG_POPUPS_SHOP_TAB_NORMAL_PNG);
        // The captions may be fewer than the tabs; a tab without one still changes its picture.
        if (k < listLbTab.size() && listLbTab[k] != nullptr)
            listLbTab[k]->setColor(selected ? engine::Color3B::WHITE : kTabCaption);
        tab->setRotation(180.f);
    }
}
