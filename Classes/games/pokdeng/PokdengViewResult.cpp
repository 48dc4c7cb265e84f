// The end of a Pokdeng round (every hand shown, the chips, the clearing at
// 5.95 s) and the rebuilt round of a rejoin or a watcher.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/pokdeng/PokdengView.h"
#include "games/pokdeng/rules/PokdengRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/ChipFlight.h"
#include "table/PlayerView.h"
#include "table/RoundSteps.h"

namespace {

// Ends a round on the table and rebuilds a running one from a server snapshot. onFinish stops the
// old round's steps, lets HouseDealerRound::pay send the chips, turns the hands up and schedules
// resetTable; a row of the house goes to onFinishSystem. reconnectGame and viewTable share
// rebuildRound, which resets the table, opens a new round number and only then lays the snapshot's
// cards. Both paths draw badges through setValueResult, where slot -1 means the house dealer.
// Cards stay in the seats' lists after the reset, so the last hands remain on show until
// clearCards.
constexpr size_t kMaxHand = 3;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// slotOf gives -1 for a seat off the table; that and a slot past the end both come back as null,
// so callers test one pointer instead of the slot.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// The int codes of list; false when it is not an array of ints.
bool intCodes(const rapidjson::Value* list, std::vector<int>& out) {
    // Ints read before a bad entry stay in out: a list of 12 and a string returns false with 12
    // still in it. Callers must clear or skip out after false.
    out.clear();
    if (list == nullptr || !list->IsArray()) return false;
    for (const auto& v : list->GetArray()) {
        if (!v.IsInt()) return false;
        out.push_back(v.GetInt());
    }
    return true;
}

// A card turned up where it lies: a deal or draw flight still under way
// would carry it back to its face-down place.
void faceUpNow(Card* card) {
    card->stopAllActions();
    // A flight stopped halfway leaves its fade-in unfinished, so the opacity is set to full by
    // hand.
    card->setOpacity(255);
    card->setVisible(true);
}

engine::Vec2 seatViewPoint(Player* seat) {
    PlayerView* view = seat != nullptr ? seat->playerView.get() : nullptr;
    return view != nullptr ? view->getPosition() : engine::Vec2::ZERO;
}

// The cards are taken off their layer before the list lets go of them; clearing the list alone
// would leave them drawn on the table.
void removeCards(Player::CardList& cards) {
    for (auto& card : cards)
        if (card) card->removeFromParent();
    cards.clear();
}

// The snapshot of a running round: the house dealer's cards, every listed
// seat's bet, cards and badge. watching: no seat is the local one.
void rebuildRound(PokdengView* view, const rapidjson::Value& doc, bool watching) {
    // The snapshot is the whole round: a result still shown is cleared now,
    // its pending steps end and no card of it stays on the table; the bets
    // on show go too (a seat the snapshot no longer lists leaves none).
    view->resetTable();
    // decisionRound still holds the old number after this, so isDecisionMade turns false and the
    // local player can decide once in the rebuilt round.
    view->roundSteps.nextRound();
    // The old round's turn and advance choice end with it: a tick made in it
    // answers no turn of the rebuilt round.
    view->endTurnControls();
    view->isFinishSeen = false;
    view->clearCards();
    view->dealerName = JsonUtil::getString(doc, "Dealer");
    // The snapshot says who deals, whatever the screen held before; one that
    // names no dealer leaves the flag as it was.
    if (!view->dealerName.empty()) view->isSystemDealer = view->dealerName == PokdengView::kDealerName;
    std::vector<int> codes;
    if (view->isSystemDealer) {
        removeCards(view->listCardDealer);
        // A missing or malformed list counts as an empty hand: no cards are laid and no badge is
        // drawn.
        if (!intCodes(JsonUtil::member(doc, "ArrDealer"), codes)) codes.clear();
        if (codes.size() > kMaxHand) {
            engine::log("pokdeng dealer hand of %zu codes cut to %zu", codes.size(), kMaxHand);
            codes.resize(kMaxHand);
        }
        for (size_t i = 0; i < codes.size(); ++i) {
            Card* card = Card::create(Card::kDefaultScale);
            view->listCardDealer.emplace_back(card);
            if (view->nodeCard != nullptr) view->nodeCard->addChild(card, static_cast<int>(i) + 1);
            card->setTextureWithCode(0);
            card->setPosition(view->dealerCardPlace(card, static_cast<int>(i), false));
            card->setVisible(true);
            card->setScale(0.51f, false);
        }
        // The first code decides for the whole hand: 0, 0 leaves the backs and draws no badge,
        // while 12, 25 turns both cards up at the face-up places.
        if (!codes.empty() && codes.front() > 0) {
            for (size_t i = 0; i < codes.size(); ++i) {
                // Index i is valid because the list was emptied above and then got one card per
                // code.
                Card* card = view->listCardDealer[i].get();
                card->setTextureWithCode(codes[i]);
                card->setScale(0.72f, false);
                card->setPosition(view->dealerCardPlace(card, static_cast<int>(i), true));
            }
            view->setValueResult(-1, tinhDiem(JsonUtil::getInt(doc, "scoreDealer")), JsonUtil::getInt(doc, "rateDealer"),
                                 static_cast<int>(codes.size()));
        }
    }
    const rapidjson::Value* rows = JsonUtil::getArray(doc, "ArrP");
    for (size_t k = 0; k < JsonUtil::size(rows); ++k) {
        const rapidjson::Value* row = JsonUtil::at(rows, k);
        if (!JsonUtil::isString(row, "N")) {
            engine::log("pokdeng snapshot row %zu skipped: no name", k);
            continue;
        }
        const std::string name = JsonUtil::getString(row, "N");
        // The house has no seat, and its cards were already laid from ArrDealer.
        if (name == PokdengView::kDealerName) continue;
        // The money of the snapshot already holds the bet.
        view->datCuoc(name, JsonUtil::getInt64(row, "AGC"), true);
        Player* seat = view->getPlayer(name);
        const int slot = view->slotOf(seat);
        // seat is used below without a null test of its own, so this relies on slotOf giving -1
        // for a name that has no seat.
        if (slot < 0) continue;
        // A second row for the same seat replaces the first one's hand instead of adding to it.
        removeCards(seat->listCard);
        if (!intCodes(JsonUtil::member(row, "Arr"), codes)) {
            engine::log("pokdeng snapshot cards of %s skipped: not a list of codes", name.c_str());
            continue;
        }
        if (codes.size() > kMaxHand) {
            engine::log("pokdeng hand of %s of %zu codes cut to %zu", name.c_str(), codes.size(), kMaxHand);
            codes.resize(kMaxHand);
        }
        const bool mine = !watching && seat == view->myPlayer;
        const int count = static_cast<int>(codes.size());
        bool shown = false;
        for (int i = 0; i < count; ++i) {
            Card* card = Card::create(Card::kDefaultScale);
            const int code = codes[static_cast<size_t>(i)];
            card->setTextureWithCode(0);
            card->setScale(mine ? 0.95f : 0.51f, false);
            if (code > 0) {
                card->setTextureWithCode(code);
                // Stays set for the rest of the row and also decides the badge after the loop:
                // codes 0, 0 give none, 12, 25 give one.
                shown = true;
                if (!mine) card->setScale(0.72f, false);
            }
            seat->listCard.emplace_back(card);
            if (view->nodeCard != nullptr) view->nodeCard->addChild(card, i + 1);
            card->setPosition(shown && !mine ? view->upCardPlace(seat, card, i, count)
                                             : view->downCardPlace(seat, card, i));
        }
        if (shown)
            view->setValueResult(slot, tinhDiem(JsonUtil::getInt(row, "score")), JsonUtil::getInt(row, "rate"), count);
    }
}

}  // namespace

