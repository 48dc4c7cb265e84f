// Game selection (same server or a server switch), the lobby and the home
// content taking turns, the bar layout by VIP level, the button handlers, the
// money refresh and the banner button.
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
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "frontend/HomeRules.h"
#include "frontend/LobbyView.h"
#include "frontend/OutOfMoneyDialog.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "social/SystemMessage.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

namespace {

// Handles what the player does on the home screen: choosing a game, moving between home content
// and lobby, opening popups, and refreshing the money shown. A selection passes the football,
// balance and server checks in onSelectGame, then goes to the current server or through a server
// switch, and ends in the lobby or, for a play-now game, on the home content. onLobby and
// onGameList are the two halves of that exchange and keep the session's isInLobby flag in step
// with the visible node, which setVisible and updateListBet read later. The session, shell and
// config singletons hold the shared state, so the steps in onSelectGame depend on their order.
constexpr const char* kClick = "sounds/click.mp3";
constexpr int kGameFootball = 1003;

User* user() { return GamePlayManager::getInstance()->user; }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
GameUIManager* shell() { return GameUIManager::getInstance(); }
void click() { SoundManager::playSFX(kClick); }
engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// The host of a game's server, "" when the server list has none.
std::string hostOf(int gameId) {
    // The scan stops at the first entry with a matching id, so a duplicate further down the list
    // has no effect. An entry whose ip is empty gives the same result as no entry, and
    // onSelectGame refuses both.
    for (const ServerIP& entry : config()->ip_list)
        if (entry.id == gameId) return entry.ip;
    return "";
}

// A node's position is expressed in its parent's space, so the parent does the conversion. A null
// or detached node yields the zero vector, which lets updateMoney pass lbClock and lbMoney without
// checking them first.
engine::Vec2 worldPosition(engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr) return engine::Vec2::ZERO;
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

void GameListView::onSelectGame(engine::Ref* sender, int gameId) {
    GameUIManager* ui = shell();
    // Football is only a popup here, so it is dealt with before the balance and server checks and
    // opens even for a player with no chips. No session field is changed.
    if (gameId == kGameFootball) {
        ui->addRunningPopup(POPUP_FOOTBALL);
        return;
    }
    GamePlayManager* session = GamePlayManager::getInstance();
    // A real button press passes its sender and cancels the banner origin. A call with a null
    // sender leaves the flag as it was, and isPlayNowSelection below takes it into account, so
    // this must run first.
    if (sender != nullptr) session->isPlayFromBanner = false;
    User* u = user();
    // Progress may already be showing when the selection arrives, so each refusal from here on
    // closes it; otherwise it would stay over the dialog.
    if (u->ag <= 0) {
        OutOfMoneyDialog::show();
        ui->closeProgressLayer();
        return;
    }
    // A game the server list does not name is refused: never a login to "".
    const std::string host = hostOf(gameId);
    if (host.empty()) {
        engine::log("no server for game %d", gameId);
        ui->showConfirmDialog(ConfigLoader::getInstance()->CFS("txt_game_unavailable"), false);
        ui->closeProgressLayer();
        return;
    }
    TrackingManager::SendTracking(ClickPlayGame_, "");
    const bool playNow = home::isPlayNowSelection(gameId, u->vip, session->isPlayFromBanner);

    if (host == session->curGameIp) {
        // The server takes the player back to the game in progress; the
        // home screen stays as it is.
        if (u->gameid != 0) {
            // The id sent is that of the running game, not of the chosen tile. Returning here
            // leaves curGameId and both isGameSelected flags untouched, and no lobby is opened.
            SocketSend::sendSelectGame(u->gameid);
            return;
        }
        SocketSend::sendSelectGame(gameId);
    } else {
        // The switch is flagged and the new host stored before the logout goes out, so whatever
        // reacts to the logout already finds the new server in the session. With using_logout set,
        // no login is started from here; otherwise it follows the logout at once. The game
        // selection is sent last in both cases.
        session->isChangeServer = true;
        session->curGameIp = host;
        SocketSend::sendLogout();
        if (!config()->using_logout) LoginManager::loginGame(host);
        SocketSend::sendSelectGame(gameId);
    }

    // The selection goes ahead: the lobby in place of the home content, or
    // the home content kept for a play-now game.
    if (mainNode != nullptr) mainNode->setVisible(playNow);
    if (lobbyNode != nullptr) lobbyNode->setVisible(!playNow);
    session->curGameId = gameId;
    isGameSelected = true;
    ui->isGameSelected = true;
    ui->showProgressLayer(false, 20.f);
    // A play-now game stops here: the home content stays visible, isInLobby is not set and the
    // current view is unchanged. The progress layer raised just above stays up.
    if (playNow) return;

    // The lobby is created once and kept in the shell. Later selections show the same object
    // again, so its title and bet list have to be refreshed below for the new game.
    if (LobbyView* lobby = ui->lobbyView) {
        lobby->setVisible(true);
    } else if (LobbyView* created = LobbyView::create()) {
        lobbyNode->addChild(created);
        ui->lobbyView = created;
    }
    // This sets isInLobby, which updateListBet further down tests. Called after it, the ticker and
    // the bet list would be handled as if the home content were showing.
    onLobby();
    SocketSend::getChatGame(session->curGameId);
    if (LobbyView* lobby = ui->lobbyView)
        if (engine::Label* title = lobby->lbTitle)
            title->setString(StringUtil::upperStr(ConfigLoader::getInstance()->CFS(std::to_string(session->curGameId))));
    // Data stored under the game's own key, for example "ltv_" followed by the id, fills the lobby
    // without waiting for the server. When nothing is stored, the progress layer is left up.
    const std::string cached =
        engine::KeyValueStore::getInstance()->getStringForKey("ltv_" + std::to_string(session->curGameId), "");
    if (!cached.empty()) {
        ui->closeProgressLayer();
        config()->handleLtvData(cached);
    }
    updateListBet();
    session->setCurView(LOBBYVIEW);
}

// Plays the game held in curGameId, so a selection must have stored the wanted id before this
// handler runs.
void GameListView::onPlayNow(engine::Ref*) {
    click();
    shell()->showProgressLayer(false, 20.f);
    const int32_t game = GamePlayManager::getInstance()->curGameId;
    SocketSend::sendPlayNow(game);
    ZRPSocketIO::getInstance()->emitSIOCCC("test", "ActionPlayNow_" + std::to_string(game));
}

void GameListView::setVisible(bool visible) {
    // The old visibility has to be read before the base call overwrites it. Only a change from
    // hidden to shown counts as a return; showing a visible screen again must not throw the player
    // out of the lobby or redo the layout.
    const bool returning = visible && !isVisible();
    engine::Layer::setVisible(visible);
    if (!returning) return;
    // Back from a table: the lobby when one is open, else the home content
    // and its bars laid out again.
    if (!(GamePlayManager::getInstance()->isInLobby && shell()->lobbyView != nullptr)) onGameList();
}

void GameListView::onLobby() {
    // Set before the null check, so the session knows about the lobby even when its node has not
    // been built.
    GamePlayManager::getInstance()->isInLobby = true;
    if (lobbyNode == nullptr) return;
    lobbyNode->setVisible(true);
    if (mainNode != nullptr) mainNode->setVisible(false);
    ++countLobbyShown;
    SystemMessage* ticker = SystemMessage::getInstance();
    // Centres the ticker half its own height below the top edge: on a screen 720 high with a
    // ticker of 40, y is 700.
    ticker->setYPosition(winSize().height - ticker->getHeight() / 2.f, false);
}

void GameListView::onGameList() {
    // The flag, the nodes and the ticker are switched before the check on the bars, so leaving the
    // lobby works even while the bars are not built yet. Only the layout below is skipped then.
    GamePlayManager::getInstance()->isInLobby = false;
    if (lobbyNode != nullptr) lobbyNode->setVisible(false);
    if (mainNode != nullptr) mainNode->setVisible(true);
    if (LobbyView* lobby = shell()->lobbyView) lobby->setVisible(false);
    SystemMessage::getInstance()->setYPosition(0.f, true);
    if (bgName == nullptr || bgMoney == nullptr || bgSafe == nullptr || bgTopBar == nullptr || bgBottomBar == nullptr)
        return;

    // Reaching the VIP level vsaubanh reveals the safe box and btnKet. Both layouts are computed
    // from scratch on each call, so a level change takes effect the next time the home content is
    // shown.
    const bool rich = user()->vip >= config()->vsaubanh;
    const float avatarX = avatar != nullptr ? avatar->getPositionX() : 0.f;
    const float avatarHalf = avatar != nullptr ? avatar->getContentSize().width * avatar->getScaleX() / 2.f : 0.f;
    const float boxX = avatarX + avatarHalf + bgName->getContentSize().width / 2.f + 15.f;
    const float topBottom = bgTopBar->getPositionY() - bgTopBar->getContentSize().height;
    const float nameH = bgName->getContentSize().height;
    // The bar height added here cancels the one subtracted in topBottom, so the name hangs from
    // the bar's position. With the bar at 720 and boxes 40 high, the rich layout puts the name at
    // 720 - 20 - 10 = 690, the money at 643 and the safe at 596. The plain layout gives 670 and
    // 610.
    const float nameY = topBottom + bgTopBar->getContentSize().height - nameH / 2.f - (rich ? 10.f : 30.f);
    bgName->setPosition(engine::Vec2(boxX, nameY));
    bgMoney->setPosition(engine::Vec2(boxX, nameY - (rich ? nameH + 7.f : 1.5f * nameH)));
    bgSafe->setPosition(engine::Vec2(boxX, bgMoney->getPositionY() - bgMoney->getContentSize().height - 7.f));
    bgSafe->setVisible(rich);
    if (btnKet != nullptr) btnKet->setVisible(rich);

    const float barW = bgBottomBar->getContentSize().width;
    const float y = 0.9f * bgBottomBar->getContentSize().height;
    static const float kRich[6] = {0.17f, 0.30f, 0.43f, 0.56f, 0.69f, 0.82f};
    // The entries are fractions of the bar width in the order of row. The 0 in the second place is
    // never used, because btnKet is skipped in the plain layout. On a bar 1000 wide btnTopGame
    // stands at 350 here and at 430 in the rich layout.
    static const float kPlain[6] = {0.20f, 0.f, 0.35f, 0.50f, 0.65f, 0.80f};
    const float* at = rich ? kRich : kPlain;
    engine::ui::Button* row[6] = {btnRankNew, btnKet, btnTopGame, btnFriend, btnMail, btnSetting};
    for (int i = 0; i < 6; ++i) {
        if (row[i] == nullptr || (!rich && i == 1)) continue;
        row[i]->setPosition(engine::Vec2(at[i] * barW, y));
    }
}

// Kind 3 plays the collected online gift flying from the clock to the money label, which then
// takes the new balance late, as part of the animation. Other kinds write the balance at once.
// Safe, level and lobby are refreshed in both cases, except when kind 3 finds no gift and returns
// early.
void GameListView::updateMoney(int kind) {
    User* u = user();
    GameConfigManager* c = config();
    if (kind == 3) {
        const int64_t gift = c->promotionInfo.O;
        if (gift <= 0) return;
        engine::Label* flying =
            engine::Label::createWithTTF(StringUtil::formatNewMoneyNumber(static_cast<double>(gift)), "fonts/Zawgyi_One.ttf", 22);
        flying->setName("lbFlyingGift");
        flying->enableOutline(engine::Color4B::BLACK, 2);
        flying->setPosition(convertToNodeSpace(worldPosition(lbClock)));
        addChild(flying, 20);
        if (lbClock != nullptr) lbClock->setVisible(false);
        const engine::Vec2 target = convertToNodeSpace(worldPosition(lbMoney));
        // The callbacks run well after this method has returned, so they capture the tree pointers
        // and test them again instead of holding raw label pointers.
        engine::TreePtr<engine::Label> clock = lbClock;
        engine::TreePtr<engine::Label> money = lbMoney;
        // Runs 0.5 + 0.5 + 0.6 = 1.6 seconds after the start. The money label then grows for 0.2
        // and waits 0.6, so its text changes at about 2.4 seconds, using the balance held at that
        // moment. These actions belong to the money label and go on after the flying one is
        // removed.
        auto pulse = engine::CallFunc::create([clock, money] {
            if (engine::Label* l = clock) l->setVisible(true);
            engine::Label* m = money;
            if (m == nullptr) return;
            m->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.2f, 1.1f), engine::DelayTime::create(0.6f), engine::CallFunc::create([money] {
                    if (engine::Label* label = money)
                        label->setString(StringUtil::formatNumber(GamePlayManager::getInstance()->user->ag, 3));
                }),
                engine::ScaleTo::create(0.6f, 1.0f)));
        });
        flying->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, target),
                                                   engine::Hide::create(), engine::DelayTime::create(0.6f), pulse,
                                                   engine::RemoveSelf::create()));
    } else if (lbMoney != nullptr) {
        lbMoney->setString(StringUtil::formatNumber(u->ag, 3));
    }
    if (lbSafe != nullptr) lbSafe->setString(StringUtil::formatNumber(u->chipbank, 3));
    if (lbLevel != nullptr) lbLevel->setString("Lv." + std::to_string(u->levelUser));
    if (LobbyView* lobby = shell()->lobbyView) {
        // The argument is 0 below roomMoneyHigh and 1 from that amount upward, equality included.
        // updateListBet applies the same test, so the two must be changed together.
        lobby->reloadListBet(u->ag < c->roomMoneyHigh ? 0 : 1);
        lobby->updateMoney();
    }
}

