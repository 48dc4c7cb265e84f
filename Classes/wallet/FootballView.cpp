/*
 * Builds the full-screen football betting popup: a match list with a bet dialog, the player's past
 * bets and a ranking, each on its own tab. Taps on tabs send a numbered data request through
 * getData, which returns nothing; initListBet, initHistory and initTop then draw from listLive,
 * listHistory and listRank, so those lists must be filled before the matching method runs. A tap
 * on one side of a match opens the bet dialog, which shares idMatchBet, sideBet, rateBet and
 * moneyBet with the chip buttons, the amount box and onConfirm. Confirming caps the amount at the
 * chips in hand, sends the bet and removes the dialog.
 */
#include "wallet/FootballView.h"

#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/RequestJson.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "wallet/WalletPictures.h"
#include "wallet/WalletRules.h"

// While this is set, create hands out the same popup again instead of building a second one.
engine::TreePtr<FootballView> FootballView::instance;

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
const engine::Color3B kGold(251, 215, 65), kGrey(142, 142, 144), kGreen(22, 170, 115), kLightGreen(160, 228, 153),
    kPaleGreen(170, 236, 162), kPink(255, 107, 168), kLightBlue(0, 189, 255);

User* user() { return GamePlayManager::getInstance()->user; }
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
void click() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

// The label is already a child of parent when it comes back, so callers use the pointer only to
// adjust it. The position is in the parent's own coordinates.
engine::Label* label(engine::Node* parent, const std::string& text, float size, const engine::Color3B& colour,
                     const engine::Vec2& at) {
    engine::Label* l = engine::Label::createWithTTF(text, kFont, size);
    l->setColor(colour);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// Keeps two decimals even for round values, so 1.9 reads "1.90" and 0.856 reads "0.86".
std::string fixed2(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

// The list spans the full window width and takes heightShare of its height: 0.83 of a 720-high
// window is about 598. It is already attached to parent on return.
engine::ui::ListView* tabList(engine::Node* parent, float heightShare, const engine::Vec2& at) {
    const engine::Size win = window();
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setContentSize(engine::Size(win.width, heightShare * win.height));
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setPosition(at);
    parent->addChild(list);
    return list;
}

engine::Scale9Sprite* matchBackground(float w, float h) {
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_FOOTBALL_BG_MATCH_PNG);
    bg->setContentSize(engine::Size(w, h));
    return bg;
}

// The full-screen layout's back button (the newest button on the frame),
// named for scripts and tests.
void nameBackButton(engine::Node* frame, const char* name) {
    if (frame == nullptr) return;
    engine::ui::Button* last = nullptr;
    // There is no early exit, so the last button among the children wins.
    for (engine::Node* child : frame->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(child)) last = b;
    if (last != nullptr) last->setName(name);
}

}  // namespace

// With a popup already open, effect is ignored and the open one is returned.
FootballView* FootballView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<FootballView>(effect);
}

void FootballView::onRelease() { forgetInstance(this); }

std::string FootballView::convertRate(float rate) { return WalletRules::convertRate(rate); }

