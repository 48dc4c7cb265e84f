// The Bohn table screen: construction, seat points and the pairwise bets.
#include "games/bohn/BohnGameView.h"

#include <algorithm>
#include <cstdlib>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/bohn/rules/BohnRules.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "table/rules/SeatMapping.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
// Marks the text child of a button, box, badge or chip, so that later code can find it with
// getChildByTag instead of holding a second pointer.
constexpr int kTagLabel = 10;
// Marks the lines of bets that are offered but not yet accepted. Accepted lines carry tag 0, which
// lets removeLineBetUncomfirm take away the offers alone.
constexpr int kTagOfferLine = 2;
constexpr int kSlots = 7;

engine::Label* ttf(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, kFont, size);
}

// The result is in the node's own coordinates, so it suits a child of that node and not a sibling.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return engine::Vec2(s.width / 2.f, s.height / 2.f);
}

}  // namespace

// A view whose init fails is deleted here and null is returned. On success the view is
// autoreleased, so the caller has to add it to a parent or retain it to keep it alive.
BohnGameView* BohnGameView::create() {
    auto* view = new BohnGameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

BohnGameView::~BohnGameView() = default;

// The order matters: visibleSize is read by the init steps, the layers must exist before buttons
// are put into them, and initReceiveBetAll must precede initBetAllButtons, which takes its
// position and width from that button.
bool BohnGameView::initView() {
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    if (engine::Sprite* girl = engine::Sprite::create("img/game/girl.png")) {
        girl->setPosition(engine::Vec2(W / 2.f, H * 0.9f));
        girl->setName("bohn.dealer");
        addChild(girl, 49);
        dealerSprite = girl;
    }
    // The layers are direct children of the view, so their z values compare with the badges (51),
    // bet boxes (61) and accept chips (62) added further down. Bet lines at 61 therefore cover the
    // cards at 50 and the pot chips at 60.
    auto layer = [this](const char* name, int z, bool visible) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setVisible(visible);
        addChild(node, z);
        return node;
    };
    nodeCard = layer("bohn.cards", 50, true);
    nodeBetAll = layer("bohn.betAll", 0, false);
    nodeDrawCard = layer("bohn.drawPanel", 0, false);
    nodeLineBet = layer("bohn.lines", 61, true);
    nodeChipPot = layer("bohn.potChips", 60, true);
    nodeTimeStart = layer("bohn.timeStart", 0, true);
    nodeBetPrivate = layer("bohn.betButtons", 0, false);
    nodeMoneyChange = layer("bohn.moneyChange", 1000, true);
    initReceiveBetAll();
    initBetAllButtons();
    initDrawAndFinishButton();
    initLabelShowMoneyBetPlayer();
    initLabelScore();
    initSpriteAcceptBet();
    setPot(0);
    // Sizes are laid out for a width of 1280; a window 1920 wide scales the panel by 1.5.
    if (potPanel != nullptr) potPanel->setScale(W / 1280.f);
    return true;
}

