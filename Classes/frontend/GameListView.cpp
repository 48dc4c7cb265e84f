/*
 * Builds the lobby's home screen and runs the offers that follow its opening. init first lets
 * createAllButton make the widgets and bind their clicks, then initTopBotUi places them in the two
 * bars, and initList adds the game tiles. Two seconds later startUpCheck opens popups according to
 * the user's state and the flags kept in the shell. The order matters, because the placing methods
 * use the widget members mostly without null checks, and pushToListGame sizes its list from
 * measures that initList takes from the big tile. What must outlast one home screen, such as a
 * pending notification or the rename invitation, is kept in GameUIManager and not here.
 */
#include "frontend/GameListView.h"

#include <string>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "frontend/HomeRules.h"
#include "platform/NodeBackground.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "progress/DailyBonus.h"
#include "progress/ProfileView.h"
#include "ui/Avatar.h"
#include "ui/BannerViewManager.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

// Measures of the big first tile, written by initList and read by pushToListGame. The height kept
// here is half the tile's height, while the width is the full one.
float PosYBigGame = 0.f;
float SizeHBigGame = 0.f;
float SizeWBigGame = 0.f;

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr const char* kClick = "sounds/click.mp3";
const engine::Color3B kDarkBlue(2, 0, 96);

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
User* user() { return GamePlayManager::getInstance()->user; }

engine::ui::Button* plainButton(const std::string& image, const std::string& name) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    button->setName(name);
    return button;
}

// The text key serves as the node's name too, so the label can be found by the key it shows.
engine::Label* barLabel(const std::string& key) {
    engine::Label* label = engine::Label::createWithTTF(text(key), kFont, 22);
    label->setName(key);
    return label;
}

// A label centred 10 px below its button, in the button's parent.
void putUnder(engine::Label* label, engine::Node* button) {
    // The position is worked out in the parent's coordinates, so a button without a parent cannot
    // be served and the call does nothing.
    if (label == nullptr || button == nullptr || button->getParent() == nullptr) return;
    label->enableOutline(engine::Color4B::BLACK, 2);
    const engine::Size b = button->getContentSize();
    // Both nodes are taken as centre-anchored: a button 80 high at y 600 and a label 20 high put
    // the label's centre at 600 - 40 - 10 - 10 = 540.
    label->setPosition(engine::Vec2(button->getPositionX(),
                                    button->getPositionY() - b.height / 2.f - 10.f - label->getContentSize().height / 2.f));
    // A label that already has a parent is just moved, so the call can be repeated. It must then
    // share the button's parent for the position to fit.
    if (label->getParent() == nullptr) button->getParent()->addChild(label, button->getLocalZOrder());
}

}  // namespace

