// The slot machine's result pipeline: the reels built from the
// configuration, the free-spin state, a spin result stopping the reels one by
// one, the tagged presentation, the winning lines, the result bar and the
// celebrations.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/slot/ReelCol.h"
#include "games/slot/SlotPictures.h"
#include "games/slot/SlotView.h"
#include "messages/SocketSend.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TextRunningHandler.h"
#include "platform/ZRPSocketIO.h"
#include "table/rules/MoneyMath.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
User* user() { return GamePlayManager::getInstance()->user; }

const std::string& symbolPicture(int symbol) {
    return SlotPictures::symbolPicture(GamePlayManager::getInstance()->curGameId, symbol);
}

// Expects the folder to hold skeleton.json and its atlas under these fixed names. The callers in
// this file test the result for null and go on without the effect, so a missing animation costs
// the picture but not the step around it.
engine::SkeletonAnimation* skeleton(const std::string& folder) {
    return engine::SkeletonAnimation::createWithJsonFile(folder + "/skeleton.json", folder + "/skeleton.atlas", 1.f);
}

// An int list of lists read with the checked accessors; a non-array entry
// becomes an empty list.
std::vector<std::vector<int>> intLists(const rapidjson::Value& doc, const char* key) {
    std::vector<std::vector<int>> out;
    const rapidjson::Value* arr = JsonUtil::getArray(doc, key);
    for (size_t i = 0; i < JsonUtil::size(arr); ++i) {
        const rapidjson::Value* inner = JsonUtil::at(arr, i);
        std::vector<int> row;
        // The null and array tests stand in the loop condition, so a bad entry still pushes its
        // empty row and later entries keep their index. The fallback -1 is no row of 0..2, so a
        // pay line with an unreadable number is not taken for one that uses row 0.
        for (size_t j = 0; inner != nullptr && inner->IsArray() && j < JsonUtil::size(inner); ++j)
            row.push_back(JsonUtil::asInt(JsonUtil::at(inner, j), -1));
        out.push_back(std::move(row));
    }
    return out;
}

// The pay line of id when it can be walked (a later configuration may have
// replaced the lines a result named); null otherwise.
const std::vector<int>* payLineOf(const std::vector<std::vector<int>>& lines, int id) {
    if (id < 0 || static_cast<size_t>(id) >= lines.size()) return nullptr;
    const std::vector<int>& line = lines[static_cast<size_t>(id)];
    // The pointer leads into the caller's list, so it holds only until that list is replaced. The
    // callers here fetch it and use it up within one call and do not store it.
    return SlotRules::validPayLine(line) ? &line : nullptr;
}

}  // namespace

// The first true flag wins, in the order free spin, auto-spin, normal; with three false flags the
// button keeps the face it has. The face is normally the looping skeleton, with the button's own
// picture made transparent.
void SlotView::handleSpin(bool normal, bool autoSpin, bool freeSpin) {
    if (btnSpin == nullptr) return;
    auto face = [&](const char* picture, const char* animation) {
        if (animSpin != nullptr) {
            animSpin->setVisible(true);
            animSpin->setAnimation(0, animation, true);
        }
        btnSpin->setOpacity(0);
        // The same picture again would only rebuild the button's renderer.
        const std::string file = pathImage + picture;
        if (btnSpin->getNormalFile() != file) btnSpin->loadTextureNormal(file);
    };
    if (freeSpin) {
        face("btn_freespin.png", "freespin");
    } else if (autoSpin) {
        face("btn_stop.png", "stop");
    } else if (normal) {
        face("btn_spin.png", "spin");
        // While a spin or its presentation is still running, the normal face is the still picture:
        // the skeleton that face() has just shown is hidden again and the button's opacity
        // restored.
        if (!isFinish) {
            if (animSpin != nullptr) animSpin->setVisible(false);
            btnSpin->setOpacity(255);
        }
    }
}

// Rebuilds the board from [column][row] symbols. The grid is checked before anything is removed,
// so a bad configuration leaves the old reels standing. btnTable must exist by now: it is the
// parent of everything built here and its size places the columns.
void SlotView::genslot(std::vector<std::vector<int>> views) {
    if (!SlotRules::validGrid(views)) {
        engine::log("slot ctable: \"views\" is not five triples of symbols; reels left as they are");
        return;
    }
    for (auto& col : listReelCol)
        if (col != nullptr) col->removeFromParent();
    listReelCol.clear();
    if (animRound != nullptr) animRound->removeFromParent();
    if (bgTableBlack != nullptr) bgTableBlack->removeFromParent();
    const engine::Size board = btnTable->getContentSize();
    for (size_t i = 0; i < views.size(); ++i) {
        ReelCol* col = ReelCol::create(views[i]);
        col->setName("reel" + std::to_string(i));
        // Columns stand 227 apart around the middle one: column 0 lies at centre - 454, column 2
        // at the centre (2 * 227 - 454 = 0) and column 4 at centre + 454.
        col->setPosition(board.width * 0.5f + 227.f * static_cast<float>(i) - 454.f, board.height * 0.53f + 5.f);
        btnTable->addChild(col, 10);
        listReelCol.emplace_back(col);
        // The ring belongs to the fourth reel, the one stop() spins again for suspense. It sits
        // above the reels (20 over 10) and stays hidden until that restart.
        if (i == 3) {
            if (engine::SkeletonAnimation* a = skeleton("animation/slot/anim_round")) {
                a->setPosition(col->getPosition());
                a->setAnimation(0, "animation", true);
                a->setVisible(false);
                btnTable->addChild(a, 20);
                animRound = a;
            }
        }
    }
    engine::Scale9Sprite* black = engine::Scale9Sprite::create(pathImage + "bkg_table_black.png");
    // An empty sprite replaces a missing picture, so the code below and the fade in finish() have
    // a node to work on. It starts transparent and lies over the reels and the ring (30 over 10
    // and 20).
    if (black == nullptr) black = engine::Scale9Sprite::create();
    black->setPosition(board.width / 2.f, board.height / 2.f);
    black->setOpacity(0);
    btnTable->addChild(black, 30);
    bgTableBlack = black;
    updateResult(0, {}, 0);
}

