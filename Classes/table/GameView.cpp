/*
 * Builds the shared table screen and keeps the seats, their places round the table and the ready
 * and start buttons in step. A place is found in stages: the seat's name gives its index in
 * players, then an index relative to the local seat, then a slot, then a point scaled to the
 * window. While _seatLayout is held, its answers by name go before the live computation, so a
 * change in players does not shift the seats already placed. players and leftPlayers are raw
 * pointers with one reference for each entry, so code that takes an entry out must also release
 * it.
 */
#include "table/GameView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/CreateTable.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "social/SystemMessage.h"
#include "table/InfoUserView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"

namespace {

int32_t currentGame() { return GamePlayManager::getInstance()->curGameId; }

void playClick() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

const std::string& backgroundPicture(int32_t gameId) {
    // Static because the function returns a reference, which would dangle if it named a local
    // string.
    static const std::string boogyi = "img/game/boogyi/bg.jpg";
    if (gameId == 8810) return boogyi;
    if (gameId == 8044) return res::IMG_GAME_MAUBINH_BG_BINH_JPG;
    return res::IMG_GAME_BKG_INGAME_JPG;
}

// Seat tables store fractions of the window: fx 0.5 in a window 1280 wide gives x 640.
std::vector<engine::Vec2> toPoints(const SeatMapping::Table& table, const engine::Size& window) {
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<size_t>(table.count));
    for (int i = 0; i < table.count; ++i) points.emplace_back(table[i].fx * window.width, table[i].fy * window.height);
    return points;
}

// The nine table games keep their own ready handling.
bool ownReadyHandling(int32_t gameId) {
    switch (gameId) {
        case 1001:
        case 1004:
        case 8044:
        case 8802:
        case 8803:
        case 8807:
        case 8808:
        case 8810:
        case 8819: return true;
        default: return false;
    }
}

// Stretches the width only and keeps the height the button already has. Null when the button
// cannot be created, so callers test the result.
engine::ui::Button* makeButton(const std::string& picture, float width) {
    engine::ui::Button* button = engine::ui::Button::create(picture);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, button->getContentSize().height));
    return button;
}

}  // namespace

