// The Vevi2 table screen: construction, the shared helpers of both halves,
// the banker's option and draw buttons and the table configuration.
#include "games/vevi2/Vevi2View.h"

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Player_Vevi2.h"
#include "games/vevi2/rules/Vevi2BetRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"
#include "table/SlotItems.h"
#include "ui/Avatar.h"

namespace {

// Builds the table screen once and then serves the lookups and button handling that the rest of
// the class leans on. create runs init and then initView, which makes the widgets, the skeletons,
// the buttons and the touch listener in that order. A seat is turned into a slot by slotOf, and
// the slot into points by seatPos, cardPos and betPos; the same slot indexes the per-seat lists. A
// picture or skeleton that fails to load leaves a null pointer in its place, so later code tests a
// widget before using it. Button taps send the answer to the server and then close the local turn.
constexpr int kSlots = 7;
constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
const engine::Color3B kButtonText(255, 222, 170);

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// The json and atlas must share one base path: "start/skeleton" loads
// animation/velmarosti/start/skeleton.json and skeleton.atlas. The animation is set on track 0 at
// once, so it is already running when the caller hides or places the node. Returns null when
// loading fails.
engine::SkeletonAnimation* skeleton(const std::string& file, const std::string& animation, bool loop) {
    const std::string base = "animation/velmarosti/" + file;
    engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    if (anim != nullptr) anim->setAnimation(0, animation, loop);
    return anim;
}

// Nine-patch mode is switched on before the resize, so the new width stretches the middle of the
// picture and leaves its corners alone. The height stays that of the picture.
engine::ui::Button* wideButton(const std::string& picture, float width) {
    engine::ui::Button* button = engine::ui::Button::create(picture);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, button->getContentSize().height));
    return button;
}

void playClick() { SoundManager::playSFX("sounds/click.mp3"); }

}  // namespace

