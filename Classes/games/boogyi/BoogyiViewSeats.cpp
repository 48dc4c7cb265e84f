// The Boogyi table's table events, seating, restored cards, the watcher's
// deal, the phase countdown and the clearing between rounds.
#include <algorithm>
#include <cstdio>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "games/boogyi/BoogyiView.h"
#include "games/boogyi/BoogyiViewParts.h"
#include "games/boogyi/rules/BoogyiRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BoxBetMoney.h"
#include "table/CountdownPanel.h"
#include "table/PlayerView.h"

using namespace boogyi;

namespace {

// Looks the user up on every call instead of keeping a pointer. The handlers dereference the
// result directly, so a user has to exist before a table event is handled.
User* user() { return GamePlayManager::getInstance()->user; }

// Gate for every seat read from the server. Seats are looked up by name throughout this code, so
// an entry without a non-empty "N" could be neither matched nor found again. It is logged and
// skipped, and the rest of the list still counts.
bool validSeat(const rapidjson::Value* entry) {
    if (entry != nullptr && entry->IsObject() && JsonUtil::isString(*entry, "N") &&
        !JsonUtil::getString(*entry, "N").empty())
        return true;
    engine::log("boogyi: seat entry ignored: not an object with a name \"N\"");
    return false;
}

// The seat keys every table event carries (not "Arr", "X", "betAmount").
void fillSeat(Player* seat, const rapidjson::Value& entry) {
    const int64_t facebookId = JsonUtil::getInt64(entry, "FId");
    const int32_t av = JsonUtil::getInt(entry, "Av");
    // 24 bytes hold the longest 64-bit number: 19 digits, a sign and the closing zero.
    char fid[24];
    std::snprintf(fid, sizeof fid, "%lld", static_cast<long long>(facebookId));
    // The Facebook picture needs both an id above 0 and an avatar number of 0 or 999. FId 12345
    // with Av 0 gives buildFBAvatar("12345"), while the same id with Av 7 gives buildAvatar(7).
    seat->avatarUrl = facebookId > 0 && (av == 0 || av == 999) ? Util::buildFBAvatar(fid) : Util::buildAvatar(av);
    seat->name = JsonUtil::getString(entry, "N");
    // A negative stack from the server is held as 0.
    seat->money = std::max<int64_t>(JsonUtil::getInt64(entry, "chipStack"), 0);
    // Replaces the whole list with one element, so filling a seat again does not make the list
    // grow.
    seat->listLong.assign(1, JsonUtil::getInt64(entry, "AG"));
    seat->vip = JsonUtil::getInt(entry, "VIP");
    seat->level = JsonUtil::getInt(entry, "level");
    seat->avatarId = av;
    seat->isReady = JsonUtil::getBool(entry, "isStart");
    seat->ipAddress = JsonUtil::getString(entry, "sIP");
    seat->userId = JsonUtil::getInt64(entry, "id");
}

// Text key for the countdown caption that setTimeStart draws. An unlisted phase gives an empty key
// instead of a null pointer. These numbers are not the server's "CA" values: handleRjtable turns
// CA 0 into phase 2 and CA 1 into phase 3.
const char* phaseKey(int phase) {
    switch (phase) {
        case 1: return "vevi2_starttime";
        case 2: return "vevi2_bettime";
        case 3: return "boogyi_changetime";
        default: return "";
    }
}

}  // namespace

void BoogyiView::handleCtable(const rapidjson::Value& document) {
    // Tested before anything is cleared, so a refused event leaves the round on show as it is.
    if (!acceptsCreatedTable(document)) return;
    // A table of one's own: the round on show goes.
    endRoundOnShow();
    GameView::handleCtable(document);
}

// Common first step of the handlers that replace the table. The result sequence is stopped before
// the cards and ribbons go, so that it does not carry on over a cleared table; clearAllCard then
// cancels the pending deal steps itself.
void BoogyiView::endRoundOnShow() {
    stopResultSequence();
    roundSteps.nextRound();
    clearAllCard();
}

