// The Rummy table screen: construction and controls, turns, the dealer
// mark, the waiting banner, the deal, the winner, the end of a round with
// its money and chips, the reset and the small hooks.
#include "games/rummy/RummyGameView.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/rummy/BoxGroup.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/rules/RummyHand.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/Chip.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

const engine::Color3B kCaption(253, 240, 155);

// Builds a hidden button that a later state shows. If the picture can't be loaded, an empty button
// takes its place, so callers get an object to position and wire. A width of 0 keeps the picture's
// own width, as the group button does. An empty caption adds no label, which lets the declare
// button add its own and keep the pointer.
engine::ui::Button* actionButton(const char* name, const char* picture, const std::string& caption, int size,
                                 float width) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    if (button == nullptr) button = engine::ui::Button::create();
    button->setName(name);
    button->setScale9Enabled(true);
    if (width > 0.f) button->setContentSize(engine::Size(width, button->getContentSize().height));
    if (!caption.empty())
        Util::addButtonName(button, StringUtil::upperStr(caption), size, "fonts/Zawgyi_One.ttf", kCaption);
    button->setVisible(false);
    return button;
}

// Accepts null, so it can be used on members that may not exist yet, such as the waiting panel
// before the first banner.
void hide(engine::Node* node) {
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

// Builds in two steps: init() must succeed before initView() adds children and the touch listener.
// A failed view is deleted directly because it has not yet been handed to the autorelease pool.
RummyGameView* RummyGameView::create() {
    auto* view = new RummyGameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

// The listener's callbacks capture this view, so it has to leave the dispatcher before the view is
// gone. The release pairs with the retain in initView().
RummyGameView::~RummyGameView() {
    if (_touchListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

std::string RummyGameView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

// An empty name is never local. Without that test an empty turnName would match a username that is
// still empty.
bool RummyGameView::isLocalName(const std::string& name) const {
    return !name.empty() && name == GamePlayManager::getInstance()->user->username;
}

// Gives null for a null seat, a seat without a view, or a view of another type. Callers can
// therefore test the result in one if and skip seats that have no Rummy view.
PlayerView_Rummy* RummyGameView::seatView(Player* seat) const {
    if (seat == nullptr) return nullptr;
    return dynamic_cast<PlayerView_Rummy*>(seat->playerView.get());
}

// A null seat counts as not dropped. The fold flag it reads lasts until resetGame() clears it for
// the seats in players.
bool RummyGameView::isDropped(Player* seat) const { return seat != nullptr && seat->isFold; }

Player* RummyGameView::getPlayerWithID(int64_t id) const {
    for (Player* seat : players)
        if (seat != nullptr && seat->userId == id) return seat;
    return nullptr;
}

// initButton() runs first, and the touch listener is added after it. The score board button is
// created here as well, and the code goes on without it if its picture is missing.
void RummyGameView::initView() {
    setName("rummy");
    initButton();
    hide(lbGameName);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts is kept from the listeners below this one.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    // Holds a reference of the view's own, so the stored pointer stays valid until the destructor
    // removes and releases it.
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;

    engine::ui::Button* board = engine::ui::Button::create("img/game/rummy/btn_score_board.png");
    if (board != nullptr) {
        board->setName("rummy.scoreBoardButton");
        // The button goes 20 units to the left of the share button, at the same height. With no
        // share button, the bottom right corner of the window is the reference point instead.
        const engine::Vec2 camera = btnShare != nullptr ? btnShare->getPosition() : engine::Vec2(window().width, 0.f);
        board->setPosition(engine::Vec2(camera.x - board->getContentSize().width - 20.f, camera.y));
        board->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            if (scoreBoard == nullptr) return;
            // Ends a closing action that may still be running, so it can't work against the
            // opening bounce started below.
            scoreBoard->stopActionByTag(kStepBoardClose);
            scoreBoard->setVisible(true);
            scoreBoard->setScale(0.9f);
            scoreBoard->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
        });
        addChild(board, 250);
        btnScoreBoard = board;
    }
}

// Creates the stock, the two touch areas and the action buttons. Positions are derived from the
// window size and from controls made earlier, so the order matters: the pile depends on the stock,
// Drop and New Card on Face Up, and Finish and Discard on Declare.
void RummyGameView::initButton() {
    const engine::Size w = window();
    hide(btnQuickChat);

    engine::Sprite* noc = engine::Sprite::create("img/game/rummy/group_card_noc.png");
    if (noc == nullptr) noc = engine::Sprite::create();
    noc->setName("rummy.stock");
    const float nocW = noc->getContentSize().width;
    // Stock and pile sit evenly around the middle. With a stock picture 100 wide, the stock is 75
    // left of centre, and the pile, placed 150 to the right of the stock, is 75 right of centre.
    noc->setPosition(engine::Vec2(w.width / 2.f - 0.75f * nocW, w.height / 2.f));
    addChild(noc, 2);
    spNoc = noc;
    engine::Label* count = engine::Label::createWithBMFont("fonts/rummy/font_noc_rummy/font.fnt", "0");
    if (count == nullptr) count = engine::Label::createWithTTF("0", "fonts/Zawgyi_One.ttf", 30);
    count->setName("rummy.stockCount");
    count->setColor(engine::Color3B::YELLOW);
    count->setScale(1.4f);
    count->setPosition(engine::Vec2(noc->getContentSize().width / 2.f, noc->getContentSize().height / 2.f));
    noc->addChild(count);
    lbNoc = count;

    // Makes an invisible button that takes taps over the stock or the pile. It is drawn with
    // opacity 0 rather than hidden, because visibility is what turns it on and off for a turn.
    auto hitArea = [&](const char* name, engine::Vec2 at, bool stock) {
        engine::ui::Button* area = engine::ui::Button::create(Card::kBackFrame, Card::kBackFrame, "",
                                                             engine::ui::Widget::TextureResType::PLIST);
        if (area == nullptr) area = engine::ui::Button::create();
        area->setName(name);
        area->setOpacity(0);
        area->setScale(0.725f);
        area->setPosition(at);
        area->setVisible(false);
        area->addClickEventListener([this, stock](engine::Ref* sender) {
            auto* self = static_cast<engine::ui::Button*>(sender);
            // A tap disables the area for 2 seconds, so a double tap doesn't ask twice. The action
            // that enables it again runs on the button itself, which keeps the captured pointer
            // tied to the button's own life.
            self->setEnabled(false);
            engine::Action* again = engine::Sequence::create(
                engine::DelayTime::create(2.f), engine::CallFunc::create([self] { self->setEnabled(true); }));
            again->setTag(kStepHitArea);
            self->runAction(again);
            if (stock)
                onClickBocBai();
            else
                onClickAnBai();
        });
        addChild(area, 3);
        return area;
    };
    btnBocBai = hitArea("rummy.hitStock", noc->getPosition(), true);
    btnAnBai = hitArea("rummy.hitPile", noc->getPosition() + engine::Vec2(1.5f * nocW, 0.f), false);
    if (engine::Sprite* frame = engine::Sprite::create("img/game/rummy/group_card_view.png")) {
        // The frame is a child of the stock, so the pile's position has to be converted into the
        // stock's coordinates. As a child it also appears and disappears with the stock, like the
        // count label.
        frame->setPosition(noc->convertToNodeSpace(btnAnBai->getPosition()));
        noc->addChild(frame, -1);
    }

    // Widths scale with the window: 220 on a window 1280 wide, 330 on one 1920 wide.
    const float width = w.width * 220.f / 1280.f;
    btnFaceUp = actionButton("rummy.faceUp", "img/popups/base/btn_orange.png", text("rummy_face_up"), 30, width);
    // Face Up is the middle of a row of three. Drop stands 1.05 button widths to its left and New
    // Card the same distance to its right, which leaves a gap of 5% of a width.
    btnFaceUp->setPosition(engine::Vec2(w.width / 2.f, 0.32f * w.height));
    btnFaceUp->addClickEventListener([this](engine::Ref*) { onClickAnBai(); });
    addChild(btnFaceUp, 200);
    const float bw = btnFaceUp->getContentSize().width;
    btnDrop = actionButton("rummy.drop", "img/popups/base/btn_orange.png", text("rummy_drop"), 30, width);
    btnDrop->setPosition(btnFaceUp->getPosition() - engine::Vec2(1.05f * bw, 0.f));
    btnDrop->addClickEventListener([this](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3");
        // The fold is sent once per pending request: while "bd" is still in requestsOut, further
        // taps play the click and send nothing.
        if (sendOnce("bd")) SocketSend::sendFold();
    });
    addChild(btnDrop, 200);
    btnNewCard = actionButton("rummy.newCard", "img/popups/base/btn_blue_dark.png", text("rummy_new_card"), 30, width);
    btnNewCard->setPosition(btnFaceUp->getPosition() + engine::Vec2(1.05f * bw, 0.f));
    btnNewCard->addClickEventListener([this](engine::Ref*) { onClickBocBai(); });
    addChild(btnNewCard, 200);
    btnDeclare = actionButton("rummy.declare", "img/popups/base/btn_orange.png", "", 28, width);
    btnDeclare->setPosition(engine::Vec2(w.width / 2.f, btnDrop->getPositionY()));
    btnDeclare->addClickEventListener([this](engine::Ref*) { onClickDeclare(); });
    // The caption is added here and not through actionButton() because the label pointer is needed
    // later: actions tagged kStepDeclare run on it and are stopped through it.
    lbDeclare = Util::addButtonName(btnDeclare, StringUtil::upperStr(text("rummy_declare")), 28,
                                    "fonts/Zawgyi_One.ttf", kCaption);
    addChild(btnDeclare, 200);
    const float dw = btnDeclare->getContentSize().width;
    btnFinish = actionButton("rummy.finish", "img/popups/base/btn_orange.png", text("rummy_finish"), 30, width);
    btnFinish->setPosition(engine::Vec2(btnDeclare->getPositionX() - dw / 2.f - 10.f, btnDrop->getPositionY()));
    btnFinish->addClickEventListener([this](engine::Ref*) { onClickFinish(); });
    addChild(btnFinish, 200);
    btnDiscard = actionButton("rummy.discard", "img/popups/base/btn_blue.png", text("rummy_discard"), 30, width);
    btnDiscard->setPosition(engine::Vec2(btnDeclare->getPositionX() + dw / 2.f - 10.f, btnDrop->getPositionY()));
    btnDiscard->addClickEventListener([this](engine::Ref*) { onClickDanhBai(); });
    addChild(btnDiscard, 200);
    btnGroup = actionButton("rummy.group", "img/game/rummy/btn_group.png", text("rummy_group"), 26, 0.f);
    btnGroup->setPosition(engine::Vec2(w.width - btnGroup->getContentSize().width / 2.f, 0.12f * w.height));
    btnGroup->addClickEventListener([this](engine::Ref*) { onClickGroupCard(); });
    addChild(btnGroup, 200);

    engine::Label* cost = engine::Label::createWithTTF("0", "fonts/Zawgyi_One.ttf", 30);
    cost->setName("rummy.dropMoney");
    const engine::Size ds = btnDrop->getContentSize();
    cost->setPosition(engine::Vec2(ds.width / 2.f, ds.height + 20.f));
    // As a child of the drop button, the cost is visible exactly when Drop is, and needs no
    // handling of its own.
    btnDrop->addChild(cost);
    lbDropMoney = cost;

    // The table starts with no control on show. This call covers Finish, Declare, Discard and
    // Group, and the loop after it covers the draw controls, Drop and the stock.
    setVisibleButotn();
    for (engine::Node* n : {static_cast<engine::Node*>(btnBocBai.get()), static_cast<engine::Node*>(btnAnBai.get()),
                            static_cast<engine::Node*>(btnNewCard.get()), static_cast<engine::Node*>(btnFaceUp.get()),
                            static_cast<engine::Node*>(btnDrop.get()), static_cast<engine::Node*>(spNoc.get())})
        hide(n);
}

// Hides the four buttons for arranging and ending a hand; it shows nothing. The action on the
// declare label is stopped too, so it doesn't run on behind a hidden button. The draw controls and
// Drop belong to hideTurnControls().
void RummyGameView::setVisibleButotn() {
    hide(btnFinish);
    hide(btnDeclare);
    if (lbDeclare != nullptr) lbDeclare->stopActionByTag(kStepDeclare);
    hide(btnDiscard);
    hide(btnGroup);
}

namespace {
// The counterpart of setVisibleButotn() for the controls that open with a local turn. showTurn()
// runs it first, so nothing from the previous turn stays open when the turn passes to another
// seat.
void hideTurnControls(RummyGameView* v) {
    for (engine::Node* n : {static_cast<engine::Node*>(v->btnAnBai.get()), static_cast<engine::Node*>(v->btnBocBai.get()),
                            static_cast<engine::Node*>(v->btnNewCard.get()), static_cast<engine::Node*>(v->btnFaceUp.get()),
                            static_cast<engine::Node*>(v->btnDrop.get())})
        if (n != nullptr) n->setVisible(false);
}
}  // namespace

// The gate in front of showTurn() for turns that arrive after the deal; turnName must be set
// before the call. An empty turnName passes both checks, and showTurn() then just hides the
// controls. chiabai() skips this gate because it has already opened the first turn in moves and
// would be taken for a repeat.
void RummyGameView::onTurn(std::function<void()> callback, int seconds) {
    // A turn after the round's result, or a local turn with no round dealt
    // here, is late: it opens nothing.
    if (!turnName.empty() && (isFinishSeen || (!isDealt && isLocalName(turnName)))) {
        engine::log("rummy turn of %s ignored: no round runs", turnName.c_str());
        return;
    }
    // A turn applies once: a repeat of the turn on show changes nothing.
    if (!turnName.empty() && !moves.openTurn(turnName)) {
        engine::log("rummy turn of %s ignored: it is already on show", turnName.c_str());
        return;
    }
    // A new turn makes the discard question and the requests of the turn before it obsolete.
    // Clearing the requests lets the same action be sent again at once, without waiting for its 2
    // seconds to pass.
    if (!turnName.empty()) {
        closeDiscardDialog();
        answeredAll();
    }
    showTurn(std::move(callback), seconds);
}

// Starts the turn timer for whichever seat is named, then opens controls if that seat is the local
// player's. It doesn't check for repeats or late turns; that is up to the caller.
void RummyGameView::showTurn(std::function<void()> callback, int seconds) {
    hideTurnControls(this);
    if (turnName.empty()) return;
    setTurn(turnName, std::move(callback), seconds);
    // From here on the code is for the local player's own turn. Watchers and other seats get the
    // timer alone.
    if (isWatcher() || !isLocalName(turnName) || myPlayer->name != turnName) return;
    // Each card in a group counts the local turns it has been through. This happens before the
    // test below, so the count rises even when the player has dropped or has to declare.
    for (auto& group : listGroup)
        for (Card_India* card : group) ++card->countTurn;
    if (!isDropped(myPlayer) && !isMustDeclare) {
        btnAnBai->setVisible(true);
        btnBocBai->setVisible(true);
        // With 13 cards or fewer the player hasn't drawn yet, so drawing is offered; with 14 the
        // draw is done and both buttons stay hidden. Face Up also needs a card on the open pile.
        if (myPlayer->listCard.size() <= static_cast<size_t>(RummyHand::kHandSize)) {
            btnNewCard->setVisible(true);
            btnFaceUp->setVisible(!listCardDiscard.empty());
        }
        btnDrop->setVisible(true);
    }
    // An open score board would cover the controls the player now needs.
    if (scoreBoard != nullptr && scoreBoard->isVisible()) closeScoreBoard();
}

// Dropping costs 20 stakes before a draw and 40 after one: with a stake of 500, 10,000 or 20,000.
// The multiplication saturates instead of wrapping for huge stakes, and a negative product becomes
// 0.
int64_t RummyGameView::dropCost(bool drew) const {
    return std::max<int64_t>(0, money::mulSaturated(stake, drew ? 40 : 20));
}

// Records a request and tells the caller whether to send it; the sending itself is the caller's
// job. A kind stays blocked until answered(), answeredAll() or its timer removes it, while other
// kinds remain free.
bool RummyGameView::sendOnce(const char* evt) {
    if (std::find(requestsOut.begin(), requestsOut.end(), evt) != requestsOut.end()) {
        engine::log("rummy %s not sent again: the last one is not answered yet", evt);
        return false;
    }
    requestsOut.emplace_back(evt);
    // A request the server never answers frees its action after 2 s, as the
    // hit areas do. One timer per kind of request.
    static const char* const kinds[] = {"bc", "ac", "dc", "bd", "nd"};
    // The position in the list gives each kind its own timer tag: "dc" is at 2, so its tag is
    // kStepRequest * 0x10 + 2. A name that isn't listed ends at 5, so all such names would share
    // one tag.
    int kind = 0;
    while (kind < 5 && std::string(kinds[kind]) != evt) ++kind;
    // The timer keeps a copy of the text, since the caller's pointer need not be valid 2 seconds
    // later.
    const std::string key = evt;
    roundSteps.later(this, 2.f, kStepRequest * 0x10 + kind, [this, key] { answered(key.c_str()); });
    return true;
}

// Removing a kind that is no longer listed changes nothing, so an answer and the 2-second timer
// may both arrive.
void RummyGameView::answered(const char* evt) {
    requestsOut.erase(std::remove(requestsOut.begin(), requestsOut.end(), evt), requestsOut.end());
}

void RummyGameView::answeredAll() { requestsOut.clear(); }

// The handle is cleared after closing, so calling this again, or with no dialog open, does
// nothing.
void RummyGameView::closeDiscardDialog() {
    if (auto* dialog = dynamic_cast<DialogUtil*>(discardDialog.get())) dialog->onClose();
    discardDialog = nullptr;
}

void RummyGameView::closeRoundDialogs() {
    closeDiscardDialog();
    // Closed without an answer: the round it would answer is over.
    if (auto* dialog = dynamic_cast<DialogUtil*>(declareDialog.get())) dialog->onClose();
    declareDialog = nullptr;
}

// The mark is first taken off every seat, so at most one seat carries it. A name that matches no
// seat leaves the table without a mark. Seats with an index below 3 wear it on the avatar's right
// corner, the others on the left.
void RummyGameView::setDealer(const std::string& name) {
    for (Player* seat : players)
        if (PlayerView_Rummy* view = seatView(seat)) view->setDealer(false, false);
    Player* dealer = getPlayer(name);
    if (PlayerView_Rummy* view = seatView(dealer)) view->setDealer(true, getIndexOf(dealer) < 3);
}

// An empty label takes the banner down, and a negative time counts as 0. With seconds left the
// text ends in a countdown and the banner hides itself at 0; with no seconds it shows the bare
// label until a later call changes it. The panel is built on first use and then reused.
void RummyGameView::showWaittingInfo(const std::string& label, int seconds) {
    timeWaiting = std::max(0, seconds);
    if (label.empty()) {
        if (lbWaiting != nullptr) lbWaiting->stopActionByTag(kStepWaiting);
        hide(waitingPanel);
        timeWaiting = 0;
        return;
    }
    const engine::Size w = window();
    if (waitingPanel == nullptr) {
        engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/game/rummy/bg_wait.png");
        if (panel == nullptr) panel = engine::Scale9Sprite::create();
        panel->setName("rummy.waiting");
        panel->setContentSize(engine::Size(0.7f * w.width, 1.1f * panel->getContentSize().height));
        panel->setPosition(engine::Vec2(w.width / 2.f, 0.7f * w.height));
        addChild(panel, 300);
        waitingPanel = panel;
        engine::Label* lb = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 30);
        lb->setName("rummy.waitingText");
        lb->setPosition(engine::Vec2(panel->getContentSize().width / 2.f, panel->getContentSize().height / 2.f));
        panel->addChild(lb);
        lbWaiting = lb;
    }
    waitingPanel->setVisible(true);
    lbWaiting->setString(StringUtil::formatValues("%s (%d)", {label, timeWaiting}));
    // Stops the tick of an earlier banner; otherwise two countdowns would both lower timeWaiting
    // and it would run twice as fast.
    lbWaiting->stopActionByTag(kStepWaiting);
    if (timeWaiting <= 0) {
        lbWaiting->setString(label);
        return;
    }
    // The countdown is bound to the current round number and stops by itself once a new round
    // number is taken.
    tickWaiting(roundSteps.round(), label);
}

// Each tick schedules the next one. From 3 seconds the label reads (3), (2) and (1) a second
// apart, and at the third tick the time is 0 and the panel hides.
void RummyGameView::tickWaiting(uint32_t round, std::string label) {
    // One second, then a tick; the label bobs meanwhile.
    const float bob = 0.15f * lbWaiting->getContentSize().height;
    // The two moves cancel out and together last one second, so the label is back in place for the
    // next tick and doesn't creep upwards.
    lbWaiting->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0.f, bob)),
                                                  engine::MoveBy::create(0.5f, engine::Vec2(0.f, -bob))));
    engine::Action* tick = engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create([this, round, label] {
            // finishGame() takes a new round number 0.75 seconds before it hides the banner. In
            // that gap this test keeps an old countdown from changing the text.
            if (!roundSteps.isCurrent(round) || lbWaiting == nullptr) return;
            timeWaiting = std::max(0, timeWaiting - 1);
            if (timeWaiting > 0) {
                lbWaiting->setString(StringUtil::formatValues("%s (%d)", {label, timeWaiting}));
                tickWaiting(round, label);
                return;
            }
            lbWaiting->setString(label);
            hide(waitingPanel);
        }));
    tick->setTag(kStepWaiting);
    lbWaiting->runAction(tick);
}