GameView* GameView::create() {
    auto* view = new GameView();
    if (!view->init()) {
        // Deleted directly because the view is not in the autorelease pool yet; after autorelease
        // a delete would leave the pool with a dead pointer.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Null both when no table is shown and when the shown view is not a GameView.
GameView* GameView::current() { return dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get()); }

// Only a failing Layer::init stops the build. A widget that cannot be created leaves its member
// null and the rest goes on, so code that uses these members tests them first.
bool GameView::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    _window = director->getVisibleSize();
    const float W = _window.width;
    const float H = _window.height;
    const int32_t gameId = currentGame();

    // 1. The ticker sits on the top edge.
    SystemMessage* ticker = SystemMessage::getInstance();
    ticker->setYPosition(H - ticker->getHeight() * 0.5f);

    // 2. Background halves.
    for (int half = 0; half < 2; ++half) {
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(backgroundPicture(gameId));
        if (bg == nullptr) continue;
        bg->setContentSize(engine::Size(W / 2.f, H));
        bg->setPosition(half == 0 ? 0.25f * W : 0.75f * W, H / 2.f);
        // The right half is the same picture mirrored, so one image covers both sides and the
        // halves match where they meet.
        if (half == 1) bg->setScaleX(-1.f);
        addChild(bg, -1);
    }

    // 3. Table halves.
    for (int half = 0; half < 2; ++half) {
        engine::Scale9Sprite* part = engine::Scale9Sprite::create(res::IMG_GAME_TABLE_CASINO_PNG);
        if (part == nullptr) continue;
        addChild(part, 0);
        (half == 0 ? tableLeft : tableRight) = part;
    }
    // Sizes and places the two halves, so it has to come after they are assigned; it skips a half
    // that is null.
    setBackground(res::IMG_GAME_TABLE_CASINO_PNG);

    // Scales with the window: 200 at a width of 1280, 150 at 960.
    const float buttonWidth = 200.f * W / 1280.f;
    // 4. Menu button.
    if (engine::ui::Button* menu = makeButton(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_FULL_PNG, buttonWidth)) {
        const engine::Size size = menu->getContentSize();
        if (engine::Sprite* icon = engine::Sprite::create(res::IMG_POPUPS_BASE_ICON_BACK_PNG)) {
            icon->setPosition(size.width * 0.5f + 20.f, size.height * 0.5f);
            menu->addChild(icon);
        }
        menu->setName("btnMenu");
        menu->setPosition(engine::Vec2(20.f, H - size.height * 0.5f - 10.f));
        menu->addClickEventListener([this](engine::Ref*) { showGroupMenu(); });
        addChild(menu, 250);
        btnMenu = menu;
    }

    // 5. Ready and start.
    if (engine::ui::Button* ready = makeButton(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, buttonWidth)) {
        ready->setName("btnReady");
        ready->setVisible(false);
        ready->addClickEventListener([](engine::Ref*) {
            playClick();
            SocketSend::sendReadyGame();
        });
        addChild(ready, 250);
        btnReady = ready;
    }
    if (engine::ui::Button* start = makeButton(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, buttonWidth)) {
        start->setName("btnStart");
        start->setVisible(false);
        start->addClickEventListener([](engine::Ref*) {
            playClick();
            SocketSend::sendStartGame();
        });
        addChild(start, 250);
        btnStart = start;
    }

    // 6. Share.
    if (engine::ui::Button* share = engine::ui::Button::create(res::IMG_GAME_BTN_CAMERA_PNG)) {
        share->setName("btnShare");
        share->setVisible(false);
        share->addClickEventListener([this](engine::Ref* sender) { onClickShareCaptureScreen(sender); });
        addChild(share, 0);
        btnShare = share;
    }

    // 7. Captions, then both buttons at the centre.
    ConfigLoader* texts = ConfigLoader::getInstance();
    if (btnStart != nullptr)
        Util::addButtonName(btnStart, texts->CFS("gameplay_vrok_btn_batdau"), 35, res::FONTS_ZAWGYI_ONE_TTF);
    if (btnReady != nullptr)
        Util::addButtonName(btnReady, texts->CFS("gameplay_vrok_btn_sansang"), 35, res::FONTS_ZAWGYI_ONE_TTF);
    // Both buttons can share one spot because checkShowButtonReady shows ready only to a seat that
    // is not the host and start only to the host.
    if (btnStart != nullptr) btnStart->setPosition(engine::Vec2(W / 2.f, H / 2.f));
    if (btnReady != nullptr) btnReady->setPosition(engine::Vec2(W / 2.f, H / 2.f));

    // 8. The auto-exit mark.
    if (engine::Sprite* mark = engine::Sprite::create(res::IMG_GAME_IC_AUTO_EXIT_PNG)) {
        mark->setName("autoExitIcon");
        if (gameId == 8807) {
            mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            mark->setPosition(0.406f * W, 0.258f * H);
        } else {
            // Relative index 0 is the local seat, so the mark sits 65 left of and 65 above its
            // place. players is still empty here, so asking for the position does not hold a
            // layout.
            mark->setPosition(getPosDynamic(getViewPos(), 0) + engine::Vec2(-65.f, 65.f));
        }
        mark->setVisible(false);
        addChild(mark, 1);
        autoExitIcon = mark;
    }

    // 9. Share in the top-right corner.
    engine::Vec2 sharePlace(W, H);
    engine::Size shareSize;
    if (btnShare != nullptr) {
        shareSize = btnShare->getContentSize();
        sharePlace = engine::Vec2(W - 0.6f * shareSize.width, H - 0.6f * shareSize.height);
        btnShare->setPosition(sharePlace);
    }

    // 10. Quick chat, left of share; it opens the quick-chat panel.
    if (engine::ui::Button* chat = engine::ui::Button::create(res::IMG_GAME_BTN_CHAT_QUICK_PNG)) {
        chat->setName("btnQuickChat");
        chat->addClickEventListener([this](engine::Ref* sender) { onChatClick(sender); });
        const float own = chat->getContentSize().width;
        // Leaves a gap of 10 between the two buttons. With W 1280, share 80 wide and chat 60 wide,
        // share is centred at 1232 and chat at 1232 - 40 - 30 - 10 = 1152, so chat ends at 1182
        // and share begins at 1192.
        chat->setPosition(engine::Vec2(sharePlace.x - shareSize.width * 0.5f - own * 0.5f - 10.f, sharePlace.y));
        addChild(chat, 0);
        btnQuickChat = chat;
    }

    // 11-12. Game name and table info.
    const engine::Color3B green(35, 203, 38);
    if (engine::Label* name =
            engine::Label::createWithTTF(texts->CFS(std::to_string(gameId)), res::FONTS_ZAWGYI_ONE_TTF, 50.f)) {
        name->setName("lbGameName");
        name->setOpacity(150);
        name->setColor(green);
        name->setPosition(0.5f * W, 0.54f * H);
        addChild(name, 0);
        lbGameName = name;
    }
    if (engine::Label* info = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f)) {
        info->setName("lbTableInfo");
        info->setScale(0.8f);
        info->setOpacity(150);
        info->setColor(green);
        info->setPosition(0.5f * W, 0.48f * H);
        addChild(info, 0);
        lbTableInfo = info;
    }

    // 13. Dealer layer.
    engine::Node* dealer = engine::Node::create();
    dealer->setName("dealerLayer");
    // Z 200 draws the dealer over the table halves (0) and under the menu, ready and start buttons
    // (250).
    addChild(dealer, 200);
    dealerLayer = dealer;

    // 14. Lobby popups still open close without a callback.
    if (CreateTable* popup = CreateTable::instance) popup->onBack([] {});
    if (JoinTable* popup = JoinTable::instance) popup->onBack([] {});

    // 15. Table music.
    if (SoundManager::isMusicTurnOn()) SoundManager::setTurnOnMusicInGame();
    return true;
}

