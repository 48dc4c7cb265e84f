// The Pokdeng table screen: construction, the bet bar, the draw buttons and
// their advance choices, the rule panel, the tip thanks and the helpers.
#include "games/pokdeng/PokdengView.h"

#include <algorithm>
#include <utility>

#include "core/ConfigLoader.h"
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
#include "games/pokdeng/rules/PokdengRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BetRow.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/RulePanel.h"
#include "table/SlotItems.h"

namespace {

// Read afresh on each call, so a later call sees a changed window size; createListBetBtn relies on
// this to notice that its row no longer fits.
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// Turns the fractions from the rules into window coordinates, one per slot: (0.5, 0.25) in a 1280
// x 720 window becomes (640, 180). The result is a snapshot and does not follow a later resize.
std::vector<engine::Vec2> points(PokdengRules::Fraction (*of)(int)) {
    const engine::Size w = window();
    std::vector<engine::Vec2> out;
    for (int n = 0; n < PokdengRules::kSlots; ++n) {
        const PokdengRules::Fraction f = of(n);
        out.emplace_back(f.fx * w.width, f.fy * w.height);
    }
    return out;
}

// A draw button of picture, w x 250 / 1280 wide, with its caption.
engine::ui::Button* drawButton(const char* picture, const std::string& caption, bool checkPlace) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(window().width * 250.f / 1280.f, button->getContentSize().height));
    // Read again after the resize, since the caption is placed by the new width. With a check box
    // it moves to 0.6 of the width, clear of the box at 0.15: on a button 250 wide that is 150
    // against 37.5.
    const engine::Size size = button->getContentSize();
    Util::addButtonName(button, caption, 35, "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE,
                        checkPlace ? engine::Vec2(0.6f * size.width, 0.5f * size.height) : engine::Vec2::ZERO);
    button->setVisible(false);
    return button;
}

// The check box of an advance choice, with its hidden tick.
engine::Sprite* addCheckBox(engine::ui::Button* button) {
    // Accepts the null of a failed drawButton. The tick hangs on the box and the box on the
    // button, so hiding the button hides both. A null result means there is no tick to switch, and
    // onClickBtnCheck tests for that.
    if (button == nullptr) return nullptr;
    engine::Scale9Sprite* box = engine::Scale9Sprite::create("img/game/show/cb_not.png");
    if (box == nullptr) return nullptr;
    const engine::Size size = button->getContentSize();
    box->setPosition(engine::Vec2(0.15f * size.width, size.height / 2.f));
    button->addChild(box);
    engine::Sprite* tick = engine::Sprite::create("img/game/show/cb_ok.png");
    if (tick == nullptr) return nullptr;
    const engine::Size boxSize = box->getContentSize();
    tick->setPosition(engine::Vec2(boxSize.width / 2.f, boxSize.height / 2.f));
    tick->setVisible(false);
    box->addChild(tick);
    return tick;
}

}  // namespace

std::vector<engine::Vec2> POS_VIEW::POS_PLAYER_QX() { return points(&PokdengRules::seatFraction); }
std::vector<engine::Vec2> POS_VIEW::POS_CARD_QX() { return points(&PokdengRules::cardFraction); }
std::vector<engine::Vec2> POS_VIEW::POS_BB_QX() { return points(&PokdengRules::betBoxFraction); }