void GameListView::effectPromotionDay() {
    engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithJsonFile(
        "animation/daily/Anim_Login.json", "animation/daily/Anim_Login.atlas", 1.0f);
    if (effect == nullptr) return;
    effect->setName("animPromotionDay");
    const engine::Size win = winSize();
    effect->setPosition(engine::Vec2(win.width / 2.f, win.height / 4.f));
    effect->setAnimation(0, "animation", true);
    addChild(effect, 30);
    // The animation loops and would never end by itself, so this timed sequence is what takes it
    // off the screen.
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::RemoveSelf::create()));
}

// The decision is made in home::bannerButton from three counts: views loaded, banners listed and
// banners shown. Show and Hide are final answers and reset the retry count, RetryLater calls this
// method again a second later, and Keep changes nothing.
void GameListView::checkBtnBanner() {
    ++_checkBtnBannerCount;
    GameUIManager* ui = shell();
    const int64_t n = static_cast<int64_t>(ui->listBannerView.size());
    const int64_t m = static_cast<int64_t>(config()->listBannerList.size());
    const int64_t k = ui->countBannerShown;
    switch (home::bannerButton(n, m, k)) {
        case home::BannerButton::Hide:
            _bannerRetries = 0;
            if (btnBanner != nullptr) btnBanner->setVisible(false);
            break;
        case home::BannerButton::Show:
            _bannerRetries = 0;
            if (btnBanner != nullptr) btnBanner->setVisible(true);
            break;
        case home::BannerButton::RetryLater:
            // Bounded: banner views that never load stop the polling.
            if (_bannerRetries >= kBannerRetryLimit) {
                engine::log("banner button: no answer after %d checks", _bannerRetries);
                break;
            }
            ++_bannerRetries;
            // With a limit of 30 and a second between checks, polling gives up after about half a
            // minute. The count is not reset on giving up, so later calls do not restart the
            // polling until a Show or Hide has come in between.
            scheduleOnce([this](float) { checkBtnBanner(); }, 1.0f, "checkBtnBanner");
            break;
        case home::BannerButton::Keep:
            break;
    }
}

