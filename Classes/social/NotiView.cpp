/*
 * Builds the popup of one notice and takes it down again. create sets up the frame and menu, then
 * initData picks the notice and fetches its pictures, from the saved file where one loads and
 * otherwise by download. Both ways end in onFinishLoading or onFinishLoadingButton, which place
 * the pictures. Once the notice picture is placed, the view may join the shell's queue and the
 * next notice starts building, so the list loads as a chain whose last link schedules the showing.
 * Closing goes through removeThis, whose _removed mark makes later pictures do nothing.
 */
#include "social/NotiView.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/ViewId.h"
#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "messages/SocketSend.h"
#include "platform/ButtonUtil.h"
#include "platform/JavaBridgeCodes.h"
#include "platform/JavaCall.h"
#include "platform/LinkRule.h"
#include "platform/StringUtil.h"
#include "platform/Tracking.h"
#include "platform/WebViewUtil.h"
#include "social/HandleParseNoti.h"
#include "social/SocialRules.h"
#include "ui/AsyncData.h"
#include "ui/DownloadedPicture.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

NotiView* NotiView::instance = nullptr;

namespace {
engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }
}  // namespace

// While an instance is set, callers get that same view back, so a fresh one needs removeThis or
// onRelease first. The static pointer holds no reference: the caller must add the view to a parent
// or retain it before the autorelease takes effect. A view whose init failed is not autoreleased
// yet, hence the plain delete.
NotiView* NotiView::create() {
    if (instance != nullptr) return instance;
    auto* view = new NotiView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

NotiView::~NotiView() {
    // The comparison matters when an older view dies after a newer one has become the instance.
    if (instance == this) instance = nullptr;
    if (placeholder != nullptr) placeholder->release();
}

void NotiView::onRelease() { instance = nullptr; }

bool NotiView::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = windowSize();
    engine::LayerColor* dimmer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 220), win.width * 2.f, win.height * 2.f);
    // The dimmer is twice the window and shifted back by half of it: for a 1280 x 720 window it is
    // 2560 x 1440 at (-640, -360), which leaves a margin of half a window on each side.
    if (dimmer != nullptr) {
        dimmer->setPosition(-win.width / 2.f, -win.height / 2.f);
        addChild(dimmer);
    }
    holder = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    if (holder == nullptr) return false;
    holder->setContentSize(win);
    holder->setPosition(win.width / 2.f, win.height / 2.f);
    // The frame's own picture is fully transparent. It serves as the window-sized parent that the
    // notice picture and the menu are placed in.
    holder->setOpacity(0);
    holder->setScale(0.5f);
    // Pops from half size to 1.1 and settles at 0.95, which is the scale the notice keeps.
    holder->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.1f), engine::ScaleTo::create(0.1f, 0.95f)));
    addChild(holder);

    buttonLayer = engine::Menu::create();
    // With the menu at the centre of the frame, its children are placed relative to the centre of
    // the notice picture. Both the close button and the typed buttons rely on this.
    buttonLayer->setPosition(win.width / 2.f, win.height / 2.f);
    holder->addChild(buttonLayer, 1);
    btnClose = ButtonUtil::createButtonWithImage(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG.c_str(), this, &NotiView::onBack);
    // Its place depends on the size of the notice picture, so it stays hidden until
    // onFinishLoading has that size.
    btnClose->setVisible(false);
    btnClose->setName("btnCloseNoti");
    buttonLayer->addChild(btnClose, 10);

    // Modal while on screen; any key release is the device's back key.
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode, engine::Event*) {
        // A view that is still loading or queued has no parent. Without this test a key release
        // could close a notice the player has not seen yet.
        if (getParent() != nullptr) onBack(nullptr);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    placeholder = engine::Sprite::create(res::IMG_BKG_BLACK_PNG);
    // Retained by hand because it is never added to a parent. The destructor gives this reference
    // back.
    if (placeholder != nullptr) placeholder->retain();
    return true;
}

