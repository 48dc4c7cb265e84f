// The slot machine screen: construction, the bet controls, the spin button's
// tap and hold, the start of a spin, cutting a presentation short, the rule
// popup and leaving.
#include "games/slot/SlotView.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/slot/ReelCol.h"
#include "games/slot/SlotPictures.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "table/RulePanel.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
User* user() { return GamePlayManager::getInstance()->user; }

// Red, green and blue shares from 0 to 1 for 20 colours. initView appends the table five times, so
// listColorLine holds 100 entries and index 23 has the same colour as index 3.
constexpr float kLineColours[20][3] = {
    {0.41f, 0.77f, 0.79f}, {0.57f, 0.05f, 0.28f}, {0.02f, 0.44f, 0.28f}, {0.67f, 0.39f, 0.34f}, {0.15f, 0.63f, 0.94f},
    {0.78f, 0.21f, 0.83f}, {1.0f, 0.05f, 0.02f},  {0.42f, 0.95f, 0.56f}, {0.0f, 0.24f, 0.76f},  {0.11f, 0.77f, 0.17f},
    {0.42f, 0.35f, 0.69f}, {0.59f, 0.69f, 0.35f}, {0.06f, 0.0f, 0.6f},   {0.4f, 0.0f, 0.75f},   {0.95f, 0.47f, 0.89f},
    {0.74f, 0.55f, 0.08f}, {0.88f, 0.46f, 0.07f}, {0.91f, 0.77f, 0.0f},  {0.94f, 0.91f, 0.08f}, {0.99f, 0.58f, 0.63f},
};

// Both files must sit in the same folder under these fixed names. Callers test the result for null
// and go on without the animation.
engine::SkeletonAnimation* skeleton(const std::string& folder) {
    return engine::SkeletonAnimation::createWithJsonFile(folder + "/skeleton.json", folder + "/skeleton.atlas", 1.f);
}

// Puts an empty nine-slice in place of a picture that could not be made, because callers use the
// result without a null test. The size may then be zero, which is why initView checks some sizes
// before it lays out children from them.
engine::Scale9Sprite* box(const std::string& file, engine::Node* parent, engine::Vec2 at, int z = 0) {
    engine::Scale9Sprite* s = engine::Scale9Sprite::create(file);
    if (s == nullptr) s = engine::Scale9Sprite::create();
    s->setPosition(at);
    if (parent != nullptr) parent->addChild(s, z);
    return s;
}

// One picture serves all three button states. With a null parent the button is returned
// unattached, and the caller has to add it.
engine::ui::Button* button(const std::string& file, const std::string& name, engine::Node* parent, engine::Vec2 at,
                           int z = 0) {
    engine::ui::Button* b = engine::ui::Button::create(file, file, file);
    b->setName(name);
    b->setPosition(at);
    if (parent != nullptr) parent->addChild(b, z);
    return b;
}

// Labels get z-order 5 in their parent whatever they show. One that must lie over something higher
// has to be raised afterwards, as lbPressSpin is.
engine::Label* ttf(const std::string& text, float size, engine::Node* parent, engine::Vec2 at,
                   const std::string& name) {
    engine::Label* l = engine::Label::createWithTTF(text, "fonts/Zawgyi_One.ttf", size);
    l->setName(name);
    l->setPosition(at);
    if (parent != nullptr) parent->addChild(l, 5);
    return l;
}

}  // namespace

