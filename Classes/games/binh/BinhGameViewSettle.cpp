// The end of a Binh round: the win-all, the shootings with their bombs and
// score moves, every seat's money, and the end of round that releases the
// held game messages.
#include <string>
#include <vector>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/binh/BinhGameView.h"
#include "games/binh/BinhPlayerView.h"
#include "games/binh/rules/BinhTableRules.h"
#include "messages/SocketSend.h"
#include "platform/ZRPSocketIO.h"
#include "table/rules/MoneyMath.h"

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// Gives a borrowed pointer, or nullptr for an index outside the list. Together with setShown it
// lets a caller walk fixed slot numbers over a list that may be shorter.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

// The score of the first win entry of seat that names other (0 when none).
int scoreAgainst(const Player* seat, const Player* other) {
    // Seats are matched by name and the search stops at the first hit, so a second entry for the
    // same name adds nothing.
    for (const BinhWin& w : seat->listBinhWin)
        if (w.name == other->name) return w.score;
    return 0;
}

}  // namespace

// Plays the result as one timeline. With no win-all and a single shooter of one target, w is 0 and
// s is 2, so the money appears after 4 seconds and the round finishes after 9.
void BinhGameView::doEndGameFlow() {
    if (maskSpecialFull) {
        maskSpecialFull->removeFromParent();
        maskSpecialFull = nullptr;
    }
    for (Player* seat : players)
        for (const CardList* row : {&seat->listCard1, &seat->listCard2, &seat->listCard3})
            for (const auto& c : *row)
                if (c) c->setDark(false);
    // Must run before checkSapHam: it sets isWinAll, which checkSapHam reads to leave that seat
    // out, and its result is the time the shootings have to wait.
    const float w = checkWinAll();
    const float s = checkSapHam(w);
    // This sequence runs in parallel with the one checkSapHam started. That one waits w and then
    // plays for s, so waiting w and s here as well puts the money after the last shooting, with 2
    // seconds to spare.
    auto* tail = engine::Sequence::create(
        engine::DelayTime::create(w), engine::DelayTime::create(s), engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this] { showExchangeMoney(); }), engine::DelayTime::create(5.0f),
        engine::CallFunc::create([this] { handleFinishGame(0.f); }));
    tail->setTag(kResultTag);
    runAction(tail);
}

// Looks for one seat that beat each of its opponents, moves the points at once and returns how
// many seconds the animations need, or 0 when there is nothing to show.
float BinhGameView::checkWinAll() {
    const bool watching = gameState == 2;
    if (watching && players.size() <= 3) return 0.f;
    // In state 2 myPlayer sits in the list without taking part, so it is taken off as well. Four
    // seats give 3 opponents when playing and 2 when watching.
    const int opponents = static_cast<int>(players.size()) - (watching ? 2 : 1);
    // With a single opponent, beating everybody is just an ordinary win, so it is not announced.
    if (opponents == 1) return 0.f;
    Player* winner = nullptr;
    for (Player* seat : players) {
        if (watching && seat == myPlayer) continue;
        // The test compares the number of win entries with the number of opponents, not their
        // names. A seat with a special hand cannot qualify, and the first seat that fits is taken.
        if (seat->specialType <= 0 && static_cast<int>(seat->listBinhWin.size()) == opponents) {
            winner = seat;
            break;
        }
    }
    if (winner == nullptr) return 0.f;
    winner->isWinAll = true;
    for (Player* q : players) {
        if (q == winner || (watching && q == myPlayer)) continue;
        const int score = scoreAgainst(winner, q);
        winner->binhRound.total = BinhTableRules::addPoints(winner->binhRound.total, score);
        // The loser gets the winner's score with its sign turned: a score of 6 passes 6 to one
        // total and -6 to the other. The cast comes before the minus because negating the lowest
        // int would overflow.
        q->binhRound.total = BinhTableRules::addPoints(q->binhRound.total, -static_cast<int64_t>(score));
        setPointTotal(winner, slotOf(winner));
        setPointTotal(q, slotOf(q));
        // The points are already booked here, so a missing animation file costs only the picture.
        if (engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
                "animation/maubinh/sap_ca_lang/skeleton.json", "animation/maubinh/sap_ca_lang/skeleton.atlas", 1.f)) {
            anim->setName("binh.winAll");
            anim->setPosition(seatAnchor(q) + engine::Vec2(0.f, 100.f));
            addChild(anim, 200);
            anim->setAnimation(0, "animation", false);
            // The 3.5 seconds match the value returned below; change both together, or the
            // shootings will start too early or too late.
            anim->runAction(engine::Sequence::create(engine::DelayTime::create(3.5f), engine::RemoveSelf::create()));
        }
    }
    return 3.5f;
}