// The button starts hidden and handleStartBet shows it to a seated player. If its image cannot be
// loaded, btnReceiveAll is not set here, and the users of that pointer test it for null.
void BohnGameView::initReceiveBetAll() {
    engine::ui::Button* button = engine::ui::Button::create("img/popups/base/btn_orange.png");
    if (button == nullptr) return;
    button->setScale9Enabled(true);
    // The width follows the window, 200 at 1280 and 300 at 1920, while the height stays that of
    // the image.
    button->setContentSize(engine::Size(visibleSize.width * 200.f / 1280.f, button->getContentSize().height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(engine::Vec2(visibleSize.width * 0.564f, visibleSize.height * 0.077f));
    button->setVisible(false);
    button->setName("bohn.receiveAll");
    button->addClickEventListener([this](engine::Ref*) { onReceiveAll(); });
    addChild(button, 70);
    btnReceiveAll = button;
    if (engine::Label* caption = ttf("Receive All", 28)) {
        caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        caption->setPosition(centreOf(button));
        button->addChild(caption);
        lblReceiveAll = caption;
    }
}

void BohnGameView::initBetAllButtons() {
    // Without the receive button there is no reference position, so the two bet-all buttons are
    // not built either.
    if (btnReceiveAll == nullptr || nodeBetAll == nullptr) return;
    const engine::Vec2 base = btnReceiveAll->getPosition();
    const float width = btnReceiveAll->getContentSize().width;
    for (int m = 1; m <= 2; ++m) {
        engine::ui::Button* button = engine::ui::Button::create("img/popups/base/btn_blue.png");
        if (button == nullptr) continue;
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(visibleSize.width * 200.f / 1280.f, button->getContentSize().height));
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Button m stands m button widths to the right of the receive button, which puts the three
        // side by side without gaps.
        button->setPosition(engine::Vec2(base.x + width * static_cast<float>(m), base.y));
        // setBetAllCaptions finds the button again by this tag, so it has to stay equal to the
        // multiplier.
        button->setTag(m);
        button->setName(m == 1 ? "bohn.betAll1" : "bohn.betAll2");
        button->addClickEventListener([this, m](engine::Ref*) {
            betAll(m);
            // Hiding the whole layer takes away both multipliers after one press; handleStartBet
            // shows it again in the next round.
            if (nodeBetAll != nullptr) nodeBetAll->setVisible(false);
        });
        nodeBetAll->addChild(button);
        // This text uses the stake known while the view is built. When the stake changes,
        // setBetAllCaptions has to run to bring it up to date.
        if (engine::Label* caption = ttf("Bet All " + bohn::rutgonMoney(money::mulSaturated(stake, m)), 28)) {
            caption->setTag(kTagLabel);
            caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            caption->setPosition(centreOf(button));
            button->addChild(caption);
        }
    }
}

// Both buttons report to onDrawCard and differ in the flag they pass: Finish sends false, Draw
// Card sends true. They sit in nodeDrawCard, which starts hidden, so the layer's visibility
// decides whether they show.
void BohnGameView::initDrawAndFinishButton() {
    if (nodeDrawCard == nullptr) return;
    const float width = visibleSize.width * 200.f / 1280.f;
    engine::Vec2 at(visibleSize.width * 0.735f, visibleSize.height * 0.073f);
    struct DrawButton {
        const char* image;
        const char* caption;
        const char* name;
        bool confirm;
    };
    for (const DrawButton& s : {DrawButton{"img/popups/base/btn_orange.png", "Finish", "bohn.finish", false},
                          DrawButton{"img/popups/base/btn_blue.png", "Draw Card", "bohn.drawCard", true}}) {
        engine::ui::Button* button = engine::ui::Button::create(s.image);
        if (button == nullptr) continue;
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(width, button->getContentSize().height));
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(at);
        button->setName(s.name);
        // Copied out because s refers to an element of the temporary list, which is gone when the
        // loop ends, long before a click arrives.
        const bool confirm = s.confirm;
        button->addClickEventListener([this, confirm](engine::Ref*) { onDrawCard(confirm); });
        nodeDrawCard->addChild(button);
        if (engine::Label* caption = ttf(s.caption, 30)) {
            caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            caption->setPosition(centreOf(button));
            button->addChild(caption);
        }
        // Moves the next button one width to the right. A button that could not be created skips
        // this step, so the next one takes its place.
        at.x += button->getContentSize().width;
    }
}