// Takes in a deal in two stages. The round's state is set at once, so messages that arrive during
// the animation find it in place; the pictures follow after 1 second. A second deal while isDealt
// is set is ignored.
void RummyGameView::chiabai(const rapidjson::Value& document) {
    if (isDealt) return;
    // Must come before the fields below are filled, because it clears turnName, listCardCode and
    // handSaid and ends the round in moves.
    resetGame();
    isDealt = true;
    loginOfRound = GamePlayManager::getInstance()->loginCount;
    isFinishSeen = false;
    // A fresh round number makes steps that check for an older one give up.
    const uint32_t round = roundSteps.nextRound();
    // Entries that aren't integers are skipped. A missing or malformed "arr" gives an empty list,
    // which the rest of the method treats as a deal to a watcher.
    std::vector<int> codes;
    if (const rapidjson::Value* arr = JsonUtil::member(document, "arr"); arr != nullptr && arr->IsArray())
        for (const auto& v : arr->GetArray())
            if (v.IsInt()) codes.push_back(v.GetInt());
    // No hand holds more than 13 cards and one drawn.
    if (codes.size() > static_cast<size_t>(RummyHand::kHandSize + 1)) {
        engine::log("rummy lc: %d codes, the hand keeps the first %d", static_cast<int>(codes.size()),
                    RummyHand::kHandSize + 1);
        codes.resize(static_cast<size_t>(RummyHand::kHandSize + 1));
    }
    const std::string dealer = JsonUtil::getString(document, "Dealer");
    turnName = JsonUtil::getString(document, "nextTurn");
    moves.beginRound();
    // Marks the first turn as already on show. A message repeating it while the cards still fly is
    // then dropped by onTurn(), and the turn opens once, at the end of the animation.
    moves.openTurn(turnName);
    // A watcher is dealt nothing: the stock is what the seats dealt in left.
    size_t dealtIn = players.size();
    // Subtracts the local player if he is listed among the players but received no cards: with 4
    // players listed including him, 3 hands left the stock.
    if (codes.empty() && myPlayer != nullptr && dealtIn > 0 &&
        std::find(players.begin(), players.end(), myPlayer) != players.end())
        --dealtIn;
    // Without codes of our own, the other hands are taken to be full hands of 13.
    sizeNoc = RummyHand::stockAfterDeal(dealtIn, codes.empty() ? static_cast<size_t>(RummyHand::kHandSize) : codes.size());
    // The hand is the server's from now on: a draw before its cards are on
    // screen counts on top of it.
    listCardCode = codes;
    if (myPlayer != nullptr) handSaid = codes;
    roundSteps.later(this, 1.f, kStepDeal, [this, codes, dealer, round] {
        showWaittingInfo("", 0);
        lbDropMoney->setString(StringUtil::formatMoneyNumber(static_cast<double>(dropCost(false))));
        setCardNoc();
        spNoc->setVisible(true);
        // With no hand to animate, the turn opens straight away for 20 seconds.
        if (myPlayer == nullptr || codes.empty()) {
            showTurn(nullptr, 20);
            return;
        }
        const size_t n = codes.size();
        const engine::Size w = window();
        std::vector<Card_India*> dealt;
        for (size_t i = 0; i < n; ++i) {
            // Cards are dealt face down with code 0; the real codes are applied when they flip.
            // newHandCard() puts each one in handCards, so the raw pointers in dealt are backed by
            // a reference there.
            Card_India* card = newHandCard(0);
            card->setScale(1.3f, false);
            card->isInPlace = false;
            card->setPosition(btnAnBai->getPosition());
            addChild(card, 50 + static_cast<int>(i));
            myPlayer->listCard.emplace_back(card);
            dealt.push_back(card);
        }
        hide(btnFaceUp);
        const float cw = cardWidth();
        for (size_t i = 0; i < n; ++i) {
            Card_India* card = dealt[i];
            // Centres the row whether the count is odd or even. For 13 cards the offsets run from
            // -6 to 6; for 14 the extra half makes them run from -6.5 to 6.5. Each step is 0.65 of
            // a card's width, so neighbours overlap.
            const float h = (n % 2 == 0) ? 0.5f : 0.f;
            const float x = 0.55f * w.width + (static_cast<float>(i) - static_cast<float>(n / 2) + h) * cw * 0.65f;
            std::vector<engine::FiniteTimeAction*> steps{
                engine::DelayTime::create(static_cast<float>(i) * 0.05f),
                engine::MoveTo::create(0.2f, engine::Vec2(x, 0.12f * w.height))};
            // The last card starts latest and so lands last; its arrival moves the deal on. With
            // 13 cards it starts at 0.6 seconds and lands at 0.8.
            if (i + 1 == n) {
                steps.push_back(engine::CallFunc::create([this, dealt, codes, dealer, round] {
                    // The round may have ended while the cards were in flight, and then nothing
                    // further should open.
                    if (!roundSteps.isCurrent(round)) return;
                    effectCardStart(0, 0, dealer, [this, dealt, codes, dealer, round] {
                        const size_t count = dealt.size();
                        // Cards turn from the right end to the left, 0.1 seconds apart. With 13
                        // cards the last one flips at once and card 0 after 1.2 seconds, which
                        // makes card 0 the one whose flip finishes the deal.
                        for (size_t k = count; k-- > 0;) {
                            Card_India* c = dealt[k];
                            const int code = codes[k];
                            const bool first = k == 0;
                            roundSteps.later(c, static_cast<float>(count - k - 1) * 0.1f, kStepDeal,
                                             [this, c, code, first, round] {
                                                 c->setTextureWithCodeWithFlip(
                                                     code,
                                                     [this, first, round] {
                                                         // One callback out of the whole hand goes on.
                                                         // Without the test on first, sorting and opening the
                                                         // turn would run once per card.
                                                         if (!first || !roundSteps.isCurrent(round)) return;
                                                         sortCardStart(0.5f);
                                                         showTurn(nullptr, 20);
                                                         // Comes after showTurn(), which may have just shown
                                                         // Face Up; it is not offered on the opening turn.
                                                         hide(btnFaceUp);
                                                     },
                                                     false);
                                             });
                        }
                        setDealer(dealer);
                    });
                }));
            }
            card->runAction(engine::Sequence::create(steps));
        }
        SoundManager::playSFX("sounds/chiabai.mp3");
    });
}