GameView::~GameView() {
    GameUIManager* ui = GameUIManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    // Has to run before the seats are released below: myPlayer is a plain pointer to a seat and
    // keeps no reference of its own. A watcher has no seat, so the user's money is left as it is.
    if (myPlayer != nullptr && ui->gameListView != nullptr) {
        session->user->ag = myPlayer->money;
        ui->gameListView->updateMoney(0);
    }
    SocketSend::sendUAG();
    // Cleared only while it still points here, so that a table opened since then keeps its entry.
    if (ui->gameView.get() == this) ui->gameView = nullptr;
    if (InfoUserView* info = InfoUserView::instance) {
        info->removeFromParent();
        InfoUserView::instance = nullptr;
    }
    session->listDelayEvt.clear();
    session->listDelayEvt.emplace_back(0.f);
    // The home screen and its popups outlive the table.
    ui->forgetPopupsOn(this);
    session->user->gameid = 0;
    // Gives back the references taken in addPlayer and keepLeftSeat. A seat in leftPlayers has
    // already lost its players reference in removePlayer.
    for (Player* player : players) player->release();
    for (Player* player : leftPlayers) player->release();
}

// The result is borrowed, not retained: removePlayer may release the seat, so code that runs later
// should keep the name and look it up again.
Player* GameView::getPlayer(const std::string& name) const {
    for (Player* player : players)
        if (player->name == name) return player;
    return nullptr;
}

// Names must be unique among the seats, since lookups by name stop at the first match.
void GameView::addPlayer(Player* player) {
    if (player == nullptr) return;
    player->retain();
    players.push_back(player);
    // Has to follow push_back, because placeJoiners looks for unplaced seats in players.
    if (_seatLayout.held()) placeJoiners();
}

