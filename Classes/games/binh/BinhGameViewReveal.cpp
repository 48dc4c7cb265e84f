// The arranging marks of the local hand, the reading of a round's result
// and the reveal: fouls and special hands, then the rows back to front with
// their points and the running totals.
#include <algorithm>
#include <string>

#include "core/ConfigLoader.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhGameView.h"
#include "games/binh/rules/BinhTableRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

namespace {

// Marks the local hand while it is arranged, and plays a finished round as a timed sequence.
// updateTextBinh turns the kinds and fouls reported by BinhRules into tints, icons and labels.
// finishGame ends the arranging, stores each entry in its seat and chains the reveal steps into
// one action tagged kResultTag, which ends in doEndGameFlow. The steps share binhRound.total:
// prepareFinishGame zeroes it before showCardSpecial and revealRow add to it. Row 1 is the front
// row, except in rowKey and setTextMauBinh, which count from the back.
const engine::Color3B kHighlight(255, 253, 205);

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

void tint(const Player::CardList& cards, const engine::Color3B& colour) {
    for (const auto& c : cards)
        if (c) c->setColor(colour);
}

void popIn(engine::Node* node) {
    if (node == nullptr) return;
    node->setScale(0.f);
    node->setVisible(true);
    node->runAction(engine::ScaleTo::create(0.3f, 1.f));
}

std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }

// The row text key of a kind, and the bonusScore entry its bonus text reads
// (-1: none). Row 3 is the front row, 1 the back row.
struct RowKey {
    const char* key;
    // Null where the kind has no bonus text in that row; setTextMauBinh then writes the plain kind
    // in white.
    const char* bonusKey;
    int bonusEntry;
};

// A null key leaves the row's label with its number alone, as for two pairs in the front row,
// which three cards cannot form. The bonus entry depends on the row as well: four of a kind reads
// bonusScore[3] in the middle row and bonusScore[8] in the back row.
RowKey rowKey(int kind, int row) {
    switch (kind) {
        case BinhRules::HIGH_CARD:
            return {"binh_mauthau", nullptr, -1};
        case BinhRules::PAIR:
            return {"binh_doi", nullptr, -1};
        case BinhRules::TWO_PAIRS:
            return {row == 3 ? nullptr : "binh_thu", nullptr, -1};
        case BinhRules::THREE_OF_A_KIND:
            return row == 3 ? RowKey{"binh_xam", "binh_xam_bonus", 0} : RowKey{"binh_xam", nullptr, -1};
        case BinhRules::STRAIGHT:
            return {row == 3 ? nullptr : "binh_sanh", nullptr, -1};
        case BinhRules::FLUSH:
            return {row == 3 ? nullptr : "binh_thung", nullptr, -1};
        case BinhRules::FULL_HOUSE:
            if (row == 3) return {nullptr, nullptr, -1};
            return row == 2 ? RowKey{"binh_culu", "binh_culu_bonus", 2} : RowKey{"binh_culu", nullptr, -1};
        case BinhRules::FOUR_OF_A_KIND:
            if (row == 3) return {nullptr, nullptr, -1};
            return {"binh_tuquy", "binh_tuquy_bonus", row == 2 ? 3 : 8};
        case BinhRules::STRAIGHT_FLUSH:
            if (row == 3) return {nullptr, nullptr, -1};
            return {"binh_tps", "binh_tps_bonus", row == 2 ? 5 : 10};
        default:
            return {nullptr, nullptr, -1};
    }
}

}  // namespace

// ---- the arranging marks ----