// Sets the free-spin state and the bet level from a configuration. With count >= 1 a series is
// under way and its own line bet picks the level; otherwise a level is suggested from the player's
// balance. The level list and the pay lines must be stored first, as both go into the stake.
void SlotView::CtableFreeSpin(int count, long long singleLineBet) {
    const size_t lines = listPayLine.size();
    if (count >= 1) {
        freeSpinCount = count;
        isFreeSpin = isResultFreeSpin = true;
        if (nodeFreeSpin != nullptr) nodeFreeSpin->setVisible(true);
        if (lbFreeSpin != nullptr) lbFreeSpin->setString(freeSpinText(count));
        if (animFreeSpinBorder != nullptr) animFreeSpinBorder->setVisible(true);
        if (animSnow != nullptr) animSnow->setVisible(true);
        // A line bet of 0 or less names no level, so the index stays as it is. The current index
        // is also passed along to indexOfLevel.
        if (singleLineBet > 0) indexBet = SlotRules::indexOfLevel(listMarkBet, singleLineBet, indexBet);
        engine::log("bet freespinla: %lld", static_cast<long long>(SlotRules::stakeOf(listMarkBet, indexBet, lines)));
    } else {
        isFreeSpin = false;
        // This value goes to the log alone; the level itself comes from suggestIndex, which gets
        // the full balance.
        const int64_t budget = user()->ag / 20;
        engine::log("agtemp la: %lld", static_cast<long long>(budget));
        indexBet = SlotRules::suggestIndex(listMarkBet, lines, user()->ag, indexBet);
        engine::log("bet suggest la: %lld", static_cast<long long>(SlotRules::stakeOf(listMarkBet, indexBet, lines)));
    }
    // Both branches may have moved the index, or the list may be shorter than before, so it is
    // clamped before the total bet and the caption are worked out from it.
    indexBet = SlotRules::clampIndex(indexBet, listMarkBet);
    updateTotalBet();
    updateCaption();
    // Without free spins this passes three false flags and so leaves the button's face alone.
    handleSpin(false, false, isFreeSpin);
}

// Takes the result of the spin in flight: checks it, stores it in the members and lets stop()
// schedule the reels, after which finish() presents it. Nothing is shown here. The guards come
// first, so a dropped result changes no state.
void SlotView::setfinish(long long win, std::vector<std::vector<int>> slotViews, std::vector<int> winningLine,
                         std::vector<long long> lineWins, int freeSpinLeft, int type, long long ag, bool freeSpin) {
    if (!isSpinning) {
        engine::log("slot slotViews dropped: no spin of ours in flight");
        return;
    }
    if (!resultAwaited) {
        engine::log("slot slotViews dropped: the spin in flight has had its result");
        return;
    }
    // This check comes before the time-out is cancelled. A malformed result therefore leaves the
    // time-out running, and the spin can still be ended by it.
    if (!SlotRules::validGrid(slotViews)) {
        engine::log("slot slotViews dropped: not five triples of symbols 0..12");
        return;
    }
    RoundSteps::cancel(this, kTagSpinTimeout);
    // isSpinning stays true until finish(), so this flag is what turns away a second result for
    // the same spin while the reels are stopping.
    resultAwaited = false;
    ++resultsTaken;
    SocketReceive::countSlotView();
    // Filters the lines against the pay lines held now and returns lines and wins as two lists
    // that belong together by index. With three lines named and one out of range, two remain and
    // the log below reports 1.
    const SlotRules::Winning checked =
        SlotRules::checkedWinning(winningLine, std::vector<int64_t>(lineWins.begin(), lineWins.end()), listPayLine);
    if (checked.lines.size() != winningLine.size())
        engine::log("slot slotViews: %d winning line(s) out of range skipped",
                    static_cast<int>(winningLine.size() - checked.lines.size()));
    listSlotViews = std::move(slotViews);
    listWinningLine = checked.lines;
    listLineWin.assign(checked.wins.begin(), checked.wins.end());
    agWin = win;
    // A negative balance or free-spin count from the message is stored as 0. The balance waits in
    // agResult and reaches the user in finish(), after the reels have stopped.
    agResult = std::max<long long>(0, ag);
    freeSpinCount = std::max(0, freeSpinLeft);
    isResultFreeSpin = freeSpin;
    winType = SlotRules::resultWinType(type, win);
    // isFreeSpin tells that free spins are left, isResultFreeSpin that this result came from one.
    // A paid spin that wins 10 has true and false; the last spin of the series has false and true,
    // which is how celebratedAmount() knows to give the series total.
    isFreeSpin = freeSpinCount > 0;
    stop(winType);
}

