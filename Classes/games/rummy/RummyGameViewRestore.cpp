// The Rummy round rebuilt from a snapshot (entering as a watcher or after a
// reconnect), and the rule popup.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/rules/RummyHand.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "table/LogicManager.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/RulePanel.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

// The table snapshot lays the table out afresh and takes every seat's cards
// away: the round on screen ends with them (its hand, piles, controls and
// pending steps), so the next deal is dealt.
void RummyGameView::endRoundOnScreen() {
    if (!isDealt && handCards.empty() && listGroup.empty()) return;
    roundSteps.nextRound();
    for (int tag = kStepDeal; tag <= kStepHitArea; ++tag) RoundSteps::cancel(this, tag);
    resetGame();
    isDealt = false;
}

void RummyGameView::closeLastResult() {
    bool showing = false;
    for (int tag : {kStepFinish, kStepChips, kStepBoard, kStepReset}) {
        if (!RoundSteps::pending(this, tag)) continue;
        showing = true;
        RoundSteps::cancel(this, tag);
    }
    if (showing) endOfRoundReset();
}

void RummyGameView::handleStable(const rapidjson::Value& document) {
    endRoundOnScreen();
    GameView::handleStable(document);
}

void RummyGameView::handleVtable(const rapidjson::Value& document) {
    GameView::handleVtable(document);
    genDataForConnectGame(document);
}

void RummyGameView::handleRjtable(const rapidjson::Value& document) {
    // The screen stayed while the link was down: the round went on without it.
    if (isDealt && loginOfRound != GamePlayManager::getInstance()->loginCount) endRoundOnScreen();
    GameView::handleRjtable(document);
    genDataForConnectGame(document);
}