void BohnGameView::initLabelShowMoneyBetPlayer() {
    const std::vector<engine::Vec2> bets = getExtraPos(SeatMapping::Extra::BetPosBohn);
    // The list may end up shorter than kSlots when there are fewer bet points, so code that
    // indexes listBoxMoneyBet checks its size first.
    for (int i = 0; i < kSlots && i < static_cast<int>(bets.size()); ++i) {
        engine::Node* box = engine::Node::create();
        box->setName("bohn.betBox" + std::to_string(i));
        const engine::Vec2 p = bets[static_cast<size_t>(i)];
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/game/box_bet_bg.png");
        if (bg != nullptr) {
            bg->setAnchorPoint(engine::Vec2(0.f, 0.7f));
            bg->setPosition(p - engine::Vec2(15.f, 0.f));
            box->addChild(bg);
            if (engine::Sprite* chip = engine::Sprite::create("img/game/boxbet_chip.png")) {
                chip->setPosition(engine::Vec2(5.f, bg->getContentSize().height / 2.f - 5.f));
                bg->addChild(chip);
            }
        }
        // A sample text, long enough to measure: the background is stretched to 1.2 times its
        // width just below. The box stays hidden until handleStartBet shows it.
        if (engine::Label* label = ttf("123,45M", 30)) {
            label->setTextColor(engine::Color4B(255, 255, 0, 255));
            label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            label->setPosition(p + engine::Vec2(22.f, -9.5f));
            label->setTag(kTagLabel);
            box->addChild(label);
            if (bg != nullptr)
                bg->setContentSize(engine::Size(1.2f * label->getContentSize().width, bg->getContentSize().height));
        }
        box->setVisible(false);
        addChild(box, 61);
        listBoxMoneyBet.push_back(box);
    }
}

void BohnGameView::initLabelScore() {
    const std::vector<engine::Vec2> seats = getViewPos();
    for (int i = 0; i < kSlots; ++i) {
        engine::Sprite* badge = engine::Sprite::create("img/game/bohn/bgScore.png");
        if (badge != nullptr) {
            badge->setAnchorPoint(engine::Vec2(0.5f, 1.f));
            if (i < static_cast<int>(seats.size())) badge->setPosition(seats[static_cast<size_t>(i)]);
            badge->setName("bohn.score" + std::to_string(i));
            if (engine::Label* label = ttf("", 20)) {
                label->setTextColor(engine::Color4B(255, 255, 0, 255));
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setPosition(centreOf(badge));
                label->setTag(kTagLabel);
                badge->addChild(label);
            }
            badge->setVisible(false);
            addChild(badge, 51);
        }
        // A badge that failed to load is still pushed as null. Skipping it would shift the later
        // entries, and index i would no longer belong to slot i.
        listBgScore.push_back(badge);
    }
}

void BohnGameView::initSpriteAcceptBet() {
    const std::vector<engine::Vec2> points = getExtraPos(SeatMapping::Extra::AcceptBetPosBohn);
    for (int i = 0; i < kSlots; ++i) {
        engine::Sprite* chip = engine::Sprite::create("img/game/bohn/bgBetChip.png");
        if (chip != nullptr) {
            chip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // With too few points the chip keeps its default position but still takes its place in
            // the list.
            if (i < static_cast<int>(points.size())) chip->setPosition(points[static_cast<size_t>(i)]);
            chip->setVisible(false);
            chip->setScale(1.2f);
            chip->setName("bohn.acceptChip" + std::to_string(i));
            addChild(chip, 62);
            if (engine::Label* label = ttf("", 16)) {
                label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                label->setPosition(centreOf(chip));
                label->setTag(kTagLabel);
                label->setTextColor(engine::Color4B(255, 251, 2, 255));
                label->enableOutline(engine::Color4B(57, 23, 0, 255), 2);
                chip->addChild(label);
            }
        }
        // Null entries are kept here too, so that the index remains the slot number;
        // handleAcceptBet tests the entry before using it.
        listSpriteAcceptBet.push_back(chip);
    }
}

// --- seats ---

int BohnGameView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    if (std::find(players.begin(), players.end(), seat) == players.end()) return -1;
    const int slot = getDynamicIndexOf(seat);
    return slot >= 0 && slot < kSlots ? slot : -1;
}

// This helper and the two after it hand getIndexOf to getPosDynamic, whereas slotOf uses
// getDynamicIndexOf. The two numbers are not interchangeable: one goes into the position lookup,
// the other into the widget lists.
engine::Vec2 BohnGameView::seatPoint(Player* seat) const { return getPosDynamic(getViewPos(), getIndexOf(seat)); }

