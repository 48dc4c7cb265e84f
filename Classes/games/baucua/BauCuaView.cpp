/*
 * Draws and runs a Bau Cua table: the gates to bet on, chips, dice, clock, history and the timed
 * steps of a round. A tap sends a bet and places nothing; the chips appear when the bet message
 * comes in through onBet. gameStart queues the opening and the countdown, and gameEnd queues the
 * result, from opening the dice to returning the chips. Chips carry their gate's index as tag,
 * which ties listChipOnTable, listMyChip and the gate labels together. Money shown during betting
 * is the view's own sum until the result's balances replace it.
 */
#include "games/baucua/BauCuaView.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/baucua/HistoryDice.h"
#include "games/baucua/NodeMucCuoc.h"
#include "games/baucua/rules/BauCuaRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/ZRPSocketIO.h"
#include "table/Chip.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/TableBalance.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
User* user() { return GamePlayManager::getInstance()->user; }
// Gives a whole-pixel offset from -half to half, both ends included: with half 20 the remainder
// runs from 0 to 40 and the result from -20 to 20. A half of 0 returns early and keeps the chip
// exactly on that axis.
float randomIn(float half) {
    return half <= 0.f ? 0.f : static_cast<float>(std::rand() % (2 * static_cast<int>(half) + 1)) - half;
}

// The random offset of a chip on a gate (w, h half-ranges by gate group).
engine::Vec2 betOffset(int index, bool pay) {
    // The index picks the gate's group, with the same ranges that initView lays out: the side
    // columns, the two by two block, the single row, then the six large gates as the rest. Paid
    // chips get a wider spread on at least one axis, which makes a twin less likely to cover the
    // chip it pays for.
    if (index >= 6 && index <= 13) return {randomIn(pay ? 50.f : 20.f), randomIn(30.f)};
    if (index >= 14 && index <= 17) return {randomIn(pay ? 5.f : 0.f), randomIn(pay ? 35.f : 25.f)};
    if (index >= 18) return {randomIn(pay ? 35.f : 25.f), randomIn(pay ? 5.f : 0.f)};
    return {randomIn(pay ? 60.f : 55.f), randomIn(pay ? 60.f : 25.f)};
}

// The house's place, upper centre: lost chips go there and winnings come from it, and it is also
// the fallback when a gate or seat has no position of its own.
engine::Vec2 housePoint() { return {0.5f * window().width, 0.82f * window().height}; }

// Chips drawn on the table at most (twice that while the winning gates are
// paid); past it a bet joins a chip of its owner on its gate, or comes as
// one chip, so one broadcast of huge bets cannot flood the screen.
constexpr size_t kMaxChipsOnTable = 300;

}  // namespace

BauCuaView* BauCuaView::create() {
    auto* view = new BauCuaView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    view->initView();
    return view;
}

std::string BauCuaView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