// Handles a declaration by name. The declarer waits, a seated opponent gets the declare button,
// and a watcher just notes that someone has declared. For all of them the stock and the open pile
// then leave the table and the waiting banner goes up.
void RummyGameView::winner(const std::string& name, int seconds) {
    setVisibleButotn();
    // With time given, say 20 seconds, the banner does the counting and timeDeclare is 0. With
    // none, the banner shows plain text and timeDeclare is 15.
    timeDeclare = seconds > 0 ? 0 : 15;
    if (isLocalName(name) && !isWatcher()) {
        isDeclaredDone = true;
        if (lbDeclare != nullptr) lbDeclare->stopActionByTag(kStepDeclare);
        SoundManager::playSFX("sounds/rummy/finished.mp3");
        // A negative value hides the badge.
        if (PlayerView_Rummy* view = seatView(myPlayer)) view->setScore(-1);
    } else if (!isWatcher()) {
        isOtherDeclared = true;
        // From now on showTurn() offers neither a draw nor Drop. The flag stays set until
        // resetGame().
        isMustDeclare = true;
        showButtonDeclare();
    } else {
        isOtherDeclared = true;
    }
    if (Player* seat = getPlayer(name)) {
        seat->endTurn();
        // The animation plays once and then stays on the table, so an earlier one is removed
        // before another is added. resetGame() removes the last one.
        if (animWin != nullptr) animWin->removeFromParent();
        if (auto* anim = engine::SkeletonAnimation::createWithJsonFile("animation/rummy/win_india/skeleton.json",
                                                                        "animation/rummy/win_india/skeleton.atlas", 1.f)) {
            if (seat->playerView != nullptr) anim->setPosition(seat->playerView->getPosition());
            anim->setName("rummy.winAnim");
            addChild(anim, 200);
            anim->setAnimation(0, "animation", false);
            animWin = anim;
        }
    }
    hide(spNoc);
    for (auto& card : listCardDiscard)
        if (card) card->removeFromParent();
    listCardDiscard.clear();
    showWaittingInfo(text("rummy_wait_other"), seconds);
    sortViewCard(true, [this] { showEffectGroup(); }, nullptr);
}