// A screen whose init fails is deleted here and the caller gets null. A good one is handed over
// autoreleased, so the caller has to add it to a parent or retain it.
GameListView* GameListView::create() {
    auto* screen = new GameListView();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

GameListView::~GameListView() {
    GameUIManager* shell = GameUIManager::getInstance();
    // The shell's pointer is cleared only while it still names this screen. If a new home screen
    // has been registered before the old one is destroyed, the new entry must stay.
    if (shell->gameListView.get() == this) shell->gameListView = nullptr;
}

bool GameListView::init() {
    if (!engine::Layer::init()) return false;
    setName("gameListView");
    GamePlayManager::getInstance()->setCurView(GAMELISTVIEW);
    const engine::Size win = winSize();
    // This window-sized layout lies at -2, below the background and the widgets, so it is the last
    // in line for a touch on this screen.
    engine::ui::Layout* swallow = engine::ui::Layout::create();
    swallow->setContentSize(win);
    swallow->setTouchEnabled(true);
    addChild(swallow, -2);
    if (NodeBackground* background = NodeBackground::create("img/gamelistnew/bkg_default.jpg")) addChild(background, -1);

    engine::Node* lobby = engine::Node::create();
    lobby->setName("lobbyNode");
    addChild(lobby);
    lobbyNode = lobby;
    engine::Node* main = engine::Node::create();
    main->setName("mainNode");
    addChild(main);
    mainNode = main;
    engine::Node* offer = engine::Node::create();
    offer->setName("nodeBannerOffer");
    main->addChild(offer, 10);
    nodeBannerOffer = offer;

    // A selection made on an earlier home screen of this login still waits
    // for its bet levels.
    isGameSelected = GameUIManager::getInstance()->isGameSelected;
    // The order is fixed: the bars are placed from members filled by createAllButton, and the
    // tiles go into mainNode, which must exist by then.
    createAllButton();
    initTopBotUi();
    initList();
    onGameList();
    initListBet();
    // The offers wait because init runs inside create, when this screen does not yet belong to a
    // scene.
    scheduleOnce([this](float) { startUpCheck(); }, 2.0f, "startUpCheck");

    // The settings are loaded before the two questions below, and each answer is then passed back
    // to its setter so that it takes effect on this screen.
    SoundManager::loadsetting();
    if (SoundManager::isMusicTurnOn())
        SoundManager::setTurnOnMusic();
    else
        SoundManager::setTurnOffMusic();
    if (SoundManager::isSoundTurnOn())
        SoundManager::setTurnOnSFX();
    else
        SoundManager::setTurnOffSFX();
    GamePlayManager* session = GamePlayManager::getInstance();
    // After a reconnect the shell may still hold banners from before, so the banner button is
    // checked at once.
    if (session->isReconnected && !GameUIManager::getInstance()->listBannerView.empty()) checkBtnBanner();
    return true;
}

// Makes the widgets, gives them parents and binds the clicks. Most positions are left to
// initTopGameList and initBotGameList. Pictures and animations that may fail to load set their
// member only on success, which is why later uses of those members test for null.
void GameListView::createAllButton() {
    btnGiftCode = plainButton("img/gamelistnew/btn_giftcode.png", "btnGiftCode");
    btnClock = plainButton("img/gamelistnew/btn_clock.png", "btnClock");
    btnMission = plainButton("img/gamelistnew/btn_mission.png", "btnMission");
    btnShop = plainButton("img/gamelistnew/btn_shop.png", "btnShop");
    btnKet = plainButton("img/gamelistnew/btn_ket.png", "btnKet");
    btnTopGame = plainButton("img/gamelistnew/btn_topgame.png", "btnTopGame");
    btnFriend = plainButton("img/gamelistnew/btn_friend.png", "btnFriend");
    btnFreeChip = plainButton("img/gamelistnew/btn_freechip.png", "btnFreeChip");
    btnMail = plainButton("img/gamelistnew/btn_mail.png", "btnMail");
    btnSetting = plainButton("img/gamelistnew/btn_setting.png", "btnSetting");
    btnChat = plainButton("img/gamelistnew/btn_chat.png", "btnChat");
    btnRankNew = plainButton("img/gamelistnew/ic_rank_new.png", "btnRankNew");
    btnSlotPoker = plainButton("img/popups/mail/btn_write_mail.png", "btnSlotPoker");
    btnVipPoint = plainButton("img/gamelistnew/btn_vip_budget.png", "btnVipPoint");
    btnDt = plainButton("img/gamelistnew/btn_dt.png", "btnDt");
    btnBanner = plainButton("img/gamelistnew/btn_event.png", "btnBanner");
    // The bars first: what sits on them is added after them, so it draws over them.
    bgBottomBar = engine::Scale9Sprite::create("img/popups/shop/bkg_item.png");
    bgBottomBar->setName("bgBottomBar");
    mainNode->addChild(bgBottomBar);
    bgTopBar = engine::Scale9Sprite::create("img/gamelistnew/bkg_top.png");
    bgTopBar->setName("bgTopBar");
    mainNode->addChild(bgTopBar);
    // Added to the screen at once so that every TreePtr above stays live;
    // the bars move them to their places.
    for (engine::ui::Button* b : {btnGiftCode.get(), btnClock.get(), btnMission.get(), btnShop.get(), btnKet.get(),
                                  btnTopGame.get(), btnFriend.get(), btnFreeChip.get(), btnMail.get(),
                                  btnSetting.get(), btnChat.get(), btnRankNew.get(), btnSlotPoker.get(),
                                  btnVipPoint.get(), btnDt.get(), btnBanner.get()})
        mainNode->addChild(b);
    // These three start hidden, and the placing methods below give them positions without showing
    // them.
    btnBanner->setVisible(false);
    btnSlotPoker->setVisible(false);
    btnVipPoint->setVisible(false);
    // Opacity 0 differs from hiding: the button stays in place to take clicks, while the player
    // sees the free-chip animation laid over it.
    btnFreeChip->setOpacity(0);
    btnSlotPoker->setOpacity(0);

    lbBanner = barLabel("event");
    lbGiftCode = barLabel("txt_gift_code");
    // The clock has no text key and starts empty, so it cannot be made by barLabel like its
    // neighbours.
    lbClock = engine::Label::createWithTTF("", kFont, 22);
    lbClock->setName("lbClock");
    lbMission = barLabel("txt_mission");
    lbKet = barLabel("ket_bank");
    lbTopGame = barLabel("txt_top_game");
    lbFriend = barLabel("friend");
    lbFreeChip = barLabel("txt_free_chip");
    lbMail = barLabel("hop_thu");
    lbSetting = barLabel("setting");
    lbChat = barLabel("chat");
    lbRankNew = barLabel("rank_new");
    lbDt = barLabel("txt_exchange");
    for (engine::Label* l : {lbBanner.get(), lbGiftCode.get(), lbClock.get(), lbMission.get(), lbKet.get(),
                             lbTopGame.get(), lbFriend.get(), lbFreeChip.get(), lbMail.get(), lbSetting.get(),
                             lbChat.get(), lbRankNew.get(), lbDt.get()})
        mainNode->addChild(l, 1);

    auto box = [this](const std::string& image, const std::string& name, float w, float h) {
        engine::Scale9Sprite* s = engine::Scale9Sprite::create(image);
        s->setName(name);
        s->setContentSize(engine::Size(w, h));
        mainNode->addChild(s);
        return s;
    };
    bgName = box("img/gamelistnew/bg_info.png", "bgName", 230.f, 35.f);
    bgMoney = box("img/gamelistnew/bg_info.png", "bgMoney", 230.f, 35.f);
    bgSafe = box("img/gamelistnew/bg_info.png", "bgSafe", 230.f, 35.f);
    bgLevel = box("img/gamelistnew/bg_vip.png", "bgLevel", 90.f, 33.f);

    User* u = user();
    lbName = engine::Label::createWithTTF(StringUtil::cutString(u->username, 14), kFont, 22);
    lbName->setName("lbName");
    lbMoney = engine::Label::createWithTTF(StringUtil::formatNumber(u->ag, 3), kFont, 22);
    lbMoney->setName("lbMoney");
    lbSafe = engine::Label::createWithTTF(StringUtil::formatNumber(u->chipbank, 3), kFont, 22);
    lbSafe->setName("lbSafe");
    lbLevel = engine::Label::createWithTTF("Lv." + std::to_string(u->levelUser), kFont, 22);
    lbLevel->setName("lbLevel");
    // The texts are children of their boxes, so initTopGameList places them in box coordinates and
    // they follow when a box moves.
    bgName->addChild(lbName);
    bgMoney->addChild(lbMoney);
    bgSafe->addChild(lbSafe);
    bgLevel->addChild(lbLevel);

    if (engine::Sprite* s = engine::Sprite::create("img/gamelistnew/icon_level.png")) {
        bgLevel->addChild(s);
        iconLevel = s;
    }
    if (engine::Sprite* s = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        bgMoney->addChild(s);
        iconChip = s;
    }
    if (engine::Sprite* s = engine::Sprite::create("img/gamelistnew/icon_safe.png")) {
        bgSafe->addChild(s);
        iconSafe = s;
    }
    if (engine::Sprite* s = engine::Sprite::create("img/login/model.png")) {
        // At -1 the figure is drawn behind the bars, buttons and boxes of mainNode.
        mainNode->addChild(s, -1);
        imgModel = s;
    }
    engine::Sprite* badge = engine::Sprite::create("img/gamelistnew/ico_notify02.png");
    // Unlike the icons above, a missing picture leaves a blank sprite, so spMailBadge is set
    // either way. As a child of the mail button it moves with that button into the bottom bar.
    if (badge == nullptr) badge = engine::Sprite::create();
    badge->setName("spMailBadge");
    btnMail->addChild(badge, 2);
    spMailBadge = badge;

    engine::SkeletonAnimation* chips =
        engine::SkeletonAnimation::createWithJsonFile("animation/freechip/freechip.json", "animation/freechip/freechip.atlas", 1.f);
    if (chips != nullptr) {
        chips->setName("animFreeChip");
        chips->setAnimation(0, "stay", true);
        mainNode->addChild(chips, 1);
        animFreeChip = chips;
    }
    engine::SkeletonAnimation* slot =
        engine::SkeletonAnimation::createWithJsonFile("animation/slotpoker/spin.json", "animation/slotpoker/spin.atlas", 1.f);
    if (slot != nullptr) {
        slot->setAnimation(0, "Nospin", true);
        btnSlotPoker->addChild(slot);
        animSlotPoker = slot;
    }
    if (engine::Sprite* notify = engine::Sprite::create("img/gamelistnew/btn_chat_notify.png")) {
        const engine::Size b = btnChat->getContentSize();
        const engine::Size n = notify->getContentSize();
        // In the chat button's coordinates the notice stands on the upper edge, with its right
        // side 20 px inside the button's right side.
        notify->setPosition(engine::Vec2(b.width - n.width / 2.f - 20.f, b.height + n.height / 2.f));
        btnChat->addChild(notify);
    }

    // Click actions of the bars.
    btnGiftCode->addClickEventListener([](engine::Ref*) {
        SoundManager::playSFX(kClick);
        GameUIManager::getInstance()->addPopupJoinTable(1, "");
    });
    btnClock->addClickEventListener([this](engine::Ref*) { onClickClock(); });
    btnMission->addClickEventListener([this](engine::Ref* s) { onShowMission(s); });
    btnFreeChip->addClickEventListener([this](engine::Ref* s) { onFreeChip(s); });
    btnDt->addClickEventListener([](engine::Ref*) {
        SoundManager::playSFX(kClick);
        TrackingManager::SendTracking(ClickDt, "");
        GameUIManager::getInstance()->addRunningPopup(POPUP_DT);
    });
    btnBanner->addClickEventListener([](engine::Ref*) {
        SoundManager::playSFX(kClick);
        // While the banners are already in the list, a press does nothing beyond the click sound.
        if (GameConfigManager::getInstance()->isBannerOnList) return;
        GameUIManager* shell = GameUIManager::getInstance();
        // Both flags are already set when the carousel is built a few lines further down.
        shell->isShowBannerList = true;
        shell->isShowingBanner = true;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) return;
        if (BannerViewManager* carousel = BannerViewManager::create())
            scene->addChild(carousel, GameUIManager::kZBanner, GameUIManager::kTagBanner);
    });
    btnVipPoint->addClickEventListener([this](engine::Ref* s) { onVipPoint(s); });
    btnSlotPoker->addClickEventListener([this](engine::Ref* s) { onSlotPoker(s); });
    btnShop->addClickEventListener([this](engine::Ref* s) { onAddGold(s); });
    btnKet->addClickEventListener([this](engine::Ref* s) { onKet(s); });
    btnRankNew->addClickEventListener([this](engine::Ref* s) { onRankNew(s); });
    btnTopGame->addClickEventListener([this](engine::Ref* s) { onTop(s); });
    btnFriend->addClickEventListener([this](engine::Ref* s) { onFriend(s); });
    btnMail->addClickEventListener([this](engine::Ref* s) { onMail(s); });
    btnSetting->addClickEventListener([this](engine::Ref* s) { onSetting(s); });
    btnChat->addClickEventListener([this](engine::Ref* s) { onMessage(s); });
}