void BauCuaView::initView() {
    const engine::Size w = window();
    for (engine::Node* n :
         {static_cast<engine::Node*>(tableLeft.get()), static_cast<engine::Node*>(tableRight.get()),
          static_cast<engine::Node*>(lbGameName.get()), static_cast<engine::Node*>(lbTableInfo.get())})
        if (n != nullptr) n->setVisible(false);
    // The background: two halves, the right one mirrored.
    for (int half = 0; half < 2; ++half) {
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/game/koprok/background.jpg");
        if (bg == nullptr) continue;
        bg->setName("baucua.background");
        bg->setContentSize(engine::Size(w.width / 2.f, w.height));
        bg->setPosition((half == 0 ? 0.25f : 0.75f) * w.width, w.height / 2.f);
        if (half == 1) bg->setScaleX(-1.f);
        addChild(bg, -1);
    }
    engine::Sprite* board = engine::Sprite::create("img/game/koprok/bkg_table.png");
    if (board == nullptr) {
        board = engine::Sprite::create();
        board->setContentSize(engine::Size(1000.f, 500.f));
    }
    board->setName("baucua.table");
    // The board's size is taken as meant for 1280 by 720 and stretched per axis: on 1920 by 1080
    // the 1000 by 500 fallback becomes 1500 by 750.
    board->setContentSize(engine::Size(board->getContentSize().width * w.width / 1280.f,
                                       board->getContentSize().height * w.height / 720.f));
    board->setPosition(w.width / 2.f, w.height / 2.f);
    // Under the seats, which the table adds later at the same z.
    addChild(board);
    spriteTable = board;
    // The board's lower left corner. Gates are children of the view and not of the board, so this
    // corner is added to each gate's offset to give view coordinates, the same ones the chips fly
    // in.
    const engine::Vec2 o =
        board->getPosition() - engine::Vec2(board->getContentSize().width / 2.f, board->getContentSize().height / 2.f);

    // The gates, by index.
    const std::vector<int>& ids = BauCuaRules::gateIds();
    // The index fixes the layout: 0 to 5 form a grid of three columns and two rows, 6 to 9 the
    // left column, 10 to 13 the right one, 14 to 17 a two by two block, and the rest a single row.
    // The push at the end of each pass makes a gate's place in listGate equal its index, which the
    // lookups elsewhere depend on.
    for (int i = 0; i < BauCuaRules::kGates; ++i) {
        const char* picture = i < 6    ? "img/game/koprok/win1.png"
                              : i < 14 ? ((i == 6 || i == 9 || i == 10 || i == 13) ? "img/game/koprok/win2b.png"
                                                                                   : "img/game/koprok/win2.png")
                              : i < 18 ? "img/game/koprok/win3.png"
                                       : "img/game/koprok/win4.png";
        engine::ui::Button* gate = engine::ui::Button::create(picture, picture, picture);
        if (gate->getContentSize().width <= 0.f) {
            gate->setScale9Enabled(true);
            gate->setContentSize(engine::Size(120.f, 90.f));
        }
        const float gw = gate->getContentSize().width, gh = gate->getContentSize().height;
        engine::Vec2 at;
        if (i < 6) {
            at = o + engine::Vec2(0.21f * w.width, 0.51f * w.height) +
                 engine::Vec2((gw - 15.f) * static_cast<float>(i % 3), -(gh - 15.f) * static_cast<float>(i / 3));
        } else if (i < 10) {
            at = o + engine::Vec2(0.067f * w.width, 0.59f * w.height) -
                 engine::Vec2(0.f, (gh - 16.f) * static_cast<float>(i - 6));
        } else if (i < 14) {
            at = o + engine::Vec2(0.675f * w.width, 0.59f * w.height) -
                 engine::Vec2(0.f, (gh - 16.f) * static_cast<float>(i - 10));
        } else if (i < 18) {
            // For gate 16, n is 2: column 0, row 1, so it sits 0.21 of the window's height above
            // the corner, straight below gate 14 at 0.51.
            const int n = i - 14;
            at =
                o + engine::Vec2(0.29f * w.width, 0.51f * w.height) +
                engine::Vec2(0.16f * w.width * static_cast<float>(n % 2), -0.3f * w.height * static_cast<float>(n / 2));
        } else {
            at = o + engine::Vec2(0.2f * w.width, 0.36f * w.height) +
                 engine::Vec2(0.166f * w.width * static_cast<float>(i - 18), 0.f);
        }
        gate->setPosition(at);
        // The tag holds the gate id used in messages, not the index that chips carry as their tag;
        // onGateTap turns the index into an id when it sends.
        gate->setTag(ids[static_cast<size_t>(i)]);
        gate->setName("baucua.gate" + std::to_string(ids[static_cast<size_t>(i)]));
        // Fully transparent is a gate's resting state: the flash of a tap and the blink of a
        // winner both fade in from it and back to it.
        gate->setOpacity(0);
        engine::Sprite* badge = engine::Sprite::create("img/game/koprok/bkg_gold_table.png");
        if (badge == nullptr) badge = engine::Sprite::create();
        badge->setName("bgMyBet");
        badge->setOpacity(150);
        badge->setVisible(false);
        badge->setPosition(gw / 2.f, gh / 2.f);
        gate->addChild(badge, 1);
        engine::Label* label = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 25);
        label->setName("lblMyBet");
        label->setColor(engine::Color3B(255, 255, 0));
        label->setPosition(gw / 2.f, gh / 2.f);
        gate->addChild(label, 2);
        // The corner gates are mirrored pictures; their labels are mirrored
        // back so that they read upright.
        const bool flipX = i == 6 || i == 9, flipY = i == 9 || i == 13;
        if (flipX) {
            gate->setScaleX(-1.f);
            label->setScaleX(-1.f);
        }
        if (flipY) {
            gate->setScaleY(-1.f);
            label->setScaleY(-1.f);
        }
        gate->addClickEventListener([this, i](engine::Ref*) { onGateTap(i); });
        // Z 290 puts a gate with its badge and bet label above the chips at 100, yet below the
        // dice and clock at 299 and the rule panel at 300.
        addChild(gate, 290);
        listGate.emplace_back(gate);
    }

    // The seats' win and lose animations, hidden until a round's results (a
    // round here has no draw: none is made, since a looping animation costs
    // its frames even while hidden).
    setAnimationWinLose(getViewPos(), false);

    // The chip bar behind the chooser; the quick chat under the camera button.
    if (engine::Sprite* bar = engine::Sprite::create("img/game/vevi2/bgr_chip_button.png")) {
        bar->setName("baucua.chipBar");
        bar->setPosition(0.69f * w.width, bar->getContentSize().height / 2.f);
        addChild(bar);
    }
    if (btnQuickChat != nullptr && btnShare != nullptr)
        btnQuickChat->setPosition(btnShare->getPosition() -
                                  engine::Vec2(0.f, 1.2f * btnShare->getContentSize().height));

    // Rule panel, chooser, animations and history.
    initBauCuaRule();
    engine::Node* chooser = NodeMucCuoc::create();
    nodeMucCuoc = dynamic_cast<NodeMucCuoc*>(chooser);
    // The callback copies the chosen amount into selectedBet, which onGateTap reads and caps at
    // the player's money.
    nodeMucCuoc->setCallBack([this] {
        if (nodeMucCuoc != nullptr) selectedBet = nodeMucCuoc->getSelectedGold();
    });
    nodeMucCuoc->resetAffterBet();
    chooser->setPosition(0.f, -30.f);
    addChild(chooser);
    initAnimation();
    HistoryDice* history = HistoryDice::create();
    history->setName("baucua.history");
    history->setPosition(5.f, -65.f);
    addChild(history, 300);
    historyDice = history;

    // The shop, 10 px left of the camera button, on top of everything.
    engine::ui::Button* shop = engine::ui::Button::create("img/game/koprok/btnshop.png");
    shop->setName("baucua.shop");
    if (btnShare != nullptr) {
        const float shopWidth = shop->getContentSize().width, cameraWidth = btnShare->getContentSize().width;
        shop->setPosition(btnShare->getPosition() - engine::Vec2(shopWidth / 2.f + cameraWidth / 2.f + 10.f, 0.f));
    } else {
        shop->setPosition(w.width - shop->getContentSize().width, w.height - shop->getContentSize().height);
    }
    shop->addClickEventListener([](engine::Ref*) {
        char value[64];
        std::snprintf(value, sizeof value, "ClickShop_%s",
                      GamePlayManager::getInstance()->getCurrentSceneName().c_str());
        ZRPSocketIO::getInstance()->emitSIOCCC("test", value);
        SoundManager::playSFX("sounds/click.mp3");
        GameUIManager::getInstance()->addPopupNT();
    });
    addChild(shop, INT_MAX);
    btnShop = shop;
}

