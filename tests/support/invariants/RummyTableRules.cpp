// The Rummy table's part of the table check: its round's requests and
// messages, the controls a watcher must not use, and its own rules for the
// local hand (every hand card in exactly one group, no card both in the hand
// and on the open pile, as many cards as the server's count of the hand, which
// the caller follows through the messages on its own: RummyHandCount).
#include <algorithm>
#include <map>

#include "engine/ui/Button.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/RummyGameView.h"
#include "invariants/TableInvariants.h"
#include "table/Player.h"
#include "table/RoundSteps.h"

namespace tableinvariants {

namespace {

// The deal or its grouping is still under way: the hand may lie outside the
// groups until the grouping runs.
bool grouping(RummyGameView* v) {
    if (RoundSteps::pending(v, RummyGameView::kStepDeal) || RoundSteps::pending(v, RummyGameView::kStepSort))
        return true;
    if (!v->listGroup.empty()) return false;
    for (const auto& c : v->myPlayer->listCard)
        if (auto* card = dynamic_cast<Card_India*>(c.get()); card != nullptr && !card->isInPlace) return true;
    return false;
}

void ownRules(GameView* view, std::vector<std::string>& out) {
    auto* v = dynamic_cast<RummyGameView*>(view);
    if (v == nullptr || v->myPlayer == nullptr) return;
    const Player::CardList& hand = v->myPlayer->listCard;
    const std::vector<Card_India*> grouped = v->handInOrder();
    if (!v->listGroup.empty() || !grouping(v)) {
        for (const auto& c : hand) {
            const auto n = std::count(grouped.begin(), grouped.end(), c.get());
            if (n != 1)
                out.push_back("rummy: hand card " + std::to_string(c->encodeCard()) + " lies in " + std::to_string(n) +
                              " groups");
        }
        for (Card_India* c : grouped)
            if (std::none_of(hand.begin(), hand.end(), [c](const auto& h) { return h.get() == c; }))
                out.push_back("rummy: grouped card " + std::to_string(c->encodeCard()) + " is not in the hand");
    }
    for (const auto& pile : v->listCardDiscard) {
        if (!pile) continue;
        const bool inHand =
            std::any_of(hand.begin(), hand.end(), [&](const auto& h) { return h.get() == pile.get(); }) ||
            std::count(grouped.begin(), grouped.end(), pile.get()) > 0;
        if (inHand)
            out.push_back("rummy: card " + std::to_string(pile->encodeCard()) + " is in the hand and on the pile");
    }
}

void countedHand(GameView* view, const CheckContext& context, std::vector<std::string>& out) {
    auto* v = dynamic_cast<RummyGameView*>(view);
    if (v == nullptr || v->myPlayer == nullptr || context.localHandSize < 0) return;
    if (RoundSteps::pending(v, RummyGameView::kStepDeal)) return;
    const size_t held = v->myPlayer->listCard.size();
    if (held != static_cast<size_t>(context.localHandSize))
        out.push_back("rummy: the hand holds " + std::to_string(held) + " cards, the server's messages give it " +
                      std::to_string(context.localHandSize));
}

}  // namespace

void registerRummyTableRules(std::map<int32_t, TableRules>& out) {
    TableRules r;
    r.roundRequests = {"bc", "ac", "dc", "nd", "declare", "cfd", "bd"};
    r.roundStarts = {"lc"};
    r.roundEnds = {"finish"};
    r.controls = [](GameView* view, std::vector<engine::Node*>& c) {
        auto* v = dynamic_cast<RummyGameView*>(view);
        if (v == nullptr) return;
        for (engine::ui::Button* b :
             {v->btnDrop.get(), v->btnFinish.get(), v->btnDeclare.get(), v->btnDiscard.get(), v->btnBocBai.get(),
              v->btnAnBai.get(), v->btnGroup.get(), v->btnFaceUp.get(), v->btnNewCard.get()})
            if (b != nullptr) c.push_back(b);
    };
    // The hand lies in its own row at the bottom, the taken cards beside
    // their seats.
    r.localHandFree = [](GameView*) { return true; };
    // 13 cards and the one drawn or taken.
    r.maxCardsPerSeat = 14;
    r.own = &ownRules;
    r.ownInContext = &countedHand;
    out[RummyGameView::kGameId] = r;
}

}  // namespace tableinvariants
