// Rummy declarations: the declare button with its countdown and automatic
// declaration, the other players' declarations, the confirm dialog, the
// result rows and the score board.
#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/rules/RummyHand.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/LogicManager.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/TableBalance.h"
#include "ui/Avatar.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// Only changes visibility, and a control that does not exist yet is skipped. The finish, discard,
// declare and group buttons are not touched, so callers run setVisibleButotn() for the rest of the
// screen.
void hideTurn(RummyGameView* v) {
    for (engine::Node* n : {static_cast<engine::Node*>(v->btnAnBai.get()), static_cast<engine::Node*>(v->btnBocBai.get()),
                            static_cast<engine::Node*>(v->btnNewCard.get()), static_cast<engine::Node*>(v->btnFaceUp.get()),
                            static_cast<engine::Node*>(v->btnDrop.get())})
        if (n != nullptr) n->setVisible(false);
}
}  // namespace

// Splits the table in two: the local player who is dealt in gets the declare button with its
// countdown, while anyone else gets the waiting panel naming the declarer. The turn is moved to
// the declarer first in both cases.
void RummyGameView::showMsgDeclare(const std::string& name) {
    setTurn(name, nullptr, 20);
    // The message answers this player's own "nd" request, so sendOnce can let another one out.
    if (isLocalName(name)) answered("nd");
    // A watcher takes this path even when the name is his own, since he has no hand to declare.
    if (!isLocalName(name) || isWatcher()) {
        std::string shown = name;
        // The limit counts bytes: a name of 12 stays whole, one of 13 is handed to cutName with 10
        // and gets the two dots.
        if (shown.size() > 12) shown = RummyHand::cutName(shown, 10) + "..";
        setVisibleButotn();
        hideTurn(this);
        showWaittingInfo(StringUtil::formatText(text("rummy_player_declare"), {shown}), 20);
        return;
    }
    setVisibleButotn();
    isMustDeclare = true;
    showButtonDeclare();
}

// May be called repeatedly while the declaration is open: the caption is refreshed from
// timeDeclare, but a running countdown is left alone.
void RummyGameView::showButtonDeclare() {
    if (isWatcher() || isDropped(myPlayer) || isDeclaredDone) return;
    btnDeclare->setVisible(true);
    const std::string caption = StringUtil::upperStr(text("rummy_declare"));
    lbDeclare->setString(StringUtil::formatValues("%s (%d)", {caption, timeDeclare}));
    // The tag lookup keeps the countdown single. A second chain would lower timeDeclare twice a
    // second and send the declaration early.
    if (lbDeclare->getActionByTag(kStepDeclare) == nullptr && timeDeclare > 0) tickDeclare(roundSteps.round());
}

// Counts one second, then starts itself again, so the countdown is a chain of short actions on
// lbDeclare. From 15 the caption reads 14 after the first step and 1 after the fourteenth, at
// which point the hand is declared, about 14 seconds after the start.
void RummyGameView::tickDeclare(uint32_t round) {
    engine::Action* tick = engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create([this, round] {
            // A step left over from an earlier round ends the chain here, before it can change the
            // caption or declare the new round's hand.
            if (!roundSteps.isCurrent(round)) return;
            --timeDeclare;
            lbDeclare->setString(StringUtil::formatValues(
                "%s (%d)", {StringUtil::upperStr(text("rummy_declare")), timeDeclare}));
            // The test is made after the decrement, so a countdown started at 1 still waits one
            // second, reaches 0 and declares.
            if (timeDeclare <= 1) {
                onClickDeclare();
                engine::log("========tự đông declare");
                return;
            }
            tickDeclare(round);
        }));
    // This tag is how showButtonDeclare sees a running countdown and how onClickDeclare stops it.
    tick->setTag(kStepDeclare);
    lbDeclare->runAction(tick);
}

// Also called by the countdown when it runs out. It sends the hand exactly as it is grouped at
// that moment. isDeclaredDone is not set here but in showDeclare, when the declaration is reported
// back.
void RummyGameView::onClickDeclare() {
    SoundManager::playSFX("sounds/click.mp3");
    SocketSend::sendDeclare_Rummy(groupCodes());
    // Without this stop, a declaration made by hand would be followed by a second one when the
    // countdown ran out. With timeDeclare back at 15, the next countdown starts in full.
    lbDeclare->stopActionByTag(kStepDeclare);
    timeDeclare = 15;
}

// A name with no seat changes nothing. isOtherDeclared is set for any seated declarer, the local
// player included; isDeclaredDone only for the local player in play, after which showButtonDeclare
// returns at once.
void RummyGameView::showDeclare(const std::string& name, int) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    isOtherDeclared = true;
    if (!isWatcher() && seat == myPlayer) {
        setVisibleButotn();
        isDeclaredDone = true;
    }
}

