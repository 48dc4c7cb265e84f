// The Boogyi deal, the arranging overlay (taps raise three cards whose values
// sum to a multiple of ten), the "sort" request, the card layout and the
// hand kinds shown for display.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "games/boogyi/BoogyiView.h"
#include "games/boogyi/BoogyiViewParts.h"
#include "games/boogyi/rules/BoogyiRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"

using namespace boogyi;

namespace {

// Gives one value per list entry, in the same order. An empty reference becomes a default
// CardValue instead of being skipped, so counts and positions still match the list.
std::vector<CardValue> valuesOf(const Player::CardList& cards) {
    std::vector<CardValue> out;
    out.reserve(cards.size());
    for (const engine::RefPtr<Card>& c : cards) {
        CardValue v;
        if (c) {
            v.code = c->code;
            v.suit = static_cast<int8_t>(c->suit);
            v.rank = static_cast<int8_t>(c->rank);
        }
        out.push_back(v);
    }
    return out;
}

// The value of a single card under the same conversion as valuesOf. The card must not be null.
int valueOf(const Card* card) {
    CardValue v;
    v.code = card->code;
    v.suit = static_cast<int8_t>(card->suit);
    v.rank = static_cast<int8_t>(card->rank);
    return BoogyiRules::value(v);
}

engine::Vec2 toVec(BoogyiRules::Offset o) { return engine::Vec2(o.x, o.y); }

}  // namespace

// ---- card layout and hand kinds ----

namespace {
engine::Size cardSize() {
    // Measured once and kept for all later layouts. A probe that fails or has no width leaves
    // measured false, so the next call tries again.
    static engine::Size size;
    static bool measured = false;
    if (!measured) {
        // A throw-away card at the default scale gives the size.
        engine::RefPtr<Card> probe(Card::create(Card::kDefaultScale));
        if (probe) size = probe->getContentSize(false);
        measured = size.width > 0.f;
    }
    return size;
}
}  // namespace

// Slots of the arranging overlay, worked out from the window size; the two layouts below are
// offsets from a seat's point instead.
engine::Vec2 BoogyiView::getPositionSortCard(int i) const {
    const engine::Size win = window();
    return toVec(BoogyiRules::sortCard(i, win.width, win.height, cardSize().width));
}

engine::Vec2 BoogyiView::getPositionShowCard(int i, engine::Vec2 seat) const {
    const engine::Size c = cardSize();
    return seat + toVec(BoogyiRules::showCard(i, c.width, c.height));
}

engine::Vec2 BoogyiView::getPositionThisPlayerCard(int i, engine::Vec2 seat) const {
    const engine::Size c = cardSize();
    return seat + toVec(BoogyiRules::thisPlayerCard(i, c.width, c.height));
}

// Changes nothing despite its name: it returns the angle for card i, which callers use as the
// card's rotation.
int BoogyiView::setGocQuay(int i) const { return BoogyiRules::gocQuay(i); }

// The hand is passed whole and in its groups, the two before the three. Callers therefore give
// listCard, listCard2, listCard1, in that order.
int BoogyiView::getBoogyiRank(Player::CardList hand, Player::CardList two, Player::CardList three) const {
    return BoogyiRules::boogyiRank(valuesOf(hand), valuesOf(two), valuesOf(three));
}

// Turns the rank into the text shown on ribbons; the two cards are needed again for the wording.
// Callers test for an empty result, "FALSE", "KING" and "BULAY".
std::string BoogyiView::ResultCard(Player::CardList hand, Player::CardList two, Player::CardList three) const {
    const std::vector<CardValue> twoValues = valuesOf(two);
    return BoogyiRules::kindText(BoogyiRules::boogyiRank(valuesOf(hand), twoValues, valuesOf(three)), twoValues);
}

// ---- the deal ----