// Turns the stored result into timed steps: the stops, perhaps a restart of the fourth reel, and
// finally finish(). The steps go through roundSteps with their own tags, so they lapse once a
// newer round begins. listSlotViews must be set before, as the plan is made from it.
void SlotView::stop(int type) {
    engine::log("SlotView::stop");
    // In auto-spin or with free spins left, 1000 takes the place of the win type, so those spins
    // share one pace whatever they won.
    const int gapType = isAutoSpin || isFreeSpin ? 1000 : type;
    const SlotRules::StopPlan plan = SlotRules::stopPlan(SlotRules::delaycoltype(gapType), listSlotViews);
    // A negative restart time means the plan has no suspense; the ring and the fourth reel are
    // then left alone.
    const bool suspense = plan.restart >= 0.f;
    engine::log("======> 0 cho chay them %d", SlotRules::anticipationScatters(listSlotViews));
    if (suspense) {
        roundSteps.later(this, plan.restart, kTagRestart, [this] {
            if (listReelCol.size() > 3 && listReelCol[3] != nullptr) {
                // The reel's running motion is stopped before the new spin starts, so the two do
                // not move the same column together. The new time step has to be set before spin()
                // for the restart to begin with it.
                listReelCol[3]->stopAllActionCol();
                listReelCol[3]->timeStep = 0.1f;
                listReelCol[3]->spin();
            }
            if (animRound != nullptr) animRound->setVisible(true);
        });
    }
    for (int i = 0; i < SlotRules::kColumns; ++i) {
        // Runs long after stop() has returned, hence the captures by value and the fresh checks of
        // both lists. The symbols are handed over before isStop is raised, so a reel that sees the
        // flag already has what it must land on.
        roundSteps.later(this, plan.stops[i], kTagStop + i, [this, i, suspense] {
            const size_t c = static_cast<size_t>(i);
            if (c < listReelCol.size() && listReelCol[c] != nullptr && c < listSlotViews.size()) {
                listReelCol[c]->listSlot = listSlotViews[c];
                listReelCol[c]->isStop = true;
            }
            if (suspense && animRound != nullptr) animRound->setVisible(false);
        });
    }
    // Must come after the last stop: finish() judges wins by the symbols visible on the reels, not
    // just by the stored result.
    roundSteps.later(this, plan.finish, kTagPresent, [this] { finish(); });
}

// A missing reel gives an empty column instead of being left out, so the later columns keep their
// index.
SlotRules::Grid SlotView::visibleGrid() const {
    SlotRules::Grid grid;
    grid.reserve(listReelCol.size());
    for (const auto& col : listReelCol) grid.push_back(col != nullptr ? col->visibleSymbols() : std::vector<int>{});
    return grid;
}

// Walks the winning lines over the reels as they stand and looks for a run across five columns. It
// can raise the flag but not clear it, so the flag must be false before a new result is judged or
// an earlier five of a kind would count again. Ids without a usable pay line are passed over.
void SlotView::find5ofKind(std::vector<int> lines) {
    const SlotRules::Grid grid = visibleGrid();
    for (int id : lines)
        if (const std::vector<int>* pay = payLineOf(listPayLine, id))
            if (SlotRules::winningRun(grid, *pay).columns.size() == SlotRules::kColumns) is5ofKind = true;
}

// Shares isScatterWild with findScatter: a wild inside a winning run or two scatters raise the
// same flag. Like the other checks it does not clear it.
void SlotView::findWild(std::vector<int> lines) {
    const SlotRules::Grid grid = visibleGrid();
    for (int id : lines)
        if (const std::vector<int>* pay = payLineOf(listPayLine, id))
            if (SlotRules::runHasWild(SlotRules::winningRun(grid, *pay))) isScatterWild = true;
}

// Scatters count wherever they lie, so the lines are ignored and the result grid is used. Two are
// enough, the same threshold at which setWinningScatter starts to highlight them.
void SlotView::findScatter(std::vector<int>) {
    if (SlotRules::scatterCount(listSlotViews) >= 2) isScatterWild = true;
}