// A function-local static, built on the first call and shared by every later one. The three tags
// differ so that payments, the house's money and the clearing can be stopped apart from each
// other.
const HouseDealerGame& PokdengView::houseGame() {
    static const HouseDealerGame game = [] {
        HouseDealerGame g;
        g.name = "pokdeng";
        g.houseName = kDealerName;
        g.inlineLists = true;
        g.logMoneyRows = true;
        g.logFinishText = true;
        g.minCards = 0;
        g.maxCards = kMaxHand;
        g.cutLongHands = true;
        g.payTag = kPayTag;
        g.houseMoneyTag = kDealerMoneyTag;
        g.clearTag = kResetTag;
        return g;
    }();
    return game;
}

// The order matters: steps of the round end first so that no late reveal or turn runs over the
// result, then the chips leave, the hands open, and the clearing is scheduled last.
void PokdengView::onFinish(const rapidjson::Value& rows) {
    // The round's pending reveals and turns end here.
    roundSteps.nextRound();
    // Stops a turn that is scheduled but not yet started; endLocalTurn cancels just the end of a
    // turn already running.
    RoundSteps::cancel(this, kTurnStartTag);
    endLocalTurn();
    // Only the boxes go here. The ticks behind them are cleared by beforeStartGame or
    // endTurnControls.
    for (auto* button : {btnCheckDraw.get(), btnCheckNotDraw.get()}) setShown(button, false);
    const std::vector<HouseResultRow> list = HouseDealerRound::readRows(houseGame(), rows);
    HouseDealerRound::pay(
        houseGame(), this, list, dealerName,
        [this](const HouseResultRow& row) {
            // A seat that pays the dealer also has its bet box emptied, since its chips are now on
            // their way.
            payMoreChipForDealer(row.name, row.money);
            if (Player* seat = getPlayer(row.name))
                if (BoxBetMoney* box = at(listBoxBet, slotOf(seat))) box->setValue(0);
        },
        [this](const std::string& name, long long amount) { payMoreChipForPlayer(name, amount); });
    // When the local player deals, the banker's chat line is left out; the win or loss line below
    // lists the same cards if money moved.
    const bool iAmDealer = myPlayer != nullptr && myPlayer->name == dealerName;
    for (const HouseResultRow& row : list) {
        const int score = tinhDiem(row.score);
        if (row.name == kDealerName) {
            onFinishSystem(row.codes, row.money, row.rate, score);
            continue;
        }
        if (row.name == dealerName && !iAmDealer && chatHistory != nullptr)
            chatHistory->addChatWithCards(text("vevi2_card_ofbank"), row.codes, true);
        Player* seat = getPlayer(row.name);
        const int slot = slotOf(seat);
        if (slot < 0) continue;
        const bool mine = seat == myPlayer;
        // A row with zero money gets no chat line, sound or animation here, but its cards and
        // badge are still shown.
        if (row.money != 0) {
            const bool lost = row.money < 0;
            if (mine) {
                if (chatHistory != nullptr)
                    chatHistory->addChatWithCards(
                        fmt(lost ? "vevi2_you_lost" : "vevi2_you_win", {static_cast<long long>(row.money)}), row.codes,
                        false);
                SoundManager::playSFX(lost ? "sounds/lose.mp3" : "sounds/win.mp3");
            }
            setShown(at(lost ? listAnimLose : listAnimWin, slot), true);
        }
        HouseDealerRound::settleSeat(this, seat, row);
        setValueResult(slot, score, row.rate, static_cast<int>(row.codes.size()));
        // Codes and cards may differ in number: three codes against two cards turn up two, laid
        // out as a hand of two, while the badge above has counted three.
        const size_t n = std::min(row.codes.size(), seat->listCard.size());
        for (size_t i = 0; i < n; ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            card->setTextureWithCode(row.codes[i]);
            // The local hand only gets its faces; it keeps its own row, its larger scale and a
            // flight still under way.
            if (mine) continue;
            // A card drawn just before the result stops its flight here.
            faceUpNow(card);
            card->setPosition(upCardPlace(seat, card, static_cast<int>(i), static_cast<int>(n)));
            card->setScale(0.72f, false);
        }
    }
    HouseDealerRound::scheduleClear(houseGame(), this, resetPending, [this] { resetTable(); });
}