// initView runs only after init has succeeded, and before autorelease, while the reference from
// new is still held. A failed init deletes the half-made view and gives null.
SlotView* SlotView::create() {
    auto* view = new SlotView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

std::string SlotView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string SlotView::freeSpinText(int count) const { return std::to_string(count) + " " + text("txt_freespinRM"); }

// Builds the screen from the outside in: paths, panel, header and footer, board, then the controls
// placed by their measured sizes. The order matters, because the board stands on the footer's
// height and the header's buttons are placed from the board's width. Inside the panel the board
// has z 3, the header 30, the snow 40, and the footer lies above them all.
void SlotView::initView() {
    SlotPictures::reset();
    const int gameId = GamePlayManager::getInstance()->curGameId;
    char buf[64];
    std::snprintf(buf, sizeof buf, "img/game/slot/%d/", gameId);
    pathImage = buf;
    std::snprintf(buf, sizeof buf, "animation/slot/icon/%d/", gameId);
    pathAnimIcon = buf;
    for (int k = 0; k < 5; ++k)
        for (const auto& c : kLineColours) listColorLine.emplace_back(c[0], c[1], c[2], 1.f);
    if (SoundManager::isMusicTurnOn()) SoundManager::playSoundMusisSlot();

    // These nodes are not made here and may be null. They are hidden rather than removed, so the
    // pointers to them stay usable.
    for (engine::Node* n : {static_cast<engine::Node*>(lbGameName.get()), static_cast<engine::Node*>(lbTableInfo.get()),
                            static_cast<engine::Node*>(tableLeft.get()), static_cast<engine::Node*>(tableRight.get()),
                            static_cast<engine::Node*>(btnQuickChat.get()), static_cast<engine::Node*>(btnShare.get()),
                            static_cast<engine::Node*>(btnMenu.get())})
        if (n != nullptr) n->setVisible(false);

    const engine::Size w = window();
    engine::Scale9Sprite* backdrop =
        box(pathImage + "bg_black.jpg", this, engine::Vec2(w.width / 2.f, w.height / 2.f), 1);
    backdrop->setContentSize(w);

    // The machine panel.
    bgSlot = box(pathImage + "bkg_slot.jpg", this, engine::Vec2(w.width / 2.f, w.height / 2.f), 2);
    engine::Size panel = bgSlot->getContentSize();
    if (panel.height <= 0.f) {
        panel = engine::Size(1500.f, 900.f);
        bgSlot->setContentSize(panel);
    }
    // Fits the panel's height to the window, then shrinks it by a tenth on squarer windows. With a
    // panel 900 high, a 1280 x 720 window has a ratio of 0.5625 and gives 0.8; a 1024 x 768 window
    // has 0.75 and gives 0.853 * 0.9, about 0.768.
    scaleFactor = w.height / panel.height;
    if (w.width > 0.f && w.height / w.width >= 0.6f) scaleFactor *= 0.9f;
    bgSlot->setScale(scaleFactor);
    // The panel's own picture is made clear and the looping skeleton takes its place at the
    // centre. The panel remains the parent whose size and scale the layout uses.
    bgSlot->setOpacity(0);
    if (engine::SkeletonAnimation* bg = skeleton("animation/slot/bg")) {
        bg->setPosition(panel.width / 2.f, panel.height / 2.f);
        bg->setAnimation(0, "animation", true);
        bgSlot->addChild(bg);
        animBg = bg;
    }
    // The header hangs from the panel's top edge, the footer stands on its
    // bottom edge, so neither reaches out of the window.
    engine::Scale9Sprite* header =
        box(pathImage + "header.png", bgSlot.get(), engine::Vec2(panel.width / 2.f, panel.height), 30);
    header->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    engine::Scale9Sprite* footer =
        box(pathImage + "footer.png", bgSlot.get(), engine::Vec2(panel.width / 2.f, 0.f), INT_MAX - 5);
    footer->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    const engine::Size headerSize = header->getContentSize();
    const engine::Size footerSize = footer->getContentSize();
    header->setOpacity(0);
    if (engine::SkeletonAnimation* a = skeleton("animation/slot/header")) {
        a->setPosition(headerSize.width / 2.f, headerSize.height / 2.f);
        a->setAnimation(0, "animation", true);
        header->addChild(a);
    }
    engine::Sprite* shadow = engine::Sprite::create(pathImage + "shadow.png");
    if (shadow != nullptr) {
        shadow->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        shadow->setPosition(footerSize.width / 2.f, 0.f);
        footer->addChild(shadow);
    }

    // The reel board stands on the footer; tapping it spins.
    btnTable = button(pathImage + "bkg_table.png", "btnTable", bgSlot.get(), engine::Vec2(panel.width / 2.f, 0.f), 3);
    // Without its picture the board would have no area to tap or to place the reels' surroundings
    // on. Nine-slice mode is switched on so that it accepts a size of its own.
    if (btnTable->getContentSize().width <= 0.f) {
        btnTable->setScale9Enabled(true);
        btnTable->setContentSize(engine::Size(1200.f, 650.f));
    }
    // Runs after the size fallback, since it needs the final height. With a footer 120 high and a
    // board 650 high the centre goes to 445, which puts the board's bottom edge at 120, right on
    // the footer.
    btnTable->setPositionY(footerSize.height + btnTable->getContentSize().height / 2.f);
    btnTable->addClickEventListener([this](engine::Ref*) { onTableTap(); });
    const engine::Size board = btnTable->getContentSize();
    // The board's edges in the header's space (the header spans the panel's width).
    const float boardLeft = headerSize.width / 2.f - board.width / 2.f;
    // With a header 1500 wide and a board 1200 wide the edges are at 150 and 1350. The menu button
    // is centred half a header height left of the first and the rules button half a header height
    // right of the second.
    const float boardRight = headerSize.width / 2.f + board.width / 2.f;

    // Header: menu and rules just outside the board's edges, shop, money.
    btnMenuSlot = button(pathImage + "btn_menu.png", "btnMenuSlot", header,
                         engine::Vec2(boardLeft - headerSize.height / 2.f, headerSize.height / 2.f));
    btnMenuSlot->addClickEventListener([this](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3");
        showGroupMenuSlot();
    });
    btnRule = button(pathImage + "btn_help.png", "btnRuleSlot", header,
                     engine::Vec2(boardRight + headerSize.height / 2.f, headerSize.height / 2.f));
    btnRule->addClickEventListener([this](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3");
        showRule();
    });
    btnBuy = button(pathImage + "btn_buy.png", "btnBuy", header,
                    engine::Vec2(headerSize.width / 2.f, headerSize.height / 2.f));
    btnBuy->addClickEventListener([](engine::Ref*) {
        // The prefix takes 10 of the 63 usable characters, so a scene name longer than 53 is cut
        // by snprintf rather than written past the buffer.
        char value[64];
        std::snprintf(value, sizeof value, "ClickShop_%s",
                      GamePlayManager::getInstance()->getCurrentSceneName().c_str());
        ZRPSocketIO::getInstance()->emitSIOCCC("test", value);
        SoundManager::playSFX("sounds/click.mp3");
        GameUIManager::getInstance()->addPopupNT();
    });
    // The money box, between the shop and the rules, the coin at its left.
    engine::Scale9Sprite* moneyBox =
        box(pathImage + "box_info.png", header,
            engine::Vec2((headerSize.width / 2.f + boardRight) / 2.f, headerSize.height / 2.f));
    // The width is forced to 290 in any case, while the height is the picture's own, or 60 when
    // there is no picture. The size is read again afterwards because the coin and the amount are
    // placed from it.
    if (moneyBox->getContentSize().height <= 0.f) moneyBox->setContentSize(engine::Size(290.f, 60.f));
    moneyBox->setContentSize(engine::Size(290.f, moneyBox->getContentSize().height));
    const engine::Size moneySize = moneyBox->getContentSize();
    if (engine::Sprite* coin = engine::Sprite::create(pathImage + "ico_coin.png")) {
        coin->setPosition(coin->getContentSize().width / 2.f + 4.f, moneySize.height / 2.f);
        moneyBox->addChild(coin, 1);
    }
    lbMoney = ttf(StringUtil::formatNumber(user()->ag), 35, moneyBox,
                  engine::Vec2(moneySize.width / 2.f + 15.f, moneySize.height / 2.f), "lbMoney");

    // Footer: the bet box (minus, plus, caption, total), win, max bet, spin.
    engine::Scale9Sprite* betBox =
        box(pathImage + "box_bet.png", footer, engine::Vec2(footerSize.width * 0.25f, footerSize.height / 2.f), 1);
    if (betBox->getContentSize().width <= 0.f) betBox->setContentSize(engine::Size(420.f, 120.f));
    const engine::Size bet = betBox->getContentSize();
    // Made at x 0 and moved once its width is known, so that its left edge is flush with the box.
    // The plus button is set against the right edge in the same way.
    btnMinus = button(pathImage + "btn_tru.png", "btnMinus", betBox, engine::Vec2(0.f, bet.height / 2.f), 2);
    btnMinus->setPositionX(btnMinus->getContentSize().width / 2.f);
    btnPlus = button(pathImage + "btn_cong.png", "btnPlus", betBox, engine::Vec2(0.f, bet.height / 2.f), 2);
    btnPlus->setPositionX(bet.width - btnPlus->getContentSize().width / 2.f);
    lbTotalBetTitle =
        ttf(text("txt_total_bet"), 30, betBox, engine::Vec2(bet.width / 2.f, bet.height * 0.7f), "lbTotalBetTitle");
    lbTotalBet = ttf("0", 30, betBox, engine::Vec2(bet.width / 2.f, bet.height * 0.33f), "lbTotalBet");
    lbWinTitle =
        ttf(text("txt_win"), 33, footer, engine::Vec2(footerSize.width * 0.5f, footerSize.height * 0.7f), "lbWinTitle");
    lbWinTitle->setColor(engine::Color3B(255, 255, 0));
    lbWin = ttf("0", 33, footer, engine::Vec2(footerSize.width * 0.5f, footerSize.height * 0.35f), "lbWin");
    btnMaxBet = button(pathImage + "btn_max_bet.png", "btnMaxBet", footer,
                       engine::Vec2(footerSize.width * 0.68f, footerSize.height / 2.f));
    btnSpin = button(pathImage + "btn_spin.png", "btnSpin", footer,
                     engine::Vec2(footerSize.width * 0.85f, footerSize.height / 2.f), 2);
    if (btnSpin->getContentSize().width <= 0.f) {
        btnSpin->setScale9Enabled(true);
        btnSpin->setContentSize(engine::Size(180.f, 180.f));
    }
    // The face sits over the button, beside it rather than in it: the
    // button is see-through while the face shows, and a widget's opacity
    // carries to its children.
    if (engine::SkeletonAnimation* face = skeleton("animation/slot/btnspin")) {
        face->setName("animSpin");
        face->setPosition(btnSpin->getPosition());
        face->setAnimation(0, "spin", true);
        footer->addChild(face, 3);
        animSpin = face;
    }

    // Free-spin box, border and snow.
    engine::Node* fs = engine::Node::create();
    fs->setContentSize(engine::Size(200.f, 40.f));
    // This node is added to the view itself, not to the scaled panel, so it needs the panel's
    // scale applied by hand.
    fs->setScale(scaleFactor);
    fs->setPosition(w.width / 2.f, w.height * 0.8f);
    fs->setVisible(false);
    addChild(fs, INT_MAX - 10);
    nodeFreeSpin = fs;
    lbFreeSpin = ttf(freeSpinText(0), 18, fs, engine::Vec2(100.f, 20.f), "lbFreeSpin");
    // Shows the manual-mode face, with the same arguments showModeFace passes when neither
    // auto-spin nor free spins are on. It comes after the button, its face and the free-spin box
    // have been made.
    handleSpin(true, false, false);

    // Board: result bar, pay-line counts, free-spin border; snow on the panel.
    box(pathImage + "bg_result.png", btnTable.get(), engine::Vec2(board.width / 2.f, 0.f), 100);
    lbPressSpin =
        ttf(text("txt_press_spin_to_play"), 30, btnTable.get(), engine::Vec2(board.width / 2.f, 25.f), "lbPressSpin");
    // ttf gave it z-order 5, which would leave it behind the result bar at 100. It starts hidden,
    // with the picture made next at the same spot showing instead.
    lbPressSpin->setLocalZOrder(101);
    lbPressSpin->setVisible(false);
    engine::Sprite* press = engine::Sprite::create(pathImage + "press_spin.png");
    if (press == nullptr) press = engine::Sprite::create();
    press->setName("imgPressSpin");
    press->setPosition(board.width / 2.f, 25.f);
    btnTable->addChild(press, 101);
    imgPressSpin = press;
    // The pay-line counts on a panel at each side of the board (the right one mirrored).
    engine::Scale9Sprite* leftPanel =
        box(pathImage + "bg_score.png", btnTable.get(), engine::Vec2(0.f, board.height / 2.f), 4);
    engine::Scale9Sprite* rightPanel =
        box(pathImage + "bg_score.png", btnTable.get(), engine::Vec2(0.f, board.height / 2.f), 4);
    // Both side panels are made at x 0 and then pushed outwards by half this width, so they touch
    // the board from outside. With 60 and a board 1200 wide their centres are at -30 and 1230, and
    // the two count labels use the same places.
    const float sideWidth = leftPanel->getContentSize().width > 0.f ? leftPanel->getContentSize().width : 60.f;
    leftPanel->setPositionX(-sideWidth / 2.f);
    rightPanel->setPositionX(board.width + sideWidth / 2.f);
    rightPanel->setScaleX(-1.f);
    lbLineLeft = ttf("", 27, btnTable.get(), engine::Vec2(-sideWidth / 2.f, board.height / 2.f), "lbLineLeft");
    lbLineRight =
        ttf("", 27, btnTable.get(), engine::Vec2(board.width + sideWidth / 2.f, board.height / 2.f), "lbLineRight");
    for (engine::Label* l : {lbLineLeft.get(), lbLineRight.get()}) l->setColor(engine::Color3B(254, 217, 133));
    // The border and the snow loop from the start but stay hidden. stopAllEffectSauFN later sets
    // their visibility from isFreeSpin, together with that of the free-spin box.
    if (engine::SkeletonAnimation* a = skeleton("animation/slot/freespin_border")) {
        a->setPosition(board.width / 2.f, board.height / 2.f);
        a->setAnimation(0, "animation", true);
        a->setVisible(false);
        btnTable->addChild(a, 50);
        animFreeSpinBorder = a;
    }
    if (engine::SkeletonAnimation* a = skeleton("animation/slot/snow")) {
        a->setPosition(panel.width / 2.f, panel.height / 2.f);
        a->setAnimation(0, "animation", true);
        a->setVisible(false);
        bgSlot->addChild(a, 40);
        animSnow = a;
    }

    // The click listener only plays the sound. The spin itself hangs on the touch listener, which
    // also sees the press begin and can therefore tell a tap from a hold.
    btnSpin->addClickEventListener([](engine::Ref*) { SoundManager::playSFX("sounds/click.mp3"); });
    btnSpin->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType t) { onSpinTouch(t); });
    btnMinus->addClickEventListener([this](engine::Ref*) { onMinus(); });
    btnPlus->addClickEventListener([this](engine::Ref*) { onPlus(); });
    btnMaxBet->addClickEventListener([this](engine::Ref*) { onMaxBet(); });

    // Left clear on top of the whole view, at the highest z-order, and given no animation yet.
    if (engine::SkeletonAnimation* a = skeleton("animation/slot/chipbay")) {
        a->setPosition(w.width / 2.f, w.height / 2.f);
        a->setScale(scaleFactor);
        a->setOpacity(0);
        addChild(a, INT_MAX);
        animChipBay = a;
    }
}