PokdengView* PokdengView::create() {
    auto* view = new PokdengView();
    // The three place tables are filled before initView, because it indexes them by slot while it
    // builds the boxes and ribbons. Filling them later would read empty vectors.
    view->posBoxBet = POS_VIEW::POS_BB_QX();
    view->posCard = POS_VIEW::POS_CARD_QX();
    view->posPlayer = POS_VIEW::POS_PLAYER_QX();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

PokdengView::~PokdengView() = default;

bool PokdengView::initView() {
    const engine::Size w = window();
    setName("pokdeng");
    // Each pair holds the address of a member, so the loop both creates the layer and stores it.
    // The z order puts results (60) above cards (51) and chips (120) above both; the bet boxes at
    // 100, the bet bar at 200 and the chat at 261 fit around them.
    for (auto [layer, z] : {std::pair{&nodeCard, 51}, std::pair{&nodeChip, 120}, std::pair{&nodeResult, 60}}) {
        auto* node = engine::Node::create();
        addChild(node, z);
        *layer = node;
    }
    nodeCard->setName("pokdeng.cards");

    engine::Sprite* spot = engine::Sprite::create("img/game/girl.png");
    // An empty sprite stands in when the picture is missing, because the lines below use spot
    // without a test. It stays hidden and only marks the dealer's place for cards, chips and
    // animation.
    if (spot == nullptr) spot = engine::Sprite::create();
    spot->setPosition(engine::Vec2(0.5f * w.width, 0.9f * w.height));
    spot->setVisible(false);
    addChild(spot);
    dealerSpot = spot;
    // The base's tip chips fly to this place.
    dealerSprite = spot;

    // The animation is optional: if it does not load, dealerAnimation keeps its value and the
    // table still opens. tipTip tests the member before it plays anything.
    if (auto* dealer = engine::SkeletonAnimation::createWithJsonFile("animation/dealer/skeleton.json",
                                                                      "animation/dealer/skeleton.atlas", 1.f)) {
        dealer->setPosition(spot->getPosition());
        addChild(dealer);
        dealer->setAnimation(0, "stay", true);
        dealer->setScale(0.8f);
        dealerAnimation = dealer;
    }

    createButtonControl();
    createButtonPlay();

    // Must run before the loop below, which shifts the animations it made by 8 to the left and
    // down. The shift is relative, so running it twice would move them twice.
    setAnimationWinLose(posPlayer);
    for (engine::SkeletonAnimation* anim : listAnimWin)
        if (anim != nullptr) anim->setPosition(anim->getPosition() - engine::Vec2(8.f, 8.f));

    if (autoExitIcon != nullptr) {
        std::vector<engine::Vec2> seven = getViewPos();
        // Exactly seven places are handed on: a shorter list is padded with default points and a
        // longer one is cut, both on a local copy. The icon then sits 160 left of and 40 below
        // place 0, so (640, 120) gives (480, 80).
        seven.resize(7);
        autoExitIcon->setPosition(getPosDynamic(seven, 0) - engine::Vec2(160.f, 40.f));
    }
    if (ChatHistory* chat = ChatHistory::create()) {
        addChild(chat, 261);
        chatHistory = chat;
    }
    return true;
}

void PokdengView::createButtonControl() {
    const engine::Size w = window();
    if (engine::ui::Button* tip = engine::ui::Button::create("img/game/icon_tip.png")) {
        tip->setName("pokdeng.tip");
        tip->setPosition(engine::Vec2(0.42f * w.width, 0.94f * w.height));
        tip->setScale(0.9f);
        tip->setRotation(-69.f);
        // The click only sends the request. The chips and the dealer's thanks are started by
        // handlerPokdengTipDealer when a "tip" message comes in.
        tip->addClickEventListener([](engine::Ref*) {
            SocketSend::sendTipDealer();
            SoundManager::playSFX("sounds/click.mp3");
        });
        addChild(tip);
        btnTip = tip;
    }
    // The lists get their full length at once, filled with null, so that an index is always a
    // slot. If one picture fails to load, its entry stays null and the later slots keep their
    // numbers; readers must test the entry.
    listBoxBet.assign(kSlots, nullptr);
    listBgResult.assign(kSlots, nullptr);
    listBonus.assign(kSlots, nullptr);
    listVevi.assign(kSlots, nullptr);
    for (int n = 0; n < kSlots; ++n) {
        const size_t k = static_cast<size_t>(n);
        if (BoxBetMoney* box = BoxBetMoney::create()) {
            box->setPosition(posBoxBet[k]);
            box->setValue(0);
            addChild(box, 100);
            listBoxBet[k] = box;
        }
        if (engine::Scale9Sprite* ribbon = engine::Scale9Sprite::create("img/game/pokdeng/ribbon.png")) {
            // Slot 0 has its ribbon by its cards, 30 right and 55 down from the card place. The
            // other slots have it 35 below the seat. The "pok" picture further down follows the
            // same split.
            ribbon->setPosition(n > 0 ? posPlayer[k] - engine::Vec2(0.f, 35.f) : posCard[k] + engine::Vec2(30.f, -55.f));
            const engine::Size size = ribbon->getContentSize();
            ribbon->setContentSize(engine::Size(size.width, size.height * 1.45f));
            ribbon->setVisible(false);
            if (n == 0) {
                ribbon->setScale(1.1f);
                ribbon->setName("pokdeng.myBadge");
            }
            addChild(ribbon, 120);
            listBgResult[k] = ribbon;
        }
        if (engine::Scale9Sprite* bonus = engine::Scale9Sprite::create("img/game/pokdeng/bonus.png")) {
            // Unlike the ribbon, the bonus is placed by the cards for every slot, 85 above the
            // card place.
            bonus->setPosition(posCard[k] + engine::Vec2(30.f, 85.f));
            bonus->setScale(0.7f);
            bonus->setVisible(false);
            addChild(bonus, 120);
            listBonus[k] = bonus;
        }
        if (engine::Scale9Sprite* pok = engine::Scale9Sprite::create("img/game/vevi2/vevi8.png")) {
            pok->setPosition(n > 0 ? posPlayer[k] - engine::Vec2(0.f, 40.f) : posCard[k] + engine::Vec2(30.f, -55.f));
            pok->setScale(n == 0 ? 1.1f : 0.85f);
            pok->setVisible(false);
            addChild(pok, 120);
            listVevi[k] = pok;
        }
    }
}

void PokdengView::createButtonPlay() {
    const engine::Size w = window();
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png")) {
        // A fully transparent holder as large as the window: the bet buttons are its children, so
        // showing or hiding the bar does the same for the whole row. They sit 5 lower than their
        // own coordinates say, because the bar does.
        bar->setName("pokdeng.betBar");
        bar->setContentSize(w);
        bar->setPosition(engine::Vec2(w.width / 2.f, w.height / 2.f - 5.f));
        bar->setOpacity(0);
        bar->setVisible(false);
        addChild(bar, 200);
        bkgBet = bar;
    }
    const std::string take = text("txt_pok_nhanthem");
    const std::string stand = text("txt_pok_khongnhanthem");
    // Shared by the two real draw buttons, which differ only in the answer sent: "1" takes a card,
    // "0" stands. The lambda is copied into both listeners, so it may outlive this function.
    auto decided = [this](const char* answer) {
        sendDecision(answer);
        SoundManager::playSFX("sounds/click.mp3");
    };
    // Kept for the second pair of buttons, which lies exactly on the first; only one pair should
    // be visible at a time. In a window 1280 wide the buttons are 250 wide, with centres at 880
    // and 1155, which leaves a gap of 25 between them.
    engine::Vec2 drawAt, standAt;
    if (engine::ui::Button* draw = drawButton("img/popups/base/btn_blue.png", take, false)) {
        const engine::Size size = draw->getContentSize();
        drawAt = engine::Vec2(w.width - 1.6f * size.width, size.height / 2.f + 10.f);
        draw->setName("pokdeng.draw");
        draw->setPosition(drawAt);
        draw->addClickEventListener([decided](engine::Ref*) { decided("1"); });
        addChild(draw);
        btnDraw = draw;
    }
    if (engine::ui::Button* notDraw = drawButton("img/popups/base/btn_orange.png", stand, false)) {
        const engine::Size size = notDraw->getContentSize();
        standAt = engine::Vec2(w.width - size.width / 2.f, drawAt.y);
        notDraw->setName("pokdeng.stand");
        notDraw->setPosition(standAt);
        notDraw->addClickEventListener([decided](engine::Ref*) { decided("0"); });
        addChild(notDraw);
        btnNotDraw = notDraw;
    }
    isCheckDraw = false;
    isCheckNotDraw = false;
    if (engine::ui::Button* check = drawButton("img/popups/base/btn_blue.png", take, true)) {
        check->setName("pokdeng.checkDraw");
        check->setPosition(drawAt);
        // The check buttons send nothing. They only record a choice made in advance in isCheckDraw
        // or isCheckNotDraw.
        check->addClickEventListener([this](engine::Ref*) { onClickBtnCheck(1, false); });
        addChild(check);
        btnCheckDraw = check;
        cbDraw = addCheckBox(check);
    }
    if (engine::ui::Button* check = drawButton("img/popups/base/btn_orange.png", stand, true)) {
        check->setName("pokdeng.checkStand");
        check->setPosition(standAt);
        check->addClickEventListener([this](engine::Ref*) { onClickBtnCheck(0, false); });
        addChild(check);
        btnCheckNotDraw = check;
        cbNotDraw = addCheckBox(check);
    }
}