void BinhGameView::updateTextBinh() {
    if (myPlayer == nullptr) return;
    const std::vector<CardValue> hand = valuesOf(myPlayer->listCard);
    const BinhRules::ArrangingMarks marks = BinhRules::arrangingMarks(CardSpan(hand));
    setColorChi(1, marks.kinds[0], myPlayer->listCard1);
    setColorChi(2, marks.kinds[1], myPlayer->listCard2);
    setColorChi(3, marks.kinds[2], myPlayer->listCard3);
    const bool foul = marks.frontFoul || marks.middleFoul;
    if (marks.frontFoul) {
        if (engine::Sprite* m = at(listIconChi, 0)) m->setTexture("img/game/maubinh/icon_x.png");
        for (const auto& c : myPlayer->listCard1)
            if (c) c->setDark(true);
    }
    if (marks.middleFoul) {
        if (engine::Sprite* m = at(listIconChi, 1)) m->setTexture("img/game/maubinh/icon_x.png");
        for (const auto& c : myPlayer->listCard2)
            if (c) c->setDark(true);
    }
    if (!foul) {
        for (const auto& m : listIconChi)
            if (m) m->setTexture("img/game/maubinh/icon_v.png");
        // The labels number the rows the other way round: kinds[0] is the front row, which
        // setTextMauBinh takes as row 3.
        setTextMauBinh(lblChi1.get(), marks.kinds[0], 3);
        setTextMauBinh(lblChi2.get(), marks.kinds[1], 2);
        setTextMauBinh(lblChi3.get(), marks.kinds[2], 1);
    }
    // A special hand takes precedence over the row texts: it clears the three labels, tints the
    // whole hand and returns before the foul message could be written.
    if (marks.special != 0) {
        for (engine::Label* l : {lblChi1.get(), lblChi2.get(), lblChi3.get()})
            if (l != nullptr) l->setString("");
        if (spriteSpecial) {
            spriteSpecial->setTexture(std::string("img/game/maubinh/text/special/") +
                                      BinhTableRules::specialFile(marks.special));
            spriteSpecial->setVisible(true);
        }
        setShown(btnDeclare.get(), true);
        tint(myPlayer->listCard, kHighlight);
        return;
    }
    setShown(spriteSpecial.get(), false);
    setShown(btnDeclare.get(), false);
    // Only the middle label carries the foul message, in red. The next arrangement without a foul
    // gets its white or yellow back from setTextMauBinh.
    if (foul) {
        if (lblChi1) lblChi1->setString("");
        if (lblChi3) lblChi3->setString("");
        if (lblChi2) {
            lblChi2->setString(text("binh_lung"));
            lblChi2->setColor(engine::Color3B::RED);
        }
    }
}