// Lays out the fixed parts only: backgrounds, tabs and three empty content nodes. The rows are
// added later by the init methods, which rely on the nodes made here.
bool FootballView::initView() {
    setName("FootballView");
    setTitle("");
    if (bgTitle != nullptr) bgTitle->setVisible(false);
    setPopupFull(true, false);
    // Must run before the background and tab buttons below join bgPopup, or one of those would
    // count as the newest button and get this name.
    nameBackButton(bgPopup, "fbBack");
    // The money bar goes to the header's right end: the tabs cover its usual place.
    if (lbMoney != nullptr && lbMoney->getParent() != nullptr) {
        engine::Node* bar = lbMoney->getParent();
        // Half the bar's width plus 20 from the frame's right edge: in a 1280-wide frame a centred
        // bar 200 wide stands at 1160 and ends at 1260.
        bar->setPosition(bgPopup->getContentSize().width - bar->getContentSize().width / 2.f - 20.f, bar->getPositionY());
    }
    const engine::Size win = window();
    const engine::Size frame = bgPopup->getContentSize();
    engine::Node* main = engine::Node::create();
    // Puts the origin of main at the window's centre, so the bet dialog can stand at (0, 0). The
    // tab contents have to shift back to the corner themselves.
    main->setPosition(win.width / 2.f, win.height / 2.f);
    main->setName("fbMain");
    bgPopup->addChild(main, 30);
    nodeMain = main;

    // One picture covers both halves of the window; the right half is the same picture mirrored by
    // the negative scale. The order of -2 keeps both behind the rest of the frame.
    for (int k = 0; k < 2; ++k) {
        engine::ui::Button* bg = engine::ui::Button::create(res::IMG_POPUPS_FOOTBALL_BG_JPG);
        bg->setScale9Enabled(true);
        bg->setContentSize(engine::Size(win.width / 2.f, win.height));
        bg->setPosition(engine::Vec2(frame.width * (k == 0 ? 0.25f : 0.75f), frame.height / 2.f));
        if (k == 1) bg->setScaleX(-1.f);
        bgPopup->addChild(bg, -2);
    }

    // Widths are scaled from a 1280-wide layout, so the tabs keep their share of the window on
    // other sizes.
    const float tabWidth = 200.f / 1280.f * win.width;
    // Stores the new button and its caption in the members passed by reference; selectTab needs
    // both later to switch picture and colour. The caption starts grey.
    auto tab = [&](const std::string& image, const char* caption, float x, engine::TreePtr<engine::ui::Button>& button,
                   engine::TreePtr<engine::Label>& text, const char* name) {
        engine::ui::Button* b = engine::ui::Button::create(image);
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(tabWidth, b->getContentSize().height));
        b->setPosition(engine::Vec2(x, frame.height * 0.933f));
        b->setName(name);
        bgPopup->addChild(b, 31);
        button = b;
        text = label(b, caption, 30.f, kGrey,
                     engine::Vec2(b->getContentSize().width / 2.f, b->getContentSize().height / 2.f));
    };
    const float x0 = frame.width * 0.241f;
    // With window and frame 1280 wide the step is 250, which puts the tab centres at about 308,
    // 558 and 808.
    const float step = 0.2f * win.width - 6.f;
    tab(res::IMG_POPUPS_FOOTBALL_TAB_SELECT_PNG, "Matching", x0, btnTabMatch, lbTabMatch, "fbTabMatch");
    tab(res::IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG, "History", x0 + step, btnTabHistory, lbTabHistory, "fbTabHistory");
    tab(res::IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG, "Ranking", x0 + 2.f * step, btnTabTop, lbTabTop, "fbTabTop");
    lbTabMatch->setColor(kGold);
    btnTabMatch->addClickEventListener([this](engine::Ref* s) { onListBet(s); });
    btnTabHistory->addClickEventListener([this](engine::Ref* s) { onHistory(s); });
    btnTabTop->addClickEventListener([this](engine::Ref* s) { onTop(s); });

    auto content = [&](const char* name) {
        engine::Node* n = engine::Node::create();
        // Undoes the centring of main: the origin moves to the window's bottom-left corner, 20 to
        // the right. The lists inside start at x -35 to take that shift back.
        n->setPosition(-win.width / 2.f + 20.f, -win.height / 2.f);
        n->setName(name);
        main->addChild(n);
        return n;
    };
    nodeListBet = content("fbListBet");
    nodeHistory = content("fbHistory");
    nodeTop = content("fbTop");
    listLive.clear();
    listHistory.clear();
    listRank.clear();
    isLoadLive = isLoadHistory = isLoadTop = false;
    getData(1);
    // All three contents start hidden; selectTab is what makes one visible.
    nodeListBet->setVisible(false);
    nodeHistory->setVisible(false);
    nodeTop->setVisible(false);
    return true;
}

// Only sends the request, so a caller can't read new rows straight after it. The types used here
// are 1 for matches, 11 for the player's bets, and 8, 9 and 10 for the week, month and all-time
// rankings.
void FootballView::getData(int type) {
    GameUIManager::getInstance()->showProgressLayer(false, 20.0f);
    SocketSend::sendService(RequestJson::evt("datafootball").addInt("type", type));
}

// Goes over all three tabs on every call, so exactly one ends up selected for which from 0 to 2.
// The three arrays must keep the same order, as one index picks button, caption and content. It
// also plays the click, so the tab handlers don't.
void FootballView::selectTab(int which) {
    engine::ui::Button* buttons[3] = {btnTabMatch, btnTabHistory, btnTabTop};
    engine::Label* captions[3] = {lbTabMatch, lbTabHistory, lbTabTop};
    engine::Node* nodes[3] = {nodeListBet, nodeHistory, nodeTop};
    for (int k = 0; k < 3; ++k) {
        const bool on = k == which;
        if (buttons[k] != nullptr)
            showNormalPicture(buttons[k],
                              on ? res::IMG_POPUPS_FOOTBALL_TAB_SELECT_PNG : res::IMG_POPUPS_FOOTBALL_TAB_UNSELECT_PNG);
        if (captions[k] != nullptr) captions[k]->setColor(on ? kGold : kGrey);
        if (nodes[k] != nullptr) nodes[k]->setVisible(on);
    }
    click();
}

// The flag goes up as soon as the request is sent, not when rows arrive, so repeated taps don't
// send more requests while it is set. onHistory and onTop work the same way.
void FootballView::onListBet(engine::Ref*) {
    if (!isLoadLive) getData(1);
    isLoadLive = true;
    selectTab(0);
}

void FootballView::onHistory(engine::Ref*) {
    if (!isLoadHistory) getData(11);
    isLoadHistory = true;
    selectTab(1);
}