void GameListView::initTopBotUi() {
    initTopGameList();
    initBotGameList();
    updateDotRed(0);
}

void GameListView::initTopGameList() {
    const engine::Size win = winSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A figure 400 px wide on a visible width of 1280 covers 880 to 1280, because the mirrored
    // picture extends to the left of its position.
    if (engine::Sprite* model = imgModel) {
        model->setScaleX(-1.f);
        model->setAnchorPoint(engine::Vec2(0.f, 0.f));  // mirrored: the anchor edge becomes the right edge
        model->setPosition(engine::Vec2(origin.x + visible.width, 0.f));
    }
    btnVipPoint->setPosition(engine::Vec2(win.width - btnVipPoint->getContentSize().width / 2.f, 0.6f * win.height));
    btnSlotPoker->setScale9Enabled(true);
    btnSlotPoker->setContentSize(engine::Size(199.f, 152.f));
    // The two buttons share one spot at the right edge, and both are still hidden at this point.
    btnSlotPoker->setPosition(btnVipPoint->getPosition());
    if (engine::Label* l = Util::addButtonName(btnSlotPoker, "00:00:00", 27, kFont, engine::Color3B::WHITE)) {
        l->setPositionY(0.275f * btnSlotPoker->getContentSize().height);
        lbTimeSlotPoker = l;
    }
    // Half of 199 by 152, the size just set, which is the middle of the button.
    if (animSlotPoker != nullptr) animSlotPoker->setPosition(engine::Vec2(99.5f, 76.f));

    engine::Scale9Sprite* top = bgTopBar;
    top->setAnchorPoint(engine::Vec2(0.f, 1.f));
    top->setPosition(engine::Vec2(origin.x, origin.y + visible.height));
    const engine::Size topSize = top->getContentSize();
    // The lower left corner of the top bar, from which the avatar and the boxes are measured: a
    // visible height of 720 and a bar 110 high give y 610.
    const engine::Vec2 topLeftBottom(origin.x, origin.y + visible.height - topSize.height);

    User* u = user();
    GamePlayManager* session = GamePlayManager::getInstance();
    Avatar* face = Avatar::createWithClip("", 0);
    if (face != nullptr) {
        face->setName("avatar");
        face->setBorder(1);
        face->setScale(0.9f);
        u->avatarUrl = Util::buildAvatar(u->tinyurl, u->avatarId);
        // The picture behind the URL is used only for a Facebook login whose avatar id is 0 or
        // 999. Other cases draw the avatar by its id.
        if (session->isLoginFacebook && (u->avatarId == 0 || u->avatarId == 999))
            GameUIManager::getInstance()->buildAvatar(face, u->avatarUrl);
        else
            GameUIManager::getInstance()->buildAvatarWithID(face, u->avatarId);
        face->setCallBack([this] { onClickAvata(nullptr); });
        // The content size does not include the node's scale, so the 0.9 set above is applied here
        // by hand.
        const engine::Size a = face->getContentSize() * 0.9f;
        face->setPosition(engine::Vec2(topLeftBottom.x + 10.f + a.width / 2.f, topLeftBottom.y + a.height / 2.f));
        mainNode->addChild(face, 1);
        avatar = face;
    }
    // Without an avatar, fixed figures keep the rest of the bar in place: a centre 60 px from the
    // left and a half width of 50.
    const float avatarX = avatar != nullptr ? avatar->getPositionX() : topLeftBottom.x + 60.f;
    const float avatarHalfW = avatar != nullptr ? avatar->getContentSize().width * 0.45f : 50.f;

    bgLevel->setPosition(engine::Vec2(avatarX, topLeftBottom.y));
    if (iconLevel != nullptr) iconLevel->setPosition(engine::Vec2(0.f, bgLevel->getContentSize().height / 2.f));
    lbLevel->setPosition(engine::Vec2(bgLevel->getContentSize().width / 2.f + 5.f, bgLevel->getContentSize().height / 2.f));

    // 115 is half a box's width and 15 the gap after the avatar. With the fallback figures and an
    // origin of 0 this gives 60 + 50 + 115 + 15 = 240, so the boxes start at 125.
    const float boxX = avatarX + avatarHalfW + 115.f + 15.f;
    const float topY = topLeftBottom.y + topSize.height;
    // The boxes are 35 high with 5 between them, so their centres step down by 40: for a top at
    // 720 they are 692.5, 652.5 and 612.5.
    bgName->setPosition(engine::Vec2(boxX, topY - 10.f - 17.5f));
    bgMoney->setPosition(engine::Vec2(boxX, bgName->getPositionY() - 35.f - 5.f));
    bgSafe->setPosition(engine::Vec2(boxX, bgMoney->getPositionY() - 35.f - 5.f));
    if (iconChip != nullptr) iconChip->setPosition(engine::Vec2(0.f, 17.5f));
    if (iconSafe != nullptr) iconSafe->setPosition(engine::Vec2(0.f, 17.5f));
    lbName->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbName->setPosition(engine::Vec2(15.f, 0.45f * 35.f));
    lbMoney->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    // The icon is centred on the box's left edge, so the amount starts 46 px in to leave room for
    // it.
    lbMoney->setPosition(engine::Vec2(0.2f * 230.f, 0.45f * 35.f));
    lbSafe->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbSafe->setPosition(engine::Vec2(0.2f * 230.f, 0.45f * 35.f));
    for (engine::Label* l : {lbName.get(), lbMoney.get(), lbSafe.get()}) l->setTextColor(engine::Color4B(kDarkBlue));

    // Function buttons: five slots, the shown ones packed from the first on.
    const float scale = win.width / 1280.f;
    const float barY = topLeftBottom.y + topSize.height / 2.f;
    std::vector<float> slots;
    // Each further slot lies one and a half button widths on, scaled by the window: at 1280, a
    // first slot at 460 and buttons 80 wide give 460, 580, 700 and so on.
    float x = bgMoney->getPositionX() + bgMoney->getContentSize().width * scale - 10.f;
    engine::ui::Button* order[5] = {btnMission, btnGiftCode, btnClock, btnFreeChip, btnDt};
    for (int i = 0; i < 5; ++i) {
        slots.push_back(x);
        const float w = (i == 4 ? btnMission.get() : order[i])->getContentSize().width;
        x += 1.5f * w * scale;
    }
    GameConfigManager* config = GameConfigManager::getInstance();
    btnMission->setVisible(false);
    btnGiftCode->setVisible(config->isShowMaqt);
    // Needs both the setting and the level: with vDtShow at 2, a user of vip 2 sees the button and
    // one of vip 1 does not.
    btnDt->setVisible(config->isShowDt && u->vip >= config->vDtShow);
    btnClock->setVisible(true);
    btnFreeChip->setVisible(true);
    // The flags stand in the same order as the packed array below, and the two must be changed
    // together. A negative place means the button gets no slot and is not moved. With the gift
    // code hidden, the clock takes the first slot and the free chips the second.
    const std::vector<float> placed = home::packSlots(
        slots, {btnGiftCode->isVisible(), btnClock->isVisible(), btnFreeChip->isVisible(), btnDt->isVisible()});
    engine::ui::Button* packed[4] = {btnGiftCode, btnClock, btnFreeChip, btnDt};
    // The mission button is hidden and takes no part in the packing. It rests on the first slot,
    // so a shown button may have the same position.
    btnMission->setPosition(engine::Vec2(slots[0], barY));
    for (int i = 0; i < 4; ++i)
        if (placed[i] >= 0.f) packed[i]->setPosition(engine::Vec2(placed[i], barY));
    btnBanner->setPosition(engine::Vec2(win.width - btnBanner->getContentSize().width, barY));
    if (animFreeChip != nullptr) animFreeChip->setPosition(btnFreeChip->getPosition());
    // The labels come after the buttons because putUnder reads the buttons' final positions.
    putUnder(lbMission, btnMission);
    putUnder(lbGiftCode, btnGiftCode);
    putUnder(lbClock, btnClock);
    putUnder(lbFreeChip, btnFreeChip);
    putUnder(lbDt, btnDt);
    putUnder(lbBanner, btnBanner);
    // A label here is its button's sibling, not its child, so hiding the button would leave the
    // text standing. The clock and free-chip buttons are shown unconditionally, so their labels
    // need no such step.
    lbMission->setVisible(btnMission->isVisible());
    lbGiftCode->setVisible(btnGiftCode->isVisible());
    lbDt->setVisible(btnDt->isVisible());
}