// An empty nextUser means the declaration still waits for its player's decision: he gets the
// dialog, and the others only have their turn controls hidden. A filled nextUser passes the turn
// on with 20 seconds.
void RummyGameView::onDeclareMsgThisPlayer(const std::string& user, const std::string& nextUser) {
    setVisibleButotn();
    hideTurn(this);
    if (isLocalName(user)) answered("nd");
    if (nextUser.empty()) {
        if (isLocalName(user) && !isWatcher()) {
            // One dialog: a repeated message opens no second one.
            if (declareDialog != nullptr) {
                engine::log("rummy cfd ignored: its dialog is open");
                return;
            }
            // Confirming sends a finish with -1 in place of a card, cancelling withdraws the
            // declaration. Neither callback changes the screen itself.
            declareDialog = GameUIManager::getInstance()->showWarningDialogHaveDelayTime(
                text("msg_warning_declare"), text("rummy_declare"), [] { SocketSend::sendFinish_Rummy(-1); },
                DIALOG_TYPE(1), text("label_cancel"), [] { SocketSend::sendCancelDeclare_Rummy(); }, "", nullptr, 5.f, 0);
        } else {
            engine::log("=====> CO thang dang DECLARE");
        }
        return;
    }
    engine::log("=====> onDeclareMsgThisPlayer Turn name:  %s", nextUser.c_str());
    // onTurn takes no name, so turnName must be set before the call.
    turnName = nextUser;
    onTurn(nullptr, 20);
}

// Depends on nothing but its arguments. Anything but an array gives an empty list, and bad items
// are dropped one by one, so one broken row does not lose the others.
std::vector<PlayerWin> RummyGameView::readPlayerWins(const rapidjson::Value& array, const std::string& localName) {
    std::vector<PlayerWin> rows;
    if (!array.IsArray()) return rows;
    for (const auto& item : array.GetArray()) {
        if (!item.IsObject() || !JsonUtil::isString(item, "N")) {
            // A skipped item uses up none of the table's five places, because the row count grows
            // only with rows that are stored.
            engine::log("rummy finish row skipped: no \"N\"");
            continue;
        }
        // A row per place of the table.
        if (rows.size() >= kMaxSeats) {
            engine::log("rummy finish: rows past the table's %d places skipped", static_cast<int>(kMaxSeats));
            break;
        }
        PlayerWin row;
        row.name = JsonUtil::getString(item, "N");
        // hasAg is kept beside the amount so that a row without a balance can be told from one
        // whose balance is 0.
        row.hasAg = tablebalance::readInto(item, "AG", row.ag);
        row.diem = JsonUtil::getInt(item, "diem");
        row.money = JsonUtil::getInt64(item, "M");
        // A row shows a hand: 14 codes at most.
        size_t kept = 0, skipped = 0;
        if (const rapidjson::Value* groups = JsonUtil::getArray(item, "arrCard")) {
            for (const auto& g : groups->GetArray()) {
                if (!g.IsArray()) continue;
                // An empty group is stored too, but only while no code has been skipped and the
                // row has fewer than 14 groups, which bounds how many empty groups a message can
                // add.
                std::vector<int> codes;
                for (const auto& c : g.GetArray()) {
                    if (!c.IsInt()) continue;
                    // The count runs across all groups of the row. With groups of 5, 5 and 6
                    // codes, the third keeps 4 and 2 are skipped.
                    if (kept == kMaxSeatCards) {
                        ++skipped;
                        continue;
                    }
                    codes.push_back(c.GetInt());
                    ++kept;
                }
                // Groups that hold nothing past the row's codes are left out.
                if (!codes.empty() || (skipped == 0 && row.arrCard.size() < kMaxSeatCards))
                    row.arrCard.push_back(std::move(codes));
            }
        }
        if (skipped > 0)
            engine::log("rummy finish: %s's row keeps %d codes, %d skipped", row.name.c_str(),
                        static_cast<int>(kMaxSeatCards), static_cast<int>(skipped));
        // The other rows keep the order of the message: A, B, local becomes local, A, B. With an
        // empty localName nothing is moved.
        if (!localName.empty() && row.name == localName)
            rows.insert(rows.begin(), std::move(row));
        else
            rows.push_back(std::move(row));
    }
    return rows;
}

// The board is hidden, not removed, so initScoreBoard can show it again. Nothing happens when none
// was built.
void RummyGameView::closeScoreBoard() {
    if (scoreBoard == nullptr) return;
    engine::Node* board = scoreBoard;
    // Drops the pending automatic close, or a close already under way, so that two shrinks never
    // run on the board together.
    board->stopActionByTag(kStepBoardClose);
    engine::Action* close = engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 0.8f),
                                                     engine::CallFunc::create([board] { board->setVisible(false); }));
    close->setTag(kStepBoardClose);
    board->runAction(close);
}