// Builds the rule panel once and hidden; showRule and the close handler then only switch its
// visibility. The backdrop is a button as large as the window, so a tap on it closes the panel,
// and the close button runs the same handler.
void BauCuaView::initBauCuaRule() {
    const engine::Size w = window();
    engine::ui::Button* rule = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png");
    rule->setScale9Enabled(true);
    rule->setContentSize(w);
    rule->setAnchorPoint(engine::Vec2::ZERO);
    rule->setName("baucua.rule");
    rule->setVisible(false);
    auto close = [this](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3");
        if (layerRule != nullptr) layerRule->setVisible(false);
    };
    rule->addClickEventListener(close);
    addChild(rule, 300);
    layerRule = rule;

    const engine::Size panelSize(0.65f * w.width, 0.8f * w.height);
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/game/koprok/bgrule.png");
    if (panel == nullptr) panel = engine::Scale9Sprite::create();
    panel->setName("baucua.rulePanel");
    panel->setContentSize(panelSize);
    panel->setPosition(w.width / 2.f, w.height / 2.f);
    rule->addChild(panel);
    engine::ui::Button* closeButton = engine::ui::Button::create("img/popups/base/btn_close.png");
    closeButton->setName("baucua.ruleClose");
    closeButton->setPosition(engine::Vec2(panelSize.width, panelSize.height));
    closeButton->addClickEventListener(close);
    panel->addChild(closeButton, 2);
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName("baucua.ruleList");
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    const engine::Size listSize(panelSize.width - 20.f, panelSize.height - 40.f);
    list->setContentSize(listSize);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(engine::Vec2(panelSize.width / 2.f, panelSize.height / 2.f));
    panel->addChild(list, 1);
    engine::Sprite* guide = engine::Sprite::create("img/game/koprok/list_guide.png");
    if (guide == nullptr) guide = engine::Sprite::create();
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(engine::Size(listSize.width, guide->getContentSize().height));
    guide->setPosition(listSize.width / 2.f, guide->getContentSize().height / 2.f);
    item->addChild(guide);
    list->pushBackCustomItem(item);
}

void BauCuaView::initAnimation() {
    const engine::Size w = window();
    // A plain node is used when the clock animation cannot load: the time label still needs a
    // parent, and visibility can still be switched. That is why countdownTick casts before it
    // plays an animation.
    engine::Node* clock = nullptr;
    if (engine::SkeletonAnimation* a = engine::SkeletonAnimation::createWithJsonFile(
            "animation/demgio/clock.json", "animation/demgio/clock.atlas", 1.f))
        clock = a;
    else
        clock = engine::Node::create();
    clock->setName("baucua.clock");
    clock->setPosition(0.41f * w.width, 0.13f * w.height);
    clock->setScale(0.8f);
    clock->setVisible(false);
    addChild(clock, 299);
    animClock = clock;
    engine::Label* time = engine::Label::createWithTTF("0", "fonts/Zawgyi_One.ttf", 35);
    time->setName("baucua.time");
    time->setPosition(clock->getContentSize().width / 2.f, clock->getContentSize().height / 2.f + 54.f);
    clock->addChild(time, 299);
    lblTime = time;

    struct Banner {
        const char* json;
        const char* name;
        engine::TreePtr<engine::SkeletonAnimation>* member;
    };
    // Each row pairs a path without extension with the member that will hold the animation. One
    // that fails to load is skipped and its member is not set here, so showBanner, shakeDice and
    // gameEnd check for null before use.
    for (const Banner& b : {Banner{"animation/startbaucua/batdau", "baucua.animStart", &animStart},
                            Banner{"animation/start_bet/batdaucuoc", "baucua.animStartBet", &animStartBet},
                            Banner{"animation/shake/anim_xucxac", "baucua.animShake", &animShake}}) {
        engine::SkeletonAnimation* a = engine::SkeletonAnimation::createWithJsonFile(
            std::string(b.json) + ".json", std::string(b.json) + ".atlas", 1.f);
        if (a == nullptr) continue;
        a->setName(b.name);
        a->setPosition(w.width / 2.f, w.height / 2.f);
        a->setOpacity(1);
        addChild(a, 299);
        *b.member = a;
    }
    if (animStartBet != nullptr) animStartBet->setAnimation(0, "eng", false);
    if (animShake != nullptr) animShake->setPosition(w.width / 2.f, 0.41f * w.height);

    // Each die is a body with a face as its child, and both lists keep the same order. Body and
    // face each have their own opacity, which flashDice fades together. The face's tag is the
    // number it shows, 1 until setDice changes it.
    for (int d = 0; d < 3; ++d) {
        engine::Sprite* body = engine::Sprite::create("img/game/koprok/dice.png");
        if (body == nullptr) {
            body = engine::Sprite::create();
            body->setContentSize(engine::Size(90.f, 90.f));
        }
        body->setName("baucua.die" + std::to_string(d));
        body->setOpacity(0);
        addChild(body, 299);
        spriteDice.emplace_back(body);
        engine::Sprite* face = engine::Sprite::create();
        face->setTexture("img/game/koprok/1.png");
        face->setName("baucua.dice" + std::to_string(d));
        face->setTag(1);
        face->setOpacity(0);
        face->setPosition(body->getContentSize().width / 2.f, body->getContentSize().height / 2.f);
        body->addChild(face);
        spriteFace.emplace_back(face);
    }
    placeDice();
}

// One die on top of two, around the window's centre.
void BauCuaView::placeDice() {
    const engine::Size w = window();
    const engine::Vec2 c(w.width / 2.f, w.height / 2.f);
    for (size_t d = 0; d < spriteDice.size(); ++d) {
        engine::Sprite* body = spriteDice[d].get();
        if (body == nullptr) continue;
        // For a 90 by 90 die the first sits 72.9 above the centre and the other two 49.5 to either
        // side, 20 above it. shakeDice calls this again because gameEnd's opening step shifts the
        // dice a little.
        const float dw = body->getContentSize().width, dh = body->getContentSize().height;
        body->setPosition(d == 0   ? c + engine::Vec2(0.f, 0.81f * dh)
                          : d == 1 ? c + engine::Vec2(-0.55f * dw, 20.f)
                                   : c + engine::Vec2(0.55f * dw, 20.f));
    }
}