// Writes the row number, a colon and the kind, in yellow if the kind has a bonus key for that row.
// A full house in row 2 reads bonusScore[2]; if the list has only two entries, the plain kind text
// stands in and the colour stays yellow.
void BinhGameView::setTextMauBinh(engine::Label* label, MauBinhRank kind, int row) {
    if (label == nullptr) return;
    const RowKey key = rowKey(kind, row);
    std::string kindText;
    bool bonus = false;
    if (key.bonusKey != nullptr) {
        bonus = true;
        if (key.bonusEntry >= 0 && static_cast<size_t>(key.bonusEntry) < bonusScore.size())
            kindText = StringUtil::formatValues(
                text(key.bonusKey), {StringUtil::FormatArg(bonusScore[static_cast<size_t>(key.bonusEntry)])});
        else
            kindText = text(key.key);
    } else if (key.key != nullptr) {
        kindText = text(key.key);
    }
    label->setString(std::to_string(row) + ": " + kindText);
    label->setColor(bonus ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
}

// Highlights the cards that make the row's kind. White goes on first, so a row whose kind has
// changed keeps no old highlight.
void BinhGameView::setColorChi(int row, MauBinhRank kind, const CardList& cards) {
    tint(cards, engine::Color3B::WHITE);
    if (cards.empty()) return;
    auto value = [](const engine::RefPtr<Card>& c) { return c ? static_cast<int>(c->rank) : 0; };
    auto highest = [&] {
        size_t best = 0;
        for (size_t i = 1; i < cards.size(); ++i)
            if (value(cards[i]) > value(cards[best])) best = i;
        if (cards[best]) cards[best]->setColor(kHighlight);
    };
    std::vector<int> sorted;
    for (const auto& c : cards) sorted.push_back(value(c));
    std::sort(sorted.begin(), sorted.end());
    auto tintValues = [&](const std::vector<int>& values) {
        for (const auto& c : cards)
            if (c && std::find(values.begin(), values.end(), value(c)) != values.end()) c->setColor(kHighlight);
    };
    // Finds the first rank that occurs twice in sorted order: 5, 9, 9 gives 9. It serves three of
    // a kind too, as 7, 7, 7 gives 7 and tintValues then colours every 7.
    auto firstPair = [&]() -> std::vector<int> {
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            if (sorted[i] == sorted[i + 1]) return {sorted[i]};
        return {};
    };
    if (kind == BinhRules::HIGH_CARD) {
        highest();
        return;
    }
    if (row == 1 || kind == BinhRules::PAIR || kind == BinhRules::THREE_OF_A_KIND) {
        tintValues(firstPair());
        return;
    }
    if (kind == BinhRules::TWO_PAIRS || kind == BinhRules::FOUR_OF_A_KIND) {
        std::vector<int> pairs;
        // Steps over both cards of a pair once it is found. 3, 3, 8, 8, 11 gives 3 and 8 and
        // leaves the 11 white; 6, 6, 6, 6, 9 gives 6 twice, which tints the same four cards.
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            if (sorted[i] == sorted[i + 1]) {
                pairs.push_back(sorted[i]);
                ++i;
            }
        tintValues(pairs);
        return;
    }
    // The kinds left over, such as a straight or a full house, are made of all five cards, so the
    // whole row is highlighted.
    tint(cards, kHighlight);
}

void BinhGameView::resetColorCard() {
    if (myPlayer != nullptr) tint(myPlayer->listCard, engine::Color3B::WHITE);
}

// Gives slot i the z-order kZSlotCard + i. reorderHandByZ reads the slots back from these values
// and onTouchBegan counts on later slots lying on top, so the numbering has to stay the same in
// all three.
void BinhGameView::setZoderSortCard() {
    if (myPlayer == nullptr) return;
    for (size_t i = 0; i < myPlayer->listCard.size(); ++i)
        if (Card* c = myPlayer->listCard[i].get()) {
            c->setLocalZOrder(kZSlotCard + static_cast<int>(i));
            c->setName("binh.card" + std::to_string(i));
        }
}

// ---- reading the result ----

namespace {

// A row score that is there but not a number: logged, read as 0.
int rowInt(const rapidjson::Value* entry, const char* key) {
    if (JsonUtil::has(entry, key) && !JsonUtil::isNumber(entry, key))
        engine::log("binh result \"%s\" is not a number: read as 0", key);
    return JsonUtil::getInt(entry, key);
}

}  // namespace

// Fills the seat from one entry, for a finished round as well as for a snapshot. finalMoney counts
// only when hasFinalMoney is set, since an entry may lack "AG". Index 0 of the points is the front
// row, matching row - 1 in revealRow.
void BinhGameView::readResultEntry(Player* seat, const rapidjson::Value* entry) {
    BinhRound& r = seat->binhRound;
    r.moneyChange = JsonUtil::getInt64(entry, "M");
    r.foul = JsonUtil::getBool(entry, "BL");
    r.hasFinalMoney = JsonUtil::isNumber(entry, "AG");
    r.finalMoney = JsonUtil::getInt64(entry, "AG");
    seat->specialType = rowInt(entry, "MB");
    static const char* const points[] = {"hesochi1", "hesochi2", "hesochi3"};
    static const char* const bonus[] = {"bonuschi1", "bonuschi2", "bonuschi3"};
    for (int k = 0; k < 3; ++k) {
        r.rowPoints[k] = rowInt(entry, points[k]);
        r.rowBonus[k] = rowInt(entry, bonus[k]);
    }
    // "ArrCard" decodes into at most the cards the seat holds.
    const rapidjson::Value* cards = JsonUtil::getArray(entry, "ArrCard");
    const size_t n = std::min(JsonUtil::size(cards), seat->listCard.size());
    // decodeCard changes the code and leaves the picture alone; the face turns up when
    // showCardSpecial or revealRow sets the texture.
    for (size_t i = 0; i < n; ++i)
        if (Card* c = seat->listCard[i].get()) c->decodeCard(JsonUtil::asInt(JsonUtil::at(cards, i)));
    // Emptied first, so a second entry read for the same seat replaces its wins instead of adding
    // to them.
    seat->listBinhWin.clear();
    const rapidjson::Value* wins = JsonUtil::getArray(entry, "ArrWin");
    for (size_t i = 0; i < JsonUtil::size(wins); ++i) {
        const rapidjson::Value* w = JsonUtil::at(wins, i);
        BinhWin win;
        win.name = JsonUtil::getString(w, "Name");
        win.score = rowInt(w, "Score");
        seat->listBinhWin.push_back(win);
    }
}

// Entries that match no seat are logged and skipped, and the reveal still runs for the others. The
// results are stored in the seats before the sequence is built, and its steps take no arguments,
// so the JSON need not outlive this call.
void BinhGameView::finishGame(const rapidjson::Value& results) {
    SoundManager::playSFX("sounds/velmarosti/alert.mp3");
    // The result ends the round's arranging: its late echoes drop.
    roundSteps.nextRound();
    stopDeal();
    hideSortLayer();
    for (engine::Node* n :
         {static_cast<engine::Node*>(btnXepBai.get()), static_cast<engine::Node*>(btnDoiChi.get()),
          static_cast<engine::Node*>(btnSoBai.get()), static_cast<engine::Node*>(btnXepLai.get()),
          static_cast<engine::Node*>(bgPointChi.get()), static_cast<engine::Node*>(lblPointChi1.get()),
          static_cast<engine::Node*>(lblPointChi2.get()), static_cast<engine::Node*>(lblPointChi3.get())})
        setShown(n, false);
    stopCountDown();
    for (int i = 1; i < kSlots; ++i) {
        setShown(at(listSpriteReady, i), false);
        setShown(at(listSpriteArranging, i), false);
    }
    // A round's data start afresh: a watcher's seats are never cleared by a
    // deal, so the last round's win-all or special would carry over.
    for (Player* seat : players) {
        seat->binhRound = BinhRound();
        seat->specialType = 0;
        seat->isWinAll = false;
        seat->listBinhWin.clear();
    }
    for (size_t e = 0; e < JsonUtil::size(results); ++e) {
        const rapidjson::Value* entry = JsonUtil::at(results, e);
        if (!JsonUtil::isString(entry, "N")) {
            engine::log("binh finish entry %zu skipped: no \"N\"", e);
            continue;
        }
        Player* seat = getPlayer(JsonUtil::getString(entry, "N"));
        if (seat == nullptr) {
            engine::log("binh finish entry for %s, who is not seated: skipped",
                        JsonUtil::getString(entry, "N").c_str());
            continue;
        }
        readResultEntry(seat, entry);
        if (JsonUtil::isNumber(entry, "level")) {
            seat->level = JsonUtil::getInt(entry, "level");
            seat->updateLevel();
            engine::log("level của tao là: %d", seat->level);
        }
    }
    if (animSoBai) {
        animSoBai->setVisible(true);
        animSoBai->setAnimation(0, "compare", false);
    }
    // Counts the seats whose rows are really compared, neither foul nor special. In gameState 2
    // the local player is left out, as in the reveal steps.
    int comparing = 0;
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        if (!seat->binhRound.foul && seat->specialType == 0) ++comparing;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    auto call = [&](void (BinhGameView::*step)()) {
        steps.push_back(engine::CallFunc::create([this, step] { (this->*step)(); }));
    };
    auto wait = [&](float s) { steps.push_back(engine::DelayTime::create(s)); };
    wait(1.5f);
    call(&BinhGameView::prepareFinishGame);
    wait(1.0f);
    // Fewer comparing seats than players means a foul, a special hand or a watching local player;
    // showBinhSpecial then gets its turn ahead of the rows.
    if (comparing < static_cast<int>(players.size())) {
        call(&BinhGameView::showBinhSpecial);
        wait(2.0f);
    }
    // Each row waits 3.0 seconds, the length of the card movement in revealRow (0.1 + 0.2 + 2.5 +
    // 0.2), so reZOrder runs when the cards are back in their fan. On this branch doEndGameFlow
    // comes after 17.5 seconds, or 19.5 with the special step.
    if (comparing > 1) {
        call(&BinhGameView::showChi3);
        wait(3.0f);
        call(&BinhGameView::reZOrder);
        wait(2.5f);
        call(&BinhGameView::showChi2);
        wait(3.0f);
        call(&BinhGameView::reZOrder);
        wait(2.5f);
        call(&BinhGameView::showChi1);
        wait(3.0f);
        call(&BinhGameView::reZOrder);
        wait(1.0f);
    } else if (comparing == 1) {
        call(&BinhGameView::showBinhSpecial1);
        wait(2.0f);
    }
    call(&BinhGameView::doEndGameFlow);
    // Clears what an earlier result left running before the new sequence takes the same tag. The
    // tag is also how dropShownResult and restoreTable tell that a result is still playing.
    stopAllActionsByTag(kResultTag);
    engine::Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(kResultTag);
    runAction(sequence);
}

// Narrows the local cards to nothing, swaps in the back and widens them again, which looks like
// turning them over. It has to come before any reveal, because the totals restart at 0 here and
// splitChi prepares the rows that revealRow reads.
void BinhGameView::prepareFinishGame() {
    setShown(animSoBai.get(), false);
    if (myPlayer != nullptr)
        for (const auto& c : myPlayer->listCard)
            if (c)
                c->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.f, 0.6f),
                                                      engine::CallFuncN::create([](engine::Node* n) {
                                                          // The back, keeping the code the reveal turns up again.
                                                          auto* card = static_cast<Card*>(n);
                                                          const int keep = card->code;
                                                          card->setTextureWithCode(0);
                                                          card->decodeCard(keep);
                                                      }),
                                                      engine::ScaleTo::create(0.2f, 0.6f, 0.6f)));
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        seat->binhRound.total = 0;
        seat->isArranged = false;
        seat->isReady = false;
        splitChi(seat);
    }
}