void BoogyiView::startGame(const rapidjson::Value& arr) {
    if (nodeCountDown != nullptr) nodeCountDown->removeAllChildren();
    resetBkgBet(true);
    const size_t count = JsonUtil::size(&arr);
    // A deal of the wrong length is dropped before any seat's cards are touched; the countdown and
    // the betting controls are closed by then.
    if (count != static_cast<size_t>(kHandSize)) {
        engine::log("boogyi lc dropped: %zu card codes, not %d", count, kHandSize);
        return;
    }
    const engine::Vec2 from =
        (dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 140.f);
    for (Player* seat : players) {
        // Off the layer before the lists are emptied for the new deal.
        seat->clearAllCard();
        seat->listCard1.clear();
        seat->listCard2.clear();
        // Every seat gets as many cards as there are codes, but only the local hand is decoded
        // below; the codes belong to that player alone.
        for (size_t n = 0; n < count; ++n) {
            Card* card = makeCard(Card::kDefaultScale);
            if (card == nullptr) continue;
            const int i = static_cast<int>(n);
            addChild(card, BoogyiRules::tableZ(i));
            card->setScale(0.8f, false);
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            // Hidden at the dealer until chiaBai makes the card visible and moves it.
            card->setVisible(false);
            card->setPosition(from);
            if (seat == myPlayer) {
                card->decodeCard(JsonUtil::asInt(JsonUtil::at(&arr, n)));
                (i < 3 ? seat->listCard1 : seat->listCard2).emplace_back(card);
            }
            seat->listCard.emplace_back(card);
        }
    }
    // The deal starts at 0.5 s and each own card takes 0.85 s, whatever its index, so it is done
    // at 1.35 s, just before the overlay opens at 1.5 s.
    roundSteps.later(this, 0.5f, kDealTag, [this] { chiaBai(); });
    // Apart from the deal, so that an arranging closed early by the server
    // or a result keeps the deal but opens no overlay.
    roundSteps.later(this, 1.5f, kSortOpenTag, [this] { initSortLayer(); });
}

// Animates the cards that startGame or chiabaiView laid at the dealer. It creates none, so a seat
// with an empty hand is passed over.
void BoogyiView::chiaBai() {
    SoundManager::playSFX("sounds/chiabai.mp3");
    for (Player* seat : players) {
        if (gameState == 2 && seat == myPlayer) {
            engine::log("dangview");
            continue;
        }
        const engine::Vec2 at = cardAnchor(seat);
        for (size_t n = 0; n < seat->listCard.size(); ++n) {
            Card* card = seat->listCard[n].get();
            if (card == nullptr) continue;
            const int i = static_cast<int>(n);
            // Cards leave a tenth of a second apart, and the later delay of 0.5 - wait evens this
            // out. Card 3 waits 0.3 s, moves for 0.2 s and rests for 0.2 s, so all cards of a hand
            // go on together at 0.7 s.
            const float wait = 0.1f * static_cast<float>(i);
            card->setVisible(true);
            auto spawnB = [&] {
                return engine::Spawn::create(
                    engine::MoveTo::create(0.2f, getPositionThisPlayerCard(i, at)),
                    engine::RotateTo::create(0.2f, static_cast<float>(setGocQuay(i))));
            };
            if (seat == myPlayer) {
                const float base = card->baseScale;
                card->runAction(engine::Sequence::create(
                    engine::DelayTime::create(wait), spawnB(), engine::DelayTime::create(0.5f - wait),
                    engine::CallFunc::create([card] {
                        // The face appears only now, after the flight. The bare card pointer is
                        // fine in this callback because the action runs on that same card.
                        engine::log("set texture card, code = %d", card->code);
                        card->setTextureWithCode(card->code);
                    }),
                    engine::ScaleTo::create(0.05f, 0.f, base * 0.8f), engine::ScaleTo::create(0.1f, base * 0.8f, base * 0.8f)));
            } else {
                // Other hands fly to the show position at half scale first, then fan out to their
                // resting places. They are not turned over.
                card->runAction(engine::Sequence::create(
                    engine::DelayTime::create(wait),
                    engine::Spawn::create(engine::MoveTo::create(0.2f, getPositionShowCard(i, at)),
                                          engine::ScaleTo::create(0.2f, card->baseScale * 0.5f)),
                    engine::DelayTime::create(0.5f - wait), spawnB()));
            }
        }
    }
}

// ---- the arranging overlay ----

void BoogyiView::initSortLayer() {
    // Also reached from the button that reopens the arranging, so everything below has to work on
    // a hand that was already folded once.
    if (myPlayer == nullptr || gameState == 2) return;
    if (layerSort != nullptr) layerSort->setVisible(true);
    if (btnMaskSort != nullptr) btnMaskSort->setVisible(true);
    if (btnConfirmSort != nullptr) btnConfirmSort->setVisible(false);
    for (auto* l : {&lbNumber1, &lbNumber2, &lbNumber3, &lbTotal})
        if (*l != nullptr) (*l)->setString("");
    const std::string kind = ResultCard(myPlayer->listCard, myPlayer->listCard2, myPlayer->listCard1);
    // These two kinds count as they are dealt, so the confirm button is offered without three
    // raised cards.
    if (kind == "KING" || kind == "BULAY") {
        isSpecialHand = true;
        if (lbSpecialHand != nullptr) lbSpecialHand->setString(kind);
        if (btnConfirmSort != nullptr) btnConfirmSort->setVisible(true);
    } else if (lbSpecialHand != nullptr) {
        lbSpecialHand->setString("");
    }
    const std::vector<Card*> cards = myCards();
    for (size_t n = 0; n < cards.size(); ++n) {
        Card* card = cards[n];
        const int i = static_cast<int>(n);
        card->setTextureWithCode(card->code);
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        card->addEvents();
        card->setDelegate(this);
        // Whatever is left of the deal or fold animation must end first, or it would pull against
        // the slide into the slot.
        card->stopAllActions();
        card->restY = 0.f;
        card->runAction(engine::Spawn::create(engine::MoveTo::create(0.2f, getPositionSortCard(i)),
                                              engine::RotateTo::create(0.2f, 0.f),
                                              engine::ScaleTo::create(0.2f, 0.92f)));
        // Card 0 gets 370, card 1 gets 371 and so on, so each card covers the one before it.
        card->setLocalZOrder(370 + i);
        card->setName("boogyi.card" + std::to_string(i));
    }
    // Appears after the cards' 0.2 s slide. Code that hides this button has to stop this action
    // too.
    if (btnDrop != nullptr)
        btnDrop->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create()));
}