// Builds the new seat list beside the old one: seats already known by name are reused with their
// views, the others are created, and only then are the dropped seats released and the lists
// exchanged.
void BoogyiView::handleStable(const rapidjson::Value& document) {
    // A snapshot between rounds: a round left behind by a reconnect goes,
    // with its hands and its arranging overlay.
    endRoundOnShow();
    // The values set here are 0 between rounds, 1 on a return to a running round and 2 for a
    // watcher. dealCard, chiaBai, initSortLayer and hideSortLayer test for 2 to leave the
    // watcher's own seat alone.
    gameState = 0;
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"), JsonUtil::getInt(document, "T"));
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    std::vector<Player*> listed;  // each held once
    bool localListed = false;
    // A first pass finds out whether the local user is in the list at all, because the entry may
    // come last, after the others would have filled the table. If it is there, one place is kept
    // back.
    size_t reserved = 0;
    for (size_t i = 0; i < JsonUtil::size(list); ++i)
        if (validSeat(JsonUtil::at(list, i)) && JsonUtil::getString(*JsonUtil::at(list, i), "N") == user()->username)
            reserved = 1;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validSeat(entry)) continue;
        const std::string name = JsonUtil::getString(*entry, "N");
        // A name listed twice keeps its first entry; the second would retain and list the same
        // seat again.
        if (std::any_of(listed.begin(), listed.end(), [&](Player* p) { return p->name == name; })) continue;
        // More seats than places: the extras are left out, the local one never.
        if (name == user()->username) {
            localListed = true;
        } else if (!snapshotHasRoom(listed.size() - (localListed ? 1 : 0), reserved, name, "stable")) {
            continue;
        }
        Player* seat = getPlayer(name);
        if (seat != nullptr) {
            // A reused seat takes only its money, "AG" and ready state from the snapshot; name,
            // avatar and level stay as they were filled before.
            seat->money = std::max<int64_t>(JsonUtil::getInt64(*entry, "chipStack"), 0);
            seat->listLong.assign(1, JsonUtil::getInt64(*entry, "AG"));
            seat->isReady = JsonUtil::getBool(*entry, "isStart");
        } else {
            seat = Player::create();
            if (seat == nullptr) continue;
            fillSeat(seat, *entry);
            if (PlayerView* view = seat->playerView) addChild(view, 0);
        }
        // The list owns one reference to each seat. A reused seat gains one here and loses the old
        // list's in the loop below, so it comes out even; a new seat keeps this one.
        seat->retain();
        listed.push_back(seat);
        seat->updatePlayerView();
    }
    // Seats the snapshot drops leave with their views and cards.
    myPlayer = nullptr;
    // Runs while players still holds the old list. A seat missing from the snapshot has its cards
    // and view taken away before the release, which may be its last reference.
    for (Player* old : players) {
        if (std::find(listed.begin(), listed.end(), old) == listed.end()) {
            old->clearAllCard();
            if (PlayerView* view = old->playerView) view->removeFromParent();
        }
        old->release();
    }
    players = std::move(listed);
    // Found again by name, since the seat may be a new object. If the snapshot does not name the
    // user, myPlayer stays null, which is why other methods test it.
    for (Player* seat : players)
        if (seat->name == user()->username) myPlayer = seat;
    // Set before the sort, while front() is still the first seat accepted from the snapshot.
    if (!players.empty()) players.front()->setHost(true);
    sortVectorPlayers();
    releaseSeatLayout();
}

// The event itself is the seat entry, so the document is checked and read like one element of
// "ArrP". A name already seated is refreshed in place and gets no second view or list entry.
void BoogyiView::handleJtable(const rapidjson::Value& document) {
    if (!validSeat(&document)) return;
    Player* seat = getPlayer(JsonUtil::getString(document, "N"));
    const bool known = seat != nullptr;
    // Only a newcomer needs a free place; a known seat already has one.
    if (!known && !hasRoomForNewSeat(JsonUtil::getString(document, "N"))) return;
    if (!known) seat = Player::create();
    if (seat == nullptr) return;
    fillSeat(seat, document);
    seat->updatePlayerView();
    if (!known) {
        if (PlayerView* view = seat->playerView) addChild(view, 0);
        addPlayer(seat);
    }
    checkShowButtonReady();
    updateViewPostions();
    setInfoBanher(nameBanher);
    SoundManager::playSFX("sounds/knock.mp3");
}