// When init fails the object is deleted directly, because it has not been given to the autorelease
// pool yet. On success the caller gets a pointer it does not own and must add it to a parent or
// retain it before the pool drains.
Vevi2View* Vevi2View::create() {
    auto* view = new Vevi2View();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

Vevi2View::~Vevi2View() = default;

void Vevi2View::initView() {
    const int language = engine::KeyValueStore::getInstance()->getIntegerForKey(
        "language_en", GameConfigManager::getInstance()->languageConfig);
    // Language 0 means English; the configured language is used when the store has no saved
    // choice.
    isEnglish = language == 0;
    std::vector<engine::Vec2> seats = getViewPos();
    // The list is forced to seven points, cutting extra ones and filling missing ones with default
    // points. setAnimationWinLose comes before initTableView because that method moves entry 0 of
    // listAnimWin and listAnimLose.
    seats.resize(kSlots);
    setAnimationWinLose(seats);
    initTableView();
    initAnimation();
    initNodeBtn();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan claims is not passed on to listeners below this one; an unclaimed
    // touch goes through.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    // The handlers hold a bare this, so the listener is tied to this node and must not outlive it.
    // touchListener is a plain pointer that does not keep the listener alive.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

// A width above zero means the size is already measured. Otherwise a temporary seat view, not
// added to the screen, is measured as content size times scale: 120 by 120 at scale 0.5 gives 60
// by 60. If the probe or its avatar is missing, the stored size stays as it was and the next call
// tries again.
engine::Size Vevi2View::seatAvatarSize() {
    if (avatarSize.width > 0.f) return avatarSize;
    // Measured once on a seat view of this table.
    if (Player_Vevi2* probe = Player_Vevi2::create()) {
        probe->updatePlayerAvata("");
        if (probe->avatar != nullptr) {
            const engine::Size s = probe->avatar->getContentSize();
            avatarSize = engine::Size(s.width * probe->avatar->getScale(), s.height * probe->avatar->getScale());
        }
    }
    return avatarSize;
}

void Vevi2View::initTableView() {
    const engine::Size win = window();
    const float W = win.width;
    const float H = win.height;
    if (lbTableInfo != nullptr) lbTableInfo->enableBold();

    // Higher z values draw on top: cards at 51, bet boxes at 100, chips and result badges at 120.
    // nodeSpare shares 51 with nodeCard and is added later, so it draws over the cards.
    auto* chips = engine::Node::create();
    addChild(chips, 120);
    nodeChip = chips;
    auto* cards = engine::Node::create();
    addChild(cards, 51);
    nodeCard = cards;
    auto* spare = engine::Node::create();
    addChild(spare, 51);
    nodeSpare = spare;

    setBackground("img/game/vevi2/table.jpg");
    setPot(0);
    if (potPanel != nullptr) potPanel->setPosition(potPanel->getPositionX() - 12.f, 0.7f * H - 5.f);

    if (engine::ui::Button* tip = engine::ui::Button::create("img/game/icon_tip.png")) {
        tip->setName("btnTip");
        tip->setPosition(engine::Vec2(0.58f * W, 0.92f * H));
        tip->setScale(0.9f);
        tip->addClickEventListener([](engine::Ref*) {
            SocketSend::sendTipDealer();
            playClick();
        });
        addChild(tip, 100);
        btnTip = tip;
    }

    const engine::Size avatar = seatAvatarSize();
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::create("img/game/vevi2/bg_dealer.png")) {
        // The plate is sized from the avatar, so a 100 by 100 avatar gives 110 by 130. It stays
        // hidden until placeBankerMarks moves it to the banker's seat.
        plate->setContentSize(engine::Size(1.1f * avatar.width, 1.3f * avatar.height));
        plate->setPosition(seatPos(0) - engine::Vec2(0.f, 0.15f * avatar.height));
        plate->setVisible(false);
        addChild(plate, 0);
        bgBanker = plate;
    }

    // The lists get their seven null entries before anything is loaded. A picture that fails then
    // leaves a null at its slot and does not shift the later seats to a wrong index.
    listBoxBet.assign(kSlots, nullptr);
    listBgResult.assign(kSlots, nullptr);
    listBonus.assign(kSlots, nullptr);
    listVevi.assign(kSlots, nullptr);
    listLose.assign(kSlots, nullptr);
    for (int i = 0; i < kSlots; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (BoxBetMoney* box = BoxBetMoney::create()) {
            box->setPosition(betPos(i));
            box->setValue(0);
            addChild(box, 100);
            listBoxBet[k] = box;
        }
        if (engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/game/vevi2/bg_result_pos.png")) {
            bg->setContentSize(engine::Size(0.09f * W, 0.084f * H));
            // Slot 0 hangs its result on the cards, while the other slots hang it 60 below the
            // seat. The Vevi badge further down makes the same split with its own offsets.
            bg->setPosition(i > 0 ? seatPos(i) - engine::Vec2(0.f, 60.f) : cardPos(i) + engine::Vec2(15.f, -20.f));
            bg->setScale(i == 0 ? 1.f : 0.9f);
            bg->setVisible(false);
            addChild(bg, 120);
            listBgResult[k] = bg;
        }
        if (engine::Scale9Sprite* bonus = engine::Scale9Sprite::create("img/game/pokdeng/bonus.png")) {
            bonus->setPosition(cardPos(i) + engine::Vec2(35.f, 85.f));
            bonus->setScale(i == 0 ? 1.f : 0.8f);
            bonus->setVisible(false);
            addChild(bonus, 120);
            listBonus[k] = bonus;
        }
        if (engine::Scale9Sprite* vevi = engine::Scale9Sprite::create(
                StringUtil::formatValues("img/game/vevi2/vevi%d.png", {8}))) {
            vevi->setPosition(i > 0 ? seatPos(i) - engine::Vec2(0.f, 60.f) : cardPos(i) + engine::Vec2(20.f, -25.f));
            vevi->setScale(i == 0 ? 1.1f : 0.85f);
            vevi->setVisible(false);
            addChild(vevi, 120);
            listVevi[k] = vevi;
        }
        if (engine::Scale9Sprite* lose = engine::Scale9Sprite::create("img/game/vevi2/lose.png")) {
            lose->setPosition(seatPos(i) - engine::Vec2(0.f, 10.f));
            lose->setVisible(false);
            addChild(lose, 280);
            listLose[k] = lose;
        }
        // Slot 0 shows its outcome over its cards, 40 above the card point, and not at the seat.
        // This has to follow the creation of listLose[0], whose first position it replaces.
        if (i == 0) {
            const engine::Vec2 mine = cardPos(0) + engine::Vec2(0.f, 40.f);
            if (!listAnimWin.empty() && listAnimWin[0] != nullptr) listAnimWin[0]->setPosition(mine);
            if (!listAnimLose.empty() && listAnimLose[0] != nullptr) listAnimLose[0]->setPosition(mine);
            if (listLose[0] != nullptr) listLose[0]->setPosition(mine);
        }
    }

    if (autoExitIcon != nullptr) autoExitIcon->setPosition(getPosDynamic(getViewPos(), 0) - engine::Vec2(110.f, 40.f));

    if (engine::Sprite* badge = engine::Sprite::create("img/game/vevi2/bg_count_vevi2.png")) {
        const engine::Vec2 at = potPanel != nullptr ? potPanel->getPosition() : engine::Vec2::ZERO;
        // The content size ignores scaling, so the later setScale on the pot panel does not move
        // the badge. With a panel 300 wide the badge sits 144 to the right of the panel's
        // position.
        const float potWidth = potPanel != nullptr ? potPanel->getContentSize().width : 0.f;
        badge->setPosition(at + engine::Vec2(0.48f * potWidth, 0.f));
        badge->setScale(1.3f);
        badge->setVisible(false);
        addChild(badge, 100);
        bgGameRemain = badge;
        if (engine::Label* label = engine::Label::createWithTTF("", kFont, 18)) {
            const engine::Size s = badge->getContentSize();
            label->setPosition(engine::Vec2(s.width / 2.f, s.height / 2.f - 5.f));
            label->setAlignment(engine::TextHAlignment::CENTER);
            label->enableOutline(engine::Color4B(32, 41, 122, 255), 2);
            badge->addChild(label);
            lbGameRemain = label;
        }
    }

    if (ChatHistory* chat = ChatHistory::create()) {
        addChild(chat, 299);
        chatHistory = chat;
    }
    if (potPanel != nullptr) potPanel->setScale(0.82f);
}

void Vevi2View::initAnimation() {
    const engine::Size win = window();
    const engine::Vec2 centre(win.width / 2.f, win.height / 2.f);
    if (engine::SkeletonAnimation* dealer = skeleton("dealer/dealer_vevi", "normal", false)) {
        dealer->setPosition(engine::Vec2(0.5f * win.width, 0.86f * win.height));
        addChild(dealer);
        dealerAnim = dealer;
    }
    if (engine::SkeletonAnimation* start = skeleton("start/skeleton", "start_eng", false)) {
        start->setPosition(centre);
        // Hidden through opacity and not through setVisible, unlike the notice, the banker win and
        // the banker mark below. Whoever plays it must raise the opacity; setVisible alone would
        // show nothing.
        start->setOpacity(0);
        addChild(start, 300);
        animStart = start;
    }
    if (engine::SkeletonAnimation* notice = skeleton("notice/skeleton", "compare1round_eng", false)) {
        notice->setPosition(centre);
        notice->setVisible(false);
        addChild(notice, 300);
        animNotice = notice;
    }
    if (engine::SkeletonAnimation* win2 = skeleton("dealerwin/bankerwin", "animation", false)) {
        win2->setPosition(centre);
        win2->setVisible(false);
        addChild(win2, 310);
        animBankerWin = win2;
        if (engine::Label* label = engine::Label::createWithTTF("", kFont, 30)) {
            label->enableBold();
            label->setMaxLineWidth(900.f);
            label->setAlignment(engine::TextHAlignment::CENTER);
            const engine::Size s = win2->getContentSize();
            // The label is a child of the skeleton, so it appears and disappears with it. Its
            // place is counted from the skeleton's own size: a height of 200 puts it at 1.3 * 200
            // + 30 = 290.
            label->setPosition(engine::Vec2(s.width / 2.f, 1.3f * s.height + 30.f));
            win2->addChild(label);
            lbBankerWin = label;
        }
    }
    if (engine::SkeletonAnimation* mark = skeleton("dealer/skeleton", "animation", true)) {
        mark->setPosition(centre);
        mark->setVisible(false);
        addChild(mark, 290);
        animBanker = mark;
    }
    // The three lists are filled by appending, so they are emptied first. The loop appends an
    // entry for each slot even when the skeleton is null, which keeps index and slot equal.
    listAnimLight.clear();
    listAnimReadyCard.clear();
    listAnimReadyBet.clear();
    for (int i = 0; i < kSlots; ++i) {
        engine::SkeletonAnimation* bet = skeleton("ready_bet/slap", "waiting", true);
        if (bet != nullptr) {
            bet->setPosition(betPos(i));
            bet->setVisible(false);
            addChild(bet, 300);
        }
        listAnimReadyBet.emplace_back(bet);
        engine::SkeletonAnimation* card = skeleton("ready_card/slap", "waiting", true);
        if (card != nullptr) {
            card->setPosition(cardPos(i) + engine::Vec2(-10.f, 20.f));
            card->setVisible(false);
            addChild(card, 300);
        }
        listAnimReadyCard.emplace_back(card);
        engine::SkeletonAnimation* light = skeleton("light/skeleton", "animation", true);
        if (light != nullptr) {
            // The light is shifted right for slots 4 to 6 and left for slots 1 to 3: a card point
            // of (900, 400) becomes (935, 420) on slot 5 and (885, 420) on slot 2. Slot 0 replaces
            // this with its own offset and a larger scale. At z 40 the light lies under the card
            // layer at 51.
            engine::Vec2 at = cardPos(i) + (i > 3 ? engine::Vec2(35.f, 20.f) : engine::Vec2(-15.f, 20.f));
            if (i == 0) {
                at = cardPos(0) + engine::Vec2(15.f, 50.f);
                light->setScale(1.25f);
            }
            light->setPosition(at);
            light->setVisible(false);
            addChild(light, 40);
        }
        listAnimLight.emplace_back(light);
    }
}

// The order matters here: btnDraw is built first because the other two decision buttons take its
// height, and the advance buttons come after the draw and no-draw buttons because they copy their
// positions.
void Vevi2View::initNodeBtn() {
    const engine::Size win = window();
    const float W = win.width;
    ConfigLoader* texts = ConfigLoader::getInstance();
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/bkg_black.png")) {
        panel->setContentSize(win);
        panel->setPosition(engine::Vec2(W / 2.f, win.height / 2.f - 5.f));
        panel->setOpacity(0);
        panel->setVisible(false);
        addChild(panel, 300);
        bgBet = panel;
    }
    // The width is a share of the screen, 200 parts in 1280, so a screen 1600 wide gets buttons of
    // 250.
    const float width = 200.f / 1280.f * W;
    auto build = [&](const char* picture, const char* key, const char* name) -> engine::ui::Button* {
        engine::ui::Button* button = wideButton(picture, width);
        if (button == nullptr) return nullptr;
        button->setName(name);
        button->setVisible(false);
        Util::addButtonName(button, texts->CFS(key), 30, kFont, kButtonText);
        addChild(button, 250);
        return button;
    };
    btnDraw = build("img/popups/base/btn_green.png", "txt_draw", "btnDraw");
    if (btnDraw != nullptr) {
        const engine::Size s = btnDraw->getContentSize();
        // On a screen 1280 wide with buttons of 200, the centres fall at 960 for draw, 1170 for no
        // draw and 750 for compare. That leaves gaps of 10 between neighbours and at the right
        // edge, so changing one factor can make two buttons overlap.
        btnDraw->setPosition(engine::Vec2(W - 1.5f * s.width - 20.f, 0.5f * s.height + 5.f));
    }
    const float y = btnDraw != nullptr ? btnDraw->getPositionY() : 0.f;
    btnNotDraw = build("img/popups/base/btn_orange.png", "txt_not_draw", "btnNotDraw");
    if (btnNotDraw != nullptr) btnNotDraw->setPosition(engine::Vec2(W - 0.5f * btnNotDraw->getContentSize().width - 10.f, y));
    btnCompare = build("img/popups/base/btn_blue.png", "txt_compare", "btnCompare");
    if (btnCompare != nullptr) btnCompare->setPosition(engine::Vec2(W - 2.6f * btnCompare->getContentSize().width - 10.f, y));

    // The advance choices lie where the draw and stand buttons come at the
    // turn, each with its tick box.
    auto advance = [&](const char* picture, const char* key, const char* name, engine::ui::Button* at,
                       int choice, engine::TreePtr<engine::Sprite>& tick) -> engine::ui::Button* {
        engine::ui::Button* button = wideButton(picture, width);
        if (button == nullptr) return nullptr;
        button->setName(name);
        button->setVisible(false);
        const engine::Size s = button->getContentSize();
        // The caption is moved right of the middle to leave room for the tick box: on a button 200
        // wide the text is placed at 120 and the box at 30.
        Util::addButtonName(button, texts->CFS(key), 30, kFont, kButtonText,
                            engine::Vec2(0.6f * s.width, 0.45f * s.height));
        if (engine::Sprite* box = engine::Sprite::create("img/game/vevi2/tick_bg.png")) {
            box->setPosition(engine::Vec2(0.15f * s.width, 0.5f * s.height));
            button->addChild(box);
            if (engine::Sprite* mark = engine::Sprite::create("img/game/vevi2/tick_ic.png")) {
                const engine::Size b = box->getContentSize();
                mark->setPosition(engine::Vec2(b.width / 2.f, b.height / 2.f));
                mark->setVisible(false);
                box->addChild(mark);
                // The caller's tick pointer is set only when the button, the box and the mark have
                // all loaded. Otherwise it stays as it was, and refreshAdvanceTicks skips a null
                // one.
                tick = mark;
            }
        }
        // The advance button covers exactly the place of its decision button and has the same z,
        // so the two pairs must not be visible together.
        if (at != nullptr) button->setPosition(at->getPosition());
        // The choice is captured by value because the listener runs long after this helper has
        // returned.
        button->addClickEventListener([this, choice](engine::Ref*) { onAdvanceChoice(choice); });
        addChild(button, 250);
        return button;
    };
    btnAdvanceDraw = advance("img/popups/base/btn_green.png", "txt_draw", "btnAdvanceDraw", btnDraw.get(), 1,
                             tickAdvanceDraw);
    btnAdvanceStand = advance("img/popups/base/btn_orange.png", "txt_not_draw", "btnAdvanceStand", btnNotDraw.get(), 2,
                              tickAdvanceStand);

    // One tap handler serves both roles, since the banker answers with an option and another
    // player with a draw reply. The buttons are hidden right after sending, so the same turn
    // cannot be answered twice by tapping again. The listeners keep their own copy of this local
    // lambda.
    auto chosen = [this](const char* bankerOption, const char* playerAnswer) {
        if (isWatcher()) return;
        if (isLocalBanker())
            SocketSend::sendSelectOpitonBanhVevi2(bankerOption);
        else
            SocketSend::sendRecieveCard(playerAnswer);
        hideDecisionButtons();
        if (myPlayer != nullptr) myPlayer->endTurn();
        playClick();
    };
    // The codes differ by role: draw is "2" from the banker and "1" from a player, no draw is "3"
    // and "0". Compare sends the banker's "1", so mixing the two sets up would send a valid code
    // with another meaning.
    if (btnDraw != nullptr) btnDraw->addClickEventListener([chosen](engine::Ref*) { chosen("2", "1"); });
    if (btnNotDraw != nullptr) btnNotDraw->addClickEventListener([chosen](engine::Ref*) { chosen("3", "0"); });
    if (btnCompare != nullptr)
        btnCompare->addClickEventListener([this](engine::Ref*) {
            // Comparing belongs to the banker alone. isLocalBanker already refuses a watcher, so
            // no separate test is needed.
            if (!isLocalBanker()) return;
            SocketSend::sendSelectOpitonBanhVevi2("1");
            hideDecisionButtons();
            if (myPlayer != nullptr) myPlayer->endTurn();
            playClick();
        });

    auto* countdown = engine::Node::create();
    addChild(countdown, 299);
    nodeCountdown = countdown;
}