// --- Bet levels ---

int64_t SlotView::lineBet() const { return SlotRules::levelAt(listMarkBet, indexBet); }

// Worked out anew from the balance at each call, so the answer can change after a spin is charged
// or a win is paid. Don't keep it across such a change.
int SlotView::findIdxMaxbet() const { return SlotRules::findIdxMaxbet(listMarkBet, listPayLine.size(), user()->ag); }

// The index is clamped after the list is replaced, since the new list may be shorter than the old
// one. totalBet and the labels are not touched here; updateTotalBet and updateCaption bring them
// up to date.
void SlotView::setMarkBet(SlotRules::Levels levels) {
    listMarkBet = SlotRules::levelsOrDefault(std::move(levels));
    indexBet = SlotRules::clampIndex(indexBet, listMarkBet);
}

// The stake is the chosen level times the number of pay lines: level 100 on 20 lines costs 2000.
// totalBet is set even without a label, and the label's scale is chosen from the amount.
void SlotView::updateTotalBet() {
    totalBet = SlotRules::stakeOf(listMarkBet, indexBet, listPayLine.size());
    if (lbTotalBet != nullptr) {
        lbTotalBet->setString(StringUtil::formatNumber(totalBet));
        lbTotalBet->setScale(SlotRules::totalBetScale(totalBet));
    }
}

