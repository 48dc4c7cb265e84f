// Table events of the Show table: snapshots, joins, watching and rejoining a
// running game, leaving, buying in, the back button, the panel's label fit
// and the rule popup.
#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/TrackingManager.h"
#include "table/Card.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
User* user() { return GamePlayManager::getInstance()->user; }

// A copy of a seat record with the table money "chipStack" in the place the
// shared seat handling reads ("AG").
void chipStackAsMoney(const rapidjson::Value& entry, rapidjson::Value& out, rapidjson::Document::AllocatorType& alloc) {
    out.CopyFrom(entry, alloc);
    if (!out.IsObject()) return;
    if (out.HasMember("AG")) out.RemoveMember("AG");
    if (JsonUtil::isNumber(entry, "chipStack") && entry["chipStack"].IsInt64())
        out.AddMember("AG", rapidjson::Value(entry["chipStack"].GetInt64()), alloc);
}

}  // namespace

void ShowView::fillSeatsFromChipStack(const rapidjson::Value& msg, rapidjson::Document& out) const {
    out.CopyFrom(msg, out.GetAllocator());
    if (!out.IsObject()) return;
    if (JsonUtil::isArray(msg, "ArrP")) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const rapidjson::Value& entry : msg["ArrP"].GetArray()) {
            rapidjson::Value copy;
            chipStackAsMoney(entry, copy, out.GetAllocator());
            list.PushBack(copy, out.GetAllocator());
        }
        out["ArrP"] = list;
    } else if (msg.IsObject() && msg.HasMember("N")) {
        rapidjson::Value copy;
        chipStackAsMoney(msg, copy, out.GetAllocator());
        static_cast<rapidjson::Value&>(out).Swap(copy);
    }
}

void ShowView::keepAccountMoney(const rapidjson::Value& msg) {
    auto keep = [this](const rapidjson::Value& entry) {
        if (!entry.IsObject() || !JsonUtil::isNumber(entry, "AG") || !entry["AG"].IsInt64()) return;
        if (Player* seat = getPlayer(JsonUtil::getString(entry, "N"))) accountMoney(seat) = entry["AG"].GetInt64();
    };
    if (const rapidjson::Value* list = JsonUtil::getArray(msg, "ArrP")) {
        for (const rapidjson::Value& entry : list->GetArray()) keep(entry);
    } else {
        keep(msg);
    }
}

void ShowView::handleStable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleStable(seats);
    keepAccountMoney(msg);
}

void ShowView::handleJtable(const rapidjson::Value& msg) {
    rapidjson::Document seat;
    fillSeatsFromChipStack(msg, seat);
    GameView::handleJtable(seat);
    if (getPlayer(JsonUtil::getString(msg, "N")) == nullptr) return;
    keepAccountMoney(msg);
    SoundManager::playSFX("sounds/knock.mp3");
    if (chatHistory != nullptr) chatHistory->addAleftChat(fmt("txt_join_pok", {JsonUtil::getString(msg, "N")}));
}

void ShowView::dealRecordedCards(const rapidjson::Value& msg, bool rejoin) {
    // The snapshot is the whole game: the table drops what it still shows,
    // an earlier game's end and its pending reset included.
    if (getActionByTag(kFinishTag) != nullptr) resetAfterFinish({}, 0);
    stopAllActionsByTag(kFinishTag);
    stopAllActionsByTag(kFinishStepTag);
    // A turn on screen before the snapshot sends no raise of its own.
    stopAllActionsByTag(kTurnRaiseTag);
    clearAllCard();
    if (nodeCard != nullptr) nodeCard->removeAllChildren();
    isFinishShown = false;
    const rapidjson::Value* list = JsonUtil::getArray(msg, "ArrP");
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (entry == nullptr || !entry->IsObject()) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
        if (seat == nullptr) continue;
        gameBet(seat) = JsonUtil::getInt64(*entry, "totalChipBet");
        const rapidjson::Value* cards = JsonUtil::getArray(*entry, "Arr");
        for (size_t c = 0; c < JsonUtil::size(cards); ++c) {
            const rapidjson::Value* v = JsonUtil::at(cards, c);
            dealCard(seat, v != nullptr && v->IsInt() ? v->GetInt() : 0);
        }
        if (JsonUtil::getString(*entry, "playerStatus") == "Fold") {
            setState(3, slotOf(seat));
            for (const auto& ref : seat->listCard)
                if (Card* card = ref.get())
                    if (card != nullptr) card->setDark(true);
            if (rejoin) {
                if (isLocal(seat) && nodeBet != nullptr) nodeBet->setVisibleAllButtonBet(false);
                seat->isFold = true;
            }
        }
    }
    potValue = JsonUtil::getInt64(msg, "pot");
    setPot(potValue);
}

void ShowView::handleVtable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleVtable(seats);
    keepAccountMoney(msg);
    gameState = 2;
    // The watched game is dealt: its chosen cards turn up.
    isDealStarted = true;
    if (myPlayer != nullptr) {
        // The chips the watcher would bring.
        const long long cap = money::mulSaturated(JsonUtil::getInt64(msg, "M"), 200);
        myPlayer->money = std::min<long long>(cap, user()->ag);
        myPlayer->isReady = false;
        myPlayer->updatePlayerView();
    }
    for (Player* seat : players)
        if (seat != myPlayer) seat->setReady(true);
    dealRecordedCards(msg, false);
}