// Settles the result and then plays it. Balance and flags are set at once; finishPlan turns them
// into waits and celebrations, and these become one tagged sequence of steps, each followed by its
// wait. A step with nothing to show does nothing, and its wait still comes from the plan. The last
// step goes idle or starts the next spin.
void SlotView::finish() {
    engine::log("finish");
    GamePlayManager* session = GamePlayManager::getInstance();
    if (session->countGamePlayed > 1 && user()->vip == 0) SocketSend::upVip();
    // The bar goes back to its idle picture only in manual play; in auto-spin or with free spins
    // left it keeps its contents.
    if (!isFreeSpin && !isAutoSpin) updateResult(0, {}, 0);
    if (lbFreeSpin != nullptr) lbFreeSpin->setString(freeSpinText(freeSpinCount));
    // The server's balance replaces the local one, which settles the stake and the win together
    // whatever was deducted when the spin was sent.
    user()->ag = agResult;
    ZRPSocketIO::getInstance()->emitUpdateInfo();
    // These three must run before the plan's input is filled, since is5ofKind and isScatterWild
    // are part of it.
    find5ofKind(listWinningLine);
    findScatter(listWinningLine);
    findWild(listWinningLine);
    // From here a further result is dropped by setfinish(), though isFinish stays false until the
    // presentation has ended.
    isSpinning = false;

    SlotRules::FinishInput in;
    in.fiveOfKind = is5ofKind;
    in.scatterWild = isScatterWild;
    in.lines = listWinningLine.size();
    in.autoOrFree = isAutoSpin || isFreeSpin;
    in.resultFreeSpin = isResultFreeSpin;
    in.freeSpin = isFreeSpin;
    in.winType = winType;
    in.agWin = agWin;
    in.totalWinFreeSpin = totalWinFreeSpin;
    in.typeWinFreeSpin = typeWinFreeSpin;
    // The line bet of the spin itself is used, as the chosen level may have changed since. The
    // current level serves only when none was recorded.
    in.lineBet = spinLineBet > 0 ? spinLineBet : lineBet();
    const SlotRules::FinishPlan plan = SlotRules::finishPlan(in);
    // The steps read these waits later, when the local plan is gone. Their indices do not follow
    // the order of play: the sequence uses 1, 5, 0, 4, 2, 3, 6 and 7.
    std::copy(std::begin(plan.waits), std::end(plan.waits), timeFinish);
    // The plan may change the win type, and step D decides on the changed one. The series total
    // comes back from the plan too and is carried into the next spin's input.
    winType = plan.winType;
    totalWinFreeSpin = plan.totalWinFreeSpin;
    typeWinFreeSpin = plan.typeWinFreeSpin;
    isBigWin = plan.bigWin;
    isMegaWin = plan.megaWin;
    const bool coinShower = plan.coinShower;

    // The round is taken once, when the sequence is built, and tested as each step runs. If
    // another round has begun by then, the step is skipped while the waits simply run out.
    const uint32_t round = roundSteps.round();
    auto step = [this, round](std::function<void()> f) {
        return engine::CallFunc::create([this, round, f = std::move(f)] {
            if (roundSteps.isCurrent(round)) f();
        });
    };
    auto wait = [](float s) { return engine::DelayTime::create(s); };
    std::vector<engine::FiniteTimeAction*> seq = {wait(0.01f)};
    // A: the win amount, scatter and wild highlights.
    seq.push_back(step([this] {
        isRunningEff = true;
        // The total is tested as well, so a free spin that wins nothing still shows what the
        // series has won so far.
        if (agWin > 0 || totalWinFreeSpin > 0) {
            if (isResultFreeSpin) {
                const int64_t total = std::max<int64_t>(0, totalWinFreeSpin);
                // The total already holds this win, so the count starts from what it was before:
                // with a total of 5000 and a win of 1200 it runs from 3800 to 5000. The
                // subtraction saturates and is cut at 0, so odd amounts cannot make the start wrap
                // or go negative.
                updateMoney(lbWin.get(), total, std::max<int64_t>(0, money::subSaturated(total, agWin)));
                lbWin->setString(StringUtil::formatNumber(total));
                lbWinTitle->setString(text("txt_total_win"));
            } else {
                updateMoney(lbWin.get(), agWin, 0);
                lbWin->setString(StringUtil::formatNumber(std::max<int64_t>(0, agWin)));
                lbWinTitle->setString(text("txt_win"));
            }
        }
        setWinningScatter();
        setWinningWild(listWinningLine);
    }));
    seq.push_back(wait(timeFinish[1]));
    // B: all winning lines together.
    seq.push_back(step([this] {
        if (listWinningLine.empty()) return;
        // The lines have to be built first, because effectAllLine() chooses its display by how
        // many draw nodes exist.
        setWinningLine(listWinningLine);
        effectAllLine();
        if (bgTableBlack != nullptr) bgTableBlack->runAction(engine::FadeTo::create(0.1f, 255));
    }));
    seq.push_back(wait(timeFinish[5]));
    // C: five of a kind.
    seq.push_back(step([this] {
        if (is5ofKind) effect5ofKind();
    }));
    seq.push_back(wait(timeFinish[0]));
    // D: free spins awarded.
    seq.push_back(step([this] {
        // An award shows the free-spin decorations. Without one they are hidden when no free spins
        // are left, and inside a series they are not touched.
        const bool award = winType == 100 || winType == 101 || winType == 102;
        if (award) effectFreeSpin();
        if (award || !isFreeSpin)
            for (engine::Node* n :
                 {static_cast<engine::Node*>(nodeFreeSpin.get()), static_cast<engine::Node*>(animFreeSpinBorder.get()),
                  static_cast<engine::Node*>(animSnow.get())})
                if (n != nullptr) n->setVisible(award);
    }));
    seq.push_back(wait(timeFinish[4]));
    seq.push_back(step([this] {
        if (isBigWin) effectBigWin();
    }));
    seq.push_back(wait(timeFinish[2]));
    seq.push_back(step([this] {
        if (isMegaWin) effectMegaWin();
    }));
    seq.push_back(wait(timeFinish[3]));
    // G: the lines one by one.
    seq.push_back(step([this] {
        engine::log("timeDienTungLine = %f", timeFinish[6]);
        // A single line needs no turn of its own, since step B has already shown it through
        // runWinningLine().
        if (timeFinish[6] > 0.f && listWinningLine.size() > 1) effectTungLine();
    }));
    seq.push_back(wait(timeFinish[6]));
    // H: the coin shower.
    seq.push_back(step([this, coinShower] {
        if (!coinShower) return;
        SoundManager::playSFX("sounds/slot/chip_bay.mp3");
        if (animChipBay != nullptr) {
            animChipBay->setOpacity(255);
            animChipBay->setAnimation(0, "animation", false);
        }
    }));
    seq.push_back(wait(timeFinish[7]));
    // I: idle again, or the next spin.
    seq.push_back(step([this] {
        // The flags are set to idle before onSpin() is called, so the next spin starts from a
        // finished machine and whatever it sets is not overwritten here.
        isFinish = true;
        isRunningEff = false;
        showBalance();
        if (isAutoSpin || isFreeSpin) onSpin();
        // The face of the mode the machine is in now (a spin refused for
        // lack of money has ended auto-spin).
        showModeFace();
        updateCaption();
    }));
    engine::Action* action = engine::Sequence::create(seq);
    action->setTag(kTagFinish);
    // Ends a presentation still running under this tag. It has to come before runAction, as
    // afterwards the tag would also match the new sequence.
    stopActionByTag(kTagFinish);
    runAction(action);
}

// --- Winning lines and the result bar ---

void SlotView::savePayLinePayTable(const rapidjson::Value& document) {
    // Invalid pay lines stay in the list: results name lines by index, so removing one would shift
    // the ids behind it. payLineOf() passes over them, while the two labels and the stake count
    // the full list.
    listPayLine = intLists(document, "payLine");
    listPayTable = intLists(document, "payTable");
    for (const auto& line : listPayLine)
        if (!SlotRules::validPayLine(line)) engine::log("slot ctable: a pay line is not five rows 0..2; it never wins");
    const std::string n = StringUtil::formatNumber(static_cast<long long>(listPayLine.size()));
    if (lbLineLeft != nullptr) lbLineLeft->setString(n);
    if (lbLineRight != nullptr) lbLineRight->setString(n);
}

// Looks the icon up in the column's first reel node and gives null when the column, the node or
// the row is missing. The pointer is borrowed from the reel and goes stale when genslot() rebuilds
// the board.
engine::Sprite* SlotView::iconAt(int column, int row) const {
    if (column < 0 || static_cast<size_t>(column) >= listReelCol.size() ||
        listReelCol[static_cast<size_t>(column)] == nullptr)
        return nullptr;
    const ReelCol* col = listReelCol[static_cast<size_t>(column)].get();
    if (col->listReelNode.empty()) return nullptr;
    const auto& icons = col->listReelNode.front()->listIcon;
    return row >= 0 && static_cast<size_t>(row) < icons.size() ? icons[static_cast<size_t>(row)] : nullptr;
}