void RummyGameView::finishGame(const std::string& data) {
    if (isFinishSeen) {
        // A repeat of this round's result pays nothing twice; the arrival
        // path's hold ends at once.
        engine::log("rummy finish ignored: the round's result is already shown");
        DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
        return;
    }
    isDealt = false;
    moves.endRound();
    closeRoundDialogs();
    answeredAll();
    // Taken before the result is scheduled: steps tied to the finished round go stale, while the
    // ones below belong to the new number.
    const uint32_t round = roundSteps.nextRound();
    // Blocks both repeated results and late turns. resetGame() leaves it set; the next deal in
    // chiabai() clears it.
    isFinishSeen = true;
    DelayEvtQueue::hold(GamePlayManager::getInstance()->listDelayEvt, 6.5f);
    roundSteps.laterIn(round, this, 0.75f, kStepFinish, [this, data] {
        showWaittingInfo("", 0);
        setVisibleButotn();
        hideTurnControls(this);
        rapidjson::Document doc;
        // Unreadable data leaves no rows, but resultMoney() still runs, so the table gets its
        // score board and reset as usual.
        if (!JsonUtil::parse(data, doc) || !doc.IsArray()) {
            engine::log("rummy finish dropped: \"data\" is not a JSON array text");
            listPlayerWin.clear();
        } else {
            listPlayerWin = readPlayerWins(doc, GamePlayManager::getInstance()->user->username);
            for (const auto& row : doc.GetArray()) {
                // This loop updates levels alone. A row without a name or a numeric level is
                // skipped here and can still count in the money.
                if (!row.IsObject() || !JsonUtil::isString(row, "N") || !JsonUtil::isNumber(row, "level")) continue;
                if (Player* seat = getPlayer(JsonUtil::getString(row, "N"))) {
                    seat->level = JsonUtil::getInt(row, "level");
                    seat->updateLevel();
                }
            }
        }
        resultMoney();
    });
}