void GameListView::initBotGameList() {
    const engine::Size win = winSize();
    engine::Scale9Sprite* bar = bgBottomBar;
    // Taking 40 off the width leaves 20 px free at each side, since the bar is centred.
    bar->setContentSize(engine::Size(win.width - 40.f, bar->getContentSize().height));
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    bar->setPosition(engine::Vec2(win.width / 2.f, 0.f));
    const engine::Size barSize = bar->getContentSize();
    for (engine::ui::Button* b : {btnShop.get(), btnKet.get(), btnRankNew.get(), btnTopGame.get(), btnFriend.get(),
                                  btnMail.get(), btnSetting.get()}) {
        // The extra reference keeps the button alive between leaving mainNode and joining the bar.
        // Without it the removal could destroy the button, and the release afterwards balances the
        // count.
        b->retain();
        b->removeFromParentAndCleanup(false);
        bar->addChild(b);
        b->release();
    }
    // The TreePtrs follow a move without cleanup.
    btnShop->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // The casts drop the fraction, so the button sits on whole pixels: a bar 1240 wide gives x 62.
    btnShop->setPosition(engine::Vec2(static_cast<int>(0.05f * barSize.width), static_cast<int>(0.3f * barSize.height)));
    // Moves a label from mainNode into its button, so that from then on the two move and hide
    // together. The retain and release guard the label during the change of parent, as with the
    // buttons above.
    auto onButton = [](engine::Label* label, engine::ui::Button* button) {
        label->retain();
        label->removeFromParentAndCleanup(false);
        button->addChild(label);
        label->release();
        label->setPosition(engine::Vec2(button->getContentSize().width / 2.f, 0.15f * button->getContentSize().height));
        label->setTextColor(engine::Color4B(kDarkBlue));
    };
    onButton(lbKet, btnKet);
    onButton(lbRankNew, btnRankNew);
    onButton(lbTopGame, btnTopGame);
    onButton(lbFriend, btnFriend);
    onButton(lbMail, btnMail);
    onButton(lbSetting, btnSetting);
    // The chat button stays in mainNode and is placed by the window's size, not the bar's.
    btnChat->setPosition(engine::Vec2(0.927f * win.width, 0.04f * win.height));
    lbChat->retain();
    lbChat->removeFromParentAndCleanup(false);
    btnChat->addChild(lbChat);
    lbChat->release();
    // Anchored at its left edge, the chat text starts a fifth of the way in and grows to the
    // right, unlike the centred labels set by onButton.
    lbChat->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbChat->setPosition(engine::Vec2(0.2f * btnChat->getContentSize().width, btnChat->getContentSize().height / 2.f));
    if (engine::Sprite* badge = spMailBadge) {
        // With its own upper right corner as the anchor, the badge fits into the upper right
        // corner of the mail button.
        badge->setAnchorPoint(engine::Vec2(1.f, 1.f));
        badge->setPosition(engine::Vec2(btnMail->getContentSize().width, btnMail->getContentSize().height));
    }
}