// The house has no seat view, so its money is shown at a fixed point of the window: 1280 by 720
// gives (640, 612). The badge is drawn even when listCardDealer is empty and no card can be turned
// up.
void PokdengView::onFinishSystem(const std::vector<int>& cards, long long money, int rate, int score) {
    const engine::Size w = window();
    HouseDealerRound::houseResult(houseGame(), this, chatHistory.get(), cards, money,
                                  engine::Vec2(w.width / 2.f, 0.85f * w.height));
    const size_t n = std::min(cards.size(), listCardDealer.size());
    for (size_t i = 0; i < n; ++i) {
        Card* card = listCardDealer[i].get();
        if (card == nullptr) continue;
        card->setTextureWithCode(cards[i]);
        faceUpNow(card);
        card->setPosition(dealerCardPlace(card, static_cast<int>(i), true));
        card->setScale(0.72f, false);
    }
    setValueResult(-1, score, rate, static_cast<int>(cards.size()));
}

// The seat's amount shows at once, when its chips leave. payMoreChipForPlayer shows it on landing
// instead, so each amount appears while the chips are at the seat.
void PokdengView::payMoreChipForDealer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    showEffectWhenFinish(getPosDynamic(posPlayer, getIndexOf(seat)), amount);
    playSound("CUOC");
    ChipFlight::flyThree(nodeChip.get(), seatViewPoint(seat), dealerPoint() - engine::Vec2(0.f, 40.f),
                         ChipFlightStyle{}, randomSource, nullptr, nullptr);
}

