// The home screen's offer banner, online-gift countdown, badges and the
// checks made on the way back from a table.
#include <string>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "frontend/CreateTable.h"
#include "frontend/GameListView.h"
#include "frontend/HomeRules.h"
#include "frontend/LobbyView.h"
#include "frontend/OutOfMoneyDialog.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "social/SystemMessage.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

namespace {

// Runs the timed parts of the home screen: a rotating offer banner with its remaining time, the
// countdown to the next online gift, and the badges, plus two checks for a player coming back from
// a table. The banner works as a loop in which updateBannerOffer advances the shared index and
// initBannerOffer rebuilds the button and restarts both timers. The gift cycle starts in
// updatePromotionInfo, counts down second by second, then asks the server for fresh promotion
// data. Timers are stopped by the keys below, so each key must match between schedule and
// unschedule.
constexpr const char* kKeyBannerStep = "updateBannerOffer";
constexpr const char* kKeyBannerTime = "updateTimeBannerOffer";
constexpr const char* kKeyCountDown = "countDownTime";

User* user() { return GamePlayManager::getInstance()->user; }
GameConfigManager* config() { return GameConfigManager::getInstance(); }

void tickerHome() { SystemMessage::getInstance()->setYPosition(0.f, true); }
void tickerTop() {
    SystemMessage* ticker = SystemMessage::getInstance();
    ticker->setYPosition(engine::Director::getInstance()->getWinSize().height - ticker->getHeight() / 2.f, false);
}

}  // namespace

std::string GameListView::toTimeFormat1(int64_t nowMs, uint64_t endMs) { return home::endInText(nowMs, endMs); }

void GameListView::initBannerOffer() {
    engine::log("size offer > 0");
    // The old banner and both timers go before anything is decided. If no live offer is found, the
    // early return therefore leaves no button and nothing ticking, and rotation resumes only with
    // another call to this method.
    if (nodeBannerOffer != nullptr) nodeBannerOffer->removeAllChildren();
    unschedule(kKeyBannerStep);
    unschedule(kKeyBannerTime);
    const int64_t now = Util::getMillisecondTimestamp();
    GameConfigManager* c = config();
    // Built in the same order as listOfferData, so the index returned by firstLiveOffer is valid
    // for both lists. A negative result means there is nothing to show.
    std::vector<uint64_t> ends;
    for (const OfferData& offer : c->listOfferData) {
        engine::log("time cur = %lld, time data = %lld", static_cast<long long>(now),
                    static_cast<long long>(offer.endTime));
        ends.push_back(offer.endTime);
    }
    engine::log("GCManager->index_in_arr_offer = %d", c->index_in_arr_offer);
    const int32_t index = home::firstLiveOffer(ends, c->index_in_arr_offer, now);
    if (index < 0 || nodeBannerOffer == nullptr) return;
    // The search may have moved past expired offers. Storing the result keeps the time label and
    // the next rotation step on the offer actually displayed.
    c->index_in_arr_offer = index;
    engine::log("after check time");
    engine::log("time ok > time cur");
    const OfferData& offer = c->listOfferData[static_cast<size_t>(index)];
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::ui::Button* banner =
        engine::ui::Button::create("img/popups/offer/banner/" + std::to_string(offer.payType) + ".png");
    banner->setName("btnBannerOffer");
    banner->setPosition(engine::Vec2(0.9f * win.width, 0.919f * win.height));
    banner->addClickEventListener([](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3");
        GameUIManager::getInstance()->addRunningPopup(POPUP_OFFER);
    });
    nodeBannerOffer->addChild(banner);
    btnBannerOffer = banner;
    engine::Label* time = engine::Label::createWithTTF(toTimeFormat1(now, offer.endTime), "fonts/Zawgyi_One.ttf", 23);
    time->setName("lbTimeBannerOffer");
    time->enableOutline(engine::Color4B(8, 36, 77, 255), 3);
    time->setPosition(engine::Vec2(banner->getContentSize().width / 2.f, 0.17f * banner->getContentSize().height));
    banner->addChild(time);
    lbTimeBannerOffer = time;
    // Each rotation comes back through this method, so both timers start afresh with every new
    // banner: six seconds until the next offer, one second between label updates.
    schedule([this](float dt) { updateBannerOffer(dt); }, 6.0f, kKeyBannerStep);
    schedule([this](float dt) { updateTimeBannerOffer(dt); }, 1.0f, kKeyBannerTime);
}