// The caption depends on the balance as well as on indexBet, so it has to be refreshed when either
// changes.
void SlotView::updateCaption() {
    if (lbTotalBetTitle != nullptr)
        lbTotalBetTitle->setString(text(indexBet == findIdxMaxbet() ? "txt_max_bet" : "txt_total_bet"));
}

// Changes the label alone, not the user's balance. A negative amount is shown as 0.
void SlotView::showMoney(int64_t money) {
    if (lbMoney != nullptr) lbMoney->setString(StringUtil::formatNumber(std::max<int64_t>(0, money)));
}

namespace {
// The bet buttons are dead while a spin runs, in auto or free spins, or when
// even the lowest stake is not affordable.
bool betLocked(const SlotView& v) {
    // The empty list is caught here, before level 0 is priced below. A balance equal to the lowest
    // stake does not lock the buttons: with level 100 on 20 lines, 2000 is enough and 1999 is not.
    if (v.isSpinning || v.isAutoSpin || v.isFreeSpin || v.listMarkBet.empty()) return true;
    return SlotRules::stakeOf(v.listMarkBet, 0, v.listPayLine.size()) > GamePlayManager::getInstance()->user->ag;
}
}  // namespace

// While a win presentation runs, a tap only cuts it short and leaves the bet as it was; the next
// tap changes the level. onPlus and onMaxBet follow the same rule.
void SlotView::onMinus() {
    SoundManager::playSFX("sounds/click.mp3");
    if (betLocked(*this)) return;
    if (isRunningEff) {
        stopAllEffectSauFN();
        return;
    }
    indexBet = SlotRules::minusIndex(listMarkBet, listPayLine.size(), user()->ag, indexBet);
    updateTotalBet();
    updateCaption();
}