void Vevi2View::hideDecisionButtons() {
    for (engine::ui::Button* b : {btnDraw.get(), btnNotDraw.get(), btnCompare.get()})
        if (b != nullptr) b->setVisible(false);
}

// Hides the buttons but leaves myAdvanceChoice alone, so a choice made earlier survives until
// other code uses or resets it.
void Vevi2View::hideAdvanceButtons() {
    if (btnAdvanceDraw != nullptr) btnAdvanceDraw->setVisible(false);
    if (btnAdvanceStand != nullptr) btnAdvanceStand->setVisible(false);
}

// When a condition fails the method returns without hiding anything, so buttons already on screen
// need hideAdvanceButtons. The hand must hold exactly two cards: an empty hand has not been dealt
// and one of three has already drawn.
void Vevi2View::showAdvanceButtons() {
    // Only a dealt player whose draw turn is still to come chooses ahead:
    // not the banker, a watcher, a Vevi hand or a seat settled already.
    if (myPlayer == nullptr || isWatcher() || gameState != 1 || isLocalBanker() || isMyTurnStarted ||
        isMyCompared || listCardCode.size() != 2)
        return;
    // find is used so that looking does not add an entry; a player without marks counts as neither
    // revealed nor compared.
    const auto marks = seatRound.find(myPlayer->name);
    if (marks != seatRound.end() && (marks->second.revealedVevi || marks->second.compared)) return;
    if (btnAdvanceDraw != nullptr) btnAdvanceDraw->setVisible(true);
    if (btnAdvanceStand != nullptr) btnAdvanceStand->setVisible(true);
    refreshAdvanceTicks();
}

