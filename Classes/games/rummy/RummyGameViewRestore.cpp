// The Rummy round rebuilt from a snapshot (entering as a watcher or after a
// reconnect), and the rule popup.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/rules/RummyHand.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/LogicManager.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/RulePanel.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

// The table snapshot lays the table out afresh and takes every seat's cards
// away: the round on screen ends with them (its hand, piles, controls and
// pending steps), so the next deal is dealt.
void RummyGameView::endRoundOnScreen() {
    // A result on show ends first: its pending end (the leave asked for
    // during the round, the seats' marks) runs now.
    closeLastResult();
    // Nothing dealt, no hand and no groups means there is no round to end, so a table snapshot
    // that arrives between rounds leaves the view alone here.
    if (!isDealt && handCards.empty() && listGroup.empty()) return;
    roundSteps.nextRound();
    // The loop walks the step tags as consecutive integers from kStepDeal to kStepHitArea, both
    // included. A step added outside that range would survive the reset and act on cards that are
    // gone.
    for (int tag = kStepDeal; tag <= kStepHitArea; ++tag) RoundSteps::cancel(this, tag);
    resetGame();
    // The parser ignores an "lc" while this flag is set, so it has to fall here or the next deal
    // would be skipped.
    isDealt = false;
}

// Ends a finished round early. The result is still showing if at least one of its four steps is
// pending; those are cancelled and endOfRoundReset runs once in their place. With none pending it
// does nothing, so callers need not check first.
void RummyGameView::closeLastResult() {
    bool showing = false;
    // The loop goes on after the first hit, because several steps can be pending together and one
    // left behind would still fire during the next round.
    for (int tag : {kStepFinish, kStepChips, kStepBoard, kStepReset}) {
        if (!RoundSteps::pending(this, tag)) continue;
        showing = true;
        RoundSteps::cancel(this, tag);
    }
    if (showing) endOfRoundReset();
}

// The old round is taken down before the base class applies the snapshot, so the reset cannot wipe
// what the snapshot has just set up.
void RummyGameView::handleStable(const rapidjson::Value& document) {
    endRoundOnScreen();
    GameView::handleStable(document);
}

void RummyGameView::handleCtable(const rapidjson::Value& document) {
    endRoundOnScreen();
    GameView::handleCtable(document);
}

// Under the same login a round on screen is kept: genDataForConnectGame returns at once while
// isDealt is set. Only a changed loginCount clears the round and so lets the snapshot rebuild it.
void RummyGameView::handleVtable(const rapidjson::Value& document) {
    // A watcher's fresh snapshot under a new login is the round as it stands.
    if (isDealt && loginOfRound != GamePlayManager::getInstance()->loginCount) endRoundOnScreen();
    GameView::handleVtable(document);
    genDataForConnectGame(document);
}

// Follows the same order as handleVtable: drop a round from an earlier login, let the base class
// handle the seats, then rebuild the cards. The rebuild looks players up by name, so it comes
// after the base class.
void RummyGameView::handleRjtable(const rapidjson::Value& document) {
    // The screen stayed while the link was down: the round went on without it.
    if (isDealt && loginOfRound != GamePlayManager::getInstance()->loginCount) endRoundOnScreen();
    GameView::handleRjtable(document);
    genDataForConnectGame(document);
}