// Pays out the round in steps: losers at once, winners after 2 seconds, the score board 2 seconds
// later and the table reset 2 seconds after that. Each step schedules the next with the same round
// number, so the chain is tied to this result.
void RummyGameView::resultMoney() {
    const uint32_t round = roundSteps.round();
    std::vector<std::pair<std::string, int64_t>> winners;
    for (const PlayerWin& row : listPlayerWin) {
        Player* seat = getPlayer(row.name);
        if (seat == nullptr) continue;
        // A row without its money after the round leaves the money as it was.
        if (isLocalName(row.name) && row.hasAg) GamePlayManager::getInstance()->user->ag = row.ag;
        // Losers are settled now, so their chips can reach the table before the winners collect
        // them. A row with money 0 falls through both branches and changes nothing on screen.
        if (row.money < 0) {
            if (row.hasAg)
                seat->updateMoney(row.ag, false);
            else
                seat->updateMoney();
            seat->effectChangeMoney(row.money);
            // The smallest 64-bit value has no positive counterpart, so negating it would
            // overflow; the largest value is used instead. A player who dropped sends no chip
            // here.
            if (!isDropped(seat)) flyChip(seat, row.money == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -row.money);
        } else if (row.money > 0) {
            winners.emplace_back(row.name, row.money);
            // The new amount is stored already, but the seat's display is updated only when the
            // chips arrive.
            if (row.hasAg) seat->money = row.ag;
        }
    }
    roundSteps.laterIn(round, this, 2.f, kStepChips, [this, winners, round] {
        bool localWon = false;
        // The chips on the table now: listChip also keeps flown chips that
        // have already gone, so only the ones still shown are paid out.
        std::vector<Chip*> onTable;
        for (auto& chip : listChip)
            if (chip != nullptr && chip->getParent() != nullptr) onTable.push_back(chip.get());
        for (size_t wi = 0; wi < winners.size(); ++wi) {
            const std::string& name = winners[wi].first;
            const int64_t change = winners[wi].second;
            Player* seat = getPlayer(name);
            if (seat == nullptr) continue;
            if (isLocalName(name)) localWon = true;
            engine::Vec2 to;
            if (!seatViewPosition(name, to)) continue;
            const long long share = static_cast<long long>(winners.size());
            for (Chip* chip : onTable) {
                // Every chip is split evenly among the winners: 1000 with two winners becomes two
                // pieces of 500, and 1001 gives the same because the remainder is cut. The pieces
                // are for show; the amounts paid come from the result rows.
                Chip* piece = Chip::createWithValue(chip->getValue() / share);
                if (piece == nullptr) continue;
                piece->setPosition(chip->getPosition());
                addChild(piece, 120);
                piece->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, to), engine::RemoveSelf::create()));
            }
            // The step keeps the name and amounts rather than the seat pointer, and looks the seat
            // up again, since the player may leave in the 0.4 seconds the pieces fly.
            const int64_t money = seat->money;
            const int64_t gain = change;
            // The winner's index is part of the tag, so each winner has a step of his own.
            roundSteps.laterIn(round, this, 0.4f, kStepChips + 0x100 + static_cast<int>(wi),
                               [this, name, money, gain] {
                                   if (Player* s = getPlayer(name)) {
                                       s->updateMoney(money, false);
                                       s->effectChangeMoney(gain);
                                   }
                               });
        }
        SoundManager::playSFX(localWon ? "sounds/win.mp3" : "sounds/lose.mp3");
        // The pointers in onTable are borrowed from listChip, so the chips leave the scene first
        // and the list is cleared after that.
        for (Chip* chip : onTable) chip->removeFromParent();
        listChip.clear();
        roundSteps.laterIn(round, this, 2.f, kStepBoard, [this, round] {
            // The old board is thrown away and a new one built, so it doesn't keep showing an
            // earlier round.
            if (scoreBoard != nullptr) scoreBoard->removeFromParent();
            scoreBoard = nullptr;
            initScoreBoard();
            roundSteps.laterIn(round, this, 2.f, kStepReset, [this] {
                handleFinishGame(0.f);
                resetGame();
                // Has to follow resetGame(), which takes down any banner.
                showWaittingInfo(text("rummy_starting_new_round"), 9);
            });
        });
    });
}