// Returns a tile without parent or position, both of which the caller supplies. namePictureY is a
// fraction of the tile's height: 0.13 on a tile 300 high puts the name picture's centre at 39.
engine::ui::Button* GameListView::makeTile(int gameId, float namePictureY) {
    engine::ui::Button* tile = engine::ui::Button::create("img/logo/" + std::to_string(gameId) + ".png");
    tile->setName("game_" + std::to_string(gameId));
    tile->addClickEventListener([this, gameId](engine::Ref* sender) { onSelectGame(sender, gameId); });
    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
    // The stored flag decides, and where none is stored a non-zero languageConfig counts as true.
    // For game 5, true picks my_5.png and false en_5.png. If that picture cannot be loaded, the
    // tile simply has no name on it.
    const bool rodudor = kv->getBoolForKey("language_en", GameConfigManager::getInstance()->languageConfig != 0);
    const std::string name = std::string("img/logo/text/") + (rodudor ? "my" : "en") + "_" + std::to_string(gameId) + ".png";
    if (engine::Sprite* picture = engine::Sprite::create(name)) {
        picture->setPosition(engine::Vec2(tile->getContentSize().width / 2.f, namePictureY * tile->getContentSize().height));
        tile->addChild(picture);
    }
    return tile;
}

// Lays out one big tile on the left, one tile beside it in the upper part, and the remaining games
// in a sideways list below that one. listGameIdShown is rebuilt along the way in the order in
// which the tiles are placed.
void GameListView::initList() {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    session->listGameIdShown.clear();
    // pushToListGame puts 20 px before each tile, and starting at -20 cancels this for the first
    // one, which then begins at 0.
    posXNextGame = -20.f;
    const engine::Size win = winSize();
    home::putVevi2First(config->listGame);

    session->listGameIdShown.push_back(home::kGameVevi2);
    engine::ui::Button* vevi = makeTile(home::kGameVevi2, 0.13f);
    const engine::Size v = vevi->getContentSize();
    vevi->setPosition(engine::Vec2(v.width / 2.f + 20.f, 0.48f * win.height - 20.f));
    mainNode->addChild(vevi);
    // These must be set before the first pushToListGame call, which builds the list from them.
    PosYBigGame = vevi->getPositionY();
    SizeHBigGame = v.height / 2.f;
    SizeWBigGame = v.width;

    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
    // The counts are read from one stored number per game, and a game with nothing stored counts
    // as 0.
    const std::vector<int32_t> sorted = home::orderByPlayCount(config->listGame, [kv](int32_t id) {
        return kv->getIntegerForKey("count_played_id_" + std::to_string(id), 0);
    });
    int32_t second = 0;
    for (int32_t id : sorted) {
        engine::ui::Button* tile = makeTile(id, 0.22f);
        // A width of 0 shows that the game has no usable logo. Such a game gets no tile and is not
        // recorded as shown, and the next one is tried for this place.
        if (tile->getContentSize().width == 0.f) continue;
        second = id;
        session->listGameIdShown.push_back(id);
        // Leaves 30 px after the big tile: if that is 300 wide, its centre is 170 and its right
        // edge 320, so a tile 200 wide is centred at 450.
        tile->setPosition(engine::Vec2(vevi->getPositionX() + v.width / 2.f + tile->getContentSize().width / 2.f + 30.f,
                                       0.6f * win.height));
        mainNode->addChild(tile);
        break;
    }
    for (int32_t id : sorted) {
        // The game already placed beside the big tile is left out, so it does not appear a second
        // time in the list.
        if (id == second) continue;
        engine::ui::Button* tile = makeTile(id, 0.22f);
        if (tile->getContentSize().width == 0.f) continue;
        session->listGameIdShown.push_back(id);
        pushToListGame(tile, nullptr, true);
    }
}