// Queues the shootings one after another behind a wait of start seconds. The returned time leaves
// start out, because doEndGameFlow adds that itself.
float BinhGameView::checkSapHam(float start) {
    engine::log("chet cha may nay");
    const bool watching = gameState == 2;
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(start)};
    float total = 0.f;
    for (Player* p : players) {
        if (watching && p == myPlayer) continue;
        // The win-all seat must be skipped because its points were booked in checkWinAll. With
        // three seats playing it has two targets, so it would otherwise pass the count below and
        // score twice.
        if (p->binhRound.foul || p->specialType > 0 || p->isWinAll) continue;
        std::vector<std::string> targets;
        // Entries naming nobody at the table, or the seat itself, are dropped before the targets
        // are counted.
        for (const BinhWin& w : p->listBinhWin)
            if (Player* t = getPlayer(w.name); t != nullptr && t != p) targets.push_back(t->name);
        if (targets.empty() || targets.size() > 2) continue;
        const std::string shooter = p->name;
        // The callback runs seconds later, when a seat may have gone, so it keeps names and looks
        // the players up again instead of holding pointers.
        steps.push_back(engine::CallFunc::create([this, shooter, targets] {
            Player* from = getPlayer(shooter);
            std::vector<Player*> to;
            for (const std::string& n : targets)
                if (Player* t = getPlayer(n)) to.push_back(t);
            if (from != nullptr && !to.empty()) createShootingEffect(from, to);
        }));
        // Long enough for the points to move before the next shooter begins: a single target's
        // score lands at 1.5 seconds, a second target's at 3.5.
        const float pause = targets.size() == 1 ? 2.0f : 3.8f;
        steps.push_back(engine::DelayTime::create(pause));
        total += pause;
    }
    // The opening delay is always in the list, so a size of 1 means nobody shoots.
    if (steps.size() > 1) {
        engine::Action* run = engine::Sequence::create(steps);
        run->setTag(kResultTag);
        runAction(run);
    }
    return total;
}

// Fires at the targets in turn. The offset d is 0 for the first and 2 for the second, and each
// bomb leaves one second after its offset.
void BinhGameView::createShootingEffect(Player* shooter, const std::vector<Player*>& targets) {
    // The cast gives nullptr for a seat without a Binh view; the tanks are then still shown but
    // not recorded in listTank.
    auto* view = dynamic_cast<BinhPlayerView*>(shooter->playerView.get());
    if (view != nullptr) view->listTank.clear();
    const engine::Vec2 origin = seatAnchor(shooter) + engine::Vec2(0.f, 130.f);
    const int from = slotOf(shooter);
    float d = 0.f;
    for (Player* t : targets) {
        const int to = slotOf(t);
        const char* name = BinhTableRules::tankAnimation(from, to);
        engine::log("===> from: %d, to: %d aimation: %s", from, to, name);
        if (engine::SkeletonAnimation* tank = engine::SkeletonAnimation::createWithJsonFile(
                "animation/maubinh/xetank/tank.json", "animation/maubinh/xetank/tank.atlas", 1.f)) {
            tank->setName("binh.tank");
            tank->setPosition(origin);
            // Hidden until its own delay has passed, so that a second tank does not cover the
            // first at the same spot.
            tank->setVisible(false);
            if (from == 1 || from == 2) tank->setRotation(180.f);
            addChild(tank, 300);
            if (view != nullptr) view->listTank.emplace_back(tank);
            // The delayed callback captures its own copy of the text rather than the bare pointer.
            const std::string animation = name;
            tank->runAction(engine::Sequence::create(
                engine::DelayTime::create(d), engine::CallFuncN::create([animation](engine::Node* n) {
                    n->setVisible(true);
                    static_cast<engine::SkeletonAnimation*>(n)->setAnimation(0, animation, false);
                }),
                engine::DelayTime::create(d + 2.f), engine::RemoveSelf::create()));
        }
        const std::string a = shooter->name, b = t->name;
        // The bomb runs on this view and not on the tank, so the score still moves when the tank
        // could not be created.
        engine::Action* bomb =
            engine::Sequence::create(engine::DelayTime::create(d + 1.f), engine::CallFunc::create([this, a, b] {
                                         Player* p = getPlayer(a);
                                         Player* q = getPlayer(b);
                                         if (p != nullptr && q != nullptr) createBomEffect(p, q);
                                     }));
        bomb->setTag(kResultTag);
        runAction(bomb);
        d += 2.f;
    }
}