// The first visit asks for the weekly ranking. The month and all-time buttons made in initTop call
// getData themselves and don't look at isLoadTop.
void FootballView::onTop(engine::Ref*) {
    if (!isLoadTop) getData(8);
    isLoadTop = true;
    selectTab(2);
}

// Draws one row per entry of listLive, in list order. Result decides the layout: 0 shows odds and
// two touch areas for betting, anything else shows the score.
void FootballView::initListBet() {
    if (nodeListBet == nullptr) return;
    const engine::Size win = window();
    listViewBet = tabList(nodeListBet, 0.83f, engine::Vec2(-35.f, -15.f));
    listViewBet->setName("fbMatches");
    // The size of a match card: about 1149 by 90 in a 1280 by 720 window. The rows are 25 higher
    // than the card, which leaves the gap between matches.
    const float w = 0.898f * win.width, h = 0.125f * win.height;
    for (const structLive& m : listLive) {
        engine::log("on listbet ok");
        engine::ui::Layout* item = engine::ui::Layout::create();
        item->setContentSize(engine::Size(listViewBet->getContentSize().width, h + 25.f));
        engine::Scale9Sprite* bg = matchBackground(w, h);
        bg->setPosition(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f);
        item->addChild(bg);
        engine::Node* info = WalletPictures::fitted(res::IMG_POPUPS_FOOTBALL_BG_INFO_PNG, engine::Size(0.3f * w, 0.8f * h));
        info->setPosition(w / 2.f, h / 2.f - 7.f);
        bg->addChild(info);
        label(bg, m.time, 25.f, kGreen, engine::Vec2(0.5f * w, 0.76f * h));
        // Team A is anchored at its right end and team B at its left, so long names grow outwards
        // and stay clear of the middle panel.
        engine::Label* a = label(bg, m.TeamA, 40.f, kLightGreen, engine::Vec2(0.33f * w, 0.5f * h));
        a->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        engine::Label* b = label(bg, m.TeamB, 40.f, kLightGreen, engine::Vec2(0.67f * w, 0.5f * h));
        b->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        if (m.Result == 0) {
            // A rate of exactly 0 means that side isn't the favourite, and two zeros mean neither
            // is. With RateA1 0.5 and RateA2 0 the left circle is red and the right one blue; with
            // 0 and 0.5 it is the other way round. Level or closed matches get two grey circles.
            const bool level = m.RateA1 == 0.f && m.RateA2 == 0.f;
            const bool leftFavourite = m.RateA1 != 0.f;
            const bool closed = m.MatchStatus == 2;
            auto circle = [&](bool left) {
                std::string image = res::IMG_POPUPS_FOOTBALL_BLUE_CIRC_PNG;
                if (level || closed) image = res::IMG_POPUPS_FOOTBALL_GRAY_CIRC_PNG;
                else if (left == leftFavourite) image = res::IMG_POPUPS_FOOTBALL_RED_CIRC_PNG;
                engine::Sprite* c = engine::Sprite::create(image);
                // Sprite::create can return null when the picture can't be loaded; a plain node
                // then takes its place so that the odds are still shown.
                engine::Node* node = c != nullptr ? static_cast<engine::Node*>(c) : engine::Node::create();
                node->setScale(1.1f);
                node->setPosition((left ? 0.04f : 0.96f) * w, 0.5f * h);
                node->setName(left ? "fbCircleA" : "fbCircleB");
                if (c != nullptr) c->setUserObject(nullptr);
                bg->addChild(node);
                label(node, fixed2(left ? m.Win : m.Lost), 30.f, engine::Color3B::WHITE,
                      engine::Vec2(node->getContentSize().width / 2.f, node->getContentSize().height / 2.f));
            };
            circle(true);
            circle(false);
            // 1 is team A on the left and 3 is team B on the right. The value travels as the
            // button's tag into sideBet and goes out as "Bet" in the request, so it can't be
            // renumbered here alone.
            for (int side : {1, 3}) {
                engine::ui::Button* area = engine::ui::Button::create(res::IMG_POPUPS_FOOTBALL_BG_STATE_PNG);
                area->setScale9Enabled(true);
                area->setContentSize(WalletPictures::fit(area->getContentSize(), engine::Size(0.3f * w, h)));
                // The area is invisible but still takes touches; the player sees the circle and
                // team name drawn on the card.
                area->setOpacity(0);
                area->setScale(1.1f);
                area->setPosition(engine::Vec2((side == 1 ? 0.2f : 0.8f) * w, 0.5f * h));
                area->setTag(side);
                // The name carries the match id: onShowBet turns it back into a number to find the
                // match. Giving the button another name would break that lookup.
                area->setName(std::to_string(m.Id));
                // Status 2 answers a tap with a message and status 1 opens the bet dialog. With
                // any other status the area gets no listener, so a tap does nothing.
                if (m.MatchStatus == 2) {
                    area->addClickEventListener([](engine::Ref*) {
                        GameUIManager::getInstance()->showConfirmDialog("betting time's up", false);
                    });
                } else if (m.MatchStatus == 1) {
                    area->addClickEventListener([this](engine::Ref* s) { onShowBet(s); });
                }
                bg->addChild(area);
            }
            label(bg, convertRate(m.RateA1) + " : " + convertRate(m.RateA2), 35.f, kLightGreen,
                  engine::Vec2(w / 2.f, h / 2.f - 19.f));
        } else {
            info->setVisible(false);
            engine::Label* colon = label(bg, " : ", 30.f, kLightGreen, engine::Vec2(w / 2.f, h / 2.f - 10.f));
            // The two scores stand one colon width to either side of the centre, which keeps the
            // result symmetrical.
            const float cw = colon->getContentSize().width;
            label(bg, std::to_string(m.ResultB1), 30.f, kLightGreen, engine::Vec2(w / 2.f - cw, h / 2.f - 10.f));
            label(bg, std::to_string(m.ResultB2), 30.f, kLightGreen, engine::Vec2(w / 2.f + cw, h / 2.f - 10.f));
        }
        listViewBet->pushBackCustomItem(item);
    }
}