// --- The chooser ---

void BauCuaView::updateValueCasinoCoins() {
    if (nodeMucCuoc != nullptr) nodeMucCuoc->updateValueCasinoCoins();
}

// --- Betting ---

engine::Vec2 BauCuaView::gatePosition(int gateIndex) const {
    if (gateIndex < 0 || static_cast<size_t>(gateIndex) >= listGate.size() ||
        listGate[static_cast<size_t>(gateIndex)] == nullptr)
        return housePoint();
    return listGate[static_cast<size_t>(gateIndex)]->getPosition();
}

engine::Vec2 BauCuaView::seatPosition(const std::string& name) const {
    // The house point stands unless seatViewPosition writes a place for this name.
    engine::Vec2 at = housePoint();
    seatViewPosition(name, at);
    return at;
}

// Sends a bet of the selected amount, capped at the money the seat still has: 5000 selected with
// 3000 left sends 3000. No chip or balance changes here; that waits for the bet message to come in
// through onBet. While betting is closed a tap does nothing.
void BauCuaView::onGateTap(int gateIndex) {
    if (!isCanBet || gateIndex < 0 || gateIndex >= BauCuaRules::kGates) return;
    int64_t amount = selectedBet;
    if (myPlayer != nullptr && amount > myPlayer->money) amount = myPlayer->money;
    if (amount <= 0) {
        engine::log("baucua: no money to bet");
        return;
    }
    SocketSend::betXocDia(std::to_string(amount),
                          std::to_string(BauCuaRules::gateIds()[static_cast<size_t>(gateIndex)]));
    if (engine::ui::Button* gate = listGate[static_cast<size_t>(gateIndex)].get()) {
        // Stopping first restarts the flash on a quick second tap; two sequences at once would
        // both drive the opacity.
        gate->stopAllActions();
        gate->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::DelayTime::create(0.5f),
                                                 engine::FadeOut::create(0.2f)));
    }
}

// Shows an announced bet, for any seat. pairBets joins gate ids with amounts and counts the
// entries it skips, so one bad entry does not drop the rest. Each bet becomes chips that fly from
// the seat to the gate; once the table is full it is added to an existing chip where there is one.
// The seat's money is set once, after the loop.
void BauCuaView::onBet(Player* player, std::vector<std::string> gateIds, std::vector<std::string> amounts) {
    if (player == nullptr) return;
    int skipped = 0;
    const std::vector<BauCuaRules::Bet> bets = BauCuaRules::pairBets(gateIds, amounts, &skipped);
    if (skipped > 0) engine::log("baucua bet: %d entry(ies) skipped (unknown gate, bad amount or unpaired)", skipped);
    SoundManager::playSFX("sounds/nemxu.mp3");
    const bool mine = player == myPlayer;
    // An own bet marks the player as taking part in the round: onBackClick reads gameState and
    // countMyBet to decide whether the leave request goes out now.
    if (mine) {
        gameState = 1;
        ++countMyBet;
    }
    const std::string owner = player->name;
    // The seat's money runs once to what the bets leave: a run a bet would
    // go on beside the next one's on the same label, and a longer earlier
    // run would end showing its own figure.
    int64_t left = player->money;
    for (const BauCuaRules::Bet& bet : bets) {
        // Subtracted before the chips are handled, so a bet merged into an old chip still lowers
        // the money. It stops at 0: from 1000, bets of 600 and 700 leave 400 and then 0.
        left = std::max<int64_t>(0, left - bet.amount);
        if (mine) myTotalBet = money::addSaturated(myTotalBet, bet.amount);
        std::vector<std::pair<int64_t, int>> chips = BauCuaRules::splitChips(bet.amount);
        // With 298 chips down, a bet that splits into 4 would make 302, so it is merged. Raising
        // the value of a chip of the same owner and gate keeps the label of an own bet right,
        // because listMyChip refers to that same chip.
        if (listChipOnTable.size() + chips.size() > kMaxChipsOnTable) {
            auto same =
                std::find_if(listChipOnTable.begin(), listChipOnTable.end(), [&](const engine::TreePtr<Chip>& c) {
                    return c != nullptr && c->ownerName == owner && c->getTag() == bet.gateIndex;
                });
            if (same != listChipOnTable.end()) {
                (*same)->setValue(money::addSaturated((*same)->getValue(), bet.amount));
                continue;
            }
            // With no chip to join, the whole bet becomes a single one, so the list can pass the
            // limit, but by no more than one chip per owner and gate.
            chips.assign(1, {bet.amount, 14});
        }
        for (const auto& [value, kind] : chips) {
            Chip* chip = Chip::createWithValue(value, kind, owner);
            chip->setTag(bet.gateIndex);
            chip->setPosition(seatPosition(owner));
            addChild(chip, 100);
            chip->runAction(engine::EaseIn::create(
                engine::MoveTo::create(0.3f, gatePosition(bet.gateIndex) + betOffset(bet.gateIndex, false)), 0.3f));
            listChipOnTable.emplace_back(chip);
            if (mine) listMyChip.emplace_back(chip);
        }
    }
    if (!bets.empty()) player->updateMoney(left, false);
    if (mine) updatebetmoney();
}