// Sends a seat's chip to the next free place in a centred row, 100 units apart. Does nothing
// without a seat, a view or a positive amount.
void RummyGameView::flyChip(Player* player, int64_t amount) {
    if (player == nullptr || player->playerView == nullptr || amount <= 0) return;
    const engine::Size w = window();
    int c = 0;
    for (auto& chip : listChip)
        if (chip != nullptr && chip->getParent() != nullptr) ++c;
    const int p = std::max<int>(1, static_cast<int>(players.size()));
    // Plans a row with one place fewer than there are players. With 5 players the half step puts
    // the places at -150, -50, 50 and 150 from the middle; with 4 they are at -100, 0 and 100. The
    // count of chips still on the table picks the place.
    const float h = ((p - 1) % 2 == 0) ? 0.5f : 0.f;
    float panelY = 0.9f * w.height, panelH = 0.f;
    if (tableLeft != nullptr) {
        panelY = tableLeft->getPositionY();
        panelH = tableLeft->getContentSize().height;
    }
    const engine::Vec2 to(w.width / 2.f + (static_cast<float>(c - (p - 1) / 2) + h) * 100.f,
                          panelY + 0.4f * panelH - 70.f);
    const int64_t value = player->money < amount ? player->money : amount;
    flyChipToTable(player->playerView->getPosition(), to, value, true, nullptr);
}