engine::Vec2 BohnGameView::betPoint(Player* seat) const {
    return getPosDynamic(getExtraPos(SeatMapping::Extra::BetPosBohn), getIndexOf(seat));
}

engine::Vec2 BohnGameView::smallHandPoint(Player* seat) const {
    return getPosDynamic(getExtraPos(SeatMapping::Extra::CardPos2Bohn), getIndexOf(seat));
}

// The null test matters when there is no local player: without it a null seat would equal a null
// myPlayer and count as local.
bool BohnGameView::isLocal(const Player* seat) const { return seat != nullptr && seat == myPlayer; }

std::string BohnGameView::localName() const { return myPlayer != nullptr ? myPlayer->name : std::string(); }

// Looks the round data up with find, so asking about a player who has none gives false and adds no
// entry.
bool BohnGameView::hasVeviMark(const Player* seat) const {
    if (seat == nullptr) return false;
    const auto it = seatRound.find(seat->name);
    return it != seatRound.end() && it->second.vevi;
}

// Creates a card at the default scale just to measure it. The card is not added to the scene, and
// a failed creation gives a width of 0.
float BohnGameView::cardWidth() {
    Card* probe = Card::create(Card::kDefaultScale);
    return probe != nullptr ? probe->getContentSize(false).width : 0.f;
}

// Index 0 is the 1x button and index 1 the 2x button, matching how handleStartBet fills the pair.
// Null comes back for an index outside that range, a seat without buttons or a button whose image
// failed, so callers test the result.
engine::ui::Button* BohnGameView::betButton(Player* seat, int index) const {
    if (seat == nullptr || index < 0 || index > 1) return nullptr;
    const auto it = betButtons.find(seat->name);
    return it != betButtons.end() ? it->second[static_cast<size_t>(index)].get() : nullptr;
}

// The label is not stored anywhere; it is found under the slot's sprite by kTagLabel. Null covers
// a bad slot, an empty entry and a sprite without a label.
engine::Label* BohnGameView::slotLabel(const std::vector<engine::TreePtr<engine::Sprite>>& list, int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] == nullptr)
        return nullptr;
    return dynamic_cast<engine::Label*>(list[static_cast<size_t>(slot)]->getChildByTag(kTagLabel));
}

// --- bet lines and pot chips ---

void BohnGameView::drawLineBet(engine::Vec2 from, engine::Vec2 to, const std::string& animation, int tag, int z) {
    if (nodeLineBet == nullptr) return;
    engine::SkeletonAnimation* line = engine::SkeletonAnimation::createWithJsonFile(
        "img/game/bohn/connect/connect.json", "img/game/bohn/connect/connect.atlas", 1.f);
    if (line == nullptr) return;
    line->setAnimation(0, animation, true);
    const bohn::LinePoint a{from.x, from.y};
    const bohn::LinePoint b{to.x, to.y};
    const bohn::LinePoint c = bohn::tinhCenterLine(a, b);
    line->setPosition(engine::Vec2(c.x, c.y));
    // Stretching along x alone leaves the line's thickness unchanged whatever the distance.
    line->setScaleX(bohn::tinhDistance(a, b));
    line->setRotation(-bohn::tinhAngel(a, b));
    line->setTag(tag);
    line->setName("bohn.line." + animation);
    nodeLineBet->addChild(line, z);
}

engine::Vec2 BohnGameView::randomPos(int chip) {
    // The remainder applies before the 1 is added, so k is 1..5 for a non-negative number. A
    // negative one can fall below that, such as -7 giving -1, and the height formula below then
    // uses 1 instead of dividing by zero or less.
    const int k = 1 + (randomSource ? randomSource() : std::rand()) % 5;
    const float i = static_cast<float>(chip);
    // Chips spread from 0.46 to just under 0.54 of the width by their number, and from 0.496 (k =
    // 5) to 0.56 (k = 1) of the height. chipFly passes numbers below numChipFly, so its calls do
    // not divide by zero.
    return engine::Vec2(visibleSize.width * (0.46f + 0.08f * i / static_cast<float>(numChipFly)),
                        visibleSize.height * (0.48f + 0.08f / static_cast<float>(k < 1 ? 1 : k)));
}