void BoogyiView::handleRjtable(const rapidjson::Value& document) {
    // The snapshot holds every card of the round returned to, which need not
    // be the round left: the old hands, overlay and ribbons go first.
    endRoundOnShow();
    // Assumed running until "isFinished" below says otherwise and puts it back to 0.
    gameState = 1;
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"),
                  JsonUtil::getInt(document, "Time"));
    // A missing "CA" reads as -1, which matches neither phase, so no countdown starts. CA 0 with
    // CT 12 starts the betting countdown at 12 seconds.
    const int phase = JsonUtil::getInt(document, "CA", -1);
    const int seconds = JsonUtil::getInt(document, "CT");
    if (phase == 0) setTimeStart(2, seconds);
    if (phase == 1) {
        setTimeStart(3, seconds);
        // Shown for the arranging phase only. The countdown started just above hides it again when
        // it runs out.
        if (btnReSort != nullptr) btnReSort->setVisible(true);
    }
    if (JsonUtil::getBool(document, "isFinished")) gameState = 0;
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validSeat(entry)) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
        const bool known = seat != nullptr;
        if (!known && !snapshotHasRoom(players.size(), 0, JsonUtil::getString(*entry, "N"), "rjtable")) continue;
        if (!known) seat = Player::create();
        if (seat == nullptr) continue;
        fillSeat(seat, *entry);
        // Overrides the "isStart" value that fillSeat has just stored: everyone in a round being
        // returned to counts as ready.
        seat->setReady(true);
        seat->updatePlayerView();
        if (!known) {
            if (PlayerView* view = seat->playerView) addChild(view, 0);
            addPlayer(seat);
        }
        if (seat->name == user()->username) {
            myPlayer = seat;
            lastBet = JsonUtil::getInt64(*entry, "betAmount");
        }
    }
    releaseSeatLayout();
    // Cards wait for a second pass, when all seats are in the list and the layout has been
    // released, because both the card position and the bet box depend on the seat's place.
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validSeat(entry)) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
        if (seat == nullptr) continue;
        const rapidjson::Value* cards = JsonUtil::getArray(*entry, "Arr");
        // Codes beyond a full hand are ignored, and a shorter list deals only what it holds.
        const size_t count = std::min<size_t>(JsonUtil::size(cards), kHandSize);
        for (size_t j = 0; j < count; ++j) dealCard(seat, JsonUtil::asInt(JsonUtil::at(cards, j)), static_cast<int>(j));
        // The first code tells whether the hand is open. A hand of zeros is dealt face down and
        // gets no ribbon, since its kind is not known yet.
        if (count > 0 && JsonUtil::asInt(JsonUtil::at(cards, 0)) > 0)
            showSeatResult(seat, JsonUtil::getInt(*entry, "X"));
        const int slot = slotOf(seat);
        if (slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr)
            listBoxBet[static_cast<size_t>(slot)]->setValue(JsonUtil::getInt64(*entry, "betAmount"));
    }
}