// The open dialog is found by its node name rather than through a member, so null means that no
// bet is being made. onShowBet and onConfirm both depend on the name "nodeBet".
engine::Node* FootballView::bet() { return nodeMain != nullptr ? nodeMain->getChildByName("nodeBet") : nullptr; }

// Opens the bet dialog for the tapped side. Does nothing while a dialog is already open, so
// idMatchBet and sideBet can't change under it.
void FootballView::onShowBet(engine::Ref* sender) {
    engine::log("on showbet ok");
    auto* area = dynamic_cast<engine::Node*>(sender);
    if (area == nullptr || nodeMain == nullptr || bet() != nullptr) return;
    idMatchBet = static_cast<int32_t>(StringUtil::stringToInt(area->getName()));
    sideBet = area->getTag();
    // Copies the row whose id was read from the button. If two rows share an id the last one is
    // used; if none matches, the fields keep their defaults.
    structLive match;
    for (const structLive& m : listLive)
        if (m.Id == idMatchBet) match = m;
    const engine::Size win = window();
    engine::Node* dialog = engine::Node::create();
    dialog->setName("nodeBet");
    nodeMain->addChild(dialog, 1);
    // Twice the window's size and shifted past its bottom-left corner: in a 1280 by 720 window it
    // runs from (-840, -460) to (1720, 980) around the centre, well over every edge.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 140), 2.f * win.width, 2.f * win.height);
    dim->setPosition(-win.width / 2.f - 200.f, -win.height / 2.f - 100.f);
    dialog->addChild(dim);
    engine::ui::Button* outside = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG, res::IMG_BKG_BLACK_PNG);
    outside->setScale9Enabled(true);
    outside->setContentSize(engine::Size(2.f * win.width, 2.f * win.height));
    outside->setOpacity(200);
    outside->setName("fbBetOutside");
    engine::TreePtr<engine::Node> held(dialog);
    // A tap beside the dialog closes it without sending a bet. The button's order of -1 keeps it
    // behind the dialog's other parts.
    outside->addClickEventListener([held](engine::Ref*) {
        if (held != nullptr) held->removeFromParent();
    });
    dialog->addChild(outside, -1);
    engine::ui::Button* frame = engine::ui::Button::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    frame->setScale9Enabled(true);
    frame->setContentSize(engine::Size(860.f, 640.f));
    dialog->addChild(frame);
    const engine::Size fs = frame->getContentSize();
    engine::Node* stripNode = WalletPictures::fitted(res::IMG_POPUPS_FOOTBALL_BG_SELECT_PNG, engine::Size(820.f, 130.f));
    stripNode->setPosition(fs.width / 2.f, fs.height / 2.f + 30.f);
    frame->addChild(stripNode);
    auto box = [&](float x) {
        engine::Node* n = WalletPictures::fitted(res::IMG_POPUPS_FOOTBALL_BG_MONEYBET_PNG, engine::Size(280.f, 80.f));
        n->setPosition(x * fs.width, 0.29f * fs.height);
        frame->addChild(n);
        return n;
    };
    engine::Node* amountBox = box(0.29f);
    engine::Node* payoutBox = box(0.8f);
    engine::ui::Button* ok = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    ok->setScale9Enabled(true);
    ok->setContentSize(engine::Size(200.f / 1280.f * win.width, ok->getContentSize().height));
    ok->setPosition(engine::Vec2(0.5f * fs.width, 0.1f * fs.height));
    ok->setName("fbBetOk");
    Util::addButtonName(ok, ConfigLoader::getInstance()->CFS("ok"), 30, kFont);
    ok->addClickEventListener([this](engine::Ref* s) { onConfirm(s); });
    frame->addChild(ok);

    // Team A's letters before the "-", team B's after it; the favourite pink.
    const std::string title = match.TeamA + " - " + match.TeamB;
    engine::Label* lbTitle = label(frame, title, 35.f, engine::Color3B::WHITE, engine::Vec2(0.5f * fs.width, 0.88f * fs.height));
    lbTitle->setMaxLineWidth(0.8f * fs.width);
    lbTitle->setAlignment(engine::TextHAlignment::CENTER);
    // The same test as in initListBet, so the favourite in the dialog agrees with the red circle
    // in the list.
    const bool aFavourite = match.RateA1 != 0.f;
    const engine::Color3B colourA = aFavourite ? kPink : kLightBlue, colourB = aFavourite ? kLightBlue : kPink;
    bool afterDash = false;
    int index = 0;
    // i counts bytes and index counts characters, because getLetter wants a character position.
    // The inner loop skips UTF-8 continuation bytes (10xxxxxx): a three-byte letter moves i by 3
    // but index by 1. Spaces are not coloured but still count in index.
    for (size_t i = 0; i < title.size(); ++index) {
        size_t end = i + 1;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) ++end;
        const std::string ch = title.substr(i, end - i);
        if (ch == "-") afterDash = true;
        if (ch != " ") {
            if (engine::Sprite* letter = lbTitle->getLetter(index)) letter->setColor(afterDash ? colourB : colourA);
        }
        i = end;
    }
    label(frame, convertRate(match.RateA1) + " : " + convertRate(match.RateA2), 35.f, kPaleGreen,
          engine::Vec2(0.5f * fs.width, 0.74f * fs.height))
        ->setMaxLineWidth(0.8f * fs.width);
    engine::Label* betCaption = label(frame, "BET: ", 25.f, engine::Color3B::WHITE, engine::Vec2(0.04f * fs.width, 0.29f * fs.height));
    betCaption->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    engine::Label* payCaption =
        label(frame, "PAYOUT: ", 25.f, engine::Color3B::WHITE, engine::Vec2(0.62f * fs.width, 0.29f * fs.height));
    payCaption->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    // Takes the same odds as the circle on the chosen side: Lost for team B, Win for team A. The
    // payout shown by the chips and by typing is worked out from it.
    rateBet = sideBet == 3 ? match.Lost : match.Win;
    lbPayout = label(payoutBox, "", 36.f, kGold,
                     engine::Vec2(payoutBox->getContentSize().width / 2.f, payoutBox->getContentSize().height / 2.f));
    lbPayout->setName("fbPayout");
    const engine::Size as = amountBox->getContentSize();
    engine::ui::EditBox* edit = engine::ui::EditBox::create(engine::Size(0.8f * as.width, 0.8f * as.height), nullptr);
    edit->setPlaceHolder("0");
    edit->setPlaceholderFontColor(kGrey);
    edit->setPlaceholderFontSize(36.f);
    edit->setFontColor(kGold);
    edit->setFontSize(36.f);
    edit->setMaxLength(100);
    edit->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    edit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    edit->setPosition(engine::Vec2(as.width / 2.f, as.height / 2.f));
    // Makes this view receive editBoxTextChanged, which keeps the payout in step with the typed
    // amount.
    edit->setDelegate(this);
    edit->setName("fbBetAmount");
    amountBox->addChild(edit);
    editBet = edit;

    // Each dialog starts from nothing; otherwise the first chip would add to the sum left from an
    // earlier bet.
    moneyBet = 0;
    const int64_t chips = user()->ag;
    // The player's chips decide which four neighbouring chip buttons are offered. The index j
    // selects both the picture and the value, so the two must be numbered alike.
    const int start = WalletRules::quickChipStart(chips);
    const engine::Size ss = stripNode->getContentSize();
    for (int j = start; j < start + 4; ++j) {
        char image[64];
        std::snprintf(image, sizeof image, "img/popups/football/btn_b%d.png", j);
        engine::ui::Button* chip = engine::ui::Button::create(image);
        chip->setPosition(engine::Vec2(0.15f * ss.width + static_cast<float>(j - start) * 200.f - 10.f, ss.height / 2.f));
        chip->setName("fbChip" + std::to_string(j));
        const int64_t value = WalletRules::quickChipValue(j);
        // Without a loaded picture the button has no width; the fixed size keeps it tappable and
        // gives its label a centre.
        if (chip->getContentSize().width <= 0.f) chip->setContentSize(engine::Size(150.f, 80.f));
        // The chip says what it adds.
        engine::Label* worth = label(chip, StringUtil::formatMoneyNumber(static_cast<double>(value)), 28.f,
                                     engine::Color3B::WHITE,
                                     engine::Vec2(chip->getContentSize().width / 2.f, chip->getContentSize().height / 2.f));
        worth->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        // Chips worth more than the player has when the dialog opens are drawn dull and can't be
        // tapped.
        chip->setEnabled(value <= chips);
        chip->setBright(value <= chips);
        chip->addClickEventListener([this, value](engine::Ref*) {
            const int64_t hand = user()->ag;
            // Tests for overflow before adding, since signed overflow is undefined. The sum is
            // then held to the chips in hand at the time of the tap: 900 plus a chip of 500 with
            // 1200 in hand gives 1200. The result is written to the box, where onConfirm reads it.
            moneyBet = moneyBet > INT64_MAX - value ? INT64_MAX : moneyBet + value;
            if (moneyBet > hand) moneyBet = hand;
            if (lbPayout != nullptr)
                lbPayout->setString(StringUtil::formatMoneyNumber(WalletRules::payout(moneyBet, rateBet)));
            if (editBet != nullptr) editBet->setText(std::to_string(moneyBet));
        });
        stripNode->addChild(chip);
    }
    click();
}