void GameListView::pushToListGame(engine::ui::Button* button, engine::Node*, bool) {
    const engine::Size win = winSize();
    // The list is built when the first tile arrives, so a lobby without further games has none. It
    // holds a single item with one row inside, and the tiles go into that row.
    if (listViewGame == nullptr) {
        engine::ui::ListView* list = engine::ui::ListView::create();
        list->setName("listViewGame");
        list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        // Half the big tile's height, or a share of the window when no measure has been taken.
        const float height = SizeHBigGame != 0.f ? SizeHBigGame : 0.366f * win.height;
        // A window of 1280 and a big tile 300 wide give 930. The list then reaches from 350 to the
        // right edge, starting 30 px after the big tile.
        const float width = win.width - SizeWBigGame - 50.f;
        list->setContentSize(engine::Size(width, height));
        list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Lowered by half its own height from the big tile's centre, the list lies level with the
        // tile's lower half: with a tile 400 high, the list is 200 high and centred 100 below.
        list->setPosition(engine::Vec2(win.width - width / 2.f, PosYBigGame - SizeHBigGame / 2.f));
        mainNode->addChild(list);
        listViewGame = list;
        engine::ui::Layout* item = engine::ui::Layout::create();
        item->setContentSize(engine::Size(width, height / 2.f));
        list->pushBackCustomItem(item);
        layoutGameList = item;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(item->getContentSize());
        item->addChild(row);
        layoutRowGame = row;
    }
    engine::ui::Layout* row = layoutRowGame;
    const engine::Size t = button->getContentSize();
    // posXNextGame is the right edge of the last tile. Two tiles 100 wide get their centres at 50
    // and 170, with 20 px between them.
    button->setPosition(engine::Vec2(posXNextGame + t.width / 2.f + 20.f, row->getContentSize().height / 2.f));
    row->addChild(button);
    posXNextGame += t.width + 20.f;
    // The row and the item grow with each tile so that the list has the full width to scroll over.
    // The item is kept 20 px wider, as a margin after the last tile.
    row->setContentSize(engine::Size(posXNextGame, row->getContentSize().height));
    layoutGameList->setContentSize(engine::Size(posXNextGame + 20.f, layoutGameList->getContentSize().height));
}