// Starts three independent actions: the bomb flies for 0.5 seconds, the points move as it lands,
// and the blast shows at 0.6.
void BinhGameView::createBomEffect(Player* from, Player* to) {
    const engine::Vec2 start = seatAnchor(from) + engine::Vec2(0.f, 130.f);
    const engine::Vec2 target = seatAnchor(to) + engine::Vec2(0.f, 130.f);
    if (engine::Sprite* bomb = engine::Sprite::create("img/game/maubinh/icon_bom.png")) {
        bomb->setName("binh.bomb");
        bomb->setPosition(start);
        addChild(bomb, 200);
        bomb->runAction(engine::Sequence::create(engine::EaseCubicInOut::create(engine::MoveTo::create(0.5f, target)),
                                                 engine::RemoveSelf::create()));
    }
    if (engine::SkeletonAnimation* blast = engine::SkeletonAnimation::createWithJsonFile(
            "animation/maubinh/bom/bomb.json", "animation/maubinh/bom/bomb.atlas", 1.f)) {
        blast->setName("binh.blast");
        blast->setPosition(target);
        blast->setVisible(false);
        addChild(blast, 200);
        blast->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.6f), engine::CallFuncN::create([](engine::Node* n) {
                n->setVisible(true);
                static_cast<engine::SkeletonAnimation*>(n)->setAnimation(0, "animation", false);
            }),
            engine::DelayTime::create(1.5f), engine::RemoveSelf::create()));
    }
    const std::string a = from->name, b = to->name;
    engine::Action* move = engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, a, b] {
            Player* p = getPlayer(a);
            Player* q = getPlayer(b);
            // If either player has gone, neither total changes, so one side is not booked without
            // the other.
            if (p == nullptr || q == nullptr) return;
            const int score = scoreAgainst(p, q);
            p->binhRound.total = BinhTableRules::addPoints(p->binhRound.total, score);
            q->binhRound.total = BinhTableRules::addPoints(q->binhRound.total, -static_cast<int64_t>(score));
            setPointTotal(p, slotOf(p));
            setPointTotal(q, slotOf(q));
        }));
    move->setTag(kResultTag);
    runAction(move);
}

// Settles the money of the seats that took part. A final amount replaces the balance; otherwise
// the change is added, so 1000 with a change of -200 becomes 800.
void BinhGameView::showExchangeMoney() {
    const bool watching = gameState == 2;
    for (Player* seat : players) {
        if (watching && seat == myPlayer) continue;
        const BinhRound& r = seat->binhRound;
        // The variable hides the namespace of the same name, but a name before :: is looked up
        // only among namespaces and types, so money::addSaturated still resolves.
        const int64_t money = r.hasFinalMoney ? r.finalMoney : money::addSaturated(seat->money, r.moneyChange);
        if (seat == myPlayer) {
            // The stored balance is updated before the emit, so that it is already current when
            // the update goes out.
            GamePlayManager::getInstance()->user->ag = money;
            ZRPSocketIO::getInstance()->emitUpdateInfo();
        }
        seat->updateMoney(money, true);
    }
    SocketSend::sendUpdateJackPot();
}

void BinhGameView::handleFinishGame(float delay) {
    GameView::handleFinishGame(delay);
    setShown(bgPointChi.get(), false);
    // Walks the slots rather than the players, so marks left at a slot whose player has gone are
    // hidden too.
    for (int i = 0; i < kSlots; ++i) {
        setShown(at(listBgPoint, i), false);
        setShown(at(listSpriteSpecial, i), false);
        setShown(at(listSpriteLung, i), false);
    }
    for (Player* seat : players) seat->clearAllCard();
}