void SlotView::onPlus() {
    SoundManager::playSFX("sounds/click.mp3");
    if (betLocked(*this)) return;
    if (isRunningEff) {
        stopAllEffectSauFN();
        return;
    }
    indexBet = SlotRules::plusIndex(listMarkBet, listPayLine.size(), user()->ag, indexBet);
    // plusIndex may answer with an index one past the list. With five levels indexBet then stays
    // at 5 while totalBet is priced from level 4, and onSpin treats that index as past the end and
    // replaces it before it sends a level.
    if (indexBet >= static_cast<int>(listMarkBet.size())) {
        // Past the top: the stake of the last level is held, the labels stay.
        totalBet = SlotRules::stakeOf(listMarkBet, static_cast<int>(listMarkBet.size()) - 1, listPayLine.size());
        return;
    }
    updateTotalBet();
    updateCaption();
}

void SlotView::onMaxBet() {
    if (betLocked(*this)) return;
    if (isRunningEff) {
        stopAllEffectSauFN();
        return;
    }
    // Takes two taps when the bet is below the top: the first raises the level, the second finds
    // indexBet equal to the top and spins.
    const int top = findIdxMaxbet();
    if (indexBet == top) {
        SoundManager::playSFX("sounds/click.mp3");
        onSpin();
    } else {
        SoundManager::playSFX("sounds/slot/snd_max_bet.mp3");
        indexBet = top;
        updateTotalBet();
    }
    // Set directly rather than through updateCaption. If the tap above started a spin, the balance
    // has already dropped by the stake, so the affordable top may now be lower than indexBet and
    // the comparison would choose the other caption.
    if (lbTotalBetTitle != nullptr) lbTotalBetTitle->setString(text("txt_max_bet"));
    engine::log("indexbet:%d", indexBet);
}

// --- The spin button ---

void SlotView::onSpinTouch(engine::ui::Widget::TouchEventType type) {
    if (!isReady) return;
    using T = engine::ui::Widget::TouchEventType;
    // A press is timed by a 0.05 s tick that adds up timePress. Released before 1 s it counts as a
    // tap and is handled here; held longer, it belongs to updatetimepress.
    switch (type) {
        case T::BEGAN:
            timePress = 0.f;
            schedule([this](float dt) { updatetimepress(dt); }, 0.05f, "slot_press");
            break;
        case T::ENDED:
            engine::log("ENDED");
            unschedule("slot_press");
            // The hold has had its chance in updatetimepress, so the release must not spin again
            // or end the auto-spin just started. This also means that a long press during
            // auto-spin does not stop it; a short tap does.
            if (timePress >= 1.f) break;
            // Tested before auto-spin, so a tap during a free-spin result goes to onSpin and
            // leaves auto-spin on. The button face is then redrawn for the modes still in force.
            if (isResultFreeSpin) {
                onSpin();
                handleSpin(false, isAutoSpin, isFreeSpin);
            } else if (isAutoSpin) {
                // The spin already running is not cut; clearing the flag only ends the mode.
                isAutoSpin = false;
                handleSpin(true, false, false);
            } else {
                onSpin();
                handleSpin(true, false, false);
            }
            break;
        case T::CANCELED:
            engine::log("CANCELED");
            // A press that slides off the button must stop the tick as well, or it would still
            // reach 1 s and start auto-spin.
            unschedule("slot_press");
            break;
        default:
            break;
    }
}