void BoogyiView::handleVtable(const rapidjson::Value& document) {
    // As on a return: the snapshot's hands replace whatever the table shows.
    endRoundOnShow();
    // Set before any card is dealt, because dealCard relies on it to refuse cards for the
    // watcher's own seat.
    gameState = 2;
    // A watcher has no bet and no hand: the player's controls close.
    resetBkgBet(true);
    const auto close = [](engine::Node* n) {
        if (n == nullptr) return;
        // Hiding alone would not be enough: initSortLayer may have left a delayed Show on btnDrop,
        // which would bring the button back.
        n->stopAllActions();
        n->setVisible(false);
    };
    close(btnMaskSort.get());
    close(layerSort.get());
    close(btnDrop.get());
    close(btnReSort.get());
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"),
                  JsonUtil::getInt(document, "Time"));
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    User* me = user();
    // Seats the other players first. Their cards follow in the last loop, once the watcher's seat
    // exists and every place is settled.
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validSeat(entry)) continue;
        const std::string name = JsonUtil::getString(*entry, "N");
        // Looked up, not added twice: a repeated snapshot or the watcher's
        // own name in the list reuses the seat.
        if (name == me->username || getPlayer(name) != nullptr) continue;
        // A place stays for the watcher's own seat.
        const size_t own = getPlayer(me->username) != nullptr ? 0 : 1;
        if (!snapshotHasRoom(players.size(), own, name, "vtable")) continue;
        Player* seat = Player::create();
        if (seat == nullptr) continue;
        fillSeat(seat, *entry);
        seat->setReady(true);
        seat->updatePlayerView();
        if (PlayerView* view = seat->playerView) addChild(view, 0);
        addPlayer(seat);
    }
    // The watcher's own seat: reused when the screen already has one, but
    // always as a watcher (no cards, not ready, the user's money).
    Player* local = getPlayer(me->username);
    const bool known = local != nullptr;
    if (!known) local = Player::create();
    if (local != nullptr) {
        local->clearAllCard();
        local->avatarUrl = me->avatarUrl;
        // The money comes from the user's own record, not from the snapshot, which need not list a
        // watcher.
        local->money = me->ag;
        local->vip = me->vip;
        local->level = me->levelUser;
        local->avatarId = me->avatarId;
        local->isReady = false;
        local->ipAddress = "0.0.0.0";
        local->name = me->username;
        local->userId = me->pid;
        local->updatePlayerView();
        if (!known) {
            if (PlayerView* view = local->playerView) addChild(view, 0);
            addPlayer(local);
        }
    }
    // Has to be set before the deal below, since dealCard and the ribbon test compare each seat
    // with it. It is null if no seat could be created.
    myPlayer = local;
    releaseSeatLayout();
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validSeat(entry)) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
        if (seat == nullptr) continue;
        const rapidjson::Value* cards = JsonUtil::getArray(*entry, "Arr");
        const size_t count = std::min<size_t>(JsonUtil::size(cards), kHandSize);
        for (size_t j = 0; j < count; ++j) dealCard(seat, JsonUtil::asInt(JsonUtil::at(cards, j)), static_cast<int>(j));
        // The watcher's own name may be in the list, but that seat holds no cards here and so gets
        // no ribbon.
        if (seat != myPlayer && count > 0 && JsonUtil::asInt(JsonUtil::at(cards, 0)) > 0)
            showSeatResult(seat, JsonUtil::getInt(*entry, "X"));
        const int slot = slotOf(seat);
        if (slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr)
            listBoxBet[static_cast<size_t>(slot)]->setValue(JsonUtil::getInt64(*entry, "betAmount"));
    }
}

void BoogyiView::handleLtable(const std::string& name, const std::string& message, int32_t errorCode) {
    engine::log("on leave override, name leave = %s", name.c_str());
    GameView::handleLtable(name, message, errorCode);
    setInfoBanher(nameBanher);
}

// Puts the hand's kind on the ribbon of the seat's slot and, if there is one, the multiple on its
// badge. It reads the cards already held by the seat, so dealCard must have run for the hand
// first. A seat without a slot or ribbon shows neither.
void BoogyiView::showSeatResult(Player* seat, int multiple) {
    const int slot = slotOf(seat);
    if (slot < 0) return;
    const size_t k = static_cast<size_t>(slot);
    engine::Scale9Sprite* ribbon = listBgResult[k];
    if (ribbon == nullptr) return;
    ribbon->removeAllChildren();
    // The two cards go before the three: listCard2 is the second argument and listCard1 the third.
    const std::string kind = ResultCard(seat->listCard, seat->listCard2, seat->listCard1);
    if (kind.empty()) {
        // A hand with a card the deck does not hold has no kind to show.
        ribbon->setVisible(false);
    } else {
        engine::Label* label = bmLabel(kind == "FALSE" ? kNegativeFont : kPositiveFont, kind);
        const engine::Size rs = ribbon->getContentSize();
        // The label sits at three tenths of the ribbon's height: on a ribbon 50 high, 25 - 10
        // gives 15.
        label->setPosition(engine::Vec2(rs.width / 2.f, rs.height / 2.f - 0.2f * rs.height));
        label->setScale(0.5f);
        ribbon->addChild(label);
        lbResult = label;
        ribbon->setVisible(true);
    }
    // A multiple of 3 shows "X3". With 1 or less the badge is not touched, so it stays hidden as
    // clearAllCard left it.
    if (multiple > 1 && listBgMultiple[k] != nullptr) {
        engine::Scale9Sprite* badge = listBgMultiple[k];
        badge->removeAllChildren();
        badge->setVisible(true);
        engine::Label* x = ttfLabel("X" + std::to_string(multiple), 30);
        x->setTextColor(engine::Color4B(125, 0, 0, 255));
        const engine::Size bs = badge->getContentSize();
        x->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f - 5.f));
        badge->addChild(x);
    }
}