void RummyGameView::genDataForConnectGame(const rapidjson::Value& document) {
    if (isDealt || !document.IsObject()) return;
    isDealt = true;
    loginOfRound = GamePlayManager::getInstance()->loginCount;
    isFinishSeen = false;
    roundSteps.nextRound();
    GameUIManager::getInstance()->showProgressLayer(true, 1.0f);
    resetGame();
    turnName = JsonUtil::getString(document, "CN");
    sizeNoc = JsonUtil::getInt(document, "sizeNoc");
    int top = 0;
    if (const rapidjson::Value* pile = JsonUtil::getArray(document, "cardTakeAble"); pile != nullptr && !pile->Empty()) {
        const rapidjson::Value& last = (*pile)[pile->Size() - 1];
        if (last.IsInt()) top = last.GetInt();
    }
    if (Card_India* card = Card_India::create(Card::kDefaultScale)) {
        card->setTextureWithCode(top);
        if (CardCodes::isPrintedJoker(top)) card->setJoker(true);
        card->setScale(0.7f, false);
        card->setPosition(btnAnBai->getPosition());
        addChild(card, spNoc->getLocalZOrder() + 1);
        listCardDiscard.emplace_back(card);
    }
    setCardNoc();
    spNoc->setVisible(sizeNoc > 0);
    const bool declaring = JsonUtil::getBool(document, "isNotiDeclared");
    isOtherDeclared = false;
    isMustDeclare = false;
    if (declaring) {
        if (myPlayer != nullptr && isLocalName(turnName))
            isMustDeclare = true;
        else
            isOtherDeclared = true;
    }
    listConstrainDiscards.clear();
    if (const rapidjson::Value* takes = JsonUtil::getArray(document, "constrainDiscards")) {
        for (const auto& t : takes->GetArray()) {
            if (!t.IsObject()) continue;
            ConstrainDiscards record;
            record.cardId = JsonUtil::getInt(t, "cardId");
            record.playerDiscard = JsonUtil::getInt64(t, "playerDiscard");
            record.playerTakecard = JsonUtil::getInt64(t, "playerTakecard");
            record.justTakePlace = JsonUtil::getBool(t, "justTakePlace");
            record.required = JsonUtil::getBool(t, "required");
            listConstrainDiscards.push_back(record);
        }
    }
    if (const rapidjson::Value* seats = JsonUtil::getArray(document, "ArrP")) {
        for (const auto& p : seats->GetArray()) {
            if (!p.IsObject() || !JsonUtil::isString(p, "N")) continue;
            Player* seat = getPlayer(JsonUtil::getString(p, "N"));
            if (seat == nullptr) continue;
            const bool local = seat == myPlayer && myPlayer != nullptr;
            const bool drew = JsonUtil::getBool(p, "isBocBai");
            if (!JsonUtil::getBool(p, "A", true)) {
                seat->isFold = true;
                if (local) {
                    setVisibleButotn();
                    for (engine::Node* n : {static_cast<engine::Node*>(btnAnBai.get()), static_cast<engine::Node*>(btnBocBai.get()),
                                            static_cast<engine::Node*>(btnNewCard.get()), static_cast<engine::Node*>(btnFaceUp.get())})
                        n->setVisible(false);
                    for (auto& c : seat->listCard) c->setDark(true);
                    isMustDeclare = false;
                }
                flyChip(seat, stake * (drew ? 40 : 20));
                if (seat->playerView != nullptr) seat->playerView->setDark(true);
                continue;
            }
            if (local) {
                std::vector<std::vector<Card_India*>> groups;
                int running = 0;
                const engine::Size w = engine::Director::getInstance()->getVisibleSize();
                if (const rapidjson::Value* arr = JsonUtil::getArray(p, "Arr")) {
                    for (const auto& g : arr->GetArray()) {
                        if (!g.IsArray()) continue;
                        std::vector<Card_India*> group;
                        for (const auto& c : g.GetArray()) {
                            if (!c.IsInt()) continue;
                            // No hand holds more than 13 cards and one drawn.
                            if (running > RummyHand::kHandSize) break;
                            Card_India* card = newHandCard(c.GetInt());
                            if (card == nullptr) continue;
                            handSaid.push_back(c.GetInt());
                            if (CardCodes::isPrintedJoker(c.GetInt())) card->setJoker(true);
                            card->setScale(1.3f, false);
                            card->setPosition(engine::Vec2(w.width / 2.f, w.height / 2.f));
                            addChild(card, 50 + running++);
                            group.push_back(card);
                            myPlayer->listCard.emplace_back(card);
                        }
                        groups.push_back(std::move(group));
                    }
                }
                if (groups.size() > 1) {
                    for (auto& g : groups) {
                        std::stable_sort(g.begin(), g.end(), &LogicManager::ComparisionTalaForN);
                        listGroup.push_back(g);
                    }
                    sortViewCard(false, nullptr, nullptr);
                    showEffectGroup(0.4f);
                } else if (groups.size() == 1) {
                    sortCardStart(0.f);
                }
                lbDropMoney->setString(StringUtil::formatMoneyNumber(static_cast<double>(stake * (drew ? 40 : 20))));
            }
            if (declaring) {
                if (local) {
                    setVisibleButotn();
                    for (engine::Node* n : {static_cast<engine::Node*>(btnAnBai.get()), static_cast<engine::Node*>(btnBocBai.get()),
                                            static_cast<engine::Node*>(btnNewCard.get()), static_cast<engine::Node*>(btnFaceUp.get()),
                                            static_cast<engine::Node*>(btnDrop.get())})
                        n->setVisible(false);
                }
                if (JsonUtil::getBool(p, "isDeclared")) {
                    const int lost = JsonUtil::getInt(p, "diemThua");
                    if (lost > 0) {
                        if (PlayerView_Rummy* view = seatView(seat)) view->setDeclare(lost);
                    } else if (auto* anim = engine::SkeletonAnimation::createWithJsonFile(
                                   "animation/rummy/win_india/skeleton.json", "animation/rummy/win_india/skeleton.atlas", 1.f)) {
                        if (animWin != nullptr) animWin->removeFromParent();
                        if (seat->playerView != nullptr) anim->setPosition(seat->playerView->getPosition());
                        addChild(anim, 200);
                        anim->setAnimation(0, "animation", false);
                        animWin = anim;
                    }
                } else if (local) {
                    showButtonDeclare();
                }
            }
        }
    }
    for (const ConstrainDiscards& record : listConstrainDiscards) {
        Player* taker = getPlayerWithID(record.playerTakecard);
        if (taker == nullptr) continue;
        if (taker == myPlayer) {
            for (auto& c : myPlayer->listCard) {
                auto* card = dynamic_cast<Card_India*>(c.get());
                if (card == nullptr || card->encodeCard() != record.cardId || card->getIsEat()) continue;
                card->setIsEat(true);
                card->countTurn = record.justTakePlace ? 2 : 0;
                break;
            }
            ++countAnBai;
            continue;
        }
        Card_India* card = Card_India::create(Card::kDefaultScale);
        if (card == nullptr) continue;
        card->setTextureWithCode(record.cardId);
        addChild(card, 55);
        engine::Vec2 at;
        if (taker->playerView != nullptr) at = taker->playerView->getPosition();
        card->setPosition(at);
        // Placed as a take shown live, without the flight.
        const float w = cardWidth();
        const int n = static_cast<int>(taker->listCard1.size());
        const int d = at.x > engine::Director::getInstance()->getVisibleSize().width / 2.f ? -1 : 1;
        const float avatarW =
            (taker->playerView != nullptr && taker->playerView->avatar != nullptr) ? taker->playerView->avatar->getContentSize().width : 0.f;
        card->setScale(0.3f, true);
        card->setPosition(at + engine::Vec2(static_cast<float>(d) * (avatarW / 2.f + 0.15f * w) +
                                                static_cast<float>(d * n) * (0.25f * w + 2.f),
                                            0.f));
        card->setLocalZOrder(d * n + 55);
        taker->listCard1.emplace_back(card);
        seatCards.emplace_back(card);
        if (myPlayer != nullptr && record.playerDiscard == myPlayer->userId)
            for (auto& c : myPlayer->listCard)
                if (c->rank == card->rank) {
                    if (auto* mine = dynamic_cast<Card_India*>(c.get())) mine->setIsLockCard(true);
                }
    }
    onTurn(nullptr, 20);
}