// Rewrites the gate labels from the chips in listMyChip, summed by tag: own chips of 500 and 1000
// tagged 4 give gate 4 the sum 1500. With no own chip anywhere, all labels and badges are cleared;
// while some remain, a gate without any is left as it is.
void BauCuaView::updatebetmoney() {
    for (size_t i = 0; i < listGate.size(); ++i) {
        engine::ui::Button* gate = listGate[i].get();
        if (gate == nullptr) continue;
        auto* label = dynamic_cast<engine::Label*>(gate->getChildByName("lblMyBet"));
        engine::Node* badge = gate->getChildByName("bgMyBet");
        if (listMyChip.empty()) {
            if (label != nullptr) label->setString("");
            if (badge != nullptr) badge->setVisible(false);
            continue;
        }
        int64_t sum = 0;
        int count = 0;
        for (const auto& chip : listMyChip)
            if (chip != nullptr && chip->getTag() == static_cast<int>(i)) {
                sum = money::addSaturated(sum, chip->getValue());
                ++count;
            }
        if (count == 0) continue;
        if (label != nullptr) label->setString(StringUtil::formatMoneyNumber(static_cast<double>(sum)));
        if (badge != nullptr) badge->setVisible(true);
    }
}

// Drops a chip from both lists, along with null entries, but leaves it in the scene, where its own
// action removes it at the end. Callers walk a separate vector of pointers, because this erases
// from the list they gathered them from.
void BauCuaView::removeChip(Chip* chip) {
    listChipOnTable.erase(
        std::remove_if(listChipOnTable.begin(), listChipOnTable.end(),
                       [chip](const engine::TreePtr<Chip>& c) { return c.get() == chip || c == nullptr; }),
        listChipOnTable.end());
    listMyChip.erase(std::remove_if(listMyChip.begin(), listMyChip.end(),
                                    [chip](const engine::TreePtr<Chip>& c) { return c.get() == chip || c == nullptr; }),
                     listMyChip.end());
}

// Takes back a seat's bets: its chips fly home and the money goes up again. For the local player
// the refund is myTotalBet, summed in onBet; for another seat it is the value of its chips found
// on the table, and with none there its money stays.
void BauCuaView::unBet(std::string name) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const engine::Vec2 home = seatPosition(name);
    int64_t withdrawn = 0;
    std::vector<Chip*> back;
    for (const auto& chip : listChipOnTable)
        if (chip != nullptr && chip->ownerName == name) back.push_back(chip.get());
    for (Chip* chip : back) {
        withdrawn = money::addSaturated(withdrawn, chip->getValue());
        chip->stopAllActions();
        chip->runAction(engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(0.5f, home), 0.5f),
                                                 engine::RemoveSelf::create()));
        removeChip(chip);
    }
    if (seat == myPlayer) {
        seat->updateMoney(money::addSaturated(seat->money, myTotalBet), false);
        myTotalBet = 0;
        countMyBet = 0;
        listMyChip.clear();
    } else if (withdrawn > 0) {
        // The withdrawn chips go back onto the seat's shown money.
        seat->updateMoney(money::addSaturated(seat->money, withdrawn), false);
    }
}

void BauCuaView::congTienAm(const std::string& name, int64_t amount) {
    GameView::congTienAm(name, amount);
    // The chooser's refresh belongs to the money change, whatever round runs
    // by then: it ends in the same frame as the base's change, started after
    // it, so it sees the new money.
    engine::Action* refresh =
        engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this, name] {
                                     // The seat is looked up again by name, since the player may
                                     // have left during the two seconds; a Player pointer kept
                                     // from the start could be stale by then.
                                     Player* seat = getPlayer(name);
                                     if (seat == nullptr || seat != myPlayer) return;
                                     updateValueCasinoCoins();
                                     ZRPSocketIO::getInstance()->emitUpdateInfo();
                                 }));
    refresh->setTag(kTagMoneyRefresh);
    runAction(refresh);
}

// --- Round start and countdown ---

void BauCuaView::setTimeStart(int seconds) {
    if (seconds < 1) {
        if (animClock != nullptr) animClock->setVisible(false);
        return;
    }
    timeCountDown = seconds;
}

// Opens a round. The clock and the last round's bets go first, then the opening is queued: start
// banner at 0.01 s, shaker at 2.01, its sound at 3.41, and at 5.01 the bet banner with the
// countdown. Betting stays closed until that last step. The parser has set timeCountDown already,
// so its default of 23 leaves 17 seconds to count after the opening.
void BauCuaView::gameStart() {
    engine::log("Tien minh la: %lld", static_cast<long long>(user()->ag));
    if (nodeMucCuoc != nullptr) {
        nodeMucCuoc->updateValueCasinoCoins();
        nodeMucCuoc->resetAffterBet();
    }
    // The parser's 1 is replaced by 0 here, and onBet sets 1 again at the first own bet. Until
    // then onBackClick takes the branch that sends the leave request at once.
    gameState = 0;
    roundSteps.nextRound();
    isStartSeen = true;
    unschedule("baucua_clock");
    isCanBet = false;
    clearLastBets();
    roundSteps.later(this, 0.01f, kTagBanner, [this] { showBanner(animStart.get()); });
    roundSteps.later(this, 2.01f, kTagShake, [this] { shakeDice(); });
    roundSteps.later(this, 1.4f + 2.01f, kTagShakeSound,
                     [] { SoundManager::playSFX("sounds/baucua/audio_diceshake_01.mp3"); });
    roundSteps.later(this, 5.01f, kTagStartSequence, [this] {
        showBanner(animStartBet.get());
        startCountDown();
    });
    updatebetmoney();
}

// A round that ended without its "finish" left its chips and badges: they go.
void BauCuaView::clearLastBets() {
    for (const auto& chip : listChipOnTable)
        if (chip != nullptr) chip->removeFromParent();
    listChipOnTable.clear();
    listMyChip.clear();
    myTotalBet = 0;
    for (auto& gate : listGate) {
        if (gate == nullptr) continue;
        if (auto* label = dynamic_cast<engine::Label*>(gate->getChildByName("lblMyBet"))) label->setString("");
        if (engine::Node* badge = gate->getChildByName("bgMyBet")) badge->setVisible(false);
    }
    // A new start may come before gameEnd's last step, at 11.01 s, has hidden these animations.
    for (const auto* anims : {&listAnimWin, &listAnimLose})
        for (const auto& anim : *anims)
            if (anim != nullptr) anim->setVisible(false);
}