// An icon's position is relative to its parent, so the parent converts it. The callers use the
// result to place children of this screen, which fits as long as the screen's own space matches
// the world's. On false, out is left unchanged.
bool SlotView::iconWorld(int column, int row, engine::Vec2& out) const {
    engine::Sprite* icon = iconAt(column, row);
    if (icon == nullptr || icon->getParent() == nullptr) return false;
    out = icon->getParent()->convertToWorldSpace(icon->getPosition());
    return true;
}

// The count comes from the stored result, the places from the tags of the icons on the reels. Each
// highlight loops for 4 seconds and is then faded out at once; it stays in the tree, held in
// listAnimEffect.
void SlotView::setWinningScatter() {
    const int n = SlotRules::scatterCount(listSlotViews);
    if (n <= 1) return;
    for (int c = 0; c < SlotRules::kColumns; ++c)
        for (int r = 0; r < SlotRules::kRows; ++r) {
            engine::Sprite* icon = iconAt(c, r);
            engine::Vec2 at;
            if (icon == nullptr || icon->getTag() != SlotRules::kScatter || !iconWorld(c, r, at)) continue;
            engine::SkeletonAnimation* a = skeleton(pathAnimIcon + "12");
            if (a == nullptr) continue;
            a->setPosition(at);
            a->setScale(scaleFactor);
            a->setAnimation(0, "animation", true);
            addChild(a, 11);
            a->runAction(engine::Sequence::create(engine::DelayTime::create(4.f), engine::FadeOut::create(0.f)));
            listAnimEffect.emplace_back(a);
        }
    // The bar shows one icon per scatter, and the amount is worked out from the total win and the
    // wins of the lines.
    updateResult(2, std::vector<int>(static_cast<size_t>(n), SlotRules::kScatter),
                 SlotRules::scatterPay(agWin, std::vector<int64_t>(listLineWin.begin(), listLineWin.end())));
    SoundManager::playSFX("sounds/slot/snd_wild_scatter.mp3");
}

void SlotView::setWinningWild(std::vector<int> lines) {
    const SlotRules::Grid grid = visibleGrid();
    for (int id : lines) {
        const std::vector<int>* line = payLineOf(listPayLine, id);
        if (line == nullptr) continue;
        const std::vector<int>& pay = *line;
        const SlotRules::Run run = SlotRules::winningRun(grid, pay);
        for (size_t k = 0; k < run.columns.size(); ++k) {
            if (run.symbols[k] != SlotRules::kWild) continue;
            engine::Vec2 at;
            if (!iconWorld(run.columns[k], pay[static_cast<size_t>(run.columns[k])], at)) continue;
            engine::SkeletonAnimation* a = skeleton(pathAnimIcon + "11");
            if (a == nullptr) continue;
            a->setPosition(at);
            a->setScale(scaleFactor);
            a->setAnimation(0, "animation", true);
            addChild(a, 11);
            a->runAction(engine::Sequence::create(engine::DelayTime::create(2.f), engine::FadeOut::create(0.f)));
            listAnimEffect.emplace_back(a);
            SoundManager::playSFX("sounds/slot/snd_wild_scatter.mp3");
        }
    }
}

// Rebuilds the hidden line drawings, their icons and their symbols. The three lists share the
// index k, which is also the index into listLineWin, so a line that cannot be drawn still gets an
// empty entry. Lines beyond the number of colours are left out.
void SlotView::setWinningLine(std::vector<int> lines) {
    for (auto& d : listDrawLine)
        if (d != nullptr) {
            d->stopAllActions();
            d->removeFromParent();
        }
    listDrawLine.clear();
    listSpriteLine.clear();
    listWinSlot.clear();
    const SlotRules::Grid grid = visibleGrid();
    for (size_t k = 0; k < lines.size() && k < listColorLine.size(); ++k) {
        static const std::vector<int> kMiddle = {1, 1, 1, 1, 1};
        const std::vector<int>* line = payLineOf(listPayLine, lines[k]);
        // The middle row merely gives the reference something to refer to. With no pay line ok is
        // false and the run is empty, so nothing is drawn from it.
        const std::vector<int>& pay = line != nullptr ? *line : kMiddle;
        std::vector<engine::Vec2> p(SlotRules::kColumns);
        // A single missing icon gives up the whole line: the points after it would not be filled
        // in, so no segment is drawn.
        bool ok = line != nullptr;
        for (int i = 0; i < SlotRules::kColumns; ++i)
            ok = ok && iconWorld(i, pay[static_cast<size_t>(i)], p[static_cast<size_t>(i)]);
        engine::DrawNode* draw = engine::DrawNode::create(2.f);
        draw->setName("winLine" + std::to_string(k));
        if (ok) {
            const engine::Color4F colour = listColorLine[k];
            // The line reaches 99.44 beyond the outer icons on both sides; with the first icon at
            // x = 300 it begins at 200.56.
            draw->drawSegment(p[0] - engine::Vec2(99.44f, 0.f), p[0], 3.f, colour);
            for (size_t i = 0; i + 1 < p.size(); ++i) draw->drawSegment(p[i], p[i + 1], 3.f, colour);
            draw->drawSegment(p[4], p[4] + engine::Vec2(99.44f, 0.f), 3.f, colour);
        }
        draw->setOpacity(0);
        // runWinningLine() reads this tag back as the index of the line's colour for the frames.
        draw->setTag(static_cast<int>(k));
        addChild(draw, 10);
        listDrawLine.emplace_back(draw);
        const SlotRules::Run run = line != nullptr ? SlotRules::winningRun(grid, pay) : SlotRules::Run{};
        std::vector<engine::TreePtr<engine::Sprite>> icons;
        for (int c : run.columns) icons.emplace_back(iconAt(c, pay[static_cast<size_t>(c)]));
        listSpriteLine.push_back(std::move(icons));
        listWinSlot.push_back(run.symbols);
    }
}