// Notes the z order of the whole hand, as the callback is not told which card was touched.
void BoogyiView::onBegan() {
    for (Card* card : myCards()) {
        card->setLocalZOrder(card->getLocalZOrder());
        card->savedZOrder = card->getLocalZOrder();
    }
}

// Toggles the tapped card, then brings the sums and the confirm button in line with the new
// selection. Only the first card with a matching code reacts.
void BoogyiView::onClick(int code) {
    engine::log("onclickkkk");
    const std::vector<Card*> cards = myCards();
    for (size_t n = 0; n < cards.size(); ++n) {
        Card* card = cards[n];
        if (card->encodeCard() != code) continue;
        // The tap cut the card's slide into its slot: it settles there first,
        // so it rises from its slot and falls back to it.
        const engine::Vec2 slot = getPositionSortCard(static_cast<int>(n));
        card->setPositionX(slot.x);
        // A raised card keeps its height here, and setStateCardDown lowers it below.
        if (!card->isRaised) card->setPositionY(slot.y);
        card->setRotation(0.f);
        card->setScale(0.92f);
        card->restY = slot.y;
        if (!card->isRaised) {
            // At most three cards can be up: with three raised, a tap on a fourth changes nothing
            // until one is lowered.
            if (countCardTouch() <= 2) card->setStateCardUp();
        } else {
            card->setStateCardDown();
        }
        break;
    }
    setLbDiem();
    // The count must be tested as well, since check3Card accepts any number of raised cards whose
    // sum fits.
    if (countCardTouch() == 3 && check3Card()) {
        if (btnConfirmSort != nullptr) btnConfirmSort->setVisible(true);
        setSumFonts(true);
    } else if (isSpecialHand) {
        if (btnConfirmSort != nullptr) btnConfirmSort->setVisible(true);
    } else {
        if (btnConfirmSort != nullptr) btnConfirmSort->setVisible(false);
        setSumFonts(false);
    }
}

void BoogyiView::setSumFonts(bool positive) {
    for (auto* l : {&lbNumber1, &lbNumber2, &lbNumber3, &lbTotal})
        if (*l != nullptr) (*l)->setBMFontFilePath(positive ? kPositiveFont : kNegativeFont);
}

// Shows the raised cards' values from left to right in hand order, not in the order of the taps.
// Raised values 3, 8 and 9 fill the three labels and give a total of 20.
void BoogyiView::setLbDiem() {
    engine::TreePtr<engine::Label>* labels[3] = {&lbNumber1, &lbNumber2, &lbNumber3};
    for (auto* l : {&lbNumber1, &lbNumber2, &lbNumber3, &lbTotal})
        if (*l != nullptr) (*l)->setString("");
    int k = 0;
    int sum = 0;
    for (Card* card : myCards()) {
        // The limit of three also keeps k inside the labels array.
        if (!card->isRaised || k >= 3) continue;
        const int v = valueOf(card);
        if (*labels[k] != nullptr) (*labels[k])->setString(std::to_string(v));
        sum += v;
        ++k;
    }
    // With nothing raised the total stays blank instead of showing 0.
    if (sum > 0 && lbTotal != nullptr) lbTotal->setString(std::to_string(sum));
}

int BoogyiView::countCardTouch() const {
    int n = 0;
    for (Card* card : myCards()) n += card->isRaised ? 1 : 0;
    return n;
}