void BinhGameView::showBinhSpecial() {
    Player* best = nullptr;
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        if (seat->binhRound.foul || seat->specialType > 0) showCardSpecial(seat);
        // The highest specialType gets the full-screen show; on a tie the seat met first keeps it.
        if (seat->specialType > 0 && (best == nullptr || seat->specialType > best->specialType)) best = seat;
    }
    if (best != nullptr) showAnimationSpecialFull(best);
}

// Turns up the whole hand, then either marks a foul, without touching the totals, or settles a
// special hand against the opponents. A seat with neither just has its cards shown.
void BinhGameView::showCardSpecial(Player* seat) {
    if (seat == nullptr) return;
    for (const auto& c : seat->listCard) {
        if (!c) continue;
        c->setTextureWithCode(c->encodeCard());
        c->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 0.f, 0.6f),
                                              engine::ScaleTo::create(0.15f, 0.6f, 0.6f)));
    }
    const int slot = slotOf(seat);
    if (seat->binhRound.foul) {
        popIn(at(listSpriteLung, slot));
        return;
    }
    if (seat->specialType <= 0 || seat->listBinhWin.empty()) return;
    // The score of the first win entry counts against each opponent this hand beats: 6 points
    // against three ordinary seats add 18 to this total and take 6 from each of theirs. An
    // opponent whose special hand compareMauBinh does not rank lower loses nothing to this seat.
    const int score = seat->listBinhWin.front().score;
    for (Player* q : players) {
        if (q == seat || (q == myPlayer && gameState == 2)) continue;
        if (q->specialType <= 0 || compareMauBinh(seat->specialType, q->specialType) > 0) {
            seat->binhRound.total = BinhTableRules::addPoints(seat->binhRound.total, score);
            // Widened before the minus, because the lowest int has no positive counterpart in int.
            q->binhRound.total = BinhTableRules::addPoints(q->binhRound.total, -static_cast<int64_t>(score));
        }
        setPointTotal(seat, slot);
        setPointTotal(q, slotOf(q));
    }
    if (engine::Sprite* picture = at(listSpriteSpecial, slot)) {
        const std::string file = BinhTableRules::specialFile(seat->specialType);
        if (!file.empty()) picture->setTexture("img/game/maubinh/text/special/" + file);
        popIn(picture);
    }
}