// A banner shows for 1.2 s and fades back to nearly nothing.
void BauCuaView::showBanner(engine::SkeletonAnimation* banner) {
    if (banner == nullptr) return;
    // A banner still showing from an earlier call is cut short, so that its old fade does not end
    // the new 1.2 s early.
    banner->stopActionByTag(kTagBanner);
    engine::Action* show = engine::Sequence::create(engine::FadeTo::create(0.01f, 255), engine::DelayTime::create(1.2f),
                                                    engine::FadeTo::create(0.05f, 1));
    show->setTag(kTagBanner);
    banner->runAction(show);
    banner->setAnimation(0, "animation", false);
}

// The shaker plays and the dice, still showing the last result, show for a moment.
void BauCuaView::shakeDice() {
    const engine::Size w = window();
    if (engine::SkeletonAnimation* shake = animShake.get()) {
        // gameEnd's opening step moves the shaker to 0.48 and 0.52 of the window, so it is put
        // back. Clearing the track and the pose drops what the last animation left behind, which
        // the next one would otherwise keep for parts it does not animate.
        shake->setPosition(w.width / 2.f, 0.41f * w.height);
        shake->setOpacity(255);
        shake->clearTrack(0);
        shake->setToSetupPose();
        shake->setAnimation(0, "xocdia", false);
    }
    placeDice();
    flashDice(0.095f, 0.5f);
}

// Shows dice and faces together: a wait of lead, 0.3 s in, hold, then 0.15 s out to opacity 1.
// shakeDice's call lasts 0.095 + 0.3 + 0.5 + 0.15 = 1.045 s. Stopping by tag replaces an
// unfinished flash and leaves the sprite's other actions running.
void BauCuaView::flashDice(float lead, float hold) {
    std::vector<engine::Sprite*> sprites;
    for (const auto& d : spriteDice) sprites.push_back(d.get());
    for (const auto& f : spriteFace) sprites.push_back(f.get());
    for (engine::Sprite* sprite : sprites) {
        if (sprite == nullptr) continue;
        sprite->stopActionByTag(kTagShake);
        engine::Action* show =
            engine::Sequence::create(engine::DelayTime::create(lead), engine::FadeTo::create(0.3f, 255),
                                     engine::DelayTime::create(hold), engine::FadeTo::create(0.15f, 1));
        show->setTag(kTagShake);
        sprite->runAction(show);
    }
}

// Opens betting and starts the one-second tick; timeCountDown must be set before. Zeroing
// timeBgElapsed discards what had gathered before this moment, which the first tick would
// otherwise be given.
void BauCuaView::startCountDown() {
    isCanBet = true;
    GamePlayManager::getInstance()->timeBgElapsed = 0;
    schedule([this](float) { countdownTick(); }, 1.0f, "baucua_clock");
}

// One tick of the countdown. The session's timeBgElapsed goes into the rule together with the
// current count and is zeroed at once, so the same stretch is not passed in again at the next
// tick.
void BauCuaView::countdownTick() {
    GamePlayManager* session = GamePlayManager::getInstance();
    const BauCuaRules::Tick tick = BauCuaRules::countdownTick(timeCountDown, session->timeBgElapsed);
    session->timeBgElapsed = 0;
    if (!tick.running) {
        // At the end the tick removes itself; clearing isStartSeen lets the parser accept the next
        // startgame.
        unschedule("baucua_clock");
        if (animClock != nullptr) animClock->setVisible(false);
        isStartSeen = false;  // the betting time is over
        return;
    }
    timeCountDown = tick.left;
    if (lblTime != nullptr) lblTime->setString(std::to_string(timeCountDown));
    if (animClock != nullptr) animClock->setVisible(true);
    auto* clock = dynamic_cast<engine::SkeletonAnimation*>(animClock.get());
    // From 5 down the swing loops and the hurry sound plays at each tick, and the return skips the
    // delayed tick sound. Above 5 the swing plays once per tick.
    if (timeCountDown <= 5) {
        if (clock != nullptr) clock->setAnimation(0, "animation", true);
        SoundManager::playSFX("sounds/baucua/clockhurry.mp3");
        return;
    }
    // The tick sounds half a second into the clock's swing; the next tick
    // drops a tick sound still pending.
    if (lblTime != nullptr) lblTime->stopActionByTag(kTagTickSound);
    if (clock != nullptr) clock->setAnimation(0, "animation", false);
    if (lblTime != nullptr) {
        engine::Action* tickSound = engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([] { SoundManager::playSFX("sounds/baucua/clockTick.mp3"); }));
        tickSound->setTag(kTagTickSound);
        lblTime->runAction(tickSound);
    }
}

// --- Round end ---

void BauCuaView::setDice(int d1, int d2, int d3) {
    dice1 = d1;
    dice2 = d2;
    dice3 = d3;
    const int faces[3] = {d1, d2, d3};
    for (size_t i = 0; i < spriteFace.size() && i < 3; ++i) {
        if (spriteFace[i] == nullptr) continue;
        char file[40];
        std::snprintf(file, sizeof file, "img/game/koprok/%d.png", faces[i]);
        spriteFace[i]->setTexture(file);
        spriteFace[i]->setTag(faces[i]);
    }
}

std::vector<int> BauCuaView::listGateWin() const { return BauCuaRules::winningGates(dice1, dice2, dice3); }

void BauCuaView::updateHistory(int d1, int d2, int d3) {
    // The oldest row is at the front and goes before the new one is added, so the list stays
    // within kMaxRows.
    if (listHistory.size() >= HistoryDice::kMaxRows) listHistory.erase(listHistory.begin());
    listHistory.push_back({d1, d2, d3});
    if (historyDice != nullptr) historyDice->addHistory(d1, d2, d3);
}

