// The chip payments between the seats and the dealer: three chips a flight,
// whatever the amount.
#include "engine/spine/SkeletonAnimation.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "platform/SoundManager.h"
#include "table/ChipFlight.h"
#include "table/PlayerView.h"

namespace {

// A missing seat or a seat without a view gives (0, 0), so the flight still has a point to use.
engine::Vec2 seatPoint(Player* seat) {
    PlayerView* view = seat != nullptr ? seat->playerView.get() : nullptr;
    return view != nullptr ? view->getPosition() : engine::Vec2::ZERO;
}

}  // namespace

// The amount is shown at the seat as the chips set off, whereas payMoreChipForPlayer waits until
// they land. The dealer's own name or a player no longer seated does nothing, not even the sound.
void VeviPlusGameView::payMoreChipForDealer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // The chips aim 40 below the dealer's position: a dealer at (640, 619.2) gives (640, 579.2).
    // With no dealer skeleton the point is (0, -40).
    const engine::Vec2 dealer =
        (dealerAnimation != nullptr ? dealerAnimation->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 40.f);
    showEffectWhenFinish(getPosDynamic(getViewPos(), getIndexOf(seat)), amount);
    ChipFlight::flyThree(nodeChip.get(), seatPoint(seat), dealer, ChipFlightStyle{}, randomSource, nullptr, nullptr);
    SoundManager::playSFX("sounds/bet.mp3");
}

// The reverse flight, from the dealer to the seat's position at the start. The effect and the
// sound belong to the landing callback.
void VeviPlusGameView::payMoreChipForPlayer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const engine::Vec2 dealer =
        (dealerAnimation != nullptr ? dealerAnimation->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 40.f);
    // The seat is looked up again by name on landing: the player may have left.
    const engine::TreePtr<engine::Node> self(this);
    ChipFlight::flyThree(nodeChip.get(), dealer, seatPoint(seat), ChipFlightStyle{}, randomSource, nullptr,
                         [self, name, amount]() {
        auto* view = dynamic_cast<VeviPlusGameView*>(self.get());
        // An empty pointer makes the cast null, and then neither effect nor sound follows. If only
        // the player has gone, the sound still plays.
        if (view == nullptr) return;
        if (Player* now = view->getPlayer(name))
            view->showEffectWhenFinish(view->getPosDynamic(view->getViewPos(), view->getIndexOf(now)), amount);
        SoundManager::playSFX("sounds/bet.mp3");
    });
}