// Sends numChipFly chips from each paying seat to the middle in 0.3 seconds. The chips are left in
// nodeChipPot when the move ends, so they lie there as the pot until something else clears that
// layer.
void BohnGameView::chipFly() {
    if (nodeChipPot == nullptr) return;
    for (int i = 0; i < numChipFly; ++i) {
        for (Player* seat : players) {
            // A watcher's own seat pays nothing into the pot.
            if (gameState == 2 && isLocal(seat)) continue;
            engine::Sprite* chip = engine::Sprite::create("img/game/vevi2/icChipBet.png");
            if (chip == nullptr) continue;
            chip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            chip->setScale(1.1f);
            chip->setPosition(seatPoint(seat));
            nodeChipPot->addChild(chip);
            chip->runAction(engine::MoveTo::create(0.3f, randomPos(i)));
        }
    }
}

// --- betting ---

void BohnGameView::handleStartBet(const std::string& time) {
    // A result still running (a leave request made the restart only send
    // "autoExit") ends here as a restart would end it; its late steps would
    // otherwise take this round's pot and reset its betting.
    if (RoundSteps::pending(this, kTagFinishSequence)) {
        // The pending steps are stopped before the reset, so none of them can act on the state
        // that reset has just prepared.
        stopRoundSteps();
        reset();
    }
    roundSteps.nextRound();
    // A watcher's own seat takes no turn, pays no stake and gets no betting
    // controls: its requests would carry a name that plays no part in the
    // round. It stays a watcher until the server seats it.
    const bool watching = gameState == 2;
    const bool seated = myPlayer != nullptr && !watching;
    // A watcher's state 2 must survive this line, because chipFly further down reads it to leave
    // out the local seat.
    if (!watching) gameState = 1;
    // Everything is hidden first and the betting controls are then shown for a seated player. The
    // draw panel is not shown again here, so one left open by the previous round is closed.
    hideAllButton();
    // The time arrives as text and is held within 0..3600 seconds, so "99999" starts a turn of one
    // hour.
    if (seated) myPlayer->startTurn(static_cast<float>(std::clamp(StringUtil::stringToInt(time), 0, 3600)));
    if (nodeTimeStart != nullptr) nodeTimeStart->removeAllChildren();
    if (nodeBetAll != nullptr) nodeBetAll->setVisible(seated);
    if (nodeBetPrivate != nullptr) nodeBetPrivate->setVisible(seated);
    if (btnReceiveAll != nullptr) btnReceiveAll->setVisible(seated);
    chipFly();
    int64_t paying = 0;
    // Counts the seats that pay. With five seats, one of them the watching local seat, the pot
    // becomes four stakes.
    for (Player* seat : players) paying += watching && isLocal(seat) ? 0 : 1;
    setPot(money::mulSaturated(stake, paying));
    // The old buttons leave the layer before the map that names them is cleared; clearing the map
    // alone does not detach them from the layer.
    if (nodeBetPrivate != nullptr) nodeBetPrivate->removeAllChildren();
    betButtons.clear();
    const std::vector<engine::Vec2> points = getExtraPos(SeatMapping::Extra::StartBetPosBohn);
    for (Player* seat : players) {
        // The same exception as in chipFly and in the pot count: the chips shown, the pot and the
        // money taken have to cover the same seats.
        if (watching && isLocal(seat)) continue;
        seat->updateMoney(money::subSaturated(seat->money, stake), false);
        const int slot = slotOf(seat);
        if (slot >= 0 && static_cast<size_t>(slot) < listBoxMoneyBet.size() && listBoxMoneyBet[slot] != nullptr)
            listBoxMoneyBet[static_cast<size_t>(slot)]->setVisible(true);
        if (isLocal(seat) || nodeBetPrivate == nullptr) continue;
        const engine::Vec2 at = getPosDynamic(points, getIndexOf(seat));
        std::array<engine::TreePtr<engine::ui::Button>, 2> pair;
        float height2 = 0.f;
        // The 2x button is made first because its height places the 1x button below it. If the 2x
        // image fails, height2 stays 0 and the 1x button takes the upper place.
        for (int m : {2, 1}) {
            engine::ui::Button* button =
                engine::ui::Button::create(m == 2 ? "img/game/bohn/bet20.png" : "img/game/bohn/bet10.png");
            if (button == nullptr) continue;
            button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            button->setPosition(m == 2 ? at : at - engine::Vec2(0.f, height2));
            if (m == 2) height2 = button->getContentSize().height;
            button->setVisible(true);
            button->setName("bohn.bet" + std::to_string(m) + "x." + seat->name);
            // The click handler keeps the name and not the Player pointer. The player may leave
            // while the button exists; onBetButton then looks the name up, finds nobody and
            // returns.
            const std::string name = seat->name;
            button->addClickEventListener([this, name, m](engine::Ref*) { onBetButton(name, m); });
            if (engine::Label* caption = ttf(bohn::rutgonMoney(money::mulSaturated(stake, m)), 20)) {
                caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                caption->setPosition(centreOf(button));
                button->addChild(caption);
            }
            nodeBetPrivate->addChild(button);
            // Stored at multiplier minus 1, the order betButton relies on.
            pair[static_cast<size_t>(m - 1)] = button;
        }
        betButtons[seat->name] = pair;
    }
}