void PokdengView::onClickBtnCheck(int choice, bool refreshOnly) {
    // At most one choice is on. From "draw" on, pressing "stand" turns draw off and stand on;
    // pressing "stand" again leaves both off. With refreshOnly the flags stay, choice is ignored,
    // no sound plays and only the ticks are brought in line.
    if (!refreshOnly) {
        if (choice == 1) {
            isCheckDraw = !isCheckDraw;
            isCheckNotDraw = false;
        } else {
            isCheckNotDraw = !isCheckNotDraw;
            isCheckDraw = false;
        }
        SoundManager::playSFX("sounds/click.mp3");
    }
    if (cbDraw != nullptr) cbDraw->setVisible(isCheckDraw);
    if (cbNotDraw != nullptr) cbNotDraw->setVisible(isCheckNotDraw);
}

void PokdengView::setGameConfig(int64_t newStake, int32_t newTableId, int32_t turnTime) {
    // The base takes the new stake first, because the bet row built at the end is chosen by the
    // stake member.
    GameView::setGameConfig(newStake, newTableId, turnTime);
    listBetLevel.clear();
    // Gives twenty levels in rising order: 1, 5, 10, 50 and so on up to 5000000000. The top ones
    // need 64 bits. A level's index matters, since it becomes the tag of its bet button.
    for (int64_t power = 1, i = 0; i < 10; ++i, power *= 10) {
        listBetLevel.push_back(power);
        listBetLevel.push_back(5 * power);
    }
    createListBetBtn();
}