void GameListView::updateTimeBannerOffer(float) {
    // While the lobby covers the home content the timer keeps firing but does nothing, so the
    // label catches up on the first tick after the return.
    if (mainNode == nullptr || !mainNode->isVisible()) return;
    GameConfigManager* c = config();
    // The list may have shrunk or emptied since the banner was built.
    if (c->listOfferData.empty()) {
        if (nodeBannerOffer != nullptr) nodeBannerOffer->removeAllChildren();
        unschedule(kKeyBannerStep);
        unschedule(kKeyBannerTime);
        return;
    }
    // An index left outside a shortened list falls back to the first offer, which keeps the access
    // below in range.
    if (c->index_in_arr_offer < 0 || c->index_in_arr_offer >= static_cast<int32_t>(c->listOfferData.size()))
        c->index_in_arr_offer = 0;
    if (lbTimeBannerOffer != nullptr)
        lbTimeBannerOffer->setString(toTimeFormat1(Util::getMillisecondTimestamp(),
                                                   c->listOfferData[static_cast<size_t>(c->index_in_arr_offer)].endTime));
}

void GameListView::updateBannerOffer(float) {
    if (mainNode == nullptr || !mainNode->isVisible()) return;
    GameConfigManager* c = config();
    const int32_t count = static_cast<int32_t>(c->listOfferData.size());
    if (count == 0) {
        if (nodeBannerOffer != nullptr) nodeBannerOffer->removeAllChildren();
        unschedule(kKeyBannerStep);
        unschedule(kKeyBannerTime);
        return;
    }
    const int32_t index = c->index_in_arr_offer < 0 ? 0 : c->index_in_arr_offer;
    // Moves one place on and wraps: with three offers, index 2 becomes (2 + 1) % 3 = 0. A single
    // offer gives 0 again and is simply rebuilt. The empty list was handled above, so the modulo
    // never divides by zero.
    c->index_in_arr_offer = (index + 1) % count;
    initBannerOffer();
}

void GameListView::updateDotRed(int kind) {
    if ((kind == 0 || kind == 1) && spMailBadge != nullptr)
        spMailBadge->setVisible(user()->countMailSystem > 0 || GameUIManager::getInstance()->countNewMessage > 0);
    if ((kind == 0 || kind == 2) && btnFreeChip != nullptr && animFreeChip != nullptr) {
        const char* wanted = config()->isHaveFreeGold ? "run" : "stay";
        // Setting an animation starts it from the beginning, so it is changed only when another
        // one is playing. Repeated badge updates would otherwise make it jump.
        if (animFreeChip->getCurrentAnimationName(0) != wanted) animFreeChip->setAnimation(0, wanted, true);
    }
}

void GameListView::updatePromotionInfo() {
    GameConfigManager* c = config();
    // Keeps the wait as it was at the start of the cycle. countDownTime lowers only
    // promotionInfo.T, so onClickClock stays closed until a later update arrives with T at zero or
    // below.
    c->promotionTimeLeft = c->promotionInfo.T;
    // Must be cleared before setTimeGetMoney, which sends its request only while the flag is
    // false.
    c->onlineGiftAsked = false;  // a new wait cycle
    setTimeGetMoney();
    updateDotRed(2);
}