// The base class handles the message first, and the seat lookup afterwards decides what to do. If
// the name is still seated, nothing is dropped. Otherwise the buttons and both bet records go, so
// a player who later sits down under the same name does not inherit an old offer.
void BohnGameView::handleLtable(const std::string& name, const std::string& message, int32_t errorCode) {
    GameView::handleLtable(name, message, errorCode);
    if (getPlayer(name) != nullptr) return;
    const auto buttons = betButtons.find(name);
    if (buttons != betButtons.end()) {
        for (auto& b : buttons->second)
            if (b != nullptr) b->removeFromParent();
        betButtons.erase(buttons);
    }
    recvBetAmount.erase(name);
    makeBetAmount.erase(name);
}

// One button serves two purposes. If that seat has already offered us a bet, the press accepts it;
// otherwise it makes an offer of our own. The choice rests on recvBetAmount, which handleMakeBet
// fills.
void BohnGameView::onBetButton(const std::string& seatName, int multiplier) {
    Player* seat = getPlayer(seatName);
    if (seat == nullptr || !isPlaying() || isLocal(seat)) return;
    const auto offered = recvBetAmount.find(seatName);
    if (offered != recvBetAmount.end() && offered->second != 0) {
        SocketSend::sendAcceptBet(multiplier, seatName);
    } else {
        checkConditionBet(seat, multiplier);
        afterPressBet(seat, multiplier);
    }
    // Touch goes off so that a second press does not repeat the request. The buttons built by
    // handleStartBet for the next round are new ones.
    if (engine::ui::Button* pressed = betButton(seat, bohn::getIndexAmount(multiplier))) pressed->setTouchEnabled(false);
}

// Sends an offer if both sides can cover it: at a stake of 500 a 2x bet needs 1,000 from each. The
// round's stake has already been taken from the money compared here.
void BohnGameView::checkConditionBet(Player* seat, int multiplier) {
    if (seat == nullptr || myPlayer == nullptr || !bohn::validMultiplier(multiplier)) return;
    const int64_t amount = money::mulSaturated(stake, multiplier);
    if (myPlayer->money < amount || seat->money < amount) {
        engine::log("bohn: bet of %lld to %s not offered: not enough money", static_cast<long long>(amount),
                    seat->name.c_str());
        return;
    }
    SocketSend::sendMakeBet(multiplier, seat->name);
    // Recorded after sending, so a refused bet leaves no mark. betAll reads this record to pass
    // over seats that already have an offer from us.
    makeBetAmount[seat->name] = multiplier;
}