// Places one card at once, without animation, for the snapshots. Bad indexes, repeated codes and
// cards beyond a full hand are dropped, so a hand does not exceed kHandSize.
void BoogyiView::dealCard(Player* seat, int code, int index) {
    if (seat == nullptr || index < 0 || index >= kHandSize) return;
    if (gameState == 2 && seat == myPlayer) return;
    // Only a real code can repeat; face-down cards (0 or less) are all shown.
    if (CardCodes::isDeckCode(code))
        for (const engine::RefPtr<Card>& c : seat->listCard)
            if (c && c->encodeCard() == code) return;
    if (seat->listCard.size() >= static_cast<size_t>(kHandSize)) return;
    Card* card = makeCard(Card::kDefaultScale);
    if (card == nullptr) return;
    card->setTextureWithCode(code);
    card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
    card->setVisible(true);
    card->setPosition(getPositionThisPlayerCard(index, cardAnchor(seat)));
    card->setRotation(static_cast<float>(setGocQuay(index)));
    // The local hand is drawn larger than the others, 0.9 against 0.7.
    card->setScale(seat == myPlayer ? 0.9f : 0.7f, false);
    addChild(card, BoogyiRules::tableZ(index));
    (index < 3 ? seat->listCard1 : seat->listCard2).emplace_back(card);
    // listCard holds the whole hand. Above, the index decides the group as well: 0 to 2 go to
    // listCard1, the three, and the rest to listCard2, the two.
    seat->listCard.emplace_back(card);
}

// The watcher's version of startGame: no codes are known, so the other seats get hidden cards at
// the dealer, and chiaBai moves them out half a second later.
void BoogyiView::chiabaiView() {
    if (nodeCountDown != nullptr) nodeCountDown->removeAllChildren();
    // Starting point 140 below the dealer: a dealer at y 600 gives 460. Without a dealer sprite it
    // is (0, -140).
    const engine::Vec2 from =
        (dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 140.f);
    for (Player* seat : players) {
        if (seat == myPlayer) continue;
        seat->clearAllCard();
        seat->listCard1.clear();
        seat->listCard2.clear();
        for (int n = 0; n < kHandSize; ++n) {
            Card* card = makeCard(Card::kDefaultScale);
            if (card == nullptr) continue;
            addChild(card, BoogyiRules::tableZ(n));
            card->setScale(0.8f, false);
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            card->setVisible(false);
            card->setPosition(from);
            // Only listCard is filled. The groups of three and two stay empty, as cards without
            // codes form no kind.
            seat->listCard.emplace_back(card);
        }
    }
    // The tag lets clearAllCard cancel the deal if the round is cleared within that half second.
    roundSteps.later(this, 0.5f, kDealTag, [this] { chiaBai(); });
}

