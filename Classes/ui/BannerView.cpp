/*
 * Shows one banner record as a node, a background picture with tap buttons placed on it, either as
 * a popup or as an entry of the banner list. Creation builds the bare node and asks for every
 * picture, taken from its saved file or downloaded, saved and read back. Once the background
 * arrives the view is laid out, joins one of GameUIManager's lists and tells the manager to go on.
 * Popups and list entries each have a generation number there, and a view from an older generation
 * neither joins a list nor reports a failure.
 */
#include "ui/BannerView.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "frontend/GameListView.h"
#include "platform/LinkRule.h"
#include "platform/SoundManager.h"
#include "platform/ZRPSocketIO.h"
#include "ui/BannerLayout.h"
#include "ui/DownloadedPicture.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"
#include "wallet/NTView.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

constexpr int kButtonZ = 999999999;
constexpr float kNextPopupDelay = 2.0f;

GameUIManager* ui() { return GameUIManager::getInstance(); }

void emitAction(const std::string& action, const BannerViewData& record) {
    ZRPSocketIO::getInstance()->emitSIOWithMapData("actionBanner",
                                                  {{"action", action}, {"id", record.id}, {"urlImg", record.urlImg}});
}

}  // namespace

BannerView* BannerView::create(BannerRecord record, bool isOnList) {
    auto* view = new BannerView();
    if (!view->initWith(std::move(record), isOnList)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool BannerView::initWith(BannerRecord record, bool onList) {
    if (!engine::Node::init() || !record) return false;
    bannerData = std::move(record);
    isOnList = onList;
    isShowGameView = bannerData->isShowGameView;
    // Remembered because downloads can finish after a newer message has raised the number;
    // isOfCurrentMessage compares the two.
    generation = onList ? ui()->bannerListGeneration : ui()->bannerPopupGeneration;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setContentSize(engine::Size(BannerLayout::kBoxWidth, BannerLayout::kBoxHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(window.width / 2.f, window.height / 2.f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    if (!isOnList) {
        engine::ui::Button* backdrop = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
        backdrop->setScale9Enabled(true);
        backdrop->setContentSize(engine::Size(window.width * 2.f, window.height * 2.f));
        backdrop->setPosition(engine::Vec2(window.width / 4.f, window.height / 4.f));
        // The empty handler means that a tap beside the picture does not close the popup.
        backdrop->addClickEventListener([](engine::Ref*) {});
        addChild(backdrop);
    }
    spriteBg = engine::Sprite::create();
    spriteBg->setCascadeOpacityEnabled(true);
    spriteBg->setCascadeColorEnabled(true);
    addChild(spriteBg);
    if (!isOnList) {
        btnClose = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
        const engine::Size cs = btnClose->getContentSize();
        btnClose->setPosition(engine::Vec2(window.width - cs.width / 2.f, window.height - cs.height / 2.f));
        btnClose->addClickEventListener([this](engine::Ref* sender) { onClose(sender); });
        btnClose->setVisible(bannerData->isClose);
        addChild(btnClose);
    }

    // arrButton, listBtn and buttonTextures share one index, which also serves as the child's tag
    // and, written as text, as the name of the button's download.
    buttonTextures.resize(bannerData->arrButton.size());
    for (size_t i = 0; i < bannerData->arrButton.size(); ++i) {
        BannerButtonData* b = bannerData->arrButton[i].get();
        engine::ui::Button* button = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
        button->addClickEventListener([this](engine::Ref* sender) { onClickButton(sender); });
        // A bare pointer into the record; it stays valid because bannerData holds the record for
        // as long as the view exists.
        button->setUserData(b);
        button->setOpacity(0);
        spriteBg->addChild(button, kButtonZ, static_cast<int>(i));
        listBtn.push_back(button);
    }
    // A second loop, because a saved picture is delivered at once and onFinishLoadButton checks
    // its index against the complete listBtn. A failure during the loop stops further requests.
    for (size_t i = 0; i < bannerData->arrButton.size() && !hasFailed; ++i) {
        const std::string url = bannerData->arrButton[i]->urlBtn;
        const std::string name = std::to_string(i);
        if (engine::Texture2D* t = getFileExist(url)) onFinishLoadButton(t, name);
        else downloadAndSave(url, 1, name, [this, url, name]() { createTexture(url, name, 1); });
    }
    // The background comes last: when its file is already saved, the view is laid out and handed
    // to the manager before initWith returns, so the buttons and the close button must exist by
    // then.
    if (!hasFailed) {
        const std::string url = bannerData->urlImg;
        if (engine::Texture2D* t = getFileExist(url)) onFinishLoadBackground(t);
        else downloadAndSave(url, 2, url, [this, url]() { createTexture(url, url, 2); });
    }
    // This scale belongs to the view and grows from 0 to 1; the scale that fits the picture to the
    // box sits on spriteBg, so the two do not disturb each other.
    setScale(0.f);
    runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.f)));
    return true;
}

// Null means either that there is no saved file or that it gives no sprite. initWith answers null
// with a download, createTexture with a failure.
engine::Texture2D* BannerView::getFileExist(std::string url) {
    const std::string path = ui()->getFilePathSaveImg(url);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite != nullptr ? sprite->getTexture() : nullptr;
}

// Decodes the response, draws it into a render texture of the same pixel size and saves that as
// the file for the address. The callback runs only after the file is written, since createTexture
// reads the picture back from there.
void BannerView::downloadAndSave(std::string url, int, std::string, std::function<void()> callback) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    // The view stays alive while its download can answer.
    engine::RefPtr<BannerView> self(this);
    request->setResponseCallback([self, url, callback](HttpClient*, HttpResponse* response) {
        engine::Texture2D* texture = DownloadedPicture::aliasTextureOf(DownloadedPicture::imageOf(response));
        engine::Sprite* sprite = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
        engine::RenderTexture* target =
            sprite != nullptr ? engine::RenderTexture::create(texture->getPixelsWide(), texture->getPixelsHigh())
                              : nullptr;
        // A missing picture, sprite or render target all end as a null target, so this one check
        // covers every step above.
        if (target == nullptr) {
            self->fail();
            return;
        }
        // With the lower left corner at the origin the sprite fills the target exactly; anchored
        // at its centre, only its upper right quarter would fall inside.
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
        sprite->setPosition(0.f, 0.f);
        target->begin();
        target->visit(sprite);
        target->end();
        target->saveToFile(ui()->createPathImg(url), [self, callback](engine::RenderTexture*, const std::string&,
                                                                      bool written) {
            if (!written) self->fail();
            else if (callback) callback();
        }, true);
    });
    HttpClient::getInstance()->send(request);
}

void BannerView::createTexture(std::string url, std::string name, int kind) {
    // The download keeps the view alive, so this can run after the popup has begun to close or has
    // left the screen.
    if (_closing || spriteBg == nullptr) return;
    engine::Texture2D* texture = getFileExist(url);
    if (texture == nullptr) {
        fail();
        return;
    }
    if (kind == 1) onFinishLoadButton(texture, name);
    else if (kind == 2) onFinishLoadBackground(texture);
}

bool BannerView::isOfCurrentMessage() const {
    return generation == (isOnList ? ui()->bannerListGeneration : ui()->bannerPopupGeneration);
}

void BannerView::fail() {
    // One report per view, and none once its picture is laid out or after
    // a later message replaced its chain.
    if (hasFailed || isLaidOut) return;
    // Set before the generation check, so a view of an older message is settled too and a
    // background arriving later is ignored.
    hasFailed = true;
    if (!isOfCurrentMessage()) return;
    GameUIManager* m = ui();
    if (isOnList) {
        ++m->countBannerFailed;
        m->createBannerFull();
    } else {
        // The same call follows a successful layout, so the popup chain moves on either way.
        m->showBanner(false);
    }
}

void BannerView::onFinishLoadBackground(engine::Texture2D* texture) {
    if (hasFailed || isLaidOut || texture == nullptr || _closing || spriteBg == nullptr) return;
    if (!isOfCurrentMessage()) {
        hasFailed = true;  // settled: never shown, reports nothing
        return;
    }
    isLaidOut = true;
    const engine::Size pic = texture->getContentSize();
    spriteBg->setContentSize(pic);
    // A picture of 1874 by 1304 gives 0.5 - 0.1 = 0.4 on both sides, so the view becomes 749.6 by
    // 521.6.
    scaleX = scaleY = BannerLayout::scaleFor(pic.width, pic.height);
    spriteBg->setScale(scaleX);
    setContentSize(engine::Size(pic.width * scaleX, pic.height * scaleX));
    spriteBg->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    // The close button is a child of the view, not of spriteBg, so the scaled half sizes are
    // needed to move it from the window's corner to the picture's upper right corner.
    if (btnClose != nullptr)
        btnClose->setPosition(spriteBg->getPosition() + engine::Vec2(pic.width * scaleX / 2.f, pic.height * scaleX / 2.f));
    for (size_t i = 0; i < bannerData->arrButton.size() && i < listBtn.size(); ++i) {
        const BannerButtonData& b = *bannerData->arrButton[i];
        if (listBtn[i] == nullptr) continue;
        // Positions are in unscaled picture units, because the buttons are children of spriteBg
        // and shrink with it: posX 0.5 on a picture 1000 wide is 500 at any scale.
        listBtn[i]->setPosition(engine::Vec2(pic.width * b.posX, pic.height * b.posY));
    }
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    picture->setPosition(pic.width / 2.f, pic.height / 2.f);
    spriteBg->addChild(picture, -1);

    GameUIManager* m = ui();
    if (!isOnList) {
        m->listBannerPopup.emplace_back(this);
        m->showBanner(false);
        // Only popups watch for a game screen; update does nothing until the view has a parent.
        _checkTable = true;
        scheduleUpdate();
    } else {
        m->listBannerView.emplace_back(this);
        m->createBannerFull();
        if (GameListView* home = m->gameListView) home->checkBtnBanner();
    }
    m->showAllBannerView();
}

void BannerView::onFinishLoadButton(engine::Texture2D* texture, const std::string& name) {
    if (texture == nullptr || _closing || spriteBg == nullptr) return;
    size_t index = 0;
    for (char c : name) {
        // The size check ends the loop before a long name can overflow the index: with three
        // buttons, "999" gives 9 after the first digit and returns at the second.
        if (c < '0' || c > '9' || index > listBtn.size()) return;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    if (name.empty() || index >= listBtn.size()) return;
    engine::ui::Button* button = listBtn[index];
    if (button == nullptr) return;
    buttonTextures[index] = texture;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    const engine::Size size(texture->getContentSize().width * scaleX, texture->getContentSize().height * scaleX);
    sprite->setScale(scaleX);
    button->setContentSize(size);
    sprite->setPosition(size.width / 2.f, size.height / 2.f);
    button->addChild(sprite);
    spriteBtn = sprite;
}

// A banner that may show over a game ends its watch on the first update in the tree. Any other
// keeps watching and leaves as soon as a game view exists, after which the manager is asked for
// the next banner.
void BannerView::update(float) {
    if (!_checkTable || getParent() == nullptr) return;
    if (isShowGameView) {
        _checkTable = false;
        unscheduleUpdate();
        return;
    }
    if (ui()->gameView != nullptr) {
        _checkTable = false;
        unscheduleUpdate();
        leaveScreen();
        ui()->showAllBannerView();
    }
}

void BannerView::onExit() {
    // A popup banner runs only while it is the one shown: however it leaves
    // (its close, a scene change, a removal), the next one may show.
    if (!isOnList && !ui()->isShowBannerList) ui()->isShowingBanner = false;
    engine::Node::onExit();
}

void BannerView::leaveScreen() {
    // This can drop the last reference to the view, so what follows uses only the manager and no
    // member. Callers that still need the view afterwards hold a reference of their own.
    removeFromParent();
    ui()->isShowingBanner = false;
}

void BannerView::onClose(engine::Ref* sender) {
    if (_closing || getParent() == nullptr) return;
    // Blocks a second tap during the closing animation and makes pictures that arrive meanwhile be
    // ignored.
    _closing = true;
    // Only a tap on the button is reported as a close; a call with a null sender sends no event.
    if (sender != nullptr) logEventSuggestBanner(1);
    if (btnClose != nullptr) btnClose->setVisible(false);
    // Captured by the final action, so the view survives until the animation has ended and the
    // manager has been told.
    engine::RefPtr<BannerView> self(this);
    if (spriteBg == nullptr) {
        leaveScreen();
        ui()->showAllBannerView();
        return;
    }
    spriteBg->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.4f, 0.f)), engine::CallFunc::create([self]() {
            if (self->spriteBg != nullptr) self->spriteBg->removeFromParent();
            self->leaveScreen();
            ui()->showAllBannerView();
        })));
}