// Replaces an overlay still up and keeps the new one in maskSpecialFull, which revealRow(3) or
// hideResult removes later. Animation, name, picture and avatar are children of the mask, placed
// as fractions of its size, so they leave together with it.
void BinhGameView::showAnimationSpecialFull(Player* seat) {
    if (seat == nullptr) return;
    SoundManager::playSFX("sounds/velmarosti/win_banker.mp3");
    if (maskSpecialFull) maskSpecialFull->removeFromParent();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* mask = engine::Scale9Sprite::create("img/game/maubinh/black_mask.png");
    if (mask == nullptr) return;
    mask->setName("binh.specialOverlay");
    mask->setContentSize(win);
    mask->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    addChild(mask, 300);
    maskSpecialFull = mask;
    const engine::Size size = mask->getContentSize();
    if (engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
            "animation/maubinh/special/skeleton.json", "animation/maubinh/special/skeleton.atlas", 1.f)) {
        anim->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        anim->setAnimation(0, "win", true);
        mask->addChild(anim);
    }
    auto* name = engine::Label::createWithTTF(seat->name, "fonts/Zawgyi_One.ttf", 30);
    StringUtil::cutLabel(name, 0.2f * size.width);
    name->setPosition(engine::Vec2(0.5f * size.width, 0.515f * size.height));
    mask->addChild(name, 10);
    const std::string file = BinhTableRules::specialFile(seat->specialType);
    if (engine::Sprite* picture = engine::Sprite::create("img/game/maubinh/text/special/" + file)) {
        picture->setPosition(engine::Vec2(0.5f * size.width, 0.37f * size.height));
        mask->addChild(picture);
    }
    if (Avatar* avatar = Avatar::createWithClip("", 0)) {
        avatar->setBorder(seat->vip);
        avatar->setScale(1.25f);
        avatar->setPosition(engine::Vec2(0.5f * size.width, 0.65f * size.height));
        mask->addChild(avatar);
        if (seat->avatarId > 0 && seat->avatarId != 999)
            GameUIManager::getInstance()->buildAvatarWithID(avatar, seat->avatarId);
        else
            GameUIManager::getInstance()->buildAvatar(avatar, seat->avatarUrl);
    }
}