// Runs as the player types and refreshes the payout. Only an amount above the chips in hand is
// rewritten.
void FootballView::editBoxTextChanged(engine::ui::EditBox* box, const std::string& typed) {
    engine::log("change text ok");
    int64_t value = WalletRules::digitsValue(typed);
    const int64_t hand = user()->ag;
    if (value > hand) {
        // Typing 5000 with 3000 in hand puts 3000 back in the box and shows the payout for 3000. A
        // negative balance counts as 0, so the box never gets a minus sign.
        value = hand < 0 ? 0 : hand;
        moneyBet = value;
        if (box != nullptr) box->setText(std::to_string(value));
    }
    if (lbPayout != nullptr) lbPayout->setString(StringUtil::formatMoneyNumber(WalletRules::payout(value, rateBet)));
}

void FootballView::onConfirm(engine::Ref*) {
    click();
    engine::Node* dialog = bet();
    // After the first confirm the dialog is gone from nodeMain, so a second call ends here and
    // sends nothing.
    if (dialog == nullptr) return;
    // The amount comes from the box, not from moneyBet, so typed sums and chip sums take the same
    // way. It has to be read before the next line empties the box.
    int64_t amount = editBet != nullptr ? WalletRules::digitsValue(editBet->getText()) : 0;
    if (editBet != nullptr) editBet->setText("");
    // The chips in hand may have changed since the amount was typed.
    if (amount > user()->ag) amount = user()->ag;
    // With nothing entered, or no chips left, the dialog just closes and no request is sent.
    if (amount > 0) {
        SocketSend::sendService(
            RequestJson::evt("betfootball").addInt64("AG", amount).addInt("Bet", sideBet).addInt("ID", idMatchBet));
    }
    dialog->removeFromParent();
}