// Rebuilds a running round from one snapshot: first the turn, stock and discard, then the take
// records, then each seat's hand or fold state, and last the taken cards. The take records are
// read early but applied last, because they mark cards in the local hand that the seat loop
// creates.
void RummyGameView::genDataForConnectGame(const rapidjson::Value& document) {
    if (isDealt || !document.IsObject()) return;
    // A table between rounds has no turn, no stock and no hand: nothing is
    // dealt, the next deal is.
    bool running = getPlayer(JsonUtil::getString(document, "CN")) != nullptr || JsonUtil::getInt(document, "sizeNoc") > 0;
    // One non-empty "Arr" at one seat is enough to count as a running round, even when "CN" names
    // nobody at the table and the stock is 0.
    if (const rapidjson::Value* seats = JsonUtil::getArray(document, "ArrP"))
        for (const auto& p : seats->GetArray())
            if (const rapidjson::Value* hand = JsonUtil::getArray(p, "Arr"); hand != nullptr && !hand->Empty()) running = true;
    if (!running) {
        engine::log("rummy snapshot: no round runs, nothing to rebuild");
        return;
    }
    // The result on show ends first (its pending end runs).
    closeLastResult();
    // From here on a second snapshot under the same login is ignored, and loginOfRound is what
    // later snapshots are compared with to tell whether this round is stale.
    isDealt = true;
    loginOfRound = GamePlayManager::getInstance()->loginCount;
    isFinishSeen = false;
    roundSteps.nextRound();
    GameUIManager::getInstance()->showProgressLayer(true, 1.0f);
    // The reset comes before the fields below are filled from the snapshot, so nothing it clears
    // can be lost from the rebuilt round.
    resetGame();
    moves.beginRound();
    turnName = JsonUtil::getString(document, "CN");
    sizeNoc = JsonUtil::getInt(document, "sizeNoc");
    // The last entry of "cardTakeAble" is the one shown. If the pile is missing, empty or ends in
    // a non-integer, top stays 0 and a card is still created with code 0.
    int top = 0;
    if (const rapidjson::Value* pile = JsonUtil::getArray(document, "cardTakeAble"); pile != nullptr && !pile->Empty()) {
        const rapidjson::Value& last = (*pile)[pile->Size() - 1];
        if (last.IsInt()) top = last.GetInt();
    }
    if (Card_India* card = Card_India::create(Card::kDefaultScale)) {
        card->setTextureWithCode(top);
        if (CardCodes::isPrintedJoker(top)) card->setJoker(true);
        card->setScale(0.7f, false);
        card->setPosition(btnAnBai->getPosition());
        // One layer above the stock sprite, so the open card is not hidden where the two overlap.
        addChild(card, spNoc->getLocalZOrder() + 1);
        listCardDiscard.emplace_back(card);
    }
    setCardNoc();
    spNoc->setVisible(sizeNoc > 0);
    // While a declare is under way exactly one of the two flags is set: isMustDeclare if the turn
    // belongs to the local player, isOtherDeclared otherwise. Without a declare both stay false.
    const bool declaring = JsonUtil::getBool(document, "isNotiDeclared");
    isOtherDeclared = false;
    isMustDeclare = false;
    if (declaring) {
        if (myPlayer != nullptr && isLocalName(turnName))
            isMustDeclare = true;
        else
            isOtherDeclared = true;
    }
    // Emptied first, so records from an earlier snapshot cannot add up with these and mark cards
    // twice.
    listConstrainDiscards.clear();
    if (const rapidjson::Value* takes = JsonUtil::getArray(document, "constrainDiscards")) {
        for (const auto& t : takes->GetArray()) {
            if (!t.IsObject()) continue;
            // At most 14 taken cards a seat.
            if (listConstrainDiscards.size() >= kMaxSeats * kMaxSeatCards) {
                engine::log("rummy snapshot: take records past %d skipped", static_cast<int>(kMaxSeats * kMaxSeatCards));
                break;
            }
            ConstrainDiscards record;
            record.cardId = JsonUtil::getInt(t, "cardId");
            record.playerDiscard = JsonUtil::getInt64(t, "playerDiscard");
            record.playerTakecard = JsonUtil::getInt64(t, "playerTakecard");
            record.justTakePlace = JsonUtil::getBool(t, "justTakePlace");
            record.required = JsonUtil::getBool(t, "required");
            listConstrainDiscards.push_back(record);
        }
    }
    if (const rapidjson::Value* seats = JsonUtil::getArray(document, "ArrP")) {
        for (const auto& p : seats->GetArray()) {
            if (!p.IsObject() || !JsonUtil::isString(p, "N")) continue;
            Player* seat = getPlayer(JsonUtil::getString(p, "N"));
            if (seat == nullptr) continue;
            // A watcher never counts as local, even at a seat equal to myPlayer, so the hand and
            // button work below is skipped for one.
            const bool local = seat == myPlayer && !isWatcher();
            const bool drew = JsonUtil::getBool(p, "isBocBai");
            // "A" counts as true when absent, so only an explicit false marks a fold. A folded
            // seat ends in continue: its hand is not rebuilt and its declare state is not read.
            if (!JsonUtil::getBool(p, "A", true)) {
                seat->isFold = true;
                if (local) {
                    setVisibleButotn();
                    // Hidden after setVisibleButotn, so that whatever that call shows of these
                    // four, a folded player cannot use them.
                    for (engine::Node* n : {static_cast<engine::Node*>(btnAnBai.get()), static_cast<engine::Node*>(btnBocBai.get()),
                                            static_cast<engine::Node*>(btnNewCard.get()), static_cast<engine::Node*>(btnFaceUp.get())})
                        n->setVisible(false);
                    for (auto& c : seat->listCard) c->setDark(true);
                    // A folded local player may hold the turn in the snapshot, which set this flag
                    // above; it is taken back here.
                    isMustDeclare = false;
                }
                flyChip(seat, dropCost(drew));
                if (seat->playerView != nullptr) seat->playerView->setDark(true);
                continue;
            }
            if (local) {
                std::vector<std::vector<Card_India*>> groups;
                // Counts cards across all groups, not per group. It serves both as the hand limit
                // and as the stacking order, so the first card gets layer 50, the next 51 and so
                // on.
                int running = 0;
                const engine::Size w = engine::Director::getInstance()->getVisibleSize();
                if (const rapidjson::Value* arr = JsonUtil::getArray(p, "Arr")) {
                    for (const auto& g : arr->GetArray()) {
                        if (!g.IsArray()) continue;
                        std::vector<Card_India*> group;
                        for (const auto& c : g.GetArray()) {
                            if (!c.IsInt()) continue;
                            // No hand holds more than 13 cards and one drawn.
                            if (running > RummyHand::kHandSize) break;
                            Card_India* card = newHandCard(c.GetInt());
                            if (card == nullptr) continue;
                            // Keeps the codes in the order the snapshot gave them, before the
                            // groups are sorted below.
                            handSaid.push_back(c.GetInt());
                            if (CardCodes::isPrintedJoker(c.GetInt())) card->setJoker(true);
                            card->setScale(1.3f, false);
                            // Every card starts at the centre of the screen; the layout calls
                            // after the loop move them to their places.
                            card->setPosition(engine::Vec2(w.width / 2.f, w.height / 2.f));
                            addChild(card, 50 + running++);
                            group.push_back(card);
                            myPlayer->listCard.emplace_back(card);
                        }
                        groups.push_back(std::move(group));
                    }
                }
                // Several groups mean the hand is already arranged, so the grouping is kept and
                // only the order inside each group is sorted. A single group is a plain hand and
                // goes through sortCardStart as a fresh one does. The count is of inner arrays, so
                // an empty one counts too.
                if (groups.size() > 1) {
                    for (auto& g : groups) {
                        // A stable sort keeps cards that compare equal in snapshot order, so the
                        // same snapshot gives the same layout each time.
                        std::stable_sort(g.begin(), g.end(), &LogicManager::ComparisionTalaForN);
                        listGroup.push_back(g);
                    }
                    sortViewCard(false, nullptr, nullptr);
                    showEffectGroup(0.4f);
                } else if (groups.size() == 1) {
                    sortCardStart(0.f);
                }
                // The label uses the same dropCost(drew) that a folded seat is charged above, so
                // the price offered depends on whether this seat has drawn.
                lbDropMoney->setString(StringUtil::formatMoneyNumber(static_cast<double>(dropCost(drew))));
            }
            if (declaring) {
                if (local) {
                    // During a declare the drop button goes as well, which a fold does not hide in
                    // its own list. The hiding again follows setVisibleButotn so that it has the
                    // last word.
                    setVisibleButotn();
                    for (engine::Node* n : {static_cast<engine::Node*>(btnAnBai.get()), static_cast<engine::Node*>(btnBocBai.get()),
                                            static_cast<engine::Node*>(btnNewCard.get()), static_cast<engine::Node*>(btnFaceUp.get()),
                                            static_cast<engine::Node*>(btnDrop.get())})
                        n->setVisible(false);
                }
                if (JsonUtil::getBool(p, "isDeclared")) {
                    const int lost = JsonUtil::getInt(p, "diemThua");
                    // A seat that declared with points lost shows them: 25 gives setDeclare(25).
                    // With 0 the seat is the winner and gets the win animation instead. If the
                    // animation files cannot be loaded, nothing is shown.
                    if (lost > 0) {
                        if (PlayerView_Rummy* view = seatView(seat)) view->setDeclare(lost);
                    } else if (auto* anim = engine::SkeletonAnimation::createWithJsonFile(
                                   "animation/rummy/win_india/skeleton.json", "animation/rummy/win_india/skeleton.atlas", 1.f)) {
                        // Only one win animation stays on the table; the old one leaves before
                        // animWin is pointed at the new one.
                        if (animWin != nullptr) animWin->removeFromParent();
                        if (seat->playerView != nullptr) anim->setPosition(seat->playerView->getPosition());
                        addChild(anim, 200);
                        anim->setAnimation(0, "animation", false);
                        animWin = anim;
                    }
                } else if (local) {
                    // The local seat has not declared yet, so it still gets its declare button,
                    // whether or not the turn is its own.
                    showButtonDeclare();
                }
            }
        }
    }
    // Runs after the seat loop, since the local branch searches the hand built there and the lock
    // step at the end compares ranks with that same hand.
    for (const ConstrainDiscards& record : listConstrainDiscards) {
        Player* taker = getPlayerWithID(record.playerTakecard);
        if (taker == nullptr) continue;
        if (taker == myPlayer && !isWatcher()) {
            for (auto& c : myPlayer->listCard) {
                auto* card = dynamic_cast<Card_India*>(c.get());
                // Matches by code and passes over cards already marked. With two equal cards in
                // hand and two records for that code, the first record marks one and the second
                // marks the other; the break keeps each record to one card.
                if (card == nullptr || card->encodeCard() != record.cardId || card->getIsEat()) continue;
                card->setIsEat(true);
                // A take made just now starts at 2, an older one at 0.
                card->countTurn = record.justTakePlace ? 2 : 0;
                break;
            }
            // Counts the record itself, whether or not a matching card was found in the hand.
            ++countAnBai;
            continue;
        }
        // The limit is per taker and is checked before a card is created, so a skipped record
        // leaves no stray card on the table.
        if (taker->listCard1.size() >= kMaxSeatCards) {
            engine::log("rummy snapshot: %s already shows %d taken cards", taker->name.c_str(),
                        static_cast<int>(kMaxSeatCards));
            continue;
        }
        Card_India* card = Card_India::create(Card::kDefaultScale);
        if (card == nullptr) continue;
        card->setTextureWithCode(record.cardId);
        addChild(card, 55);
        engine::Vec2 at;
        if (taker->playerView != nullptr) at = taker->playerView->getPosition();
        card->setPosition(at);
        // Placed as a take shown live, without the flight.
        const float w = cardWidth();
        // The number of cards this seat already shows, read before the new one is added, so the
        // first card has n = 0 and sits next to the avatar.
        const int n = static_cast<int>(taker->listCard1.size());
        // Seats right of the middle lay their cards out to the left and the others to the right,
        // so the row grows towards the centre and stays on screen.
        const int d = at.x > engine::Director::getInstance()->getVisibleSize().width / 2.f ? -1 : 1;
        const float avatarW =
            (taker->playerView != nullptr && taker->playerView->avatar != nullptr) ? taker->playerView->avatar->getContentSize().width : 0.f;
        card->setScale(0.3f, true);
        // With avatarW = 100 and w = 120 on the left side, the first card sits at 50 + 18 = 68
        // from the seat and each further one 30 + 2 = 32 beyond it, so the second is at 100. On
        // the right side the same distances are negative.
        card->setPosition(at + engine::Vec2(static_cast<float>(d) * (avatarW / 2.f + 0.15f * w) +
                                                static_cast<float>(d * n) * (0.25f * w + 2.f),
                                            0.f));
        // The stacking follows the direction: 55, 56, 57 on the left and 55, 54, 53 on the right,
        // so the card further to the right always lies on top.
        card->setLocalZOrder(d * n + 55);
        taker->listCard1.emplace_back(card);
        seatCards.emplace_back(card);
        // When the taken card was the local player's own discard, every hand card of the same rank
        // is locked, not just one.
        if (myPlayer != nullptr && record.playerDiscard == myPlayer->userId)
            for (auto& c : myPlayer->listCard)
                if (c->rank == card->rank) {
                    if (auto* mine = dynamic_cast<Card_India*>(c.get())) mine->setIsLockCard(true);
                }
    }
    // Opened last, once the seats, hand and taken cards are in place for the turn to work on.
    moves.openTurn(turnName);
    showTurn(nullptr, 20);
}