void ShowView::handleRjtable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleRjtable(seats);
    keepAccountMoney(msg);
    gameState = 1;
    isDealStarted = true;
    dealRecordedCards(msg, true);
    if (nodeBet != nullptr) nodeBet->updatePotValue(potValue);
    Player* me = getPlayer(user()->username);
    if (me == nullptr) {
        engine::log("show rjtable: the local player is not in the list");
        return;
    }
    myPlayer = me;
    if (me->isFold) return;
    if (!me->listCard.empty() && me->listCard[0].get() != nullptr) me->listCard[0].get()->setDark(true);
    if (nodeBet != nullptr) {
        nodeBet->setValue(stake, me->money);
        nodeBet->allInValue = me->money;
    }
}

void ShowView::handleLtable(const std::string& name, const std::string& message, int32_t errorCode) {
    engine::log("on leave override, name leave = %s", name.c_str());
    GameView::handleLtable(name, message, errorCode);
}

void ShowView::bringMoreChip(std::string name, long long chip, long long) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    seat->updateMoney(chip, false);
}

void ShowView::onBackClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickBack_, "");
    SoundManager::playSFX("sounds/click.mp3");
    isSignLeave = !isSignLeave;
    isLeaveAfterRound = isSignLeave;
    hideGroupMenu();
    SocketSend::sendBackGame();
    if (autoExitIcon != nullptr) autoExitIcon->setVisible(isSignLeave);
    if (gameState == 1)
        GameUIManager::getInstance()->showToast(
            text(isSignLeave ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
}

void ShowView::setScaleBetCallButton() {
    if (nodeBet == nullptr || nodeBet->btnBet == nullptr) return;
    const float width = nodeBet->btnBet->getContentSize().width;
    for (engine::Label* label : {nodeBet->lbBet.get(), nodeBet->lbCall.get()}) {
        if (label == nullptr) continue;
        label->setScale(1.0f);
        if (label->getString().size() > 10) {
            const float w = label->getContentSize().width;
            if (w > 0.f) label->setScale(width * 4.8f / 8.f / w);
        }
    }
}

void ShowView::showRule() {
    if (nodeRule == nullptr) {
        const engine::Size win = window();
        engine::Scale9Sprite* rule = engine::Scale9Sprite::create("img/bkg_black.png");
        if (rule == nullptr) return;
        rule->setName("show.rule");
        rule->setContentSize(engine::Size(0.5f * win.width, 0.99f * win.height));
        rule->setPosition(engine::Vec2(0.25f * win.width, 0.5f * win.height));
        addChild(rule, 400);
        nodeRule = rule;
        const engine::Size rs = rule->getContentSize();
        if (engine::ui::Button* close = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png")) {
            close->setName("show.ruleClose");
            close->setScale(win.width, win.height);
            close->setPosition(engine::Vec2(rs.width / 2.f, rs.height / 2.f));
            close->addClickEventListener([this](engine::Ref*) {
                if (nodeRule == nullptr) return;
                engine::TreePtr<engine::Node> node = nodeRule;
                nodeRule->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                                             engine::ScaleTo::create(0.2f, 0.8f),
                                                             engine::CallFunc::create([node] {
                                                                 if (node != nullptr) node->setVisible(false);
                                                             })));
            });
            rule->addChild(close, -1);
        }
        if (engine::Label* title = engine::Label::createWithTTF(text("rule_ingame"), kFont, 40)) {
            title->setTextColor(engine::Color4B(122, 21, 31, 255));
            title->enableOutline(engine::Color4B(255, 165, 0, 255), 2);
            title->setPosition(engine::Vec2(rs.width / 2.f, rs.height - title->getContentSize().height * 0.55f));
            rule->addChild(title);
        }
        if (engine::ui::ListView* list = engine::ui::ListView::create()) {
            list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
            list->setBounceEnabled(true);
            list->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
            list->setBackGroundColor(engine::Color3B(67, 57, 113));
            list->setContentSize(engine::Size(rs.width - 20.f, rs.height - 115.f));
            list->setTouchEnabled(true);
            list->setAnchorPoint(engine::Vec2(0.5f, 1.f));
            list->setPosition(engine::Vec2(rs.width / 2.f, rs.height - 80.f));
            rule->addChild(list, 99);
            if (engine::Scale9Sprite* picture = engine::Scale9Sprite::create("img/game/show/ruleshow.png")) {
                engine::ui::Layout* item = engine::ui::Layout::create();
                const float ih = picture->getContentSize().height;
                item->setContentSize(engine::Size(list->getContentSize().width, ih));
                picture->setPosition(engine::Vec2(item->getContentSize().width * 0.5f, ih * 0.5f - 15.f));
                item->addChild(picture);
                list->pushBackCustomItem(item);
            }
        }
    }
    nodeRule->setVisible(true);
    nodeRule->setScale(0.8f);
    nodeRule->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
}