// Compares names, not pointers, so another Player object with the same name also matches. The 0
// for an unknown seat cannot be told from the first seat's index.
int32_t GameView::getIndexOriginal(Player* seat) const {
    if (seat == nullptr) return 0;
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->name == seat->name) return static_cast<int32_t>(i);
    return 0;
}

int32_t GameView::liveIndexOf(Player* seat) const {
    const int n = static_cast<int>(players.size());
    // Watching is passed as -1 because getIndexOriginal would answer 0 for a null seat, which is a
    // real position.
    const int local = myPlayer != nullptr ? getIndexOriginal(myPlayer) : -1;
    const int relative = SeatMapping::relativeIndex(currentGame(), getIndexOriginal(seat), local, n);
    if (relative != SeatMapping::kInvalid) return relative;
    engine::log("seat %s has no place on the ring: shown at the first slot", seat != nullptr ? seat->name.c_str() : "-");
    return 0;
}

// Const, yet the first call in a running round may take the layout, which is mutable. A seat the
// layout does not know falls through to the live index.
int32_t GameView::getIndexOf(Player* seat) const {
    holdOnUse();
    if (seat != nullptr) {
        const int held = _seatLayout.relativeOf(seat->name);
        if (held != SeatMapping::kInvalid) return held;
    }
    return liveIndexOf(seat);
}

// Same order of answers as getIndexOf, one stage further: the held slot by name, else the slot
// worked out from the present seat count.
int32_t GameView::getDynamicIndexOf(Player* seat) const {
    holdOnUse();
    if (seat != nullptr) {
        const int held = _seatLayout.slotOf(seat->name);
        if (held != SeatMapping::kInvalid) return held;
    }
    return SeatMapping::dynamicIndex(currentGame(), static_cast<int>(players.size()), liveIndexOf(seat));
}

// Runs at the start of getIndexOf, getDynamicIndexOf and getPosDynamic, so the first question
// about a place during a round fixes the answers for the later ones.
void GameView::holdOnUse() const {
    // Only a running round holds: a watcher (2) watches from between rounds.
    if (gameState == 1 && !_seatLayout.held() && !players.empty()) takeLayout();
}

void GameView::takeLayout() const {
    std::vector<SeatLayout::Seat> seats;
    // Uses liveIndexOf and not getIndexOf, which would call holdOnUse again while nothing is held
    // yet and recurse without end.
    for (Player* seat : players) seats.push_back({seat->name, liveIndexOf(seat)});
    _seatLayout.hold(currentGame(), static_cast<int>(players.size()), seats);
}

// Unlike holdOnUse it does not look at gameState, so removePlayer can also hold places while cards
// lie on the table between rounds. A layout already held is left unchanged.
void GameView::holdSeatLayout() {
    if (!_seatLayout.held() && !players.empty()) takeLayout();
}

void GameView::releaseSeatLayout() {
    // Released first, since updateViewPostions would otherwise put the views back at the held
    // slots.
    _seatLayout.release();
    updateViewPostions();
}

bool GameView::hasRoomForNewSeat(const std::string& name) const {
    const size_t places = getViewPos().size();
    // An empty seat table sets no limit. With 5 places a fifth seat is let in and a sixth refused.
    if (places == 0 || players.size() < places) return true;
    // A join that crossed a newer seat list (held back with it) finds every
    // place taken: a second seat on one place would hide the first.
    engine::log("seat %s joins a full table of %zu: not seated", name.c_str(), places);
    return false;
}

// With 5 places and 1 reserved, a fourth entry passes (3 + 1 < 5) and a fifth does not (4 + 1 =
// 5), which leaves the last place for the local seat.
bool GameView::snapshotHasRoom(size_t listed, size_t reserved, const std::string& name, const char* what) const {
    const size_t places = getViewPos().size();
    // A one-place table (the slot machine's corner) shows every listed seat
    // at that place.
    if (places <= 1 || listed + reserved < places) return true;
    engine::log("%s: seat %s past the table's %zu places ignored", what, name.c_str(), places);
    return false;
}