namespace {
// A transparent panel of size, placed by its centre.
engine::Node* clearPanel(engine::Node* parent, const char* name, engine::Size size, engine::Vec2 centre) {
    engine::Node* panel = engine::Node::create();
    panel->setName(name);
    // setPosition places the anchor point, so this anchor is what makes the position given by the
    // caller the centre.
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setContentSize(size);
    panel->setPosition(centre);
    parent->addChild(panel);
    return panel;
}
}  // namespace

// Builds the popup on the first call and keeps it in ruleView; later calls only open it again.
// Texts and sizes are therefore those of the first opening.
void RummyGameView::showRule() {
    if (ruleView == nullptr) {
        const engine::Size w = engine::Director::getInstance()->getVisibleSize();
        engine::Scale9Sprite* popup = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
        if (popup == nullptr) popup = engine::Scale9Sprite::create();
        if (popup == nullptr) return;
        popup->setName("rummy.rule");
        popup->setContentSize(engine::Size(0.92f * w.width, 0.8f * w.height));
        popup->setPosition(engine::Vec2(w.width / 2.f, w.height / 2.f));
        // Above the hand cards, which start at layer 50, and the win animation at 200, all
        // children of this same view.
        addChild(popup, 400);
        ruleView = popup;
        const engine::Size ps = popup->getContentSize();
        // Behind the popup: swallows every tap and does nothing.
        if (engine::ui::Button* backdrop = engine::ui::Button::create("img/bkg_black.png")) {
            backdrop->setName("rummy.ruleBackdrop");
            const engine::Size bs = backdrop->getContentSize();
            // Stretches the image to the visible screen. The size check avoids a division by zero
            // when the image has no size.
            if (bs.width > 0.f && bs.height > 0.f) backdrop->setScale(w.width / bs.width, w.height / bs.height);
            backdrop->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f));
            popup->addChild(backdrop, -1);
        }
        // For a popup 576 high the panel is 496 high and centred at 258, so it spans 10 to 506 and
        // leaves 70 at the top for the title.
        const engine::Size outerSize(ps.width - 10.f, ps.height - 80.f);
        engine::Node* outer = clearPanel(popup, "rummy.rulePanel", outerSize,
                                         engine::Vec2(ps.width / 2.f, 10.f + outerSize.height / 2.f));
        const engine::Size innerSize(0.975f * outerSize.width, 0.9f * outerSize.height);
        engine::Node* inner = clearPanel(
            outer, "rummy.ruleInner", innerSize,
            engine::Vec2(outerSize.width / 2.f, 0.99f * outerSize.height - innerSize.height / 2.f));
        if (engine::Label* title = engine::Label::createWithTTF(text("txt_rule"), "fonts/Zawgyi_One.ttf", 50)) {
            title->setName("rummy.ruleTitle");
            title->setTextColor(engine::Color4B(122, 21, 31, 255));
            title->enableOutline(engine::Color4B(248, 230, 189, 255), 2);
            title->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 0.55f * title->getContentSize().height));
            popup->addChild(title);
        }
        engine::ui::Button* ok = engine::ui::Button::create("img/popups/base/btn_orange.png");
        if (ok == nullptr) ok = engine::ui::Button::create();
        ok->setName("rummy.ruleOk");
        ok->setScale9Enabled(true);
        // The width is 220 on a screen 1280 wide and scales with it; the height stays that of the
        // image.
        ok->setContentSize(engine::Size(w.width * 220.f / 1280.f, ok->getContentSize().height));
        Util::addButtonName(ok, text("txt_ok"), 30, "fonts/Zawgyi_One.ttf");
        ok->setPosition(engine::Vec2(ps.width / 2.f, 0.f));
        // The raw pointer is enough here: the button is a child of the popup, so a tap can only
        // come while the popup exists.
        ok->addClickEventListener([popup](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            RulePanel::close(popup);
        });
        popup->addChild(ok, 5);
        engine::ui::ListView* list = engine::ui::ListView::create();
        list->setName("rummy.ruleList");
        list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(true);
        list->setScrollBarColor(engine::Color3B::WHITE);
        list->setContentSize(engine::Size(0.975f * innerSize.width, 0.975f * innerSize.height));
        list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        list->setPosition(engine::Vec2(innerSize.width / 2.f, innerSize.height / 2.f));
        list->setTouchEnabled(true);
        inner->addChild(list);
        if (engine::ui::ImageView* picture = engine::ui::ImageView::create("img/game/rummy/rule_rummy.png")) {
            picture->setName("rummy.rulePicture");
            engine::ui::Layout* item = engine::ui::Layout::create();
            const engine::Size pic = picture->getContentSize();
            // The item is as wide as the list and as tall as the picture, with the picture in its
            // middle. addRuleLines relies on this centring to find the list's left edge.
            item->setContentSize(engine::Size(list->getContentSize().width, pic.height));
            picture->setPosition(engine::Vec2(item->getContentSize().width / 2.f, pic.height / 2.f));
            item->addChild(picture);
            list->pushBackCustomItem(item);
            addRuleLines(picture, list->getContentSize().width);
        }
    }
    RulePanel::open(ruleView.get());
}