// The choice is kept locally and nothing is sent here. Starting from -1, tapping draw gives 1,
// tapping stand then gives 2, and tapping stand again gives -1. Once the player's own turn has
// started, taps are ignored.
void Vevi2View::onAdvanceChoice(int choice) {
    if (isWatcher() || isMyTurnStarted) return;
    // One choice at a time; the ticked one again clears it.
    myAdvanceChoice = myAdvanceChoice == choice ? -1 : choice;
    refreshAdvanceTicks();
    playClick();
}

void Vevi2View::refreshAdvanceTicks() {
    if (tickAdvanceDraw != nullptr) tickAdvanceDraw->setVisible(myAdvanceChoice == 1);
    if (tickAdvanceStand != nullptr) tickAdvanceStand->setVisible(myAdvanceChoice == 2);
}

// listBetValue is replaced before createListBetBtn runs, so that the bet row is made with the
// amounts of the new stake and not the previous ones.
void Vevi2View::setGameConfig(int64_t newStake, int32_t newTableId, int32_t turnTime) {
    GameView::setGameConfig(newStake, newTableId, turnTime);
    listBetValue = Vevi2BetRules::betValues(newStake);
    createListBetBtn();
}

// The test for an empty bankerName keeps a table without a banker from matching a seat that has no
// name yet.
bool Vevi2View::isLocalBanker() const {
    // A watcher's stand-in seat never holds the bank.
    return myPlayer != nullptr && !isWatcher() && !bankerName.empty() && bankerName == myPlayer->name;
}