void PokdengView::payMoreChipForPlayer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // The seat is looked up again by name on landing: the player may have left.
    const engine::TreePtr<engine::Node> self(this);
    ChipFlight::flyThree(nodeChip.get(), dealerPoint() - engine::Vec2(0.f, 40.f), seatViewPoint(seat),
                         ChipFlightStyle{}, randomSource, nullptr, [self, name, amount] {
                             auto* view = dynamic_cast<PokdengView*>(self.get());
                             // dynamic_cast of null gives null, so a screen that is gone ends the
                             // landing here, before anything is shown or played.
                             if (view == nullptr) return;
                             // If the player has left, only the amount is dropped; the landing
                             // sound still plays.
                             if (Player* now = view->getPlayer(name))
                                 view->showEffectWhenFinish(view->getPosDynamic(view->posPlayer, view->getIndexOf(now)),
                                                            amount);
                             SoundManager::playSFX("sounds/bet.mp3");
                         });
}

void PokdengView::resetTable() {
    // Flag and action are dropped together, so an early reset by startGame is not repeated by the
    // scheduled one in the middle of the new round.
    resetPending = false;
    RoundSteps::cancel(this, kResetTag);
    for (Player* seat : players) seat->setReady(true);
    for (auto& box : listBoxBet)
        if (box != nullptr) box->setValue(0);
    for (const auto* list : {&listBgResult, &listBonus, &listVevi})
        for (auto& item : *list) setShown(item.get(), false);
    for (const auto* anims : {&listAnimWin, &listAnimLose, &listAnimDraw})
        for (auto& anim : *anims) setShown(anim.get(), false);
    // The house badge is made anew by setValueResult each time, so it is removed; the seats'
    // badges above are reused and just hidden.
    if (nodeResult != nullptr) nodeResult->removeAllChildren();
    // Seat order and layout are settled before the hands are placed, because each hand follows its
    // seat's position.
    sortVectorPlayers();
    releaseSeatLayout();
    placeHandsBesideSeats(true);
}

void PokdengView::placeHandsBesideSeats(bool show) {
    for (Player* seat : players) {
        // The local hand keeps its own row and is not moved beside the seat.
        if (seat == myPlayer) continue;
        const int count = static_cast<int>(seat->listCard.size());
        for (int i = 0; i < count; ++i) {
            Card* card = seat->listCard[static_cast<size_t>(i)].get();
            if (card == nullptr) continue;
            card->setPosition(getPosDynamic(posPlayer, getIndexOf(seat)) +
                              engine::Vec2(PokdengRules::faceUpOffset(i, count, step(card, 0.51f)), 0.f));
            // With show false a hidden card is moved but stays hidden.
            if (show) card->setVisible(true);
        }
    }
}

void PokdengView::reconnectGame(const rapidjson::Value& document) {
    // setTurnReceiveCard offers the advance choice only while this is 1.
    gameState = 1;
    rebuildRound(this, document, false);
}

// With watching set, even a seat equal to myPlayer is laid out like the others, with small cards
// beside its seat. gameState keeps its value.
void PokdengView::viewTable(const rapidjson::Value& document) { rebuildRound(this, document, true); }