void SlotView::updatetimepress(float dt) {
    timePress += dt;
    // If the round is not finished when 1 s is reached, the tick keeps running, and auto-spin
    // starts as soon as isFinish turns true with the finger still down. The tick is removed first
    // so that this happens once per press.
    if (timePress >= 1.f && !isAutoSpin && !isFreeSpin && isFinish) {
        unschedule("slot_press");
        // Set before onSpin, which reads it to choose the faster reel step and to carry on after
        // cutting a presentation instead of returning.
        isAutoSpin = true;
        onSpin();
        // A spin refused for lack of money has ended auto-spin again.
        showModeFace();
    }
}

void SlotView::onTableTap() {
    engine::log("-------> Xon lao!!!!");
    // The board is a manual control: in auto-spin or free spins a tap on it does nothing, not even
    // cut the presentation.
    if (isFreeSpin || isAutoSpin) return;
    onSpin();
    handleSpin(true, false, false);
}

// Starts one round: cuts what is still shown, checks that a spin is possible, fits the bet to the
// balance, charges the stake locally, sends the level, sets the reels turning and arms the
// time-out. The refusals all come before the charge, so a refused spin costs nothing.
void SlotView::onSpin() {
    engine::log("onSpin: isautospin: %d  isfreespin: %d  isfinish: %d  isRunningEff: %d", isAutoSpin, isFreeSpin,
                isFinish, isRunningEff);
    // In manual play the first tap only ends the presentation. In auto-spin and free spins the
    // round goes on, and it passes the isFinish test below because the cut has just set that flag.
    if (isRunningEff) {
        stopAllEffectSauFN();
        if (!isAutoSpin && !isFreeSpin) return;
    }
    if (!isReady || !isFinish || isSpinning) return;
    // Needed even when isRunningEff was false, since drawn lines, effects and labels from the last
    // round may still be there.
    stopAllEffectSauFN();
    const size_t lines = listPayLine.size();
    if (listMarkBet.empty() || lines == 0 || listReelCol.size() != static_cast<size_t>(SlotRules::kColumns)) {
        engine::log("slot spin refused: no bet levels, pay lines or five reels");
        return;
    }
    const int64_t money = user()->ag;
    // True for the index onPlus can leave one past the list, which must not be used to choose the
    // level sent.
    const bool past = indexBet < 0 || indexBet >= static_cast<int>(listMarkBet.size());
    totalBet = SlotRules::stakeOf(listMarkBet, indexBet, lines);
    // With levels 50, 100 and 200, 20 lines and index 2, the stake is 4000. A balance of 1500
    // covers the lowest stake of 1000, so findIdxMaxbet chooses the level. A balance of 900 does
    // not: the index stays at 2, and the check below refuses the spin. In free spins money is not
    // compared, and the index changes only when it is out of range.
    if (past || (!isFreeSpin && money < totalBet)) {
        if (SlotRules::stakeOf(listMarkBet, 0, lines) <= money)
            indexBet = SlotRules::findIdxMaxbet(listMarkBet, lines, money);
        else if (past)
            indexBet = 0;
        totalBet = SlotRules::stakeOf(listMarkBet, indexBet, lines);
        updateCaption();
        engine::log("indexbet ctable: %d", indexBet);
        if (!isFreeSpin && money < totalBet) {
            engine::log("KO DU TIEN BET");
            // Cleared before showModeFace, which reads it; otherwise the button would keep its
            // auto-spin face with no spin under way.
            isAutoSpin = false;
            showModeFace();
            DialogUtil* dialog = GameUIManager::getInstance()->showWarningDialog(
                text("not_enought_gold"), text("shop"), [] { GameUIManager::getInstance()->addPopupNT(); }, 0, "",
                nullptr, "", nullptr, 0);
            if (dialog != nullptr) dialog->addButtonClose();
            return;
        }
    }
    // The stake charged is the level sent times the lines.
    const int64_t level = lineBet();
    // The stake is taken from the local balance at once, before any result: 10000 with a stake of
    // 2000 shows 8000. chargedStake records what this round cost, 0 for a free spin.
    if (!isFreeSpin) {
        chargedStake = totalBet;
        user()->ag = money - totalBet;
        showMoney(user()->ag);
        ZRPSocketIO::getInstance()->emitUpdateInfo();
    } else {
        chargedStake = 0;
    }
    // Only the text counts down here: with freeSpinCount at 5 the label reads 4, and the counter
    // itself is left as it is.
    if (freeSpinCount > 0 && lbFreeSpin != nullptr) lbFreeSpin->setString(freeSpinText(freeSpinCount - 1));
    isRunningEff = isFinish = is5ofKind = isScatterWild = isBigWin = isMegaWin = false;
    countRunLine = 0;
    updateTotalBet();
    // Comes before the time-out is queued at the end of this method, so that the time-out belongs
    // to the new round.
    roundSteps.nextRound();
    spinLineBet = level;
    // The server gets the level per line, not the total: 100 rather than 2000 for 20 lines.
    SocketSend::sendSpinSlot(level, isFreeSpin);
    ++spinsSent;
    isSpinning = true;
    resultAwaited = true;
    for (auto& col : listReelCol) {
        if (col == nullptr) continue;
        // stopAllActionCol stops the column's kept steps, its kept landing and the first three
        // blocks. A step or landing made extra because the kept one was busy is reached only by
        // stopAllActions, and if left running it would move the same blocks as the new spin.
        col->stopAllActionCol();
        col->stopAllActions();
        // Must be set before spin(), which copies it into the step's duration; the steps after it
        // read it again.
        col->timeStep = (isAutoSpin || isFreeSpin) ? 0.1f : 0.2f;
        col->spin();
        // May follow spin(), because the flag is read in continueStep when a step ends, not when
        // one starts. Left true from the last stop, it would land the column after a single step.
        col->isStop = false;
    }
    updateResult(1, {}, 0);
    roundSteps.later(this, SlotRules::kSpinTimeout, kTagSpinTimeout, [this] { onSpinTimeout(); });
}