// Returns the table to its state between rounds and can be repeated without harm, as lists are
// emptied and nodes hidden. It leaves isDealt, isFinishSeen and the round number alone; chiabai()
// and finishGame() manage those.
void RummyGameView::resetGame() {
    moves.endRound();
    closeRoundDialogs();
    answeredAll();
    clearAllCard();
    showWaittingInfo("", 0);
    setVisibleButotn();
    listCardCode.clear();
    handSaid.clear();
    if (PlayerView_Rummy* view = seatView(myPlayer)) view->setScore(-1);
    hide(spNoc);
    if (animWin != nullptr) animWin->removeFromParent();
    animWin = nullptr;
    for (auto& card : listCardDiscard)
        if (card) card->removeFromParent();
    listCardDiscard.clear();
    // Cards are taken off the scene before the lists that refer to them are cleared, since
    // clearing a list alone would leave its cards on screen.
    for (auto& card : handCards)
        if (card) card->removeFromParent();
    for (auto& card : seatCards)
        if (card) card->removeFromParent();
    // These hold plain card pointers, so they are emptied before handCards gives up its references
    // below.
    listGroup.clear();
    listCardSort.clear();
    cardTouch = nullptr;
    _touchAccepted = false;
    handCards.clear();
    seatCards.clear();
    for (Player* seat : players) {
        seat->isFold = false;
        seat->listCard1.clear();
        if (seat->playerView != nullptr) seat->playerView->setDark(false);
        if (PlayerView_Rummy* view = seatView(seat)) view->setDeclare(-1);
    }
    // The group boxes are hidden and kept, ready for the next hand.
    for (auto& box : listBoxGroup)
        if (box != nullptr) box->setVisible(false);
    isDeclaredDone = isOtherDeclared = isMustDeclare = isEnoughSequence = false;
    countCardSelect = 0;
    hideTurnControls(this);
    if (lbDeclare != nullptr) lbDeclare->stopActionByTag(kStepDeclare);
    timeDeclare = 15;
    timeWaiting = 0;
    takerName.clear();
    // With no name set, showTurn() opens nothing, so the controls stay closed until a new turn is
    // named.
    turnName.clear();
    lastDiscardName.clear();
    countAnBai = 0;
}