// Runs when a single hand is left to compare. For that seat, whose specialType is 0,
// showCardSpecial shows the cards and returns before the points.
void BinhGameView::showBinhSpecial1() {
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        if (!seat->binhRound.foul && seat->specialType <= 9) showCardSpecial(seat);
    }
}

void BinhGameView::showChi3() { revealRow(3); }
void BinhGameView::showChi2() { revealRow(2); }
void BinhGameView::showChi1() { revealRow(1); }

// row 3 the back row (hand 8..12), 2 the middle (3..7), 1 the front (0..2).
void BinhGameView::revealRow(int row) {
    engine::log(row == 3 ? "Show chi 3 ho em cai" : row == 2 ? "Show chi 2 ho em cai" : "Show chi 1 ho em cai");
    const int k = row - 1;
    const int first = row == 1 ? 0 : row == 2 ? 3 : 8;
    const int count = row == 1 ? 3 : 5;
    engine::Label* myLabel = row == 1 ? lblPointChi1.get() : row == 2 ? lblPointChi2.get() : lblPointChi3.get();
    const auto& pictures = row == 1 ? listSpriteChi1 : row == 2 ? listSpriteChi2 : listSpriteChi3;
    const int64_t myRow = myPlayer != nullptr
                              ? static_cast<int64_t>(myPlayer->binhRound.rowPoints[k]) + myPlayer->binhRound.rowBonus[k]
                              : 0;
    SoundManager::playSFX(myRow > 0 ? "sounds/velmarosti/compare_win.mp3" : "sounds/velmarosti/compare_lose.mp3");
    if (row == 3) {
        const bool show =
            myPlayer != nullptr && gameState != 2 && myPlayer->specialType <= 9 && !myPlayer->binhRound.foul;
        setShown(bgPointChi.get(), show);
        // The back row is the first to be revealed, so the full-screen special is cleared away at
        // this point.
        if (maskSpecialFull) {
            maskSpecialFull->removeFromParent();
            maskSpecialFull = nullptr;
        }
    }
    int highest = 0;
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        if (seat->binhRound.foul || seat->specialType > 0) continue;
        BinhRound& r = seat->binhRound;
        // The total changes at once, while its label follows 1.5 seconds later in the landing
        // action. With 3 points and a bonus of 2, a total of -4 becomes 1. The sum is made in
        // int64_t so that it cannot overflow before addPoints takes it.
        const int64_t p = static_cast<int64_t>(r.rowPoints[k]) + r.rowBonus[k];
        r.total = BinhTableRules::addPoints(r.total, p);
        const bool won = p > 0;
        const CardList& cards = row == 1 ? seat->listCard1 : row == 2 ? seat->listCard2 : seat->listCard3;
        const MauBinhRank kind = getMauBinhRank(cards);
        highest = std::max(highest, static_cast<int>(kind));
        const int slot = slotOf(seat);
        const engine::Vec2 anchor = seatAnchor(seat);
        // Dims the row shown just before: the back row when the middle comes up, the middle row
        // when the front does.
        if (row != 3) {
            const CardList& before = row == 2 ? seat->listCard3 : seat->listCard2;
            for (const auto& c : before)
                if (c) c->setDark(true);
        }
        for (int i = 0; i < count; ++i) {
            const int h = first + i;
            if (static_cast<size_t>(h) >= seat->listCard.size()) break;
            Card* card = seat->listCard[static_cast<size_t>(h)].get();
            if (card == nullptr) continue;
            card->setTextureWithCode(card->encodeCard());
            card->setDark(false);
            // Above the 50 to 62 that reZOrder gives a hand of thirteen, so the row on show lies
            // over the rest.
            card->setLocalZOrder(70 + i);
            const engine::Vec2 fan = getPositionThisPlayerCard(h, anchor);
            // If these times grow, the wait in finishGame has to grow with them, or reZOrder takes
            // away the raised z-order while the cards are still on show.
            card->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::RotateTo::create(0.1f, 0.f),
                                      engine::EaseCubicInOut::create(engine::MoveTo::create(0.1f, fan))),
                engine::EaseCubicInOut::create(engine::MoveTo::create(0.2f, getPositionShowCard(h, anchor))),
                engine::DelayTime::create(2.5f),
                engine::Spawn::create(engine::RotateTo::create(0.2f, static_cast<float>(setGocQuay(h))),
                                      engine::EaseCubicInOut::create(engine::MoveTo::create(0.2f, fan)))));
        }
        if (engine::Sprite* picture = at(pictures, slot)) {
            picture->setTexture(getFileName(kind, won));
            picture->setScale(0.f);
            picture->setVisible(true);
            // A Spawn lasts as long as its longest part, so the picture grows in 0.2 seconds and
            // stays until 2.5. hideSpriteRank then hides this row's pictures at every slot, which
            // fits because they all start together.
            picture->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(2.5f)),
                engine::CallFunc::create([this, row] { hideSpriteRank(row); })));
        }
        const bool mine = seat == myPlayer;
        const int points = r.rowPoints[k];
        const int bonus = r.rowBonus[k];
        engine::TreePtr<engine::Label> label = myLabel;
        const std::string name = seat->name;
        // By name: a seat that leaves meanwhile is simply not found.
        engine::Action* landing =
            engine::Sequence::create(engine::DelayTime::create(1.5f),
                                     engine::CallFunc::create([this, name, slot, mine, label, kind, points, bonus] {
                                         if (mine) setPointAtChi(label.get(), kind, points, bonus);
                                         setPointTotal(getPlayer(name), slot);
                                     }));
        // Shares the tag of the main sequence, so stopping the result by tag also cancels the
        // labels that have yet to land.
        landing->setTag(kResultTag);
        runAction(landing);
    }
    // One sound for the whole table, that of the strongest kind among the seats compared in this
    // row.
    if (highest > 0) SoundManager::playSFX(getFileSoundName(static_cast<MauBinhRank>(highest)).c_str());
}