void SlotView::onSpinTimeout() {
    // A round that has already stopped spinning is left alone.
    if (!isSpinning) return;
    engine::log("slot spin: no result, giving up");
    resultAwaited = false;
    roundSteps.nextRound();
    for (auto& col : listReelCol) {
        if (col == nullptr) continue;
        // Without a result the column lands on the symbols of its current bottom block.
        // continueStep copies listSlot into the landing block when the running step ends, so the
        // reels stop with their usual landing rather than freezing.
        col->listSlot = col->visibleSymbols();
        col->isStop = true;
    }
    isSpinning = false;
    isAutoSpin = false;
    isFinish = true;
    isRunningEff = false;
    updateResult(0, {}, 0);
    showModeFace();  // a free-spin series stays on
    SocketSend::sendUAG();
}

void SlotView::settleForConfiguration() {
    // A spin under way is ended just as the time-out would end it, which also redraws the button;
    // otherwise whatever is being presented is cut short.
    if (isSpinning) {
        onSpinTimeout();
        return;
    }
    // As the time-out: auto-spin ends, since the step that would start its
    // next spin is cut short.
    isAutoSpin = false;
    if (!isFinish || isRunningEff) stopAllEffectSauFN();
    showModeFace();
}

void SlotView::showBalance() {
    // While a free-spin series is on and its result is shown, the money label keeps its old
    // amount. The balance itself may already differ from it.
    if (!(isResultFreeSpin && isFreeSpin)) showMoney(user()->ag);
}

void SlotView::showModeFace() {
    if (isAutoSpin || isFreeSpin)
        handleSpin(false, isAutoSpin, isFreeSpin);
    else
        handleSpin(true, false, false);
}

// The spin time-out's tag is not in this list, so cutting a presentation does not disarm it.
void SlotView::stopOwnSteps() {
    for (int tag : {kTagFinish, kTagPresent, kTagTungLine, kTagAllLines, kTagBarIdle, kTagRestart})
        stopActionByTag(tag);
}

void SlotView::stopAllEffectSauFN() {
    // The queued steps go first, so that none of them can add effects or start the next spin after
    // the clearing below.
    stopOwnSteps();
    // Already clear and still: a fade to clear would change nothing.
    if (bgTableBlack != nullptr && (bgTableBlack->getOpacity() != 0 || bgTableBlack->getNumberOfRunningActions() > 0))
        bgTableBlack->runAction(engine::FadeTo::create(0.1f, 0));
    isFinish = true;
    isRunningEff = false;
    // With nothing won, the win label and its title stay as they are. In a free-spin result the
    // running total is shown, titled as a total while spins remain and as the last win once
    // freeSpinCount reaches 0.
    if (agWin > 0 || totalWinFreeSpin > 0) {
        if (isResultFreeSpin) {
            if (lbWin != nullptr) lbWin->setString(StringUtil::formatNumber(std::max<int64_t>(0, totalWinFreeSpin)));
            if (lbWinTitle != nullptr)
                lbWinTitle->setString(text(freeSpinCount > 0 ? "txt_total_win" : "txt_last_win"));
        } else {
            if (lbWin != nullptr) lbWin->setString(StringUtil::formatNumber(std::max<int64_t>(0, agWin)));
            if (lbWinTitle != nullptr) lbWinTitle->setString(text("txt_last_win"));
        }
    }
    for (engine::Node* n :
         {static_cast<engine::Node*>(nodeFreeSpin.get()), static_cast<engine::Node*>(animFreeSpinBorder.get()),
          static_cast<engine::Node*>(animSnow.get())})
        if (n != nullptr) n->setVisible(isFreeSpin);
    showBalance();
    showModeFace();
    updateCaption();
    for (auto* list : {&listAnimEffect, &listClipEffect})
        for (auto& n : *list)
            if (n != nullptr) {
                // Actions are stopped before the node is removed, so no callback of theirs runs
                // later. The lists are emptied after the loop, not inside it, which would upset
                // the iteration.
                n->stopAllActions();
                n->removeFromParent();
            }
    listAnimEffect.clear();
    listClipEffect.clear();
    for (auto& d : listDrawLine)
        if (d != nullptr) {
            d->stopAllActions();
            d->removeFromParent();
        }
    listDrawLine.clear();
}