// With time left it only starts the countdown. Otherwise O and NO choose the clock text: O = 0
// with NO = 500 shows 500, O = 200 with NO = 300 shows 200, and both ask the server. O = 200 with
// NO = 0, or a negative NO, leaves the text alone and sends nothing.
void GameListView::setTimeGetMoney() {
    GameConfigManager* c = config();
    const auto& p = c->promotionInfo;
    if (p.T <= 0) {
        bool ask = false;
        if (p.O == 0 && p.NO >= 0) {
            if (lbClock != nullptr) lbClock->setString(StringUtil::formatNumber(p.NO, 3));
            ask = true;
        } else if (p.O >= 1 && p.NO > 0) {
            if (lbClock != nullptr) lbClock->setString(StringUtil::formatNumber(p.O, 3));
            ask = true;
        }
        // At most one request per wait cycle, across home-screen rebuilds.
        if (ask && !c->onlineGiftAsked) {
            // Set before sending, so another call in the same cycle finds it already true.
            c->onlineGiftAsked = true;
            SocketSend::sendPromotinOline();
        }
        updateDotRed(2);
        return;
    }
    schedule([this](float dt) { countDownTime(dt); }, 1.0f, kKeyCountDown);
}

void GameListView::countDownTime(float) {
    GameConfigManager* c = config();
    // Zero is shown for one tick before the request goes out: from T = 2 the ticks show 1, then 0,
    // and the third asks for new data and stops the timer.
    if (c->promotionInfo.T <= 0) {
        SocketSend::sendPromotionInfo();
        unschedule(kKeyCountDown);
        return;
    }
    c->promotionInfo.T -= 1;
    if (lbClock != nullptr) lbClock->setString(home::clockText(c->promotionInfo.T));
}

void GameListView::onClickClock() {
    GameConfigManager* c = config();
    // A tap does nothing while the cycle began with time to wait or an earlier collect is
    // unanswered.
    if (c->promotionTimeLeft > 0 || isWaitPromotionInfo) return;
    SocketSend::sendPromotinGold(3, c->promotionInfo.O);
}

void GameListView::updateListBet() {
    ++_updateListBetCount;
    // The table-creation popup shows the levels there are now.
    if (CreateTable* popup = CreateTable::instance) popup->refreshLevels();
    tickerHome();
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* shell = GameUIManager::getInstance();
    // A pending table change comes before any list work. The flag is cleared first, so the change
    // is sent once, with the stake and table id still held in the session.
    if (session->isChangeTable) {
        session->isChangeTable = false;
        shell->showProgressLayer(false, 20.f);
        SocketSend::sendChangeTable(session->curStake, session->curTableId);
        engine::log("on change table ok");
        return;
    }
    if (session->isInLobby) {
        tickerTop();
        if (LobbyView* lobby = shell->lobbyView) lobby->reloadListBet(user()->ag < config()->roomMoneyHigh ? 0 : 1);
        return;
    }
    tickerHome();
    // Only reached outside the lobby: a leave packet still held there makes the home list the
    // current view.
    if (!shell->leavePacketJson.empty()) session->setCurView(GAMELISTVIEW);
}

void GameListView::showPopupWhenLostAllChip() {
    GamePlayManager* session = GamePlayManager::getInstance();
    User* u = user();
    engine::log("e========> GPManager->isEnoughAg %d", session->isEnoughAg ? 1 : 0);
    engine::log("========> GPManager->user->ag %lld", static_cast<long long>(u->ag));
    // isEnoughAg works as a one-time latch. The dialog appears when the balance is gone while the
    // flag is set, and the flag is cleared at the end, so further calls stay silent until it is
    // set again.
    if (u->ag > 0 || !session->isEnoughAg) return;
    GameUIManager* shell = GameUIManager::getInstance();
    // The rename invitation replaces the out-of-money dialog only when all three conditions hold:
    // a guest or Facebook style name, a VIP level of at least vip_rename, and no open game view.
    if (home::isGuestOrFacebookName(u->username) && u->vip >= config()->vip_rename && shell->gameView == nullptr)
        showRenameInvitation();
    else
        OutOfMoneyDialog::show();
    session->isEnoughAg = false;
}