void PokdengView::createListBetBtn() {
    // A snapshot of the same stake keeps the row it built, hidden again.
    const int first = bkgBet == nullptr || listBetLevel.empty() ? -1 : PokdengRules::firstBetLevel(stake);
    // The row is reused only if its first level, the window width, the count of six and each
    // button's parent still match. The test first >= 0 is needed because -1 also marks a row not
    // built, and two -1 values would otherwise count as equal.
    const bool same = first >= 0 && first == betRowStart && window().width == betRowWidth && listBetButton.size() == 6 &&
                      std::all_of(listBetButton.begin(), listBetButton.end(), [this](engine::ui::Button* b) {
                          return b != nullptr && b->getParent() == bkgBet.get();
                      });
    if (same) {
        // As built: hidden and bound to nothing; a press still down ends as a
        // cancel, as it would on a row built again.
        for (engine::ui::Button* button : listBetButton) {
            button->setVisible(false);
            button->addClickEventListener(nullptr);
            button->yieldTouchToScroll();
        }
        return;
    }
    // Marked as not built before the old buttons go. If the function returns early below, the next
    // call cannot take the emptied row for a finished one.
    betRowStart = -1;
    for (engine::ui::Button* old : listBetButton)
        if (old != nullptr) old->removeFromParent();
    listBetButton.clear();
    if (bkgBet == nullptr || listBetLevel.empty()) return;
    const float W = window().width;
    const int start = PokdengRules::firstBetLevel(stake);
    const int top = static_cast<int>(listBetLevel.size()) - 1;
    for (int j = 0; j < 6; ++j) {
        const bool maxBet = j == 5;
        // Near the top of the list the index stops at the last level: with start 17 and top 19 the
        // five plain buttons get 17, 18, 19, 19 and 19. The sixth button shows "Max Bet" and uses
        // its own tag instead of k.
        const int k = std::min(start + j, top);
        engine::ui::Button* button = BetRow::makeButton(
            maxBet ? BetRow::kGreen : BetRow::kBrown, BetRow::buttonWidth(W),
            maxBet ? std::string("Max Bet")
                   : StringUtil::formatMoneyNumber(static_cast<double>(listBetLevel[static_cast<size_t>(k)])));
        // A button that fails is left out, so the list holds fewer than six. The reuse test above
        // then fails and the next call builds the row anew.
        if (button == nullptr) continue;
        button->setPosition(BetRow::place(j, maxBet, W, button->getContentSize()));
        button->setTag(maxBet ? BetRow::kMaxBetTag : k);
        button->setName(maxBet ? "pokdeng.maxBet" : "pokdeng.bet" + std::to_string(j));
        button->setVisible(false);
        bkgBet->addChild(button);
        listBetButton.emplace_back(button);
    }
    betRowStart = start;
    betRowWidth = W;
}