// Call once after create. Every test that can drop the view comes before countView, so a dropped
// notice is not counted as viewed and starts no download.
void NotiView::initData(int noticeIndex) {
    index = noticeIndex;
    GameConfigManager* config = GameConfigManager::getInstance();
    const auto& list = config->listNotiViewData;
    if (noticeIndex < 0 || static_cast<size_t>(noticeIndex) >= list.size()) {
        removeThis();
        return;
    }
    // The view keeps its own copy, so later taps and button pictures do not depend on the config
    // list staying as it is.
    viewData = list[static_cast<size_t>(noticeIndex)];
    // Both sides are put in upper case, so the spelling of the type in the notice does not matter.
    // A single button of this type is enough to drop the whole notice when the config test fails.
    const std::string sms = StringUtil::upperStr(SocialRules::kSmsType);
    for (const NotiViewButton& b : viewData.listButton) {
        if (StringUtil::upperStr(b.type) == sms && !config->p1) {
            removeThis();
            return;
        }
    }
    HandleParseNoti::countView(viewData.id);
    trackingId = viewData.id;
    // A copy: a cached picture runs the next notice's build at once, which
    // may replace the notice list this loop would read.
    const NotiViewData data = viewData;
    // Keeps the view alive through this method, since placing a cached picture can run other
    // notices' code. The download callbacks copy it and so keep the view alive until they are
    // done.
    engine::RefPtr<NotiView> self(this);
    ++pendingImages;
    if (engine::Texture2D* t = getFileExist(data.url)) {
        AsyncData* ready = new AsyncData();
        // The record comes with a texture of its own. That one is released and the cached texture
        // retained in its place, so the record still holds exactly one reference.
        ready->texture->release();
        ready->texture = t;
        t->retain();
        ready->name = data.url;
        onFinishLoading(ready);
        ready->release();
    } else {
        const std::string url = data.url;
        downloadAndSave(url, 1, url, [self, url] { self->createTexture(url, url, 1); });
    }
    for (size_t l = 0; l < data.listButton.size(); ++l) {
        const std::string url = data.listButton[l].btn;
        // The button's position travels as text in the record's name, and onFinishLoadingButton
        // turns it back into an index: "2" leads to listButton[2]. Two buttons with the same URL
        // share a file but keep separate tags.
        const std::string tag = std::to_string(l);
        ++pendingImages;
        if (engine::Texture2D* t = getFileExist(url)) {
            AsyncData* ready = new AsyncData();
            ready->texture->release();
            ready->texture = t;
            t->retain();
            ready->name = tag;
            onFinishLoadingButton(ready);
            ready->release();
        } else {
            downloadAndSave(url, 2, tag, [self, url, tag] { self->createTexture(url, tag, 2); });
        }
    }
}

// Saving and looking up must both use this path, or a saved picture would not be found again.
std::string NotiView::getFilePathSave(std::string url) {
    return engine::FileUtils::getInstance()->getWritablePath() + SocialRules::noticePictureName(url);
}

// Returns a texture the caller must retain to keep. The sprite is made just to load the file
// through the texture cache. A file that exists but does not load gives null, so initData
// downloads it again and overwrites it.
engine::Texture2D* NotiView::getFileExist(std::string url) {
    const std::string path = getFilePathSave(url);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (sprite == nullptr) return nullptr;
    // Noted once per path, so that removeThis can drop the texture from the cache.
    if (std::find(_pictures.begin(), _pictures.end(), path) == _pictures.end()) _pictures.push_back(path);
    return sprite->getTexture();
}