// --- Rules and leaving ---

void SlotView::showRule() {
    // Built at the first opening and kept in nodeRule, so later openings show the page that was
    // left open.
    if (nodeRule == nullptr) {
        const engine::Size w = window();
        // The backdrop covers the window; the board sits at its centre.
        engine::Scale9Sprite* root =
            box("img/bkg_black.png", this, engine::Vec2(w.width / 2.f, w.height / 2.f), INT_MAX);
        root->setContentSize(w);
        root->setName("slotRule");
        nodeRule = root;
        const engine::Vec2 centre(w.width / 2.f, w.height / 2.f);
        // A window-sized button without a listener, placed behind the board: it takes the taps
        // beside the board so they do not reach the controls underneath.
        engine::ui::Button* swallow = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png");
        swallow->setScale9Enabled(true);
        swallow->setContentSize(w);
        swallow->setPosition(centre);
        root->addChild(swallow, -1);
        bgRule = box(pathImage + "bkg_popup_rule.png", root, centre);
        bgRule->setScale(scaleFactor);
        const engine::Size b = bgRule->getContentSize();
        engine::ui::Button* close = button(pathImage + "close.png", "btnRuleClose", bgRule.get(), engine::Vec2::ZERO);
        const engine::Size c = close->getContentSize();
        // Sits on the top right corner, its centre a fifth of its own size inside: a 100 x 100
        // button on a 1000 x 600 board goes to (980, 580).
        close->setPosition(b.width - 0.2f * c.width, b.height - 0.2f * c.height);
        close->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX("sounds/close_popup.mp3");
            RulePanel::close(nodeRule.get());
        });
        if (engine::Sprite* title = engine::Sprite::create(pathImage + "tilte_rule.png")) {
            title->setName("ruleTitle");
            title->setPosition(b.width / 2.f, b.height);
            bgRule->addChild(title, 1);
        }
        engine::ui::Button* prev = button(pathImage + "btnleft.png", "btnRulePrev", bgRule.get(),
                                          engine::Vec2(b.width / 2.f - b.width / 8.f, 10.f));
        prev->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            setData(indexRule - 1);
        });
        // The next arrow is the left arrow's picture mirrored. On a board 1000 wide the two stand
        // at 375 and 625.
        engine::ui::Button* next = button(pathImage + "btnleft.png", "btnRuleNext", bgRule.get(),
                                          engine::Vec2(b.width / 2.f + b.width / 8.f, 10.f));
        next->setScaleX(-1.f);
        next->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            setData(indexRule + 1);
        });
        setData(indexRule);
    }
    // An opening replaces a closing still under way (which would hide it).
    RulePanel::open(nodeRule.get());
}

void SlotView::setData(int page) {
    // Pages run from 1 to 3 and wrap round: next from 3 asks for 4 and gets 1, previous from 1
    // asks for 0 and gets 3.
    if (page < 1) page = 3;
    if (page > 3) page = 1;
    indexRule = page;
    char file[32];
    std::snprintf(file, sizeof file, "rule%d.png", page);
    // The sprite is made once and later calls only change its picture. It joins bgRule in that
    // first call alone, so bgRule must exist before it, as it does in showRule.
    if (rulePage == nullptr) {
        engine::Sprite* s = engine::Sprite::create();
        s->setName("rulePage");
        s->setTexture(pathImage + file);
        if (bgRule != nullptr) {
            const engine::Size b = bgRule->getContentSize();
            s->setPosition(b.width / 2.f, b.height / 2.f);
            bgRule->addChild(s);
        }
        rulePage = s;
    } else {
        rulePage->setTexture(pathImage + file);
    }
    rulePage->setTag(page);
}

void SlotView::onBackClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickBack_, "");
    SoundManager::playSFX("sounds/click.mp3");
    hideGroupMenuSlot();
    // Leaves at once when no free spins are left; otherwise the player is asked first, with the
    // remaining count in the message. The dialog's callbacks capture nothing, so they do not
    // depend on this view still existing.
    if (freeSpinCount < 1) {
        SocketSend::sendBackGame();
        return;
    }
    const std::string message = StringUtil::formatValues(text("txt_leave_fs"), {freeSpinCount});
    DialogUtil* dialog = GameUIManager::getInstance()->showWarningDialog(
        message, text("txt_leave_now"), [] { SocketSend::sendBackGame(); }, 1, text("txt_leave_play"), [] {}, "",
        nullptr, 0);
    if (dialog != nullptr) dialog->addButtonClose();
}