void GameListView::startUpCheck() {
    GameUIManager* shell = GameUIManager::getInstance();
    User* u = user();
    // An unclaimed daily bonus is offered by every new home screen (its popup
    // is the only way to claim it); the register-name invitation only once
    // per login.
    if (u->pd > 0 && !u->listDP.empty()) {
        // The bonus popup is not added again while one is open. The mail notice in the other
        // branch comes up only when no bonus is waiting.
        if (DailyBonus::getInstance() == nullptr) shell->addPopupDailyBonus();
    } else {
        shell->showDialogNotiMail();
    }
    GameConfigManager* config = GameConfigManager::getInstance();
    // The invitation needs a name of the guest or Facebook kind, a vip level of at least
    // vip_rename and no game view open.
    if (home::isGuestOrFacebookName(u->username) && u->vip >= config->vip_rename && shell->gameView == nullptr &&
        !shell->isRenameInvited) {
        // Set before the dialog opens, so a cancelled invitation counts as made too.
        shell->isRenameInvited = true;
        showRenameInvitation();
    }
    engine::log("=====>Gamelist view idClickNotification = %d", shell->idClickNotification);
    if (shell->idClickNotification == 1) {
        // Reset before the popup opens, so one notification acts once even if the home screen is
        // built again.
        shell->idClickNotification = -1;
        shell->addRunningPopup(POPUP_FREE_CHIP);
    } else if (shell->idClickNotification == 2) {
        shell->idClickNotification = -1;
        // The code saved from the notification is handed over, or an empty one when nothing was
        // stored.
        shell->addPopupJoinTable(1, engine::KeyValueStore::getInstance()->getStringForKey("giftcodenoti", ""));
    }
    // Cleared once acted on, so a rebuilt home screen does not open them again.
    if (shell->isShowFreeChip) {
        shell->isShowFreeChip = false;
        shell->addRunningPopup(POPUP_FREE_CHIP);
    }
    // Tested separately from the free-chip flag, so both popups can be requested in the same pass.
    if (shell->isShowGiftCode) {
        shell->isShowGiftCode = false;
        shell->addPopupJoinTable(1, shell->giftCode);
    }
}

// Confirming opens the profile and goes straight on to its name change, while cancelling has no
// action attached.
void GameListView::showRenameInvitation() {
    GameUIManager::getInstance()->showWarningDialog(
        text("msg_reg_play_now"), text("ok"),
        [] {
            // The popup is requested first, because the profile instance looked up next comes from
            // it.
            GameUIManager::getInstance()->addRunningPopup(POPUP_AVATAR);
            // The registration overlay opens on the profile only when it did open.
            if (ProfileView* profile = ProfileView::getInstance()) profile->onClickChangeName(nullptr);
        },
        1, text("label_cancel"), nullptr, "",
        nullptr, 0);
}