// Fetches the picture, saves it as a file and then calls done. A refused link, a failed response,
// or an encoding or writing error ends the work without calling done.
void NotiView::downloadAndSave(std::string url, int kind, std::string tag, std::function<void()> done) {
    (void)kind;
    (void)tag;
    if (!LinkRule::allows(LinkRule::Target::WebView, url)) {
        engine::log("bannerr: picture URL refused");
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    const std::string path = getFilePathSave(url);
    // The callback holds the view, so _inFlight can still be counted down after the notice has
    // left the screen.
    engine::RefPtr<NotiView> self(this);
    ++_inFlight;
    request->setResponseCallback([self, path, done](HttpClient*, HttpResponse* response) {
        // Comes before the early returns, so isLoading also turns false after a failed download.
        --self->_inFlight;
        engine::Image* image = DownloadedPicture::imageOf(response);
        if (image == nullptr) return;
        std::string png;
        // The pixels are encoded again, so the saved file is a PNG whatever format the server
        // sent.
        if (!engine::ImageCodec::encodePng(image->getPixels().data(), image->getWidth(), image->getHeight(), true, png))
            return;
        if (!engine::FileUtils::getInstance()->writeDataToFile(png, path)) return;
        if (done) done();
    });
    HttpClient::getInstance()->send(request);
}

// Reads back the file that was just saved, so a downloaded picture takes the same way as a cached
// one and is noted in _pictures too. The URL finds the file, the tag becomes the record's name and
// the kind picks the handler.
void NotiView::createTexture(std::string url, std::string tag, int kind) {
    engine::Texture2D* texture = getFileExist(url);
    if (texture == nullptr) {
        engine::log("bannerr: texture = null");
        return;
    }
    AsyncData* ready = new AsyncData();
    ready->texture->release();
    ready->texture = texture;
    texture->retain();
    ready->name = tag;
    if (kind == 1)
        onFinishLoading(ready);
    else
        onFinishLoadingButton(ready);
    ready->release();
}

void NotiView::onFinishLoading(AsyncData* image) {
    // A download can finish after the player has closed the notice. Without the _removed test the
    // dead view would enter the queue.
    if (instance == nullptr || image == nullptr || _removed) return;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(image->texture);
    if (sprite == nullptr) return;
    // A second notice picture replaces the first instead of lying on top of it.
    if (background != nullptr) background->removeFromParent();
    const engine::Size h = holder->getContentSize();
    sprite->setPosition(h.width / 2.f, h.height / 2.f);
    // Below the menu, which was added at 1, so the buttons stay visible and can be tapped.
    holder->addChild(sprite, -1);
    background = sprite;
    const engine::Size s = sprite->getContentSize();
    // Half the size from the centre is the top right corner: an 800 x 600 picture puts the button
    // at (400, 300).
    btnClose->setPosition(s.width / 2.f, s.height / 2.f);
    btnClose->setVisible(true);
    --pendingImages;
    setName("bannerView");

    GameUIManager* ui = GameUIManager::getInstance();
    const size_t n = GameConfigManager::getInstance()->listNotiViewData.size();
    // The queue holds at most one entry per notice, less one while a notice is on screen: with 3
    // notices that is 3, or 2 during a showing. The test for zero keeps the unsigned subtraction
    // from wrapping round.
    const size_t limit = ui->isShowingNoti ? (n > 0 ? n - 1 : 0) : n;
    if (ui->listNotiView.size() < limit) ui->listNotiView.emplace_back(this);
    // The view is queued before the next one is built, so the queue follows the list order. The
    // last notice has no successor and schedules the showing half a second later.
    if (index + 1 < static_cast<int>(n)) {
        HandleParseNoti::showNextNotiView(index + 1);
    } else {
        ui->scheduleOnce([](float) { GameUIManager::getInstance()->showAllNotiView(); }, 0.5f, "notiShowAll");
    }
}

// Buttons may arrive in any order and before the notice picture. The index and tag are checked
// again because the notice list can have changed during the download.
void NotiView::onFinishLoadingButton(AsyncData* image) {
    if (instance == nullptr || image == nullptr || _removed) return;
    --pendingImages;
    image->texture->setAntiAliasTexParameters();
    const int l = StringUtil::stringToInt(image->name);
    if (index >= static_cast<int>(GameConfigManager::getInstance()->listNotiViewData.size())) return;
    if (l < 0 || static_cast<size_t>(l) >= viewData.listButton.size()) return;
    const NotiViewButton& button = viewData.listButton[static_cast<size_t>(l)];
    engine::MenuItemSprite* item = ButtonUtil::createButtonWithSprite(image->texture, this, &NotiView::onClick);
    if (item == nullptr) return;
    // Until the notice picture is there, the placeholder lends its size so that the button still
    // gets a position.
    const engine::Size bg = background != nullptr
                                ? background->getContentSize()
                                : (placeholder != nullptr ? placeholder->getContentSize() : engine::Size());
    // Measured from the centre of the picture: with a width of 800, a posX of 0.25 lies 200 to the
    // right of the middle and -0.5 on the left edge.
    item->setPosition(bg.width * button.posX, bg.height * button.posY);
    // onClick finds the button's record through this tag.
    item->setTag(l);
    item->setName(button.type);
    buttonLayer->addChild(item);
    if (viewData.type == 20 && button.showTextButton && button.type != "video") addPriceTag(item, button);
}

// Writes the price, the bonus and the value onto a button. All three labels must exist before
// anything is added, so a font failure leaves the button without text, not with half of it.
void NotiView::addPriceTag(engine::MenuItemSprite* item, const NotiViewButton& button) {
    const std::string& font = res::FONTS_ZAWGYI_ONE_TTF;
    engine::Label* cost = engine::Label::createWithTTF(std::to_string(button.ccost), font, 25.f);
    std::string bonusText = button.bonus;
    // Style 2 shows the bonus without its first plus sign: "+500 Chip" becomes "500 Chip". Only
    // the shown text changes; the cases below still test button.bonus.
    if (button.styleButton == 2 && !bonusText.empty() && bonusText != "+0 Chip") {
        const size_t plus = bonusText.find('+');
        if (plus != std::string::npos) bonusText.erase(plus, 1);
    }
    engine::Label* bonus = engine::Label::createWithTTF(bonusText, font, 25.f);
    engine::Label* value = engine::Label::createWithTTF(button.value, font, 25.f);
    if (cost == nullptr || bonus == nullptr || value == nullptr) return;
    const engine::Size size = item->getContentSize();
    // This sprite is never added. It gives a common text height, so labels line up across button
    // pictures of different sizes.
    engine::Sprite* ref = engine::Sprite::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    const float refY = (ref != nullptr ? ref->getContentSize().height : size.height) * 0.6f;
    const engine::Vec2 at(size.width / 2.f, refY);
    cost->setPosition(at.x, at.y - 5.f);
    bonus->setPosition(at.x, at.y + bonus->getContentSize().height * 0.45f);
    value->setPosition(at.x, bonus->getPositionY() + bonus->getContentSize().height / 2.f);
    if (button.bonus.empty()) {
        value->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bonus->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    } else if (button.bonus == "+0 Chip") {
        value->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bonus->setVisible(false);
    } else {
        // Unequal anchors push the two texts apart: a value 100 wide reaches 67 to the left of the
        // middle and 33 to the right, while the bonus leans to the right.
        value->setAnchorPoint(engine::Vec2(0.67f, 0.5f));
        bonus->setAnchorPoint(engine::Vec2(0.35f, 0.5f));
        const int strike = SocialRules::strikeLength(button.value);
        if (button.styleButton == 2 && strike > 0) {
            // The strike-through is a row of underscores. As a child of the value label it moves
            // along with it.
            engine::Label* line =
                engine::Label::createWithTTF(std::string(static_cast<size_t>(strike), '_'), font, 40.f);
            if (line != nullptr) {
                line->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
                line->setPosition(value->getContentSize().width / 2.f, 0.f);
                line->setColor(engine::Color3B(160, 167, 172));
                line->setOpacity(150);
                line->setName("strike");
                value->addChild(line);
            }
        }
    }
    item->addChild(value);
    if (!button.bonus.empty())
        item->addChild(bonus);
    else
        value->setPositionY(size.height / 2.f);
    // Lowers the price by a further quarter of its height: with refY at 60 and a label 28 high, it
    // goes from 55 to 48.
    cost->setPositionY(cost->getPositionY() - cost->getContentSize().height / 4.f);
    item->addChild(cost);
}

void NotiView::onClick(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    const int l = item->getTag();
    if (l < 0 || static_cast<size_t>(l) >= viewData.listButton.size()) return;
    // A copy, so the values stay valid whatever the called code does to this view.
    const NotiViewButton button = viewData.listButton[static_cast<size_t>(l)];
    GameConfigManager* config = GameConfigManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* ui = GameUIManager::getInstance();
    config->isShowWebViewPay = false;
    const std::string t = StringUtil::upperStr(button.type);
    // The number reported to tracking; types that leave it at 0 report no event. An unknown type
    // does nothing except count the click and close the notice.
    int kind = 0;
    if (t.empty()) {
        if (session->curView == GAMELISTVIEW || session->curView == LOBBYVIEW) session->gotoNapGold(false);
        kind = 1;
    } else if (t == "OPENLINK") {
        session->openUrl(WebViewUtil::fillUrl(button.urllink));
        kind = 8;
    } else if (t == "SHOWWEBVIEW") {
        openWebViewNew(button.urllink, static_cast<int>(button.sizeX), static_cast<int>(button.sizeY),
                       button.isFull);
        kind = 15;
    } else if (t == "OK") {
    } else if (t == "SHARE") {
        kind = 9;
    } else if (t == "BONGDA") {
        kind = 10;
    } else if (t == "UPDATE") {
        session->openUrl(WebViewUtil::fillUrl(button.urllink));
        // Logged here because the return below would skip the common tracking. A button without
        // isClose leaves the notice on screen.
        Tracking::logEventSuggestBanner(11, trackingId);
        if (!button.isClose) return;
    } else if (t == "AGGIFT") {
        kind = 12;
    } else if (t == "AGDAILY") {
        kind = 13;
    } else if (t == "CAPSA" || t == "SUGGESTBET") {
        if (button.suggestBet > 0) {
            SocketSend::sendPlayBet(button.suggestBet, 0);
        } else {
            ui->showProgressLayer(false, 20.f);
            SocketSend::sendPlayNow(session->curGameId);
        }
    } else if (t == "IAP") {
        JavaCall::CallAndroid(JAVA_FN_BUY_IAP, {button.itemID});
        kind = 3;
    } else if (t == StringUtil::upperStr(SocialRules::kCardType)) {
        config->isShowWebViewPay = true;
        ui->addRunningPopup(POPUP_NT);
        kind = 5;
    } else if (t == StringUtil::upperStr(SocialRules::kSmsType)) {
        config->isShowWebViewPay = true;
        costText = std::to_string(button.ccost);
        ui->showPopup(costText);
        kind = 4;
    } else if (t == "VIDEO") {
        kind = 6;
    }
    if (kind != 0 && t != "UPDATE") Tracking::logEventSuggestBanner(kind, trackingId);
    HandleParseNoti::countClick(trackingId);
    removeThis();
}

void NotiView::onBack(engine::Ref*) {
    Tracking::logEventSuggestBanner(2, trackingId);
    // removeThis may drop the last outside reference, and index is still read afterwards.
    const engine::RefPtr<NotiView> keep(this);
    removeThis();
    const int next = index + 1;
    if (next < static_cast<int>(GameConfigManager::getInstance()->listNotiViewData.size()))
        HandleParseNoti::showNotiView(next);
}

// The one way off the screen. The mark is set first so that pictures arriving from now on are
// ignored, and the parent is read before the removal clears it. A repeated call finds no parent
// and no noted pictures, so it changes nothing more.
void NotiView::removeThis() {
    const engine::RefPtr<NotiView> keep(this);
    _removed = true;
    // Only the view on screen holds the screen's place; one dropped while it
    // was being built leaves the notice showing alone.
    const bool onScreen = getParent() != nullptr;
    if (onScreen) removeFromParent();
    if (instance == this) instance = nullptr;
    if (onScreen) GameUIManager::getInstance()->isShowingNoti = false;
    // Its pictures leave the texture cache with it.
    for (const std::string& path : _pictures) engine::TextureCache::getInstance()->removeTextureForKey(path);
    _pictures.clear();
}

void NotiView::openWebViewNew(std::string url, int, int, bool) { GameUIManager::getInstance()->openWebViewNew(url); }