bool GameView::isLeftSeatSlot(int slot) const {
    if (!_seatLayout.held() || slot == SeatMapping::kInvalid) return false;
    // A name in the layout that getPlayer no longer finds is a seat that left. The layout stores
    // relative indexes, so each is turned into a slot before the comparison.
    for (const SeatLayout::Seat& seat : _seatLayout.seats())
        if (_seatLayout.slotOfRelative(seat.relative) == slot && getPlayer(seat.name) == nullptr) return true;
    return false;
}

void GameView::relayout() {
    _seatLayout.release();
    updateViewPostions();
}

// Gives a place to each seat in players that the held layout does not know yet. join receives the
// names now seated and reports in leaver whose place was handed over, if anyone's.
void GameView::placeJoiners() {
    std::vector<std::string> seated;
    for (Player* seat : players) seated.push_back(seat->name);
    for (Player* seat : players) {
        if (_seatLayout.relativeOf(seat->name) != SeatMapping::kInvalid) continue;
        std::string leaver;
        // The seat stays out of the layout and gets its position from the live computation; the
        // next call of placeJoiners tries it again.
        if (_seatLayout.join(seat->name, seated, &leaver) == SeatMapping::kInvalid) {
            engine::log("seat %s found no free place during the round", seat->name.c_str());
            continue;
        }
        if (leaver.empty()) continue;
        // The newcomer sits where the leaver did: the leaver's things go.
        const auto gone = std::find_if(leftPlayers.begin(), leftPlayers.end(),
                                       [&](const Player* kept) { return kept->name == leaver; });
        // The leaver may be absent from leftPlayers, as removePlayer keeps only seats that held
        // cards. clearSeatPlace runs either way.
        if (gone != leftPlayers.end()) dropLeftSeat(gone);
        clearSeatPlace(seat);
    }
}

// Builds a new vector on each call, so a loop should fetch it once, as updateViewPostions does.
std::vector<engine::Vec2> GameView::getViewPos() const {
    return toPoints(SeatMapping::seatTable(currentGame()), _window);
}

std::vector<engine::Vec2> GameView::getExtraPos(SeatMapping::Extra which) const {
    return toPoints(SeatMapping::extraTable(which), _window);
}

engine::Vec2 GameView::livePos(const std::vector<engine::Vec2>& table, int32_t relativeIndex) const {
    // Also protects the clamp below, whose upper bound would be -1 for an empty table.
    if (table.empty()) return engine::Vec2::ZERO;
    const int at = SeatMapping::positionIndex(currentGame(), static_cast<int>(players.size()), relativeIndex,
                                              static_cast<int>(table.size()));
    const int last = static_cast<int>(table.size()) - 1;
    // Serves only the log line; the point returned comes from at. With 5 points, an at of 6 is
    // clamped to 4 and an at of -1 to 0.
    const int slot = SeatMapping::dynamicIndex(currentGame(), static_cast<int>(players.size()), relativeIndex);
    if (slot < 0 || slot > last) engine::log("seat slot %d outside the %d slots: shown at the nearest", slot, last + 1);
    return table[static_cast<size_t>(std::clamp(at, 0, last))];
}

// The held slot is used as an index into whichever table is passed, so a table from getExtraPos
// must list its points in the same slot order as the seat table.
engine::Vec2 GameView::getPosDynamic(const std::vector<engine::Vec2>& table, int32_t relativeIndex) const {
    holdOnUse();
    const int held = _seatLayout.slotOfRelative(relativeIndex);
    if (held == SeatMapping::kInvalid || table.empty()) return livePos(table, relativeIndex);
    return table[static_cast<size_t>(std::clamp(held, 0, static_cast<int>(table.size()) - 1))];
}

// Rotates, so the cyclic order round the table is kept: k = 2 turns A B C D into C D A B. Where
// the mapping gives the local seat 0, nothing moves.
void GameView::sortVectorPlayers() {
    if (myPlayer == nullptr || players.empty()) return;
    const size_t k = static_cast<size_t>(liveIndexOf(myPlayer));
    // A negative index becomes a huge size_t in the cast and is stopped here too.
    if (k >= players.size()) return;
    std::rotate(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(k), players.end());
}