BannerButtonData* BannerView::buttonRecord(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The cast relies on initWith having stored a BannerButtonData in each button that uses this
    // handler; a null sender gives null.
    return node != nullptr ? static_cast<BannerButtonData*>(node->getUserData()) : nullptr;
}

void BannerView::openLink(const std::string& url) {
    LinkRule::openOutside(url, "banner link");
}

// Takes a popup off the screen, settles what happens to the popups behind it, then performs the
// button's own action and finally sends the event. While the carousel is open the view stays, the
// waiting popups are untouched and no event is sent.
void BannerView::onClickButton(engine::Ref* sender) {
    BannerButtonData* found = buttonRecord(sender);
    if (found == nullptr) return;
    const BannerButtonData b = *found;  // the record may go with the view
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    GameConfigManager* config = GameConfigManager::getInstance();
    GameUIManager* m = ui();
    const bool carouselOpen = config->isBannerOnList;
    const bool sendsEvents = !isOnList && !carouselOpen;
    // 2 means that the popup chain may go on, 3 that the remaining popups are dropped;
    // logEventSuggestBanner treats them differently.
    int kind = 2;
    if (b.type == "update") {
        openLink(b.urlLink);
        // A closable update banner stays on screen after opening its link. One that cannot be
        // closed goes on below, leaves the screen and drops the waiting popups.
        if (bannerData->isClose) {
            if (sendsEvents) logEventSuggestBanner(2);
            return;
        }
    }
    // leaveScreen may release the view, yet bannerData is still needed for the event at the end.
    engine::RefPtr<BannerView> self(this);
    if (!carouselOpen) {
        leaveScreen();
        if (b.type == "ok" || b.type == "openlink" || b.type == "showwebview") {
            // Scheduled on the manager because this view has just left the tree. The delay lets
            // the link or web page open before the next popup.
            m->scheduleOnce([](float) { ui()->showAllBannerView(); }, kNextPopupDelay, "nextBannerPopup");
        } else if (b.type == "playnow") {
            bool started = false;
            for (int id : GamePlayManager::getInstance()->listGameIdShown) {
                // Only a game in the shown list can start, and an id of 0 matches none. When one
                // starts, no further popup is asked for; otherwise the chain goes on at once.
                if (b.gameID == 0 || id != b.gameID) continue;
                GameListView* home = m->gameListView;
                if (home == nullptr) break;  // no home screen, no session: nothing starts
                GamePlayManager::getInstance()->isPlayFromBanner = true;
                home->onSelectGame(nullptr, b.gameID);
                started = true;
                break;  // a game listed twice starts once
            }
            if (!started) m->showAllBannerView();
        } else {
            // Reached by "pm", "force", an update that cannot be closed and any unknown type: the
            // popups still waiting are discarded.
            m->listBannerPopup.clear();
            kind = 3;
        }
        m->createBannerFull();
    }
    if (b.type == "openlink") {
        openLink(b.urlLink);
    } else if (b.type == "showwebview") {
        m->openWebViewNew(b.urlLink);
    } else if (b.type == "pm") {
        if (NTView::getInstance() == nullptr) m->addRunningPopup(POPUP_NT);
    } else if (b.type == "force") {
        engine::Director::getInstance()->end();
    }
    // Sent last because kind is settled only by the branches above.
    if (sendsEvents) logEventSuggestBanner(kind);
}

void BannerView::logEventSuggestBanner(int kind) {
    if (isOnList || !bannerData) return;
    GameUIManager* m = ui();
    std::vector<std::string>& sent = m->listBannerIdSent;
    // Each id is recorded once, so a banner that was already closed or tapped is not reported as
    // unshown later.
    if (std::find(sent.begin(), sent.end(), bannerData->id) == sent.end()) sent.push_back(bannerData->id);
    emitAction(BannerLayout::popupAction(kind), *bannerData);
    if (kind != 3) return;
    // Walks the message's records, since the manager's list of views has been cleared by now. With
    // A closed earlier and B tapped, out of A, B and C only C is reported as "notshow".
    for (const BannerRecord& r : GameConfigManager::getInstance()->listBannerPopup) {
        if (!r || r->id == bannerData->id) continue;
        if (std::find(sent.begin(), sent.end(), r->id) != sent.end()) continue;
        emitAction("notshow", *r);
    }
}