// Brings the row up to date for the player's current money and binds the clicks. It has to run
// after createListBetBtn, which leaves the buttons hidden and without a listener. Showing the bar
// itself is not done here.
void PokdengView::updateListBetBtn() {
    const int64_t money = GamePlayManager::getInstance()->user->ag;
    for (engine::ui::Button* button : listBetButton) {
        if (button == nullptr) continue;
        const int tag = button->getTag();
        const int64_t amount = PokdengRules::betAmount(tag, stake, money);
        button->setVisible(PokdengRules::betShown(amount, money));
        // The listener keeps the tag and not the amount, so the bet can be worked out again later.
        // Setting it replaces the listener from the previous call.
        button->addClickEventListener([this, tag](engine::Ref*) {
            // Worked out at the click: the money may have changed since the bar was shown.
            const int64_t now = GamePlayManager::getInstance()->user->ag;
            const int64_t bet = PokdengRules::betAmount(tag, stake, now);
            // The same test that decides whether a button is shown guards the send. If the money
            // fell while the bar was open, a level that no longer passes is logged and the bar
            // stays up for another choice.
            if (!PokdengRules::betShown(bet, now)) {
                engine::log("pokdeng bet of %lld not sent: the money is %lld", static_cast<long long>(bet),
                            static_cast<long long>(now));
                return;
            }
            SocketSend::sendRaise(bet);
            SoundManager::playSFX("sounds/click.mp3");
            // Hides the bar straight after the send, without waiting for the answer, so a second
            // press does not send another bet.
            resetBkgBet(true);
        });
    }
}

void PokdengView::resetBkgBet(bool) {
    if (bkgBet != nullptr) bkgBet->setVisible(false);
    if (chatHistory != nullptr) chatHistory->setVisible(true);
}

void PokdengView::tipTip(std::string) {
    playSound("TIP");
    if (dealerAnimation == nullptr) return;
    dealerAnimation->setAnimation(0, "tip", true);
    // The callback holds its own copy of the pointer and tests it when it fires, since the
    // animation may have gone by then.
    const engine::TreePtr<engine::SkeletonAnimation> dealer = dealerAnimation;
    // A new tip within 1.2 seconds starts the wait again. Without this the first callback would
    // cut into the loop that the second tip has just started.
    stopActionByTag(kTipEndTag);
    engine::Action* once = engine::Sequence::create(engine::DelayTime::create(1.2f), engine::CallFunc::create([dealer] {
                                                        if (dealer != nullptr) dealer->setAnimation(0, "tip", false);
                                                    }));
    once->setTag(kTipEndTag);
    runAction(once);
}

void PokdengView::showRule() {
    // The panel is built at the first request and kept in nodeRule for later ones. If building
    // fails the member stays null, and the next request tries again. The close callback reads
    // nodeRule when it runs, after the assignment is done.
    if (nodeRule == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/pokdeng/bg_guide_pok1.png";
        style.titleSize = 40;
        style.outline = engine::Color4B(engine::Color3B::ORANGE, 255);
        style.backdropAtCentre = false;
        nodeRule = RulePanel::build(this, style, [this] { RulePanel::close(nodeRule.get()); });
        if (nodeRule == nullptr) return;
    }
    RulePanel::open(nodeRule.get());
}