void GameView::updateViewPostions() {
    const std::vector<engine::Vec2> table = getViewPos();
    const std::string& me = GamePlayManager::getInstance()->user->username;
    // Comes before the loop so that a newcomer already has a held slot when its target is worked
    // out.
    if (_seatLayout.held()) placeJoiners();
    for (Player* seat : players) {
        PlayerView* view = seat->playerView;
        if (view == nullptr) continue;
        // Invalid for a seat the layout does not place; such a seat goes to its live position
        // instead.
        const int held = _seatLayout.slotOf(seat->name);
        const engine::Vec2 target =
            held != SeatMapping::kInvalid && !table.empty()
                ? table[static_cast<size_t>(std::clamp(held, 0, static_cast<int>(table.size()) - 1))]
                : livePos(table, liveIndexOf(seat));
        if (currentGame() == 8819 && seat->name == me) {
            // The Rummy seat view's avatar size; the plain seat view has none.
            view->setPosition(engine::Vec2(view->getContentSize().width, view->getContentSize().height));
            continue;
        }
        const engine::Vec2 at = view->getPosition();
        // A move under way may still be heading for the place of before.
        if (at == target && !view->isMoving()) continue;
        // A view exactly at the origin counts as not placed yet, so it is set down at once instead
        // of sliding in from the corner.
        if (at == engine::Vec2::ZERO) {
            view->setPosition(target);
            continue;
        }
        view->moveTo(target);
    }
}

void GameView::setReadyForPlayer(const std::string& name) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // The retry captures the name, not the pointer, because the seat may be released within the
    // half second. The name in the key gives each seat a retry of its own.
    if (gameState == 1) {
        // Tried again until the round is over; a seat gone meanwhile drops it.
        scheduleOnce([this, name](float) { setReadyForPlayer(name); }, 0.5f, "ready_" + name);
        return;
    }
    seat->setReady(true);
    // Done here as well because checkShowButtonReady leaves the button alone for the games in
    // ownReadyHandling.
    if (seat == myPlayer && btnReady != nullptr) btnReady->setVisible(false);
    checkShowButtonReady();
}

void GameView::checkShowButtonReady() {
    // For these games updateReadyStatus is not reached from here either, so their screens must
    // call it themselves if they want the tint.
    if (ownReadyHandling(currentGame())) return;
    // Both are hidden first and shown again only if a condition below holds, so a watcher, who has
    // no myPlayer, sees neither.
    if (btnReady != nullptr) btnReady->setVisible(false);
    if (btnStart != nullptr) btnStart->setVisible(false);
    if (myPlayer == nullptr) return;
    if (btnReady != nullptr) {
        if (!myPlayer->isReady) btnReady->setVisible(true);
        if (myPlayer->isHost || myPlayer->isReady) btnReady->setVisible(false);
    }
    if (myPlayer->isHost && btnStart != nullptr) {
        size_t ready = 0;
        for (Player* seat : players)
            if (seat->isReady) ++ready;
        // The host is counted too, so its own isReady must be set. With 3 seats, 2 ready keep the
        // button hidden and 3 show it; a lone ready seat is not enough.
        if (ready >= players.size() && players.size() >= 2) btnStart->setVisible(true);
    }
    updateReadyStatus();
}

bool GameView::keepsPlacesForSeatChange() const {
    // Any state but 0 counts, so watching (2) keeps places here although it does not make
    // holdOnUse take a layout.
    if (gameState != 0) return true;
    const auto holdsCards = [](const Player* seat) { return !seat->listCard.empty(); };
    return std::any_of(players.begin(), players.end(), holdsCards) ||
           std::any_of(leftPlayers.begin(), leftPlayers.end(), holdsCards);
}