void FootballView::updateChipAfterBet() { updateMoney(); }

// Each bet becomes one row holding an inner list: a header card with teams, stakes and outcome,
// then one line per entry of StrBet.
void FootballView::initHistory() {
    if (nodeHistory == nullptr) return;
    const engine::Size win = window();
    listViewHistory = tabList(nodeHistory, 0.83f, engine::Vec2(-35.f, -15.f));
    listViewHistory->setName("fbHistoryList");
    const float sw = 0.898f * win.width, sh = 0.125f * win.height;
    const float listWidth = listViewHistory->getContentSize().width;
    for (const structHistory& h : listHistory) {
        const size_t n = h.StrBet.size();
        // The row's height in units of sh: 1 for the header and a half for each detail line. Three
        // lines give 1 + 1 + 0.5 = 2.5; with the spare 0.74 and sh of 90 the row is about 292
        // high, enough for the 225 of content. The heights set for header and details below must
        // agree with this.
        float k = static_cast<float>(n / 2) + 1.f + (n % 2 == 1 ? 0.5f : 0.f);
        const float rowHeight = sh * (k + 0.74f);
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(listWidth, rowHeight));
        engine::ui::ListView* inner = engine::ui::ListView::create();
        inner->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        inner->setContentSize(engine::Size(listWidth, rowHeight - 15.f));
        // The inner list always fits its rows, so it takes no touches and leaves dragging to the
        // outer list.
        inner->setTouchEnabled(false);
        inner->setPosition(engine::Vec2(0.f, 7.5f));
        row->addChild(inner);
        engine::ui::Layout* header = engine::ui::Layout::create();
        header->setContentSize(engine::Size(listWidth, sh));
        engine::Sprite* tabLeft = engine::Sprite::create(res::IMG_POPUPS_FOOTBALL_TAB_LEFT1_PNG);
        // The card takes the height of its left picture, or sh when that picture is missing or
        // empty.
        const float headerHeight = tabLeft != nullptr && tabLeft->getContentSize().height > 0.f
                                       ? tabLeft->getContentSize().height
                                       : sh;
        engine::Scale9Sprite* bg = matchBackground(sw, headerHeight);
        bg->setPosition(listWidth / 2.f, sh / 2.f);
        header->addChild(bg);
        if (tabLeft != nullptr) {
            tabLeft->setPosition(0.05f * sw, 0.5f * sh);
            bg->addChild(tabLeft);
        }
        label(bg, h.Time, 25.f, kGreen, engine::Vec2(0.05f * sw, 0.5f * sh))->setOpacity(150);
        engine::Node* stateNode =
            WalletPictures::fitted(res::IMG_POPUPS_FOOTBALL_BG_STATE_PNG, engine::Size(0.3f * sw, 0.9f * sh));
        stateNode->setPosition(0.8f * sw, 0.5f * sh);
        bg->addChild(stateNode);
        std::string outcome;
        engine::Color3B outcomeColour = kGold;
        // Without a result the bet is waiting. After that Win decides: 1 or more is a win, below 0
        // a loss shown without its sign, and exactly 0 leaves the text empty.
        if (!h.Result) {
            outcome = "WAITING";
            outcomeColour = kPaleGreen;
        } else if (h.Win >= 1) {
            outcome = "WIN " + StringUtil::formatNumber(h.Win, 3);
        } else if (h.Win < 0) {
            // INT64_MIN has no positive counterpart, so negating it would overflow; the largest
            // value is shown instead.
            outcome = "LOSE " + StringUtil::formatNumber(h.Win == INT64_MIN ? INT64_MAX : -h.Win, 3);
            outcomeColour = kGrey;
        }
        label(stateNode, outcome, 45.f, outcomeColour,
              engine::Vec2(stateNode->getContentSize().width / 2.f, stateNode->getContentSize().height / 2.f - 3.f))
            ->setName("fbOutcome");
        engine::Sprite* border = engine::Sprite::create(res::IMG_POPUPS_FOOTBALL_BLUE_BORDER_PNG);
        engine::Node* borderNode = border != nullptr ? static_cast<engine::Node*>(border) : engine::Node::create();
        borderNode->setScale(1.3f);
        // Shows the rate of the side that has one. With RateA1 at 0 or below, the badge moves down
        // to team B's line and shows RateA2; otherwise it stands at team A's line with RateA1.
        const bool bGives = h.RateA1 <= 0.f;
        borderNode->setPosition(0.14f * sw, (bGives ? 0.3f : 0.7f) * sh);
        bg->addChild(borderNode);
        label(borderNode, fixed2(bGives ? h.RateA2 : h.RateA1), 18.f,
              bGives ? engine::Color3B(0, 255, 162) : engine::Color3B(0, 222, 255),
              engine::Vec2(borderNode->getContentSize().width / 2.f, borderNode->getContentSize().height / 2.f - 3.f));
        char line[256];
        // snprintf cuts an overlong name at the buffer's end. The label call builds its own string
        // from line, so the same buffer can be filled again for team B.
        std::snprintf(line, sizeof line, "%s(%.2f)", h.TeamA.c_str(), static_cast<double>(h.RateA));
        label(bg, line, 30.f, engine::Color3B::WHITE, engine::Vec2(0.19f * sw, 0.5f * sh))
            ->setAnchorPoint(engine::Vec2::ZERO);
        std::snprintf(line, sizeof line, "%s(%.2f)", h.TeamB.c_str(), static_cast<double>(h.RateB));
        label(bg, line, 30.f, engine::Color3B::WHITE, engine::Vec2(0.19f * sw, 0.1f * sh))
            ->setAnchorPoint(engine::Vec2::ZERO);
        label(bg, StringUtil::formatNumber(h.BetA, 3), 30.f, engine::Color3B::WHITE, engine::Vec2(0.54f * sw, 0.7f * sh));
        label(bg, StringUtil::formatNumber(h.BetB, 3), 30.f, engine::Color3B::WHITE, engine::Vec2(0.54f * sw, 0.3f * sh));
        inner->pushBackCustomItem(header);
        for (const std::string& detail : h.StrBet) {
            engine::ui::Layout* item = engine::ui::Layout::create();
            item->setContentSize(engine::Size(listWidth, sh / 2.f));
            engine::Node* back =
                WalletPictures::fitted(res::IMG_POPUPS_FOOTBALL_BG_INFOMATCH_PNG, engine::Size(sw, sh / 2.f - 4.f));
            back->setPosition(listWidth / 2.f, sh / 4.f);
            item->addChild(back);
            label(item, detail, 25.f, kLightGreen, engine::Vec2(listWidth / 2.f, sh / 4.f));
            inner->pushBackCustomItem(item);
        }
        listViewHistory->pushBackCustomItem(row);
    }
}