// The slot numbers the per-slot lists such as listBoxBet. A null seat gives -1 silently, while an
// index outside 0 to kSlots - 1 gives -1 with a log line, so callers must test for -1 before they
// index.
int PokdengView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("pokdeng seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

void PokdengView::clearSeatPlace(Player* newcomer) {
    // The four lists share one slot number, so a single call clears what the previous player may
    // have left at the newcomer's place.
    slotitems::clear(slotOf(newcomer), listBoxBet, listBgResult, listBonus, listVevi);
}

float PokdengView::step(const Card* card, float f) const {
    // Without a card the width counts as 0, so the place helpers can be called before a card
    // exists.
    const float width = card != nullptr ? card->getContentSize(false).width : 0.f;
    return PokdengRules::step(width, f, window().width);
}

engine::Vec2 PokdengView::downCardPlace(Player* seat, const Card* card, int i) const {
    const int r = getIndexOf(seat);
    // The player's own cards are spread wider than those of others, 0.75 against 0.35. Card 0 lies
    // on the card place itself and card i lies i steps to its right.
    const float f = seat == myPlayer ? 0.75f : 0.35f;
    return getPosDynamic(posCard, r) + engine::Vec2(static_cast<float>(i) * step(card, f), 0.f);
}

engine::Vec2 PokdengView::upCardPlace(Player* seat, const Card* card, int i, int count) const {
    // The player's own cards stay where they were dealt when they are turned up. Other hands move
    // from the card place to the seat, and count is needed there because the offset depends on how
    // many cards are shown.
    if (seat == myPlayer) return downCardPlace(seat, card, i);
    return getPosDynamic(posPlayer, getIndexOf(seat)) +
           engine::Vec2(PokdengRules::faceUpOffset(i, count, step(card, 0.6f)), 0.f);
}

engine::Vec2 PokdengView::dealerCardPlace(const Card* card, int i, bool faceUp) const {
    const engine::Size w = window();
    // In a 1280 x 720 window the first card lies at (620, 612), and the next ones follow to the
    // right. Face-up cards use the wider step so that more of each one shows.
    return engine::Vec2(w.width / 2.f - 20.f + static_cast<float>(i) * step(card, faceUp ? 0.6f : 0.35f),
                        0.85f * w.height);
}

engine::Vec2 PokdengView::dealerPoint() const {
    // Falls back to the origin as long as initView has not set the dealer's place.
    return dealerSpot != nullptr ? dealerSpot->getPosition() : engine::Vec2::ZERO;
}

std::string PokdengView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string PokdengView::fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const {
    return StringUtil::formatValues(text(key), std::vector<StringUtil::FormatArg>(args));
}

void PokdengView::writeJoinLine() {
    // The line is written once per view, whichever table event comes first. It quotes the stake
    // held at that moment, so callers apply their snapshot before they call this.
    if (isShowTextJoin) return;
    if (chatHistory != nullptr) chatHistory->addAleftChat(fmt("vevi2_you_jointable", {static_cast<long long>(stake)}));
    isShowTextJoin = true;
}

void PokdengView::clearCards() {
    // Takes the card nodes off the screen first; the lists below are emptied in the same call so
    // that none keeps a card that is no longer on the table.
    if (nodeCard != nullptr) nodeCard->removeAllChildren();
    for (Player* seat : players) seat->listCard.clear();
    // Seats that left were kept only for their cards: let them go.
    for (Player* seat : leftPlayers)
        if (seat != nullptr) {
            seat->listCard.clear();
            // Gives back the one reference that each entry in leftPlayers stands for, so code that
            // adds a seat there must hold one. The seat may be destroyed here, which is why its
            // cards are cleared before and the list is emptied right after.
            seat->release();
        }
    leftPlayers.clear();
    listCardDealer.clear();
}