// A null seat gives -1 silently, while a seat outside the ring is logged: slot 6 is returned as it
// is, slot 7 is logged and becomes -1. Callers must test for -1 before indexing a per-seat list.
int Vevi2View::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

// The slot passed on is -1 when the newcomer is null or outside the ring. The ready and light
// animations are not among the lists handed over, so they keep their state.
void Vevi2View::clearSeatPlace(Player* newcomer) {
    slotitems::clear(slotOf(newcomer), listBoxBet, listBgResult, listBonus, listVevi, listLose);
}

namespace {
// Returns a copy, so the table may be a temporary. A bad slot gives (0, 0), which is also a real
// point on the screen; a caller that needs to tell them apart must check the slot first, as
// placeBankerMarks does.
engine::Vec2 entry(const std::vector<engine::Vec2>& table, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return engine::Vec2::ZERO;
    return table[static_cast<size_t>(slot)];
}
}  // namespace

engine::Vec2 Vevi2View::seatPos(int slot) const { return entry(getViewPos(), slot); }
engine::Vec2 Vevi2View::cardPos(int slot) const { return entry(getExtraPos(SeatMapping::Extra::CardPosVevi2), slot); }
engine::Vec2 Vevi2View::betPos(int slot) const { return entry(getExtraPos(SeatMapping::Extra::MarkPosVevi2), slot); }