// Plays a round's result as timed steps counted from the message: dice open at 1.01 s, winners
// marked at 2.01, lost chips collected at 5.01, winnings laid at 6.51, chips returned and balances
// set at 8.01, release at 11.01. The message is read in full now, because the steps run after this
// call has returned and its document may be gone.
void BauCuaView::gameEnd(const rapidjson::Value& msg) {
    if (isFinishSeen) {
        // A repeat of this round's result: the shown one's end step still
        // releases the hold, or, when it has run, nothing holds.
        engine::log("baucua finish ignored: this round has had its result");
        // The parser has set a 20 s hold even for this repeat, so it must be dealt with: kept
        // while the first result is still playing, let go otherwise.
        if (RoundSteps::pending(this, kTagEndRelease))
            DelayEvtQueue::hold(GamePlayManager::getInstance()->listDelayEvt, 20.f);
        else
            DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
        return;
    }
    myTotalBet = 0;
    isCanBet = false;
    unschedule("baucua_clock");
    if (animClock != nullptr) animClock->setVisible(false);
    roundSteps.nextRound();
    isFinishSeen = true;
    // The seats' results, read now and applied at their step.
    struct Result {
        std::string name;
        std::optional<int64_t> ag;  // none: the seat keeps its money
        int64_t m;
        int level;
    };
    std::vector<Result> results;
    rapidjson::Document data;
    // The seat results come as JSON text inside a string, so they need a second parse. An entry
    // without a text N is skipped alone; if the text is not an array, the remaining steps still
    // run and only the seat results are missing.
    if (JsonUtil::isString(msg, "data") && JsonUtil::parse(JsonUtil::getString(msg, "data"), data) && data.IsArray()) {
        for (size_t i = 0; i < JsonUtil::size(data); ++i) {
            const rapidjson::Value* e = JsonUtil::at(data, i);
            if (e == nullptr || !JsonUtil::isString(e, "N")) continue;
            results.push_back({JsonUtil::getString(e, "N"), tablebalance::read(*e, "AG"), JsonUtil::getInt64(e, "M"),
                               JsonUtil::getInt(e, "level")});
        }
    } else {
        engine::log("baucua finish: \"data\" is not a JSON array text; no seat results");
    }
    const int d1 = JsonUtil::getInt(msg, "dice1"), d2 = JsonUtil::getInt(msg, "dice2"),
              d3 = JsonUtil::getInt(msg, "dice3");
    // One bad face discards the whole throw: the dice keep their old pictures and no gate counts
    // as winning, so the collecting step sends all chips to the house. Balances still follow the
    // seat results.
    const bool diceOk = BauCuaRules::validFace(d1) && BauCuaRules::validFace(d2) && BauCuaRules::validFace(d3);
    if (diceOk)
        setDice(d1, d2, d3);
    else
        engine::log("baucua finish: dice outside 1..6; no result shown");
    // Worked out once and kept, so that the marks at 2.01 s and the collecting at 5.01 s use the
    // same gates.
    lastWinningGates = diceOk ? listGateWin() : std::vector<int>{};

    // From the start of this step the shaker is faded out after 1.79 + 0.15 = 1.94 s, and the dice
    // after 0.09 + 0.3 + 1.6 + 0.15 = 2.14 s. The sound is queued from inside the step, so it
    // comes about 1.71 s after the finish.
    roundSteps.later(this, 1.01f, kTagEndOpen, [this] {
        const engine::Size w = window();
        if (engine::SkeletonAnimation* shake = animShake.get()) {
            shake->setPosition(0.48f * w.width, 0.52f * w.height);
            shake->stopActionByTag(kTagShake);
            shake->setOpacity(255);
            shake->clearTrack(0);
            shake->setToSetupPose();
            shake->setAnimation(0, "mobat", false);
            engine::Action* fade =
                engine::Sequence::create(engine::DelayTime::create(1.79f), engine::FadeTo::create(0.15f, 1));
            fade->setTag(kTagShake);
            shake->runAction(fade);
        }
        const engine::Vec2 c(w.width / 2.f, w.height / 2.f);
        for (size_t d = 0; d < spriteDice.size(); ++d) {
            engine::Sprite* body = spriteDice[d].get();
            if (body == nullptr) continue;
            const float dw = body->getContentSize().width, dh = body->getContentSize().height;
            body->setPosition(d == 0   ? c + engine::Vec2(0.f, 0.8f * dh)
                              : d == 1 ? c + engine::Vec2(-0.55f * dw, 25.f)
                                       : c + engine::Vec2(0.55f * dw, 25.f));
        }
        flashDice(0.09f, 1.6f);
        roundSteps.later(this, 0.7f, kTagShakeSound,
                         [] { SoundManager::playSFX("sounds/baucua/audio_diceopen_01.mp3"); });
    });
    // The history waits until the dice are on show, as adding the row sooner would give the result
    // away. Six blinks of 0.7 s take 4.2 s and end near 6.21 s, just before the winnings are laid
    // at 6.51.
    roundSteps.later(this, 2.01f, kTagEndMarks, [this, diceOk] {
        if (diceOk) updateHistory(dice1, dice2, dice3);
        for (int index : lastWinningGates) {
            engine::ui::Button* gate = listGate[static_cast<size_t>(index)].get();
            if (gate == nullptr) continue;
            auto blink = engine::Sequence::create(engine::FadeIn::create(0.1f), engine::DelayTime::create(0.5f),
                                                  engine::FadeOut::create(0.1f));
            gate->runAction(engine::Repeat::create(blink, 6));
        }
    });
    // Clears the gates outside lastWinningGates; chips on winning gates stay for the next step.
    // The chips of a losing gate are gathered first, since removeChip changes the list being
    // searched. One sound covers all gates, and none plays if nothing moved.
    roundSteps.later(this, 5.01f, kTagEndCollect, [this] {
        bool moved = false;
        for (int index = 0; index < BauCuaRules::kGates; ++index) {
            const bool wins =
                std::find(lastWinningGates.begin(), lastWinningGates.end(), index) != lastWinningGates.end();
            engine::log(wins ? "gateindex thang: %d" : "gateindex thua: %d", index);
            if (wins) continue;
            std::vector<Chip*> lost;
            for (const auto& chip : listChipOnTable)
                if (chip != nullptr && chip->getTag() == index) lost.push_back(chip.get());
            if (!lost.empty()) {
                engine::ui::Button* gate = listGate[static_cast<size_t>(index)].get();
                if (auto* label = dynamic_cast<engine::Label*>(gate->getChildByName("lblMyBet"))) label->setString("");
                if (engine::Node* badge = gate->getChildByName("bgMyBet")) badge->setVisible(false);
            }
            for (Chip* chip : lost) {
                chip->stopAllActions();
                chip->runAction(
                    engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(0.5f, housePoint()), 0.5f),
                                             engine::RemoveSelf::create()));
                removeChip(chip);
                moved = true;
            }
        }
        if (moved) SoundManager::playSFX("sounds/nemxu.mp3");
    });
    roundSteps.later(this, 6.51f, kTagEndPay, [this] {
        // One twin per chip on the table now; the twins join the list after the walk.
        std::vector<Chip*> twins;
        for (const auto& chip : listChipOnTable) {
            if (chip == nullptr) continue;
            // The twin repeats value, type, owner and gate, so a 500 chip on a winning gate gets a
            // second 500 from the house: a picture of the win, while the balances come from the
            // results. Twins stay out of listMyChip, so they do not count as own bets there.
            Chip* twin = Chip::createWithValue(chip->getValue(), chip->chipType, chip->ownerName);
            twin->setTag(chip->getTag());
            twin->setPosition(housePoint());
            addChild(twin, 100);
            twin->runAction(engine::EaseOut::create(
                engine::MoveTo::create(0.3f, gatePosition(chip->getTag()) + betOffset(chip->getTag(), true)), 0.3f));
            twins.push_back(twin);
        }
        if (!twins.empty()) SoundManager::playSFX("sounds/nemxu.mp3");
        for (Chip* twin : twins) listChipOnTable.emplace_back(twin);
    });
    // Sends each chip left, bets and twins alike, to its owner, or removes it when that player has
    // gone. The results are captured by copy, as gameEnd has returned long before. The lists can
    // be cleared right after, because each chip now ends itself through RemoveSelf.
    roundSteps.later(this, 8.01f, kTagEndReturn, [this, results] {
        for (const auto& chip : listChipOnTable) {
            if (chip == nullptr) continue;
            chip->stopAllActions();
            if (getPlayer(chip->ownerName) != nullptr)
                chip->runAction(engine::Sequence::create(
                    engine::EaseOut::create(engine::MoveTo::create(0.3f, seatPosition(chip->ownerName)), 1.f),
                    engine::RemoveSelf::create()));
            else
                chip->runAction(engine::RemoveSelf::create());
        }
        listChipOnTable.clear();
        listMyChip.clear();
        for (auto& gate : listGate) {
            if (gate == nullptr) continue;
            if (auto* label = dynamic_cast<engine::Label*>(gate->getChildByName("lblMyBet"))) label->setString("");
            if (engine::Node* badge = gate->getChildByName("bgMyBet")) badge->setVisible(false);
        }
        for (const Result& r : results) {
            Player* seat = getPlayer(r.name);
            if (seat == nullptr) continue;
            seat->level = r.level;
            if (seat->playerView != nullptr) seat->playerView->setLevel(r.level);
            // AG is the full balance and not a change, so it replaces whatever onBet had
            // subtracted. For the local player the session's user gets the same figure before the
            // update is emitted.
            if (r.ag) {
                seat->updateMoney(*r.ag, false);
                if (seat == myPlayer) {
                    user()->ag = *r.ag;
                    ZRPSocketIO::getInstance()->emitUpdateInfo();
                }
            }
            engine::Vec2 at;
            if (r.m != 0 && seatViewPosition(r.name, at)) showEffectWhenFinish(at, r.m);
            const int slot = getDynamicIndexOf(seat);
            // M decides the effect: positive picks the win animation, negative the lose one, and 0
            // shows neither. The slot is checked against the list before it is used as an index.
            const auto& anims = r.m > 0 ? listAnimWin : listAnimLose;
            if (r.m != 0 && slot >= 0 && static_cast<size_t>(slot) < anims.size() &&
                anims[static_cast<size_t>(slot)] != nullptr)
                anims[static_cast<size_t>(slot)]->setVisible(true);
        }
    });
    // The last step, well inside the 20 s hold set by the parser. It hides the win and lose
    // animations and then hands over to handleFinishGame.
    roundSteps.later(this, 11.01f, kTagEndRelease, [this] {
        for (const auto* anims : {&listAnimWin, &listAnimLose})
            for (const auto& anim : *anims)
                if (anim != nullptr) anim->setVisible(false);
        handleFinishGame(0.f);
    });
}

// --- Rules and leaving ---

void BauCuaView::showRule() {
    if (layerRule != nullptr) layerRule->setVisible(true);
}

// Each press flips the wish to leave. While gameState is 1 the press also switches the mark and
// shows a toast, and the request goes out only if countMyBet is 0; with bets counted, a second
// press just takes the wish back. In other states the request is sent at once.
void BauCuaView::onBackClick(engine::Ref*) {
    isLeaveAfterRound = !isLeaveAfterRound;
    if (gameState == 1) {
        if (autoExitIcon != nullptr) autoExitIcon->setVisible(isLeaveAfterRound);
        GameUIManager::getInstance()->showToast(
            text(isLeaveAfterRound ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
        if (countMyBet == 0) SocketSend::sendBackGame();
    } else {
        SocketSend::sendBackGame();
    }
    hideGroupMenu();
    SoundManager::playSFX("sounds/click.mp3");
}