// Keeps the button of the chosen multiplier in view as a sign of the bet made and hides the other
// one.
void BohnGameView::afterPressBet(Player* seat, int multiplier) {
    const int keep = bohn::getIndexAmount(multiplier);
    for (int i = 0; i < 2; ++i)
        if (engine::ui::Button* b = betButton(seat, i)) b->setVisible(i == keep);
}

// Goes through the other seats in three ways. A seat that has offered us a bet is sent one too,
// with its buttons left alone for accepting; a seat without an offer either way gets one and its
// buttons are settled; a seat we have already bet with is skipped.
void BohnGameView::betAll(int multiplier) {
    if (!isPlaying()) return;
    // A copy: nothing here changes the seats, but the list is not ours.
    const std::vector<Player*> seats = players;
    for (Player* seat : seats) {
        if (isLocal(seat)) continue;
        const auto recv = recvBetAmount.find(seat->name);
        const auto made = makeBetAmount.find(seat->name);
        if (recv != recvBetAmount.end() && recv->second != 0) {
            checkConditionBet(seat, multiplier);
        } else if (made == makeBetAmount.end() || made->second == 0) {
            checkConditionBet(seat, multiplier);
            afterPressBet(seat, multiplier);
            if (engine::ui::Button* b = betButton(seat, bohn::getIndexAmount(multiplier))) b->setTouchEnabled(false);
        }
    }
}

void BohnGameView::onReceiveAll() {
    if (!isPlaying()) return;
    SocketSend::sendReceiveAllBet(myPlayer->name);
    // Hidden after the press, so the request goes out once; handleStartBet brings the button back.
    if (btnReceiveAll != nullptr) btnReceiveAll->setVisible(false);
}

// Shows an offer that involves the local player. The amount is a multiplier of the stake, not
// money. An offer to us changes the maker's buttons and is remembered for onBetButton; an offer
// from us just draws the line.
void BohnGameView::handleMakeBet(const std::string& makeBet, const std::string& recvBet, int64_t amount) {
    const std::string me = localName();
    // Without a local player the name is empty, and an empty name in the message would match it;
    // hence the first test.
    if (me.empty() || (makeBet != me && recvBet != me)) return;
    Player* maker = getPlayer(makeBet);
    Player* receiver = getPlayer(recvBet);
    if (maker == nullptr || receiver == nullptr || maker == receiver) {
        engine::log("bohn make_bet ignored: %s or %s is not seated", makeBet.c_str(), recvBet.c_str());
        return;
    }
    if (recvBet == me) {
        const int keep = bohn::getIndexAmount(static_cast<int>(amount));
        for (int i = 0; i < 2; ++i) {
            engine::ui::Button* b = betButton(maker, i);
            if (b == nullptr) continue;
            if (i == keep) {
                // Ends a pulse that is already running, so a repeated offer does not put two
                // scalings on the same button.
                b->stopAllActions();
                b->setVisible(true);
                // One pulse lasts 0.8 seconds: 0.3 growing to 1.2, a pause of 0.2, then 0.3
                // shrinking to 0.8.
                b->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.3f, 1.2f), engine::DelayTime::create(0.2f),
                    engine::ScaleTo::create(0.3f, 0.8f))));
            } else {
                b->setVisible(false);
            }
        }
        // From here on a press on this seat's button accepts the offer instead of making a new
        // one.
        recvBetAmount[makeBet] = amount;
    }
    drawLineBet(betPoint(maker), betPoint(receiver), "unconnect_green", kTagOfferLine, 1);
}