// Several lines appear together with an empty bar. One line is shown with its frames and amount,
// and the bar turns idle after 2.5 seconds, the time a line is given. With no drawing the bar goes
// idle at once.
void SlotView::effectAllLine() {
    if (listDrawLine.size() >= 2) {
        runWinningLineAll();
    } else if (listDrawLine.size() == 1) {
        runWinningLine();
        roundSteps.later(this, 2.5f, kTagBarIdle, [this] { updateResult(0, {}, 0); });
    } else {
        updateResult(0, {}, 0);
    }
}

void SlotView::runWinningLineAll() {
    SoundManager::playSFX("sounds/velmarosti/compare_win.mp3");
    // The lines start one after another within about 2.5 seconds, at most 0.25 apart. With 5 lines
    // the gap is 0.25; with 20 it is 0.125, and the last one starts at 2.375.
    const float s = std::min(2.5f / static_cast<float>(listDrawLine.size()), 0.25f);
    for (size_t i = 0; i < listDrawLine.size(); ++i) {
        engine::DrawNode* d = listDrawLine[i].get();
        if (d == nullptr) continue;
        d->stopAllActions();
        d->runAction(engine::Sequence::create(engine::DelayTime::create(s * static_cast<float>(i)),
                                              engine::FadeIn::create(0.25f)));
    }
    updateResult(-1, {}, 0);
}

// Repeats the line-by-line display with no end of its own; it runs on after the presentation until
// it is stopped by its tag. A pass lasts as long as runWinningLine() needs for its lines: 3 lines
// take 7.5 seconds.
void SlotView::effectTungLine() {
    const size_t n = listDrawLine.size();
    if (n >= 2) {
        const uint32_t round = roundSteps.round();
        auto pass = engine::Sequence::create(engine::CallFunc::create([this, round] {
                                                 if (roundSteps.isCurrent(round)) runWinningLine();
                                             }),
                                             engine::DelayTime::create(static_cast<float>(n) * 2.5f));
        engine::Action* repeat = engine::RepeatForever::create(pass);
        repeat->setTag(kTagTungLine);
        stopActionByTag(kTagTungLine);
        runAction(repeat);
    } else if (n == 1) {
        runWinningLine();
        roundSteps.later(this, 2.5f, kTagBarIdle, [this] { updateResult(0, {}, 0); });
    } else {
        updateResult(0, {}, 0);
    }
}

// Shows the lines in turn, 2.5 seconds each, by giving everything of a line the same start delay t
// (0, 2.5, 5 and so on). The pass count matters to updateResult(): once it is above 2 the bar
// stays idle, so amounts appear in the first two passes.
void SlotView::runWinningLine() {
    ++countRunLine;
    // The passes repeat while the machine idles: each replaces the frames of
    // the one before (hidden by now), so the screen does not grow.
    for (auto& frame : listClipEffect)
        if (frame != nullptr) {
            frame->stopAllActions();
            frame->removeFromParent();
        }
    listClipEffect.clear();
    const bool single = listDrawLine.size() == 1;
    float t = 0.f;
    for (size_t k = 0; k < listDrawLine.size(); ++k) {
        engine::DrawNode* d = listDrawLine[k].get();
        if (d == nullptr) continue;
        d->stopAllActions();
        d->setOpacity(0);
        // A lone line has nothing to give way to, so it is shown at once and stays; its frames are
        // not hidden at the end either.
        if (single) {
            d->setOpacity(255);
            SoundManager::playSFX("sounds/slot/snd_show_line.mp3");
        } else {
            d->runAction(engine::Sequence::create(
                engine::DelayTime::create(t),
                engine::CallFunc::create([] { SoundManager::playSFX("sounds/slot/snd_show_line.mp3"); }),
                engine::FadeIn::create(0.f), engine::DelayTime::create(2.5f), engine::FadeOut::create(0.f)));
        }
        const int colourIndex = d->getTag();
        if (k < listSpriteLine.size()) {
            for (auto& icon : listSpriteLine[k]) {
                // The icon's tag is its symbol and names the animation folder used below. Missing
                // icons and tags outside 0..11 get no frame.
                if (icon == nullptr || icon->getTag() < 0 || icon->getTag() > 11 || icon->getParent() == nullptr)
                    continue;
                engine::Scale9Sprite* stencil = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
                if (stencil == nullptr) stencil = engine::Scale9Sprite::create();
                stencil->setContentSize(engine::Size(227.f, 198.f));
                // The stencil cuts the background and the animation to one cell of 227 by 198, the
                // width being the distance between two columns.
                engine::ClippingNode* frame = engine::ClippingNode::create(stencil);
                frame->setCascadeOpacityEnabled(true);
                frame->setPosition(icon->getParent()->convertToWorldSpace(icon->getPosition()));
                frame->setVisible(false);
                addChild(frame, 11);
                if (engine::Scale9Sprite* bg = engine::Scale9Sprite::create(pathImage + "bgIcon.png")) {
                    bg->setContentSize(engine::Size(227.f, 198.f));
                    frame->addChild(bg);
                }
                if (engine::SkeletonAnimation* a = skeleton(pathAnimIcon + std::to_string(icon->getTag()))) {
                    a->setAnimation(0, "animation", true);
                    frame->addChild(a);
                }
                // The border is 217 by 190, which leaves 5 at the sides and 4 above and below, so
                // the cell's stencil does not cut it off.
                engine::DrawNode* rect = engine::DrawNode::create(3.f);
                if (colourIndex >= 0 && static_cast<size_t>(colourIndex) < listColorLine.size())
                    rect->drawRect(engine::Vec2(-108.5f, -95.f), engine::Vec2(108.5f, 95.f),
                                   listColorLine[static_cast<size_t>(colourIndex)]);
                frame->addChild(rect);
                frame->setScale(scaleFactor);
                listClipEffect.emplace_back(frame);
                // Both values are copied for the delayed call, since the lists may have been
                // rebuilt when it runs. The frames of one line send the same values, so the
                // repeated update changes nothing.
                const std::vector<int> symbols = k < listWinSlot.size() ? listWinSlot[k] : std::vector<int>{};
                const long long amount = k < listLineWin.size() ? listLineWin[k] : 0;
                std::vector<engine::FiniteTimeAction*> steps = {
                    engine::DelayTime::create(t), engine::Show::create(),
                    engine::CallFunc::create([this, symbols, amount] { updateResult(2, symbols, amount); }),
                    engine::DelayTime::create(2.5f)};
                if (!single) steps.push_back(engine::Hide::create());
                frame->runAction(engine::Sequence::create(steps));
            }
        }
        t += 2.5f;
    }
}