// May be called again when the stake changes: the label is created once and then gets new text.
// The text is set before its height is measured, because the title and the table info below it are
// placed from that height.
void RummyGameView::setInfo() {
    const engine::Size w = window();
    const std::string title = StringUtil::formatValues(
        "%s - %s: %s", {text("8819"), text("txt_stake"), StringUtil::formatMoneyNumber(static_cast<double>(stake))});
    if (lbTitle == nullptr) {
        engine::Label* label = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 34);
        label->setName("rummy.title");
        addChild(label, 10);
        lbTitle = label;
    }
    lbTitle->setString(title);
    float top = 0.95f * w.height;
    if (tableLeft != nullptr) top = tableLeft->getPositionY() + tableLeft->getContentSize().height / 2.f - 20.f;
    const float lh = lbTitle->getContentSize().height;
    lbTitle->setPosition(engine::Vec2(w.width / 2.f, top - lh / 2.f));
    if (lbTableInfo != nullptr)
        lbTableInfo->setPosition(
            engine::Vec2(w.width / 2.f, top - lh - lbTableInfo->getContentSize().height / 2.f));
}

// A round can't go on with one player or none, so the table is cleared.
void RummyGameView::setStateGame() {
    if (players.size() <= 1) {
        engine::log("Trang thai chi co 1 nguoi");
        resetGame();
    }
}

// Shows or hides the leave mark and confirms the choice with a toast, which appears even when
// there is no icon. The icon is placed as it is shown, to the left of the avatar and level with
// its top edge; without an avatar the view's own position is used.
void RummyGameView::showBack(bool show) {
    if (autoExitIcon != nullptr) {
        autoExitIcon->setVisible(show);
        if (show && myPlayer != nullptr && myPlayer->playerView != nullptr) {
            PlayerView* view = myPlayer->playerView;
            const float aw = view->avatar != nullptr ? view->avatar->getContentSize().width : 0.f;
            const float ah = view->avatar != nullptr ? view->avatar->getContentSize().height : 0.f;
            autoExitIcon->setPosition(engine::Vec2(
                view->getPositionX() - aw / 2.f - autoExitIcon->getContentSize().width / 2.f, view->getPositionY() + ah / 2.f));
        }
    }
    GameUIManager::getInstance()->showToast(text(show ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
}

// Creates a card and stores a reference in handCards, so the returned pointer is borrowed. The
// caller still has to add it to the scene. Returns null, with nothing stored, if creation fails.
Card_India* RummyGameView::newHandCard(int code) {
    Card_India* card = Card_India::create(Card::kDefaultScale);
    if (card == nullptr) return nullptr;
    card->setTextureWithCode(code);
    handCards.emplace_back(card);
    return card;
}

// Gives up the reference in handCards and nothing else: the card isn't taken off the scene, and
// other lists naming it aren't touched. A card that isn't listed is ignored. The loop ends right
// after the erase, which invalidates the iterator.
void RummyGameView::dropHandCard(Card_India* card) {
    for (auto it = handCards.begin(); it != handCards.end(); ++it)
        if (it->get() == card) {
            handCards.erase(it);
            return;
        }
}