// Draws the three period buttons and the rows of listRank. rankType has to match the period of
// those rows, as it alone decides which button is lit.
void FootballView::initTop() {
    if (nodeTop == nullptr) return;
    const engine::Size win = window();
    const engine::Size frame = bgPopup->getContentSize();
    engine::Scale9Sprite* bar = matchBackground(0.6f * win.width, 0.131f * win.height);
    // nodeTop's origin is the window's bottom-left corner moved 20 right.
    bar->setPosition(0.5f * frame.width - 20.f, 0.78f * frame.height);
    nodeTop->addChild(bar);
    const engine::Size bs = bar->getContentSize();
    struct Sub {
        const char* caption;
        std::string image, pressed;
        float x;
        int type;
        bool mirrored;
    };
    // type is both the request number sent by the button and the value compared with rankType. The
    // right end reuses the left picture, turned round by mirrored.
    const Sub subs[3] = {
        {"Weeks", res::IMG_POPUPS_FOOTBALL_TAB_LEFT3_PNG, res::IMG_POPUPS_FOOTBALL_TAB_LEFT2_PNG, 0.16f, 8, false},
        {"Months", res::IMG_POPUPS_FOOTBALL_TAB_CENTER2_PNG, res::IMG_POPUPS_FOOTBALL_TAB_CENTER1_PNG, 0.5f, 9, false},
        {"All time", res::IMG_POPUPS_FOOTBALL_TAB_LEFT3_PNG, res::IMG_POPUPS_FOOTBALL_TAB_LEFT2_PNG, 0.84f, 10, true}};
    for (const Sub& s : subs) {
        engine::ui::Button* b = engine::ui::Button::create(s.image, s.pressed);
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(bs.width / 3.f, bs.height));
        b->setPosition(engine::Vec2(s.x * bs.width, bs.height / 2.f));
        if (s.mirrored) b->setScaleX(-1.f);
        const bool on = s.type == rankType;
        // Unselected buttons are fully transparent, so the bar shows through, yet they still react
        // to taps.
        b->setOpacity(on ? 255 : 0);
        b->setCascadeOpacityEnabled(false);
        b->setName(std::string("fbRank") + std::to_string(s.type));
        // The listener outlives subs, which is local, so it captures a copy of the number and not
        // a reference to s.
        const int type = s.type;
        // Only asks for the other period. The lit button stays as it is until initTop draws again
        // with a new rankType.
        b->addClickEventListener([this, type](engine::Ref*) { getData(type); });
        bar->addChild(b);
        // The caption hangs on the bar, not on the button: as a child of the mirrored button its
        // text would be turned round too.
        engine::Label* caption = label(bar, s.caption, 35.f, on ? kPaleGreen : engine::Color3B::BLACK,
                                       engine::Vec2(s.x * bs.width, bs.height / 2.f));
        (void)caption;
    }
    // Shorter than the lists of the other tabs to leave room for the period bar. In a 720-high
    // window it ends at 488, below the bar's lower edge at about 514.
    listViewTop = tabList(nodeTop, 0.65f, engine::Vec2(-35.f, 20.f));
    listViewTop->setName("fbRankList");
    const float sw = 0.898f * win.width, sh = 0.125f * win.height;
    const float listWidth = listViewTop->getContentSize().width;
    // The rank shown is just the position in the list plus one. Nothing is sorted here, so
    // listRank must already be in ranking order.
    for (size_t i = 0; i < listRank.size(); ++i) {
        const stRank& r = listRank[i];
        engine::ui::Layout* item = engine::ui::Layout::create();
        item->setContentSize(engine::Size(listWidth, 1.1f * sh));
        engine::Scale9Sprite* bg = matchBackground(sw, sh);
        bg->setPosition(win.width / 2.f, sh / 2.f);
        item->addChild(bg);
        label(bg, std::to_string(i + 1), 40.f, kLightGreen, engine::Vec2(0.06f * sw, 0.5f * sh));
        // If no avatar can be created, the row still shows rank, name and chips.
        if (Avatar* avatar = Avatar::createWithClip(res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG, -1)) {
            avatar->setPosition(0.18f * sw, 0.5f * sh);
            avatar->setScale(0.7f);
            bg->addChild(avatar);
            // "0" stands for a player without a Facebook account, whose picture is chosen by the
            // Avatar number. Any other text, even an empty one, goes to buildFBAvatar.
            if (r.FacebookID == "0") {
                GameUIManager::getInstance()->buildAvatarWithID(avatar, r.Avatar);
            } else {
                engine::log("fbid = %s", r.FacebookID.c_str());
                GameUIManager::getInstance()->buildAvatar(avatar, Util::buildFBAvatar(r.FacebookID));
            }
        }
        label(bg, StringUtil::cutString(r.Username, 20), 35.f, kLightGreen, engine::Vec2(0.45f * sw, 0.5f * sh));
        label(bg, StringUtil::formatNumber(r.AG, 3), 40.f, kGold, engine::Vec2(0.85f * sw, 0.5f * sh));
        listViewTop->pushBackCustomItem(item);
    }
}
