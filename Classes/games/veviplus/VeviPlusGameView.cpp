// The Vevi Plus table screen: construction and the helpers of both halves.
#include "games/veviplus/VeviPlusGameView.h"

#include "core/ConfigLoader.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/veviplus/rules/VeviPlusBetRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/SlotItems.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// Loads base.json with base.atlas at scale 1, so "start/skeleton" reads
// animation/velmarosti/start/skeleton.json and its .atlas. A failed load gives null, which the
// callers test before placing anything. With a null animation name the skeleton is returned with
// no animation started.
engine::SkeletonAnimation* skeleton(const std::string& file, const char* animation, bool loop) {
    const std::string base = "animation/velmarosti/" + file;
    engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    if (anim != nullptr && animation != nullptr) anim->setAnimation(0, animation, loop);
    return anim;
}

// The tables come from the seat mapping and may hold fewer points than kSlots. A negative slot,
// such as the -1 of slotOf, or one past the end gives (0, 0) instead of reading outside the
// vector.
engine::Vec2 entry(const std::vector<engine::Vec2>& table, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return engine::Vec2::ZERO;
    return table[static_cast<size_t>(slot)];
}

}  // namespace

// When init fails the view has not been handed to autorelease yet, so it is deleted directly.
// initView runs only after init has succeeded, and the caller gets a view whose widgets are
// already built.
VeviPlusGameView* VeviPlusGameView::create() {
    auto* view = new VeviPlusGameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

VeviPlusGameView::~VeviPlusGameView() = default;

// The touch listener is added last, once the layers, the bet panel and the animations have been
// set up.
void VeviPlusGameView::initView() {
    initTableView();
    initNodeBtn();
    initAnimation();
    if (autoExitIcon != nullptr) {
        std::vector<engine::Vec2> seven = getViewPos();
        // Cuts a longer list to seven points, or pads a shorter one with default points, so the
        // icon is placed from exactly seven entries. The chip payments pass the full list to the
        // same getPosDynamic.
        seven.resize(7);
        autoExitIcon->setPosition(getPosDynamic(seven, 0) - engine::Vec2(110.f, 40.f));
    }
    // The dispatcher owns the listener; it lives as long as the screen.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan claims by returning true is not passed on to listeners behind this
    // one; a touch it refuses goes on as usual.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Builds the fixed layers and one set of widgets per slot. The z orders set what covers what:
// cards 51, results 60, bet boxes 100, chips and result badges 120, chat 299. Children that share
// a z order are drawn in the order they were added, so a slot's vevi badge lies over its result
// background.
void VeviPlusGameView::initTableView() {
    const engine::Size win = window();
    const float W = win.width;
    const float H = win.height;
    setBackground("img/game/vevi2/table.jpg");

    auto* chips = engine::Node::create();
    addChild(chips, 120);
    nodeChip = chips;
    auto* cards = engine::Node::create();
    addChild(cards, 51);
    nodeCard = cards;
    auto* results = engine::Node::create();
    addChild(results, 60);
    nodeResult = results;

    if (engine::ui::Button* tip = engine::ui::Button::create("img/game/icon_tip.png")) {
        tip->setName("btnTip");
        tip->setPosition(engine::Vec2(0.58f * W, 0.92f * H));
        tip->setScale(0.9f);
        tip->addClickEventListener([](engine::Ref*) {
            SocketSend::sendTipDealer();
            SoundManager::playSFX("sounds/click.mp3");
        });
        addChild(tip);
        btnTip = tip;
    }

    // Each list gets its nine entries before any widget is made. A widget that cannot be created
    // leaves null at its slot, so the index stays the slot number and readers must test for null.
    listBoxBet.assign(kSlots, nullptr);
    listBgResult.assign(kSlots, nullptr);
    listBonus.assign(kSlots, nullptr);
    listVevi.assign(kSlots, nullptr);
    for (int i = 0; i < kSlots; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (BoxBetMoney* box = BoxBetMoney::create()) {
            box->setPosition(betPos(i));
            box->setValue(0);
            addChild(box, 100);
            listBoxBet[k] = box;
        }
        // Slot 0 shows its result 80 above its card point, the other slots 60 below their avatar
        // point. An avatar at (200, 500) puts it at (200, 440). The background and the vevi badge
        // share this point.
        const engine::Vec2 resultAt = i > 0 ? avatarPos(i) - engine::Vec2(0.f, 60.f) : cardPos(i) + engine::Vec2(0.f, 80.f);
        if (engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/game/vevi2/bg_result_pos.png")) {
            // The size follows the window and is then scaled by 0.9: in a 1280 x 720 view the
            // content is 115.2 x 50.4 and is drawn about 103.7 x 45.4.
            bg->setContentSize(engine::Size(0.09f * W, 0.07f * H));
            bg->setPosition(resultAt);
            bg->setScale(0.9f);
            bg->setVisible(false);
            addChild(bg, 120);
            listBgResult[k] = bg;
        }
        if (engine::Scale9Sprite* bonus = engine::Scale9Sprite::create("img/game/pokdeng/bonus.png")) {
            bonus->setPosition(cardPos(i));
            bonus->setScale(0.7f);
            bonus->setVisible(false);
            addChild(bonus, 120);
            listBonus[k] = bonus;
        }
        if (engine::Scale9Sprite* vevi = engine::Scale9Sprite::create("img/game/vevi2/vevi8.png")) {
            vevi->setPosition(resultAt);
            // Slot 0 keeps the badge at full size; the other slots show it at three quarters.
            if (i > 0) vevi->setScale(0.75f);
            vevi->setVisible(false);
            addChild(vevi, 120);
            listVevi[k] = vevi;
        }
    }

    if (ChatHistory* chat = ChatHistory::create()) {
        addChild(chat, 299);
        chatHistory = chat;
    }
}

// The panel spans the whole window at opacity 0 and acts as parent of the bet buttons that
// createListBetBtn adds. Hiding it, as resetBkgBet does, therefore hides the whole bar at once. At
// z order 300 it lies over the chat and the countdown node, both at 299.
void VeviPlusGameView::initNodeBtn() {
    const engine::Size win = window();
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/bkg_black.png")) {
        panel->setName("bkgBet");
        panel->setContentSize(win);
        panel->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
        panel->setOpacity(0);
        panel->setVisible(false);
        addChild(panel, 300);
        bkgBet = panel;
    }
    auto* countdown = engine::Node::create();
    addChild(countdown, 299);
    nodeTime = countdown;
}

// Uses the slot points and creates the dealer before the ready card that is placed relative to it.
// Every skeleton may fail to load, and its member or list entry then stays null.
void VeviPlusGameView::initAnimation() {
    const engine::Size win = window();
    const engine::Vec2 centre(win.width / 2.f, win.height / 2.f);
    std::vector<engine::Vec2> avatars = getViewPos();
    setAnimationWinLose(avatars);
    for (auto* list : {&listAnimWin, &listAnimLose, &listAnimDraw})
        for (engine::SkeletonAnimation* anim : *list)
            if (anim != nullptr) anim->setPosition(anim->getPosition() - engine::Vec2(8.f, 8.f));

    if (engine::SkeletonAnimation* dealer = skeleton("dealer/dealer_vevi", "normal", false)) {
        dealer->setPosition(engine::Vec2(0.5f * win.width, 0.86f * win.height));
        addChild(dealer);
        dealerAnimation = dealer;
        // The base's tip flies to this dealer.
        dealerAnim = dealer;
    }
    // Kept out of sight by opacity rather than by setVisible. At the end of the kind 1 countdown
    // setTimeStart picks the animation for the language, raises the opacity to 255 and fades it
    // out again.
    if (engine::SkeletonAnimation* start = skeleton("start/skeleton", "start_eng", false)) {
        start->setPosition(centre);
        start->setOpacity(0);
        addChild(start, 300);
        startAnimation = start;
    }
    // No member points to this skeleton, so it is reachable only as a child of the view. The null
    // name means no animation is started on it.
    if (engine::SkeletonAnimation* second = skeleton("dealer/skeleton", nullptr, false)) {
        second->setPosition(engine::Vec2(0.5f * win.width, 0.69f * win.height));
        second->setScale(0.9f);
        addChild(second, 290);
    }
    if (engine::SkeletonAnimation* ready = skeleton("ready_card/slap", "waiting", true)) {
        // Without a dealer skeleton the base point is (0, 0), which puts the ready card at (0,
        // -50).
        const engine::Vec2 dealerAt = dealerAnimation != nullptr ? dealerAnimation->getPosition() : engine::Vec2::ZERO;
        ready->setPosition(dealerAt - engine::Vec2(0.f, 50.f));
        ready->setVisible(false);
        addChild(ready, 300);
        dealerReadyCard = ready;
    }
    listReadyBet.clear();
    listReadyCard.clear();
    for (int i = 0; i < kSlots; ++i) {
        engine::SkeletonAnimation* bet = skeleton("ready_bet/slap", "waiting", true);
        if (bet != nullptr) {
            bet->setPosition(betPos(i));
            bet->setVisible(false);
            addChild(bet, 300);
        }
        // Null is stored too when the skeleton failed to load. Skipping it would shift later
        // entries, and setTimeStart, which indexes by slot, would show the animation of the wrong
        // seat.
        listReadyBet.emplace_back(bet);
        engine::SkeletonAnimation* card = skeleton("ready_card/slap", "waiting", true);
        if (card != nullptr) {
            card->setPosition(cardPos(i) + engine::Vec2(10.f, 60.f));
            card->setVisible(false);
            addChild(card, 300);
        }
        listReadyCard.emplace_back(card);
    }
}

// createListBetBtn reads the stake member and listBetLevel, not these arguments, so it must come
// after the base call and the new levels. Each call rebuilds the bar.
void VeviPlusGameView::setGameConfig(int64_t newStake, int32_t newTableId, int32_t turnTime) {
    GameView::setGameConfig(newStake, newTableId, turnTime);
    listBetLevel = VeviPlusBetRules::levels();
    createListBetBtn();
}

// A null seat gives -1 without a log line; a seat whose index lies outside 0..8, such as 9, is
// logged first. Callers must check for -1 before indexing a per-seat list.
int VeviPlusGameView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

// The four lists are parallel, so one slot number selects the bet box, result background, bonus
// and vevi badge together. The slot is passed on unchecked and can be -1.
void VeviPlusGameView::clearSeatPlace(Player* newcomer) {
    slotitems::clear(slotOf(newcomer), listBoxBet, listBgResult, listBonus, listVevi);
}

// The table is fetched on every call and nothing is cached here, so the point follows whatever
// getViewPos returns at that moment.
engine::Vec2 VeviPlusGameView::avatarPos(int slot) const { return entry(getViewPos(), slot); }
engine::Vec2 VeviPlusGameView::cardPos(int slot) const {
    return entry(getExtraPos(SeatMapping::Extra::CardPosVeviPlus), slot);
}
engine::Vec2 VeviPlusGameView::betPos(int slot) const {
    return entry(getExtraPos(SeatMapping::Extra::EffectPosVeviPlus), slot);
}

std::string VeviPlusGameView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string VeviPlusGameView::fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const {
    return StringUtil::formatValues(text(key), std::vector<StringUtil::FormatArg>(args));
}

// The flag is set here but not tested, so a caller that wants the line once must look at
// isShowTextJoin first. It is set even when there is no chat to write to.
void VeviPlusGameView::writeJoinLine() {
    if (chatHistory != nullptr)
        chatHistory->addTextChat(fmt("vevi2_you_jointable", {static_cast<long long>(stake)}), ChatHistory::kSystemName,
                                 false);
    isShowTextJoin = true;
}