// Replaces any countdown still running, as its panel is a child of nodeCountDown and its action
// goes with it. The panel then drives itself: one tick a second until the time is up.
void BoogyiView::setTimeStart(int phase, int seconds) {
    if (nodeCountDown == nullptr) return;
    nodeCountDown->removeAllChildren();
    // Kept between 0 and an hour, so -5 becomes 0.
    timeCountDown = std::clamp(seconds, 0, 3600);
    if (lbClock != nullptr) lbClock->setString("");
    const engine::Size win = window();
    engine::Sprite* panel = sprite("img/game/maubinh/start_time.png");
    panel->setName("boogyi.countdown");
    panel->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f + 100.f));
    // Hidden until the first tick, one second from now, has a number to show.
    panel->setVisible(false);
    nodeCountDown->addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Label* digits = ttfLabel("", 85, "fonts/digital.ttf");
    digits->setName("seconds");
    digits->setTextColor(engine::Color4B(255, 255, 0, 255));
    digits->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f - 20.f));
    panel->addChild(digits);
    engine::Label* title = ttfLabel(text(phaseKey(phase)), 35);
    title->setName("caption");
    title->setTextColor(engine::Color4B(5, 0, 95, 255));
    title->setPosition(engine::Vec2(ps.width / 2.f, 0.82f * ps.height));
    panel->addChild(title);
    const engine::TreePtr<engine::Sprite> self(panel);
    const engine::TreePtr<engine::Label> digitsPtr(digits);
    auto tick = [this, self, digitsPtr, phase]() {
        const engine::TreePtr<engine::Sprite> now = self;
        if (now == nullptr) return;
        SoundManager::playSFX("sounds/vevi2/demnguoc.mp3");
        now->setVisible(true);
        // Counts down before showing: a start of 15 shows "14" after one second and "00" at the
        // fifteenth tick, which ends it. A start of 0 ends at the first tick.
        --timeCountDown;
        // Two digits at least: "05", "15", "00".
        const std::string shown = CountdownPanel::secondsText(timeCountDown);
        if (digitsPtr != nullptr) digitsPtr->setString(shown);
        if (lbClock != nullptr) lbClock->setString(shown);
        if (timeCountDown > 0) return;
        // Arranging again is possible only while the arranging time lasts.
        if (phase == 3 && btnReSort != nullptr) btnReSort->setVisible(false);
        now->stopAllActions();
        now->removeFromParent();
        resetBkgBet(true);
    };
    // Repeats without a limit of its own; the tick stops it by removing the panel it runs on.
    engine::Action* run = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.f), engine::CallFunc::create(std::move(tick))));
    run->setTag(kCountdownTag);
    panel->runAction(run);
}

void BoogyiView::handleStopCountDown() {
    // Taking the panel off also ends its ticking, so the closing steps of the last tick do not
    // run.
    if (nodeCountDown != nullptr) nodeCountDown->removeAllChildren();
}

void BoogyiView::clearAllCard() {
    // A deal still running opens no overlay over a cleared table.
    RoundSteps::cancel(this, kDealTag);
    RoundSteps::cancel(this, kSortOpenTag);
    for (Player* seat : players) {
        // Off the layer first, then the lists emptied.
        seat->clearAllCard();
        // The groups hold references of their own to the same cards, so they are emptied along
        // with the hand.
        seat->listCard1.clear();
        seat->listCard2.clear();
        seat->listCode.clear();
    }
    // Seats that left with cards on the table kept them until now.
    for (Player* gone : leftPlayers) {
        // Cards go before the release, which may free the player. The list is emptied right after,
        // so no released pointer stays in it.
        gone->clearAllCard();
        gone->release();
    }
    leftPlayers.clear();
    for (const auto& box : listBoxBet)
        if (box != nullptr) box->setVisible(false);
    for (const auto& ribbon : listBgResult)
        if (ribbon != nullptr) ribbon->setVisible(false);
    for (const auto& badge : listBgMultiple)
        if (badge != nullptr) badge->setVisible(false);
    if (bgMyResult != nullptr) bgMyResult->setVisible(false);
    if (btnReSort != nullptr) btnReSort->setVisible(false);
    // An overlay left open by a round that never finished closes with it.
    if (btnMaskSort != nullptr) btnMaskSort->setVisible(false);
    if (layerSort != nullptr) layerSort->setVisible(false);
    if (btnDrop != nullptr) {
        // Stops the delayed Show from initSortLayer, which would otherwise reveal the button after
        // the clearing.
        btnDrop->stopAllActions();
        btnDrop->setVisible(false);
    }
    // hideSortLayer may have left the negative font after a "FALSE" hand.
    if (lbMyResult != nullptr) lbMyResult->setBMFontFilePath(kPositiveFont);
    releaseSeatLayout();
}