std::string Vevi2View::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string Vevi2View::fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const {
    return StringUtil::formatValues(text(key), std::vector<StringUtil::FormatArg>(args));
}

// With no banker, or one who has no slot, the method returns early and the marks stay where they
// were, shown or hidden. A failed player lookup needs no test of its own because slotOf turns null
// into -1.
void Vevi2View::placeBankerMarks() {
    if (bankerName.empty()) return;
    const int slot = slotOf(getPlayer(bankerName));
    if (slot < 0) return;
    if (animBanker != nullptr) {
        animBanker->setPosition(betPos(slot));
        animBanker->setVisible(true);
    }
    if (bgBanker != nullptr) {
        // The plate is lowered by 12 percent of the avatar height, so 12 for an avatar 100 high.
        bgBanker->setPosition(seatPos(slot) - engine::Vec2(0.f, 0.12f * seatAvatarSize().height));
        bgBanker->setVisible(true);
    }
}

// The flag is set but not tested here, so a caller that wants the line once must check
// isJoinNoticeShown itself. It is set even when there is no chat to write to.
void Vevi2View::writeJoinLine() {
    if (chatHistory != nullptr)
        chatHistory->addTextChat(fmt("vevi2_you_jointable", {static_cast<long long>(stake)}), ChatHistory::kSystemName,
                                 false);
    isJoinNoticeShown = true;
}

// Three games left select state 3, two select 4 and one selects 5. Any other number keeps the
// state already set, yet the notice is still shown with its sound.
void Vevi2View::showTermNotice(int gamesRemaining) {
    if (gamesRemaining >= 1 && gamesRemaining <= 3) setStateNotice(6 - gamesRemaining);
    if (animNotice == nullptr) return;
    animNotice->setVisible(true);
    SoundManager::playSFX("sounds/velmarosti/alert.mp3");
    // An earlier hide must be stopped first. Without this, a notice shown again after 1.5 s would
    // vanish 0.5 s later, when the first delay ran out.
    animNotice->stopActionByTag(kNoticeHideTag);
    engine::Action* hide = animNotice->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Hide::create()));
    // The tag is what lets the next call find and stop this pending hide.
    if (hide != nullptr) hide->setTag(kNoticeHideTag);
}