// Settles an accepted bet between two seated players. Unlike handleMakeBet it does not require the
// local player to take part: bets between others also change both balances and get a line, but
// buttons and accept chips change only for the local player's opponent.
void BohnGameView::handleAcceptBet(const std::string& makeBet, const std::string& recvBet, int64_t amount) {
    Player* maker = getPlayer(makeBet);
    Player* receiver = getPlayer(recvBet);
    if (maker == nullptr || receiver == nullptr || maker == receiver) {
        engine::log("bohn accept_bet ignored: %s or %s is not seated", makeBet.c_str(), recvBet.c_str());
        return;
    }
    // The amount is a multiplier here as well: 2 at a stake of 500 means 1,000 for each side.
    const int64_t chips = money::mulSaturated(stake, amount);
    const int index = bohn::getIndexAmount(static_cast<int>(amount));
    // Takes the opponent's seat, never our own, since handleStartBet builds no bet buttons for the
    // local seat. The accept chip is likewise shown on the opponent's slot, and slot 0 is left
    // out.
    auto markAccepted = [&](Player* other) {
        if (engine::ui::Button* b = betButton(other, index)) {
            b->stopAllActions();
            b->setVisible(false);
        }
        const int slot = slotOf(other);
        if (slot > 0 && static_cast<size_t>(slot) < listSpriteAcceptBet.size() && listSpriteAcceptBet[slot] != nullptr) {
            listSpriteAcceptBet[static_cast<size_t>(slot)]->setVisible(true);
            if (engine::Label* label = slotLabel(listSpriteAcceptBet, slot)) label->setString(bohn::rutgonMoney(chips));
        }
    };
    const bool localReceives = isLocal(receiver);
    const bool localMakes = isLocal(maker);
    if (localReceives) markAccepted(maker);
    if (localMakes) markAccepted(receiver);
    // Both sides put up the same sum, so it is taken from the maker and the receiver alike.
    maker->updateMoney(money::subSaturated(maker->money, chips), false);
    receiver->updateMoney(money::subSaturated(receiver->money, chips), false);
    showMoneyRun(receiver, chips, 0);
    showMoneyRun(maker, chips, 0);
    if (localReceives || localMakes) {
        // Tag 0 keeps this line when the open offers are cleared, and z 1 draws it above the lines
        // between other players, which use z 0.
        drawLineBet(betPoint(maker), betPoint(receiver), "connect_yellow", 0, 1);
        // markAccepted hid just the button of the accepted amount; this also removes the other
        // multiplier, since the bet with this opponent is settled.
        hideBtnBetPrivate(localReceives ? maker : receiver);
    } else {
        drawLineBet(betPoint(maker), betPoint(receiver), "otherplayer", 0, 0);
    }
}

// Hides the layers and not the single bet buttons, which keep their own visible flags for when the
// layer is shown again.
void BohnGameView::hideAllButton() {
    if (nodeBetPrivate != nullptr) nodeBetPrivate->setVisible(false);
    if (nodeBetAll != nullptr) nodeBetAll->setVisible(false);
    if (nodeDrawCard != nullptr) nodeDrawCard->setVisible(false);
    if (btnReceiveAll != nullptr) btnReceiveAll->setVisible(false);
}

void BohnGameView::removeLineBetUncomfirm() {
    // The loop below asks for the next tagged line after each removal instead of walking the child
    // list, which changes as lines are taken out.
    if (nodeLineBet == nullptr) return;
    while (engine::Node* line = nodeLineBet->getChildByTag(kTagOfferLine)) line->removeFromParent();
}

// Stops the pulse started by handleMakeBet as well as hiding the buttons. The map entry stays, so
// betButton can still return them.
void BohnGameView::hideBtnBetPrivate(Player* seat) {
    for (int i = 0; i < 2; ++i)
        if (engine::ui::Button* b = betButton(seat, i)) {
            b->stopAllActions();
            b->setVisible(false);
        }
}

// Writes the current stake into the captions that initBetAllButtons made: at a stake of 1,000 the
// second button stands for 2,000. A button or label that could not be created is skipped.
void BohnGameView::setBetAllCaptions() {
    if (nodeBetAll == nullptr) return;
    for (int m = 1; m <= 2; ++m) {
        engine::Node* button = nodeBetAll->getChildByTag(m);
        auto* caption = button != nullptr ? dynamic_cast<engine::Label*>(button->getChildByTag(kTagLabel)) : nullptr;
        if (caption != nullptr) caption->setString("Bet All " + bohn::rutgonMoney(money::mulSaturated(stake, m)));
    }
}