// Builds the board from listPlayerWin once. While scoreBoard is set, a further call only shows the
// same rows again and starts no automatic close, so a new result needs scoreBoard to be null
// first.
void RummyGameView::initScoreBoard() {
    if (scoreBoard != nullptr) {
        scoreBoard->setVisible(true);
        scoreBoard->setScale(0.9f);
        scoreBoard->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
        return;
    }
    const engine::Size w = window();
    engine::Scale9Sprite* board = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
    // Without the picture the board is still made, since everything below hangs on it.
    if (board == nullptr) board = engine::Scale9Sprite::create();
    board->setName("rummy.scoreBoard");
    board->setContentSize(engine::Size(0.95f * w.width, 0.8f * w.height));
    board->setPosition(engine::Vec2(w.width / 2.f, w.height / 2.f));
    addChild(board, 320);
    scoreBoard = board;
    const engine::Size bs = board->getContentSize();
    // Fully transparent and as large as the window, it lies beneath the board's other children, so
    // touches beside them land on it and not on the table.
    if (engine::ui::Button* shield = engine::ui::Button::create("img/bkg_black.png")) {
        shield->setScale9Enabled(true);
        shield->setContentSize(w);
        shield->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f));
        shield->setOpacity(0);
        board->addChild(shield, -1);
    }
    engine::Label* title = engine::Label::createWithTTF(text("rummy_result"), "fonts/Zawgyi_One.ttf", 50);
    title->setColor(engine::Color3B(122, 21, 31));
    title->enableOutline(engine::Color4B(248, 230, 189, 255), 2);
    const float th = title->getContentSize().height;
    title->setPosition(engine::Vec2(bs.width / 2.f, bs.height - th / 2.f));
    board->addChild(title);
    const engine::Size list(bs.width, bs.height - th - 10.f);
    engine::Node* area = engine::Node::create();
    area->setName("rummy.scoreRows");
    area->setContentSize(list);
    // This works out at 10 above the board's bottom edge, whatever the title's height.
    area->setPosition(engine::Vec2(0.f, bs.height - th - list.height));
    board->addChild(area);
    if (engine::ui::Button* ok = engine::ui::Button::create("img/popups/base/btn_orange.png")) {
        ok->setName("rummy.scoreOk");
        ok->setScale9Enabled(true);
        ok->setContentSize(engine::Size(w.width * 220.f / 1280.f, ok->getContentSize().height));
        Util::addButtonName(ok, text("txt_ok"), 30, "fonts/Zawgyi_One.ttf");
        ok->setPosition(engine::Vec2(bs.width / 2.f, -0.475f * ok->getContentSize().height));
        ok->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            closeScoreBoard();
        });
        board->addChild(ok, 5);
    }
    // Five rows must fit, one per seat. For a list 500 high R is 98.
    const float R = list.height * 0.2f - 2.f;
    const float rowW = list.width * 0.95f;
    const float cw = cardWidth() / Card::kDefaultScale;  // unscaled width
    for (size_t i = 0; i < listPlayerWin.size(); ++i) {
        const PlayerWin& row = listPlayerWin[i];
        engine::Node* line = engine::Node::create();
        line->setName("rummy.scoreRow");
        line->setContentSize(engine::Size(rowW, R));
        line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Rows step by R - 1, so neighbours overlap by 1. In a list 500 high the first centre is
        // at 450 and the fifth at 62, its lower edge at 13.
        line->setPosition(engine::Vec2(list.width / 2.f, list.height - R / 2.f - 1.f - static_cast<float>(i) * (R - 1.f)));
        area->addChild(line);
        // The seat's own picture when he is seated, else the default one.
        Avatar* face = Avatar::createWithClip("", 0);
        // Stands in for the picture's width if there is no avatar, because the name and the
        // winner's icon are placed from it.
        float avatarW = 100.f;
        if (face != nullptr) {
            face->setName("rummy.scoreAvatar");
            face->setScale(0.5f);
            Player* seat = getPlayer(row.name);
            Avatar* seatFace = seat != nullptr && seat->playerView != nullptr ? seat->playerView->avatar : nullptr;
            if (seatFace != nullptr && seatFace->spriteAvatar != nullptr)
                face->setTexture(seatFace->spriteAvatar->getTexture());
            else
                GameUIManager::getInstance()->buildAvatar(face, "");
            if (face->getContentSize().width > 0.f) avatarW = face->getContentSize().width;
            // At half scale a picture 100 wide is drawn 50 wide, so its centre at 25 puts its left
            // edge on the row's edge, and the name starts at 54.
            face->setPosition(engine::Vec2(avatarW * 0.25f, R / 2.f));
            line->addChild(face, 2);
        }
        const float ax = avatarW * 0.25f;
        engine::Label* name = engine::Label::createWithTTF(row.name, "fonts/Zawgyi_One.ttf", 30);
        StringUtil::cutLabel(name, 0.15f * rowW);
        name->setName("rummy.scoreName");
        name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        name->setPosition(engine::Vec2(ax + avatarW * 0.25f + 4.f, R / 2.f));
        line->addChild(name);
        engine::Label* points = engine::Label::createWithTTF(std::to_string(row.diem), "fonts/Zawgyi_One.ttf", 30);
        points->setName("rummy.scorePoints");
        points->setPosition(engine::Vec2(0.8f * rowW, R / 2.f));
        line->addChild(points);
        // A change of 0 is no gain: it has no plus sign and uses the other font.
        const bool gain = row.money >= 1;
        const std::string money = (gain ? "+" : "") + StringUtil::formatMoneyNumber(static_cast<double>(row.money));
        engine::Label* change = engine::Label::createWithBMFont(gain ? "fonts/rummy/so_cong/font.fnt" : "fonts/rummy/so_tru/font.fnt", money);
        if (change == nullptr) change = engine::Label::createWithTTF(money, "fonts/Zawgyi_One.ttf", 30);
        change->setName("rummy.scoreMoney");
        change->setScale(0.7f);
        change->setPosition(engine::Vec2(rowW - change->getContentSize().width / 2.f, R / 2.f));
        line->addChild(change);
        if (engine::Scale9Sprite* rule = engine::Scale9Sprite::create("img/popups/setting/line_blue_bgr.png")) {
            rule->setName("rummy.scoreLine");
            rule->setContentSize(engine::Size(rowW, rule->getContentSize().height));
            rule->setOpacity(100);
            rule->setPosition(engine::Vec2(rowW / 2.f, 0.f));
            line->addChild(rule, 1);
        }
        // Added before the cards, so at the same z it lies under them.
        if (row.money > 0)
            if (engine::Scale9Sprite* frame = engine::Scale9Sprite::create("img/card/card_border.png")) {
                frame->setName("rummy.winnerFrame");
                frame->setContentSize(engine::Size(rowW, R));
                frame->setPosition(engine::Vec2(rowW / 2.f, R / 2.f));
                line->addChild(frame, 0);
            }
        float x = 0.25f * rowW;
        for (const auto& group : row.arrCard) {
            std::vector<Card_India*> cards;
            for (int code : group) {
                // A code that gives no card is left out and the next card takes its place.
                Card_India* card = Card_India::createWithCode(code);
                if (card == nullptr) continue;
                // The joker mark has to be set before the group's type is read and its cards are
                // sorted below.
                if (CardCodes::isPrintedJoker(code)) card->setJoker(true);
                card->setScale(0.4f, true);
                cards.push_back(card);
            }
            bool hasTwo = false;
            for (Card_India* c : cards) hasTwo = hasTwo || c->rank == 2;
            // A 2 3 is sorted with the ace low, while Q K A has no 2 and takes the other order.
            const bool aceLow = cards.size() > 2 && hasTwo;
            if (LogicManager::getTypeCardRummy(cards) == 3)
                LogicManager::sortImpure(cards, aceLow);
            else
                std::stable_sort(cards.begin(), cards.end(),
                                 aceLow ? &LogicManager::ComparisionTalaForN : &LogicManager::ComparisionTalaForN_2);
            // Later cards lie over earlier ones. With cw at 100, three cards stand at x, x + 16
            // and x + 32, and the next group starts at x + 86.
            for (size_t k = 0; k < cards.size(); ++k) {
                const float ch = cards[k]->getContentSize(true).height;
                cards[k]->setPosition(engine::Vec2(x, ch / 4.f));
                line->addChild(cards[k], static_cast<int>(k));
                x += 0.16f * cw;
            }
            x += 0.38f * cw;
        }
        if (row.money > 0) {
            if (engine::Sprite* icon = engine::Sprite::create("img/game/rummy/game_review_winner_icon.png")) {
                icon->setName("rummy.winnerIcon");
                icon->setPosition(engine::Vec2(ax, R / 2.f + avatarW * 0.25f));
                line->addChild(icon, 3);
            }
        }
    }
    board->setScale(0.8f);
    board->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)));
    // Runs beside the opening animation, which is over long before the 3 seconds are. Only this
    // action has the tag, so closeScoreBoard can cancel it when the player closes the board first.
    engine::Action* autoClose = engine::Sequence::create(
        engine::DelayTime::create(3.f), engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 0.8f),
        engine::CallFunc::create([board] { board->setVisible(false); }));
    autoClose->setTag(kStepBoardClose);
    board->runAction(autoClose);
}