// Sets the bar under the reels: -1 empties it, 0 shows the idle picture, 1 tells how many lines
// are played, and other modes show symbols with the amount they pay. The old symbols are hidden
// first in every case, as the early returns below rely on it.
void SlotView::updateResult(int mode, std::vector<int> symbols, long long amount) {
    for (auto& s : listSpriteResult)
        if (s != nullptr) s->setVisible(false);
    if (lbPressSpin == nullptr || imgPressSpin == nullptr) return;
    // After two passes of the lines the request is turned into the idle one, so the endless repeat
    // no longer changes the bar.
    if (countRunLine > 2) {
        mode = 0;
        symbols.clear();
        amount = 0;
    }
    engine::Node* parent = lbPressSpin->getParent();
    const float width = parent != nullptr ? parent->getContentSize().width : 0.f;
    switch (mode) {
        case -1:
            lbPressSpin->setVisible(true);
            lbPressSpin->setString("");
            imgPressSpin->setVisible(false);
            return;
        case 0:
            lbPressSpin->setVisible(false);
            imgPressSpin->setVisible(true);
            return;
        case 1:
            lbPressSpin->setVisible(true);
            imgPressSpin->setVisible(false);
            lbPressSpin->setString(
                StringUtil::formatValues(text("txt_playing_lines"), {static_cast<long long>(listPayLine.size())}));
            lbPressSpin->setPositionX(width * 0.5f);
            return;
        default:
            break;
    }
    lbPressSpin->setVisible(true);
    imgPressSpin->setVisible(false);
    // The text must be set before the width is read below, because the row of icons and the label
    // are placed by it.
    lbPressSpin->setString(StringUtil::formatValues(text("txt_pays_chip"), {StringUtil::formatNumber(amount)}));
    engine::Sprite* probe = engine::Sprite::create(symbolPicture(1));
    const float w1 = probe != nullptr ? probe->getContentSize().width : 0.f;
    const float labelWidth = lbPressSpin->getContentSize().width;
    // Starts left of the middle by half an icon step, half the label and 5. With a bar 800 wide,
    // icons of 200 and a label of 300: 400 - 31.25 - 150 - 5 = 213.75. The factor 0.25 is the
    // icons' scale and 1.25 their spacing.
    const float start = width * 0.5f - w1 * 1.25f * 0.25f * 0.5f - labelWidth * 0.5f - 5.f;
    // Wilds are shown as the symbol they stand for, the first one in the run that is not wild.
    // Wild, 3, wild becomes three icons of 3; a run of wilds alone keeps the wild picture.
    int lineSymbol = -1;
    for (int s : symbols)
        if (s != SlotRules::kWild) {
            lineSymbol = s;
            break;
        }
    float rightEdge = 0.f;
    for (size_t i = 0; i < symbols.size() && i < 16; ++i) {
        const int shown = symbols[i] == SlotRules::kWild && lineSymbol >= 0 ? lineSymbol : symbols[i];
        engine::Sprite* icon = nullptr;
        // Sprites from earlier results are used again, so the bar holds at most 16 however many
        // results it shows. Those not needed now stay hidden from the start of the method.
        if (i < listSpriteResult.size() && listSpriteResult[i] != nullptr) {
            icon = listSpriteResult[i].get();
            icon->setVisible(true);
            icon->setTexture(symbolPicture(shown));
        } else {
            icon = engine::Sprite::create();
            icon->setTexture(symbolPicture(shown));
            icon->setScale(0.25f);
            if (parent != nullptr) parent->addChild(icon, 102);
            if (i < listSpriteResult.size())
                listSpriteResult[i] = icon;
            else
                listSpriteResult.emplace_back(icon);
        }
        icon->setTag(shown);
        const float iw = icon->getContentSize().width;
        icon->setPosition(start + static_cast<float>(i) * iw * 1.25f * 0.25f, lbPressSpin->getPositionY());
        rightEdge = icon->getPositionX() + iw * 0.5f * 0.25f;
    }
    // Puts the label 10 to the right of the last icon. In the example above with two icons, the
    // second stands at 276.25 and ends at 301.25, so the label's centre goes to 150 + 301.25 + 10
    // = 461.25.
    lbPressSpin->setPositionX(labelWidth * 0.5f + rightEdge + 10.f);
}

// --- Celebrations ---

void SlotView::updateMoney(engine::Label* label, long long to, long long from) {
    if (label == nullptr) return;
    auto* run = TextRunningHandler::create();
    // The extra reference keeps the handler alive once it has accepted the run; if it refuses, the
    // reference is given back here. The celebrations follow the same rule.
    run->retain();
    char key[48];
    // The longest key takes 11 letters, 20 characters for the number and the terminator, 32 in
    // all, and fits the buffer.
    std::snprintf(key, sizeof key, "ChangeMoney%lld", to);
    if (!run->handleTextRunningSlot(label, from, to < 0 ? 0 : to, key)) run->release();
}