// Writes the 23 rule texts as children of the picture, so they scroll with it. Positions are in
// the picture's own coordinates, where y grows upwards and a larger fraction is nearer the top.
void RummyGameView::addRuleLines(engine::Node* picture, float listW) {
    const engine::Size pic = picture->getContentSize();
    // The list's left edge seen from the picture. A picture 1000 wide in a list 1100 wide gives
    // -50, so the lines start left of the picture itself.
    const float x0 = (pic.width - listW) / 2.f;
    // Lines at fixed fractions of the picture's height; the others (1, 8,
    // 12, 16, 22) hang directly under the line before them.
    static const std::map<int, float> kAt = {{0, 0.97f},   {2, 0.895f},  {7, 0.666f},  {9, 0.605f},
                                             {10, 0.553f}, {11, 0.51f},  {13, 0.446f}, {14, 0.398f},
                                             {15, 0.355f}, {17, 0.285f}, {18, 0.225f}, {19, 0.158f},
                                             {20, 0.112f}, {21, 0.045f}};
    static constexpr float kExamples[] = {0.85f, 0.805f, 0.758f, 0.715f};
    static constexpr int kHeadings[] = {0, 7, 11, 15, 21};
    engine::Label* before = nullptr;
    for (int i = 0; i < 23; ++i) {
        const bool heading = std::find(std::begin(kHeadings), std::end(kHeadings), i) != std::end(kHeadings);
        const bool example = i >= 3 && i <= 6;
        const std::string key = "rummy_info_" + std::to_string(i);
        engine::Label* line =
            engine::Label::createWithTTF(text(key.c_str()), "fonts/Zawgyi_One.ttf", heading ? 30.f : (example ? 28.f : 26.f));
        line->setName("rummy.ruleLine");
        // Set before the height is read, since a long text wraps at this width and grows taller,
        // and the line hanging below is placed from that height.
        line->setMaxLineWidth(listW - 20.f);
        line->setColor(heading || example ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
        const float half = line->getContentSize().height / 2.f;
        if (example) {
            line->setPosition(engine::Vec2(pic.width / 2.f, kExamples[i - 3] * pic.height));
        } else {
            line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            float y = 0.f;
            if (auto at = kAt.find(i); at != kAt.end())
                y = at->second * pic.height;
            else if (before != nullptr)
                y = before->getPositionY() - before->getContentSize().height / 2.f - half;
            line->setPosition(engine::Vec2(x0, y));
        }
        before = line;
        picture->addChild(line);
    }
}