void RummyGameView::showRule() {
    if (ruleView == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/rummy/rule_rummy.png";
        style.listFill = false;
        ruleView = static_cast<engine::Node*>(RulePanel::build(this, style, [this] { RulePanel::close(ruleView.get()); }));
        if (ruleView == nullptr) return;
        addRuleLines();
    }
    RulePanel::open(ruleView.get());
}

void RummyGameView::addRuleLines() {
    // The sheet's picture is the child of the panel list's one item.
    auto* list = dynamic_cast<engine::ui::ListView*>(ruleView->getChildByName("ruleList"));
    if (list == nullptr || list->getItems().empty() || list->getItems().front()->getChildren().empty()) return;
    engine::Node* picture = list->getItems().front()->getChildren().front();
    const engine::Size pic = picture->getContentSize();
    const float listW = list->getContentSize().width;
    const float x0 = (pic.width - listW) / 2.f;
    static constexpr int kHeadings[] = {0, 7, 11, 15, 21};
    static constexpr float kExamples[] = {0.85f, 0.805f, 0.758f, 0.715f};
    float lastY = 0.97f * pic.height;
    float lastHalf = 0.f;
    for (int i = 0; i < 23; ++i) {
        const bool heading = std::find(std::begin(kHeadings), std::end(kHeadings), i) != std::end(kHeadings);
        const bool example = i >= 3 && i <= 6;
        const std::string key = "rummy_info_" + std::to_string(i);
        engine::Label* line =
            engine::Label::createWithTTF(text(key.c_str()), "fonts/Zawgyi_One.ttf", heading ? 30.f : (example ? 28.f : 26.f));
        line->setName("rummy.ruleLine");
        line->setMaxLineWidth(listW - 20.f);
        line->setColor(heading || example ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
        const float half = line->getContentSize().height / 2.f;
        if (example) {
            line->setPosition(engine::Vec2(pic.width / 2.f, kExamples[i - 3] * pic.height));
        } else {
            line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            // Every other line hangs under the one before it (below the
            // examples, under the last of them).
            const float y = i == 0 ? 0.97f * pic.height : lastY - lastHalf - half;
            line->setPosition(engine::Vec2(x0, y));
        }
        lastY = line->getPositionY();
        lastHalf = half;
        picture->addChild(line);
    }
}