// Hides the nodes but stops no action. dropShownResult and restoreTable stop kResultTag first,
// since a step still to come would show them again.
void BinhGameView::hideResult() {
    if (maskSpecialFull) {
        maskSpecialFull->removeFromParent();
        maskSpecialFull = nullptr;
    }
    setShown(animSoBai.get(), false);
    setShown(bgPointChi.get(), false);
    for (int i = 0; i < kSlots; ++i) setShown(at(listBgPoint, i), false);
    for (const auto* list : {&listSpriteLung, &listSpriteSpecial, &listSpriteChi1, &listSpriteChi2, &listSpriteChi3})
        for (const auto& s : *list) setShown(s.get(), false);
}

// Puts the cards back in hand order after revealRow raised one row to 70 and above.
void BinhGameView::reZOrder() {
    for (Player* seat : players)
        for (size_t i = 0; i < seat->listCard.size(); ++i)
            if (Card* c = seat->listCard[i].get()) c->setLocalZOrder(50 + static_cast<int>(i));
}

void BinhGameView::hideSpriteRank(int row) {
    const auto& list = row == 1 ? listSpriteChi1 : row == 2 ? listSpriteChi2 : listSpriteChi3;
    for (const auto& s : list) setShown(s.get(), false);
}

void BinhGameView::setPointAtChi(engine::Label* label, MauBinhRank, int points, int bonus) {
    if (label == nullptr) return;
    label->setVisible(true);
    // A sum of 0 is yellow here, whereas revealRow needs more than 0 to count a row as won.
    label->setColor(static_cast<int64_t>(points) + bonus >= 0 ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
    label->setString(BinhTableRules::rowPointText(points, bonus));
}

// Shows the total the seat holds at the moment of the call, so callers add the points first. A
// null seat, as for a player who left before the label landed, is ignored.
void BinhGameView::setPointTotal(Player* seat, int slot) {
    if (seat == nullptr) return;
    setShown(at(listBgPoint, slot), true);
    engine::Label* value = at(listLblPoint, slot);
    if (value == nullptr) return;
    const int total = seat->binhRound.total;
    value->setString(BinhTableRules::totalText(total));
    value->setColor(total >= 0 ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
    value->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.15f, 1.f)));
}

// The suffix 1 picks the winning picture of the kind and 2 the other one, which a row sum of 0
// also gets.
std::string BinhGameView::getFileName(MauBinhRank kind, bool won) {
    return std::string("img/game/maubinh/text/") + BinhTableRules::kindWord(kind) + (won ? "1" : "2") + ".png";
}

std::string BinhGameView::getFileSoundName(MauBinhRank kind) {
    return std::string("sounds/maubinh/") + BinhTableRules::kindSound(kind);
}