// True if the raised values sum to a multiple of ten: 3 + 8 + 9 = 20 passes, 3 + 8 + 8 = 19 does
// not. With no card raised the sum is 0 and passes too, so callers check the count.
bool BoogyiView::check3Card() const {
    int sum = 0;
    for (Card* card : myCards()) {
        if (!card->isRaised) continue;
        const int v = valueOf(card);
        // A card the deck does not hold reaches no hand test.
        if (v == 0) return false;
        sum += v;
    }
    return sum % 10 == 0;
}

// Moves the raised codes to the front, both groups keeping their hand order. Codes 11, 12, 13, 14,
// 15 with the second, fourth and fifth raised become 12, 14, 15, 11, 13, so the chosen three land
// in the places that hideSortLayer puts into listCard1.
void BoogyiView::onConfClick(engine::Ref*) {
    const std::vector<Card*> cards = myCards();
    std::vector<int> order, raised;
    for (Card* card : cards)
        if (card->isRaised) raised.push_back(card->code);
    order = raised;
    for (Card* card : cards)
        if (!card->isRaised) order.push_back(card->code);
    // The codes were all collected beforehand, because this loop overwrites the cards they came
    // from.
    for (size_t i = 0; i < cards.size() && i < order.size(); ++i) cards[i]->setTextureWithCode(order[i]);
    // The request goes out only with exactly three cards; the overlay closes in either case.
    if (raised.size() == 3) SocketSend::sendCardBoogyi(raised);
    hideSortLayer();
}

// Sends the three as they are grouped now, ignoring any raised cards.
void BoogyiView::onDropClick(engine::Ref*) {
    if (myPlayer != nullptr) {
        std::vector<int> codes;
        for (const engine::RefPtr<Card>& c : myPlayer->listCard1)
            if (c) codes.push_back(c->code);
        SocketSend::sendCardBoogyi(codes);
    }
    hideSortLayer();
}

void BoogyiView::onXepLaiClick(engine::Ref*) { initSortLayer(); }

// Closes the overlay and folds the hand back to the seat, rebuilding both groups from the current
// card order. The result text is worked out last because it reads those groups.
void BoogyiView::hideSortLayer() {
    engine::log("hideSortLayer");
    if (gameState == 2) return;
    engine::log("hideSortLayer2");
    if (btnMaskSort != nullptr) btnMaskSort->setVisible(false);
    if (btnDrop != nullptr) {
        btnDrop->stopAllActions();
        btnDrop->setVisible(false);
    }
    if (layerSort != nullptr) layerSort->setVisible(false);
    // Arranging again is offered only while countdown time is left.
    if (btnReSort != nullptr) btnReSort->setVisible(timeCountDown > 0);
    if (myPlayer == nullptr) return;
    // Emptied first, as the loop below appends; otherwise a second fold would list each card
    // twice.
    myPlayer->listCard1.clear();
    myPlayer->listCard2.clear();
    const engine::Vec2 seatAt = slotPoint(SeatMapping::Extra::CardPosBoogyi, 0);
    const std::vector<Card*> cards = myCards();
    for (size_t n = 0; n < cards.size(); ++n) {
        Card* card = cards[n];
        const int i = static_cast<int>(n);
        card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
        card->stopAllActions();
        // Folded: no longer raised and no longer tappable.
        card->setDelegate(nullptr);
        card->isRaised = false;
        card->runAction(engine::Spawn::create(
            engine::MoveTo::create(0.25f, getPositionThisPlayerCard(i, seatAt)),
            engine::RotateTo::create(0.25f, static_cast<float>(setGocQuay(i))),
            engine::ScaleTo::create(0.2f, card->baseScale * 0.8f)));
        (i < 3 ? myPlayer->listCard1 : myPlayer->listCard2).emplace_back(card);
        card->setLocalZOrder(BoogyiRules::tableZ(i));
    }
    const std::string kind = ResultCard(myPlayer->listCard, myPlayer->listCard2, myPlayer->listCard1);
    if (lbMyResult != nullptr) {
        lbMyResult->setBMFontFilePath(kind == "FALSE" ? kNegativeFont : kPositiveFont);
        lbMyResult->setString(kind);
    }
    // An empty kind, from a hand that has none to show, hides the panel.
    if (bgMyResult != nullptr) bgMyResult->setVisible(!kind.empty());
    const int slot = slotOf(myPlayer);
    if (slot >= 0 && listBgResult[static_cast<size_t>(slot)] != nullptr) {
        // The player's own kind is shown in bgMyResult, so the ribbon at the seat is cleared and
        // hidden.
        listBgResult[static_cast<size_t>(slot)]->removeAllChildren();
        listBgResult[static_cast<size_t>(slot)]->setVisible(false);
    }
    engine::log("temp_score%s", kind.c_str());
    // Back to the negative font, so a reopened overlay does not show its first sums as a fitting
    // three.
    setSumFonts(false);
}
