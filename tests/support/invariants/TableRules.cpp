// The per-game part of the table check: for each of the nine table games,
// its round's requests and messages, the controls a watcher must not use,
// what it keeps per seat or per slot, its own list bounds and its own rules.
#include <algorithm>
#include <map>

#include "core/GamePlayManager.h"
#include "core/User.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "table/BoxBetMoney.h"
#include "games/show/NodeBet.h"

#include "games/baucua/BauCuaView.h"
#include "games/baucua/HistoryDice.h"
#include "games/baucua/rules/BauCuaRules.h"
#include "games/binh/BinhGameView.h"
#include "games/bohn/BohnGameView.h"
#include "games/boogyi/BoogyiView.h"
#include "games/pokdeng/PokdengView.h"
#include "games/show/ShowView.h"
#include "games/slot/ReelCol.h"
#include "games/slot/SlotView.h"
#include "games/vevi2/Vevi2View.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "invariants/TableInvariants.h"
#include "table/Chip.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "platform/StringUtil.h"

namespace tableinvariants {

namespace {

// Appends the list's raw pointers in list order, null entries included. slotItems callbacks depend
// on that, because index k in the output names slot k; dropping nulls here would move later
// widgets to the wrong seat. The cast is unchecked at run time, so T must be the real class of the
// elements. The list keeps ownership.
template <class T, class List>
void addAll(std::vector<engine::Node*>& out, const List& list) {
    for (const auto& item : list) out.push_back(static_cast<T*>(item.get()));
}

// Turns a callback written for one screen class into the GameView form that TableRules stores. A
// view of another class, or a null view, adds nothing to the output instead of being misread. Add
// is deduced from the lambda, so callers name only Screen.
template <class Screen, class Add>
std::function<void(GameView*, std::vector<engine::Node*>&)> on(Add add) {
    // The callback is captured by value because the returned function outlives this call.
    return [add](GameView* view, std::vector<engine::Node*>& out) {
        if (auto* screen = dynamic_cast<Screen*>(view)) add(screen, out);
    };
}

// Builds a slotOf entry that asks the screen itself for the seat's slot. A view of another class
// gives -1, the same answer as a seat without a slot.
template <class Screen>
std::function<int(GameView*, Player*)> slotOfScreen() {
    return [](GameView* view, Player* seat) {
        auto* screen = dynamic_cast<Screen*>(view);
        return screen != nullptr ? screen->slotOf(seat) : -1;
    };
}

// The bound itself is allowed: with a bound of 9, a list of 9 passes and a list of 10 adds one
// text. The name in the text is the caller's, so it should point to the list that grew.
void boundList(std::vector<std::string>& out, const char* what, size_t size, size_t bound) {
    if (size > bound)
        out.push_back(std::string("bounds: ") + what + " holds " + std::to_string(size) + " entries (at most " +
                      std::to_string(bound) + ")");
}

// A label showing a negative amount.
bool showsNegative(const engine::Label* label) {
    // Judges the text on screen rather than the number behind it, by its first character: "-500"
    // counts as negative. The null and empty tests must come first, since the last one reads
    // character 0.
    return label != nullptr && !label->getString().empty() && label->getString()[0] == '-';
}

// Every seat's money and shown money at 0 or more.
void seatMoneyNotNegative(GameView* view, std::vector<std::string>& out) {
    // One seat can give two texts, because the held money and the shown money are tested
    // separately. The shown figure is read as it stands, without waiting for a running count, so a
    // value passed through on the way is reported as well.
    for (Player* p : view->players) {
        if (p == nullptr) continue;
        if (p->money < 0) out.push_back("money: " + p->name + " holds " + std::to_string(p->money));
        if (p->playerView != nullptr && p->playerView->getShownMoney() < 0)
            out.push_back("money: " + p->name + " shows " + std::to_string(p->playerView->getShownMoney()));
    }
}

}  // namespace

void registerRummyTableRules(std::map<int32_t, TableRules>& out);

// Each block fills a fresh TableRules and copies it into the map under the game id, so nothing set
// for one game reaches the next. Fields a block leaves alone keep the struct's defaults: ratio
// 1.5, 13 cards, money checked, and empty functions. The lambdas hold no screen; they get the view
// on every call, so one entry serves any number of tables.
void registerDefaultTableRules(std::map<int32_t, TableRules>& out) {
    // Runs before the blocks below, and they assign with operator[], so a block using the same id
    // would replace an entry made here.
    registerRummyTableRules(out);
    {
        TableRules r;  // Vevi2
        r.roundRequests = {"bm", "ac", "cdco", "dealer_done"};
        r.roundStarts = {"startdealer"};
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 3;
        // The named buttons and the bet list together form the set a watcher must not use. A
        // button the screen does not hold at the moment goes in as null.
        r.controls = on<Vevi2View>([](Vevi2View* v, std::vector<engine::Node*>& c) {
            for (engine::ui::Button* n : {v->btnDraw.get(), v->btnNotDraw.get(), v->btnCompare.get(),
                                          v->btnAdvanceDraw.get(), v->btnAdvanceStand.get(), v->btnBetOpen.get(),
                                          v->btnSlideConfirm.get(), v->btnSelectDraw.get(), v->btnSelectNotDraw.get(),
                                          v->btnSelectFinish.get()})
                c.push_back(n);
            addAll<engine::ui::Button>(c, v->listBtnBet);
        });
        // The position in listBoxBet is the slot, so this entry and slotOf below must stay
        // together: slotOf tells which box belongs to a seat.
        r.slotItems = on<Vevi2View>([](Vevi2View* v, std::vector<engine::Node*>& c) { addAll<BoxBetMoney>(c, v->listBoxBet); });
        r.slotOf = slotOfScreen<Vevi2View>();
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            if (auto* v = dynamic_cast<Vevi2View*>(view)) {
                boundList(out, "Vevi2View::listPlayerLeave", v->listPlayerLeave.size(), 9);
                boundList(out, "Vevi2View::listPlayerVevi", v->listPlayerVevi.size(), 9);
                boundList(out, "Vevi2View::seatRound", v->seatRound.size(), 64);
            }
        };
        out[1001] = r;
    }
    {
        TableRules r;  // Vevi Plus
        r.roundRequests = {"bm", "ac"};
        r.roundStarts = {"startdealer"};
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 3;
        r.controls = on<VeviPlusGameView>([](VeviPlusGameView* v, std::vector<engine::Node*>& c) {
            addAll<engine::ui::Button>(c, v->listBetButton);
            c.push_back(v->btnDraw.get());
            c.push_back(v->btnNotDraw.get());
            c.push_back(v->btnFinish.get());
        });
        // The boxes are matched to seats by position, through the slotOf entry that follows.
        r.slotItems = on<VeviPlusGameView>(
            [](VeviPlusGameView* v, std::vector<engine::Node*>& c) { addAll<BoxBetMoney>(c, v->listBoxBet); });
        r.slotOf = slotOfScreen<VeviPlusGameView>();
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            if (auto* v = dynamic_cast<VeviPlusGameView*>(view)) {
                boundList(out, "VeviPlusGameView::listPlayerVevi", v->listPlayerVevi.size(), 9);
                // The dealer's cards lie in a list of the view, not of a seat, so maxCardsPerSeat
                // does not reach them and they need a bound here.
                boundList(out, "VeviPlusGameView::listCardDealer", v->listCardDealer.size(), 3);
            }
        };
        out[1004] = r;
    }
    {
        TableRules r;  // Pokdeng
        r.roundRequests = {"bm", "ac"};
        r.roundStarts = {"startdealer"};
        // Such a seat counts as playing from "startdealer" on, with no wait for cards.
        r.roundStartSeatsWatcher = true;  // the bet phase opens for every seat
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 3;
        r.controls = on<PokdengView>([](PokdengView* v, std::vector<engine::Node*>& c) {
            addAll<engine::ui::Button>(c, v->listBetButton);
            c.push_back(v->btnDraw.get());
            c.push_back(v->btnNotDraw.get());
            c.push_back(v->btnCheckDraw.get());
            c.push_back(v->btnCheckNotDraw.get());
        });
        r.slotItems = on<PokdengView>([](PokdengView* v, std::vector<engine::Node*>& c) { addAll<BoxBetMoney>(c, v->listBoxBet); });
        r.slotOf = slotOfScreen<PokdengView>();
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            if (auto* v = dynamic_cast<PokdengView*>(view))
                boundList(out, "PokdengView::listCardDealer", v->listCardDealer.size(), 3);
        };
        out[8802] = r;
    }
    {
        TableRules r;  // Show
        r.roundRequests = {"pRaise", "pCall", "pCheck", "pFold", "pAllin", "cs"};
        r.roundStarts = {"lc"};
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 5;
        // The ratio is applied to the distance to the nearest other seat, plus 20 points. A card
        // 100 points from a neighbour may stand up to 220 points from its own seat here, against
        // 170 with the default 1.5.
        r.besideRatio = 2.f;  // five cards fanned beside the seat
        r.controls = on<ShowView>([](ShowView* v, std::vector<engine::Node*>& c) {
            // This is a node holding controls rather than a single button, so the bet panel is
            // judged through its holder.
            c.push_back(v->nodeBet.get());
            c.push_back(v->btnSwap.get());
            c.push_back(v->btnCancelSwap.get());
        });
        r.slotItems = on<ShowView>([](ShowView* v, std::vector<engine::Node*>& c) { addAll<BoxBetMoney>(c, v->listBoxBet); });
        r.slotOf = slotOfScreen<ShowView>();
        out[8808] = r;
    }
    {
        TableRules r;  // Boogyi
        r.roundRequests = {"make_bet", "sort"};
        r.roundStarts = {"start_bet"};
        r.roundStartSeatsWatcher = true;  // "start_bet" makes a watcher play
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 5;
        r.controls = on<BoogyiView>([](BoogyiView* v, std::vector<engine::Node*>& c) {
            for (engine::ui::Button* n : {v->btnChip1.get(), v->btnChip2.get(), v->btnChip3.get(), v->btnBet.get(),
                                    v->btnConfirm.get(), v->btnAllIn.get(), v->btnConfirmSort.get(), v->btnDrop.get(),
                                    v->btnReSort.get()})
                c.push_back(n);
        });
        // Read afresh at each check: the local hand is excused from standing beside its seat only
        // while the sorting layer exists and is visible. Once the layer is hidden, the ordinary
        // rule applies again.
        r.localHandFree = [](GameView* view) {
            auto* v = dynamic_cast<BoogyiView*>(view);
            return v != nullptr && v->layerSort != nullptr && v->layerSort->isVisible();
        };
        r.slotItems = on<BoogyiView>([](BoogyiView* v, std::vector<engine::Node*>& c) { addAll<BoxBetMoney>(c, v->listBoxBet); });
        r.slotOf = slotOfScreen<BoogyiView>();
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            if (auto* v = dynamic_cast<BoogyiView*>(view)) {
                boundList(out, "BoogyiView::listPlayerFinish", v->listPlayerFinish.size(), 5);
                boundList(out, "BoogyiView::listMoneyFinish", v->listMoneyFinish.size(), 5);
            }
        };
        out[8810] = r;
    }
    {
        TableRules r;  // Bohn
        r.roundRequests = {"make_bet", "accept_bet", "accept_all", "draw_card"};
        r.roundStarts = {"start_bet"};
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 3;
        r.checkMoney = false;  // the seat shows its own copy (moneyBohn)
        r.controls = on<BohnGameView>([](BohnGameView* v, std::vector<engine::Node*>& c) {
            c.push_back(v->btnReceiveAll.get());
            c.push_back(v->nodeDrawCard.get());
            // Buttons of every seat are listed, whoever they belong to, since a watcher may use
            // none of them. The seatItems entry below returns the same buttons again, but only
            // those of one seat, to check where they stand.
            for (auto& entry : v->betButtons)
                for (auto& button : entry.second) c.push_back(button.get());
        });
        // These buttons are kept by seat name instead of by slot, so this game fills seatItems and
        // leaves slotItems and slotOf empty.
        r.seatItems = [](GameView* view, Player* seat, std::vector<engine::Node*>& c) {
            auto* v = dynamic_cast<BohnGameView*>(view);
            if (v == nullptr) return;
            // find is used rather than operator[], which would insert an empty entry for a seat
            // without buttons. That would change the screen during a check and count toward the
            // bound on betButtons below.
            auto it = v->betButtons.find(seat->name);
            if (it == v->betButtons.end()) return;
            for (auto& button : it->second) c.push_back(button.get());
        };
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            if (auto* v = dynamic_cast<BohnGameView*>(view)) {
                // Counts the names in the map, not the buttons stored under them.
                boundList(out, "BohnGameView::betButtons", v->betButtons.size(), 7);
                boundList(out, "BohnGameView::seatRound", v->seatRound.size(), 64);
                boundList(out, "BohnGameView::moneyRun", v->moneyRun.size(), 64);
            }
        };
        out[8807] = r;
    }
    {
        TableRules r;  // Binh
        r.roundRequests = {"fsc", "declare", "ufsc"};
        r.roundStarts = {"lc"};
        r.roundEnds = {"finish"};
        r.maxCardsPerSeat = 13;
        // While the sorting layer is up, the local cards are arranged there and not beside the
        // seat, so the beside rule must let them go.
        r.localHandFree = [](GameView* view) {
            auto* v = dynamic_cast<BinhGameView*>(view);
            return v != nullptr && v->sortLayer != nullptr && v->sortLayer->isVisible();
        };
        r.controls = on<BinhGameView>([](BinhGameView* v, std::vector<engine::Node*>& c) {
            for (engine::ui::Button* n : {v->btnXepBai.get(), v->btnDoiChi.get(), v->btnSoBai.get(), v->btnXepLai.get(),
                                    v->btnDeclare.get()})
                c.push_back(n);
        });
        r.slotItems = on<BinhGameView>([](BinhGameView* v, std::vector<engine::Node*>& c) {
            addAll<engine::Scale9Sprite>(c, v->listBgPoint);
        });
        r.slotOf = slotOfScreen<BinhGameView>();
        out[8044] = r;
    }
    {
        TableRules r;  // the slot machine: one player, a spin for a round
        r.roundRequests = {"spin"};
        // No roundEnds are given for this game, so no message closes its round once one of these
        // has opened it.
        r.roundStarts = {"ctable", "stable"};  // the machine takes spins from its configuration on
        r.controls = on<SlotView>([](SlotView* v, std::vector<engine::Node*>& c) {
            for (engine::ui::Button* n :
                 {v->btnSpin.get(), v->btnTable.get(), v->btnMinus.get(), v->btnPlus.get(), v->btnMaxBet.get()})
                c.push_back(n);
        });
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            auto* v = dynamic_cast<SlotView*>(view);
            if (v == nullptr) return;
            boundList(out, "SlotView::listReelCol", v->listReelCol.size(), SlotRules::kColumns);
            // Each reel is measured on its own, so the text may appear once per reel. Null columns
            // are skipped here but still count in the column bound above.
            for (const auto& col : v->listReelCol)
                if (col != nullptr) boundList(out, "ReelCol::listReelNode", col->listReelNode.size(), 4);
            // The list of colours limits the lines. The number of lines in turn limits
            // listClipEffect below: with five columns and three lines at most 15 frames, and with
            // no lines none.
            boundList(out, "SlotView::listDrawLine", v->listDrawLine.size(), v->listColorLine.size());
            boundList(out, "SlotView::listSpriteResult", v->listSpriteResult.size(), 16);
            // One pass of the winning lines: a frame per winning icon, five a line.
            boundList(out, "SlotView::listClipEffect", v->listClipEffect.size(),
                      SlotRules::kColumns * v->listDrawLine.size());
        };
        r.own = [](GameView* view, std::vector<std::string>& out) {
            auto* v = dynamic_cast<SlotView*>(view);
            if (v == nullptr) return;
            // Fewer results than spins is fine, as an answer may still be on its way; 2 results
            // for 1 spin is not.
            if (v->resultsTaken > v->spinsSent)
                out.push_back("reels: " + std::to_string(v->resultsTaken) + " results taken for " +
                              std::to_string(v->spinsSent) + " spins sent");
            // The count above cannot catch this case: with no spin sent and no result taken, 0 is
            // not more than 0.
            if (v->isSpinning && v->spinsSent == 0) out.push_back("reels: spinning with no spin ever sent");
            // Out of a spin a reel rests, or lands after its stop.
            if (!v->isSpinning)
                for (size_t k = 0; k < v->listReelCol.size(); ++k) {
                    // A reel is reported only when it has neither been told to stop nor come to
                    // rest. One that is still landing has isStop set and passes.
                    const ReelCol* col = v->listReelCol[k].get();
                    if (col != nullptr && !col->isStop && !col->isIdle())
                        out.push_back("reels: reel " + std::to_string(k) + " turns with no spin request out");
                }
            // A machine without five reels takes no spin.
            if ((v->isReady || v->isSpinning) && v->listReelCol.size() != static_cast<size_t>(SlotRules::kColumns))
                out.push_back("reels: a machine of " + std::to_string(v->listReelCol.size()) + " reels is " +
                              (v->isSpinning ? "spinning" : "ready"));
            // Outside a spin and its presentation (and outside a running
            // free-spin series) the money box shows the balance.
            if (v->lbMoney != nullptr && !v->isSpinning && v->isFinish && !v->isRunningEff &&
                !(v->isResultFreeSpin && v->isFreeSpin)) {
                // A negative balance is compared as 0, so for a balance of -50 the box must show
                // the text for 0. Texts are compared, not numbers, so the label must be written
                // with the same formatter. The user must be set by the time this runs.
                const std::string balance =
                    StringUtil::formatNumber(std::max<int64_t>(0, GamePlayManager::getInstance()->user->ag));
                if (v->lbMoney->getString() != balance)
                    out.push_back("money: the machine's box shows " + v->lbMoney->getString() + " for a balance of " +
                                  balance);
            }
            // Unlike the balance comparison, the sign tests from here on also run during a spin
            // and its presentation.
            if (showsNegative(v->lbMoney.get())) out.push_back("money: the machine shows " + v->lbMoney->getString());
            if (showsNegative(v->lbWin.get())) out.push_back("money: the win shows " + v->lbWin->getString());
            seatMoneyNotNegative(view, out);
        };
        out[8818] = r;
    }
    {
        TableRules r;  // Bau Cua
        r.roundRequests = {"bet"};
        r.roundStarts = {"startgame"};
        // Betting opens for every seat: a watcher's tap bets too.
        r.roundStartSeatsWatcher = true;
        r.roundEnds = {"finish"};
        // A gate takes a bet only while betting is open.
        r.controls = on<BauCuaView>([](BauCuaView* v, std::vector<engine::Node*>& c) {
            // Once betting closes the gates are left out, so a gate that is still touchable then
            // does not count as a live control.
            if (v->isCanBet) addAll<engine::ui::Button>(c, v->listGate);
        });
        r.bounds = [](GameView* view, std::vector<std::string>& out) {
            auto* v = dynamic_cast<BauCuaView*>(view);
            if (v == nullptr) return;
            boundList(out, "BauCuaView::listGate", v->listGate.size(), BauCuaRules::kGates);
            boundList(out, "BauCuaView::listHistory", v->listHistory.size(), 10);
            if (v->historyDice != nullptr)
                boundList(out, "the dice history's rows", v->historyDice->listRow.size(), 10);
            // The local chips are part of the chips on the board, so the bound is the board's
            // current count instead of a fixed number. Removing chips from the board list first
            // would break this between the two steps.
            boundList(out, "BauCuaView::listMyChip", v->listMyChip.size(), v->listChipOnTable.size());
            // Three dice win at most three single and three pair gates.
            boundList(out, "BauCuaView::lastWinningGates", v->lastWinningGates.size(), 6);
            // The size and the values are checked apart: a short list can still hold an index
            // outside 0 to kGates - 1.
            for (int index : v->lastWinningGates)
                if (index < 0 || index >= BauCuaRules::kGates)
                    out.push_back("bounds: a winning gate index " + std::to_string(index));
            // A chip carries the index of its gate in its tag, so a tag outside the gates would
            // tie the chip to no gate.
            for (const auto& chip : v->listChipOnTable)
                if (chip != nullptr && (chip->getTag() < 0 || chip->getTag() >= BauCuaRules::kGates))
                    out.push_back("bounds: a chip on the gate index " + std::to_string(chip->getTag()));
        };
        r.own = [](GameView* view, std::vector<std::string>& out) {
            auto* v = dynamic_cast<BauCuaView*>(view);
            if (v == nullptr) return;
            seatMoneyNotNegative(view, out);
            if (v->timeCountDown < 0) out.push_back("clock: " + std::to_string(v->timeCountDown) + " s left");
            // While betting runs, the local player's chips on the board make
            // the round's bet total.
            if (v->isCanBet) {
                // With chips of 100, 500 and 500 the sum is 1100 and myTotalBet must be 1100; with
                // no chips it must be 0. A bet must therefore change the chip list and the total
                // before the next check. The sum goes through addSaturated because plain signed
                // addition is undefined on overflow.
                int64_t onBoard = 0;
                for (const auto& chip : v->listMyChip)
                    if (chip != nullptr) onBoard = money::addSaturated(onBoard, chip->getValue());
                if (onBoard != v->myTotalBet)
                    out.push_back("bets: the local chips on the board make " + std::to_string(onBoard) +
                                  " but the round's bet total is " + std::to_string(v->myTotalBet));
            }
            // The label is tested besides timeCountDown because its text is a separate copy that
            // can differ from the counter.
            if (showsNegative(v->lblTime.get())) out.push_back("clock: shows " + v->lblTime->getString());
        };
        out[8803] = r;
    }
}

}  // namespace tableinvariants