void GameListView::onClickAvata(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_AVATAR);
}
void GameListView::onSetting(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_SETTING);
}
void GameListView::onKet(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_KET);
}
void GameListView::onRankNew(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_RANK_GAME);
}
void GameListView::onMail(engine::Ref*) {
    click();
    GameUIManager* ui = shell();
    // New messages with no system mail waiting take the player to addPopupMail(1); in any other
    // case the ordinary mail popup opens.
    if (ui->countNewMessage > 0 && user()->countMailSystem == 0)
        ui->addPopupMail(1);
    else
        ui->addRunningPopup(POPUP_MAIL);
    // Hides the badge on opening without touching the counts. updateDotRed recomputes it from them
    // and can bring it back.
    if (spMailBadge != nullptr) spMailBadge->setVisible(false);
}
void GameListView::onSlotPoker(engine::Ref*) {
    shell()->showProgressLayer(false, 20.f);
    click();
    // Unlike the neighbouring handlers this opens no popup: it asks the server to join and leaves
    // the progress layer up meanwhile.
    SocketSend::sendJoinGameSlot();
}
void GameListView::onMessage(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_CHAT_WORLD);
}
void GameListView::onFriend(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_FRIENDS);
}
void GameListView::onShowMission(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_MISSION);
}
void GameListView::onTop(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_TOP);
}
void GameListView::onAddGold(engine::Ref*) {
    const std::string scene = GamePlayManager::getInstance()->getCurrentSceneName();
    ZRPSocketIO::getInstance()->emitSIOCCC("test", StringUtil::formatText("ClickShop_%s", {scene}));
    click();
    shell()->addRunningPopup(POPUP_NT);
}
void GameListView::onFreeChip(engine::Ref*) {
    click();
    // Calms the button as soon as it is pressed. updateDotRed sets it to "run" again if
    // isHaveFreeGold is still set.
    if (animFreeChip != nullptr) animFreeChip->setAnimation(0, "stay", true);
    shell()->addRunningPopup(POPUP_FREE_CHIP);
}
void GameListView::onVipPoint(engine::Ref*) {
    click();
    shell()->addRunningPopup(POPUP_HELP_VIP);
}