// Gives null when the skeleton cannot be made, and the callers then skip the rest. The backdrop is
// a child of the skeleton, so removing the skeleton also takes it away and lets touches through
// again.
engine::SkeletonAnimation* SlotView::celebration(const std::string& folder, int z, float scale) {
    engine::SkeletonAnimation* a = skeleton(folder);
    if (a == nullptr) return nullptr;
    const engine::Size w = window();
    a->setPosition(w.width / 2.f, w.height / 2.f);
    a->setScale(scale);
    a->setName("celebration");
    addChild(a, z);
    engine::ui::Button* backdrop =
        engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png", "img/bkg_black.png");
    backdrop->setScale9Enabled(true);
    // The size is multiplied by the skeleton's scale, so at twice the window it still covers the
    // screen down to a scale of 0.5.
    backdrop->setContentSize(engine::Size(w.width * 2.f, w.height * 2.f));
    // The skeleton must already be placed, scaled and in the tree, because the window's centre is
    // converted into its space.
    backdrop->setPosition(a->convertToNodeSpace(engine::Vec2(w.width / 2.f, w.height / 2.f)));
    a->addChild(backdrop, -1);
    return a;
}

namespace {
// Removing the celebration this way takes its children along, the backdrop included.
engine::Action* removeAfter(float seconds) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create());
}
}  // namespace

// The animation loops, so the timer is what ends it, after 2.33 seconds.
void SlotView::effect5ofKind() {
    SoundManager::playSFX("sounds/slot/5of_kind.mp3");
    if (engine::SkeletonAnimation* a = celebration("animation/slot/5ofakind", INT_MAX, 1.f)) {
        a->setAnimation(0, "animation", true);
        a->runAction(removeAfter(2.33f));
    }
}

void SlotView::effectFreeSpin() {
    SoundManager::playSFX("sounds/slot/snd_free_spin.mp3");
    if (engine::SkeletonAnimation* a = celebration("animation/slot/freespin", INT_MAX, 1.f)) {
        a->setAnimation(0, "animation", false);
        a->runAction(removeAfter(3.f));
    }
}

namespace {
// The celebrated amount: the series total at a series end, 0 inside one.
long long celebratedAmount(const SlotView& v) {
    if (v.isResultFreeSpin) return v.isFreeSpin ? 0 : v.totalWinFreeSpin;
    return v.agWin;
}
}  // namespace

// Lies 10 below the five-of-a-kind and free-spin celebrations, which therefore cover it if they
// overlap. The amount counts up from 0 on a label that belongs to the skeleton and goes with it.
void SlotView::effectBigWin() {
    SoundManager::playSFX("sounds/slot/snd_big_win.mp3");
    engine::SkeletonAnimation* a = celebration("animation/slot/bigwin", INT_MAX - 10, scaleFactor);
    if (a == nullptr) return;
    const long long amount = celebratedAmount(*this);
    engine::Label* label = engine::Label::createWithBMFont("fonts/font_money/slot_money.fnt", "0");
    label->setName("bigWinAmount");
    label->setScale(2.5f);
    label->setPosition(a->getContentSize().width * 0.5f, -window().height * 0.22f);
    a->addChild(label);
    const long long step = SlotRules::counterStep(amount, 25);
    engine::log("--->  %lld jumpPerStep 2: %lld", amount, step);
    auto* run = TextRunningHandler::create();
    run->retain();
    if (!run->handleTextRunning2(label, 0, amount, "BigWin", step)) run->release();
    a->setAnimation(0, "big", false);
    // The label is a child of the skeleton running this action, so the captured pointer is still
    // good when the call comes at 5 seconds.
    a->runAction(engine::Sequence::create(engine::DelayTime::create(5.f), engine::CallFunc::create([this, label] {
                                              label->runAction(
                                                  engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.f)));
                                              if (lbWinTitle != nullptr) lbWinTitle->setString(text("txt_big_win"));
                                          }),
                                          engine::RemoveSelf::create()));
}

// Works like the big win on its own schedule: the board jumps at 2.7 seconds, the amount shrinks
// at 5.7 and the skeleton goes at 6.2.
void SlotView::effectMegaWin() {
    SoundManager::playSFX("sounds/slot/snd_big_win.mp3");
    engine::SkeletonAnimation* a = celebration("animation/slot/win_new", INT_MAX - 10, scaleFactor);
    if (a == nullptr) return;
    const long long amount = celebratedAmount(*this);
    engine::Label* label = engine::Label::createWithBMFont("fonts/font_money/slot_money.fnt", "0");
    label->setName("megaWinAmount");
    label->setScale(2.5f);
    label->setPosition(a->getContentSize().width * 0.5f, -window().height * 0.233f);
    a->addChild(label);
    const long long step = SlotRules::counterStep(amount, 50);
    engine::log("--->  %lld jumpPerStep: %lld", amount, step);
    auto* run = TextRunningHandler::create();
    run->retain();
    if (!run->handleTextRunning2(label, 0, amount, "MegaWin", step)) run->release();
    // The closing wait of 0.5 seconds leaves the label time for its 0.2-second shrink before the
    // skeleton is removed with it.
    a->runAction(engine::Sequence::create(
        engine::CallFunc::create([a] {
            a->setAnimation(0, "mega", true);
            SoundManager::playSFX("sounds/slot/snd_mega_win.mp3");
        }),
        engine::DelayTime::create(2.7f), engine::CallFunc::create([this] {
            // The board swells to 1.15 of its usual scale and returns to exactly scaleFactor, so
            // repeated wins do not add up.
            if (bgSlot != nullptr)
                bgSlot->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, scaleFactor * 1.15f),
                                                           engine::ScaleTo::create(0.05f, scaleFactor)));
        }),
        engine::DelayTime::create(3.f), engine::CallFunc::create([this, label] {
            label->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.f)));
            if (lbWinTitle != nullptr) lbWinTitle->setString(text("txt_mega_win"));
        }),
        engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
}