// The pointer is copied before erase invalidates the iterator, and the cards are cleared before
// release, which may destroy the seat. Other iterators into leftPlayers from this point on are
// invalid as well.
void GameView::dropLeftSeat(std::vector<Player*>::iterator it) {
    Player* gone = *it;
    leftPlayers.erase(it);
    gone->clearAllCard();
    gone->release();
}

void GameView::keepLeftSeat(Player* seat) {
    // A seat that came back and leaves again takes its earlier cards away,
    // and a table's worth of places bounds the rest: past it, the oldest go.
    const auto same = std::find_if(leftPlayers.begin(), leftPlayers.end(),
                                   [&](const Player* kept) { return kept->name == seat->name; });
    if (same != leftPlayers.end()) dropLeftSeat(same);
    // At least 1, because with 0 the loop below would go on after the list is empty. With 5 places
    // and 5 seats kept, the oldest goes and the new one makes 5 again.
    const size_t places = std::max<size_t>(getViewPos().size(), 1);
    while (leftPlayers.size() >= places) dropLeftSeat(leftPlayers.begin());
    seat->retain();
    leftPlayers.push_back(seat);
}

// The order of steps matters: the layout is held while the leaver is still in players, so its
// place is recorded too, and the release comes last because the seat is used until then. An
// unknown name changes nothing.
void GameView::removePlayer(const std::string& name, bool keepLayout) {
    const auto it = std::find_if(players.begin(), players.end(), [&](Player* p) { return p->name == name; });
    if (it == players.end()) return;
    // A seat leaving during a round keeps its place empty until the round ends.
    if (keepsPlacesForSeatChange()) holdSeatLayout();
    Player* seat = *it;
    // keepLeftSeat takes a reference of its own, so a seat with cards survives the release below;
    // one without cards may be destroyed there.
    if (seat->listCard.empty()) seat->clearAllCard();
    else keepLeftSeat(seat);
    if (PlayerView* view = seat->playerView) view->removeFromParent();
    if (seat == myPlayer) myPlayer = nullptr;
    players.erase(it);
    seat->release();
    // The seat is gone in either case; with keepLayout the caller takes over moving the views and
    // refreshing the buttons and state.
    if (keepLayout) return;
    updateViewPostions();
    checkShowButtonReady();
    setStateGame();
}

void GameView::setBackground(const std::string& picture) {
    const float W = _window.width;
    const float H = _window.height;
    for (int half = 0; half < 2; ++half) {
        engine::Scale9Sprite* part = half == 0 ? tableLeft.get() : tableRight.get();
        if (part == nullptr) continue;
        // The sprite is made only to borrow its frame. If the picture cannot be loaded the old
        // frame stays, and the half is still scaled and placed.
        if (engine::Sprite* source = engine::Sprite::create(picture)) part->setSpriteFrame(source->getSpriteFrame());
        part->setScale(half == 0 ? W / 1280.f : -W / 1280.f, H / 720.f);
        // The scaled width makes the halves meet at the middle: with W 1280 and a part 400 wide,
        // the centres are 440 and 840 and both inner edges lie at 640.
        const float width = part->getContentSize().width * W / 1280.f;
        part->setPosition(half == 0 ? 0.5f * W - width * 0.5f : 0.5f * W + width * 0.5f, 0.5f * H);
    }
}

void GameView::onClickShareCaptureScreen(engine::Ref* sender) {
    // Disabling the button for 5 seconds keeps repeated taps from sharing again. Another kind of
    // sender skips this, but the share still goes ahead.
    if (auto* button = dynamic_cast<engine::ui::Button*>(sender)) {
        playClick();
        button->setEnabled(false);
        engine::TreePtr<engine::ui::Button> held = button;
        scheduleOnce(
            [this, held](float) {
                if (engine::ui::Button* b = held) b->setEnabled(true);
                // sender need not be btnShare, so the screen's own button is enabled as well.
                if (btnShare != nullptr) btnShare->setEnabled(true);
            },
            5.f, "share_enable");
    }
    TrackingManager::SendTracking(ClickShareFB, "");
    V2Utils::onFacebookShare();
}


