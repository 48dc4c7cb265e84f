/*
 * Builds the three overlays of the Boogyi table. The jackpot and history popups share one pattern:
 * a named backdrop goes onto the screen, a frame with a close button goes onto the backdrop, and
 * the contents go into dark boxes on the frame. The rule page gets its panel from RulePanel
 * instead. The caller's TreePtr decides what an opening does: the rule page and the jackpot popup
 * are built when it is null and just shown again later, while the history popup is rebuilt from
 * the stored list. popIn and popOut run the opening and closing animations of all three.
 */
#include "games/boogyi/BoogyiPopups.h"

#include <ctime>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/JackpotHistory.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/RulePanel.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
constexpr int kPopupZ = 400;
// Above kPopupZ, so a history opened while the rule page or the jackpot popup is still up lies
// over it.
constexpr int kHistoryZ = 600;
constexpr float kFrameWidth = 1045.f;
constexpr float kFrameHeight = 640.f;
constexpr float kBarHeight = 75.f;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// Shows the node and bounces it from 0.8 over 1.1 to scale 1 in 0.3 seconds. Running actions are
// stopped first, so a closing still in progress can't hide or remove the node after it has been
// reopened. Whatever scale the node had before is lost: it ends at 1.
void popIn(engine::Node* node) {
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(0.8f);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)));
}

// Scales out, then hides the node or removes it.
void popOut(engine::Node* node, bool remove) {
    node->stopAllActions();
    // Both branches are cast to the common base because the conditional operator can't pick a type
    // from two different action pointers. The chosen action runs last, so the node stays visible
    // until it has shrunk.
    engine::FiniteTimeAction* last =
        remove ? static_cast<engine::FiniteTimeAction*>(engine::RemoveSelf::create())
               : static_cast<engine::FiniteTimeAction*>(engine::Hide::create());
    node->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 0.8f), last));
}

// The full-window backdrop with the button under it that swallows taps
// outside the frame.
engine::Scale9Sprite* backdrop(engine::Node* screen, int z, const char* name) {
    const engine::Size win = window();
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/bkg_black.png");
    if (bg == nullptr) return nullptr;
    // This scale lasts until popIn, which sets the backdrop to 0.8 and ends at 1. The frame, a
    // child of the backdrop, is therefore drawn at its own size once the popup is open.
    bg->setScale(win.width, win.height);
    bg->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    bg->setName(name);
    screen->addChild(bg, z);
    if (engine::ui::Button* swallow = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png")) {
        // The button has a window-sized scale of its own, so it still covers the window when popIn
        // has brought its parent back to scale 1.
        swallow->setScale(win.width, win.height);
        swallow->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
        swallow->setName("swallow");
        // Order -1 keeps the button below the frame, which is added at the default order, so the
        // close button gets its taps before this one does.
        bg->addChild(swallow, -1);
    }
    return bg;
}

// The frame with its title bar and close button; the close button runs onClose.
engine::Scale9Sprite* frame(engine::Node* bg, const std::string& title, std::function<void()> onClose) {
    engine::Scale9Sprite* f = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
    if (f == nullptr) return nullptr;
    f->setContentSize(engine::Size(kFrameWidth, kFrameHeight));
    // The content size ignores the scale of the backdrop, so half of it is the centre in the
    // coordinates its children use.
    const engine::Size bs = bg->getContentSize();
    f->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f));
    f->setName("frame");
    bg->addChild(f);
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create("img/popups/base/bkg_title_popup.png")) {
        bar->setContentSize(engine::Size(kFrameWidth, kBarHeight));
        bar->setPosition(engine::Vec2(kFrameWidth * 0.5f, kFrameHeight - kBarHeight * 0.5f));
        f->addChild(bar);
    }
    if (engine::ui::Button* close = engine::ui::Button::create("img/popups/base/btn_close.png")) {
        const engine::Size cs = close->getContentSize();
        // The button overhangs the corner a little. Its centre is 0.45 of its width inside the
        // right edge and 0.2 of its height below the top, so an 80 by 80 button sticks out 4 units
        // to the right and 24 above.
        close->setPosition(engine::Vec2(kFrameWidth - cs.width * 0.45f, kFrameHeight - cs.height * 0.2f));
        close->setName("close");
        // The callback is moved into the listener, which then owns it for as long as the button
        // keeps the listener. The parameter must not be used after this line.
        close->addClickEventListener([onClose = std::move(onClose)](engine::Ref*) { onClose(); });
        f->addChild(close);
    }
    // An empty title leaves the bar free: the history popup passes one and writes its column heads
    // there.
    if (!title.empty())
        if (engine::Label* label = engine::Label::createWithTTF(title, kFont, 40)) {
            label->enableOutline(engine::Color4B(20, 73, 104, 200), 2);
            // At 640 - 37.5 - 10 = 592.5, which is 10 units below the middle of the bar at 602.5.
            label->setPosition(engine::Vec2(kFrameWidth * 0.5f, kFrameHeight - 37.5f - 10.f));
            label->setName("title");
            f->addChild(label);
        }
    return f;
}

// Adds a label centred on a point of the parent. Returns null when the label can't be made, so a
// caller that goes on to use the result has to test it; the table rows ignore it.
engine::Label* text(engine::Node* parent, const std::string& s, float size, const engine::Color4B& colour,
                    engine::Vec2 at) {
    engine::Label* label = engine::Label::createWithTTF(s, kFont, size);
    if (label == nullptr) return nullptr;
    label->setTextColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

}  // namespace

// --- rule page ---

void BoogyiRulePage::showRule(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& spriteRule) {
    if (screen == nullptr) return;
    if (spriteRule == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/boogyi/rule.png";
        style.pictureNineSlice = true;
        style.titleSize = 40;
        style.outline = engine::Color4B(engine::Color3B::ORANGE);
        engine::Scale9Sprite* panel = RulePanel::build(screen, style, nullptr);
        if (panel == nullptr) return;
        panel->setName("boogyi.rule");
        spriteRule = panel;
        // The listener outlives this call, so it captures a copy of the pointer and not the
        // reference parameter.
        engine::TreePtr<engine::Scale9Sprite> kept = panel;
        // The tap that closes the page is on the panel's child "ruleBackdrop". The cast gives null
        // when there is no such child or it isn't a button, and then no listener is set. Closing
        // hides the panel instead of removing it, so the next opening can reuse it.
        if (auto* close = dynamic_cast<engine::ui::Button*>(panel->getChildByName("ruleBackdrop")))
            close->addClickEventListener([kept](engine::Ref*) {
                if (kept != nullptr) popOut(kept, false);
            });
    }
    popIn(spriteRule);
}

// --- jackpot information ---

const std::array<BoogyiJackpotRow, 7>& BoogyiJackpotPopup::jackpotRows() {
    // Built once and returned by reference. In all seven rows maxReward is 1000 times betLimit,
    // for example 5000 and 5000000. The last reward, 5000000000, doesn't fit in 32 bits, so the
    // field is 64 bits wide. The share is plain text and nothing here calculates with it.
    static const std::array<BoogyiJackpotRow, 7> rows{{
        {5000, "0,25%", 5000000},
        {10000, "0,50%", 10000000},
        {50000, "2,50%", 50000000},
        {100000, "7,00%", 100000000},
        {500000, "30,00%", 500000000},
        {1000000, "50,00%", 1000000000},
        {5000000, "100,00%", 5000000000LL},
    }};
    return rows;
}

const char* BoogyiJackpotPopup::infoText() {
    return "- The players getting 4 Aces wins the Jackpot\n"
           "- To have a oppotunity to win the Jackpot, players must join in the table with a 5000-chip minimum.\n"
           "- The number of chips which players can get after hitting the Jackpot:";
}

// Builds the popup into bgJackpot when that is null, then pops it in. Closing hides it, so the
// nodes are kept for the next opening. All sizes are fixed and stacked downwards from the title
// bar: bar, info box, table, with 10 units between them.
void BoogyiJackpotPopup::onjackPotClick(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& bgJackpot) {
    if (screen == nullptr) return;
    if (bgJackpot == nullptr) {
        engine::Scale9Sprite* bg = backdrop(screen, kPopupZ, "boogyi.jackpotPopup");
        if (bg == nullptr) return;
        bgJackpot = bg;
        engine::TreePtr<engine::Scale9Sprite> kept = bg;
        engine::Scale9Sprite* f = frame(bg, "Jackpot Info", [kept]() {
            if (kept != nullptr) popOut(kept, false);
        });
        if (f != nullptr) {
            const float barY = kFrameHeight - kBarHeight * 0.5f;
            engine::Scale9Sprite* box = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
            if (box != nullptr) {
                box->setContentSize(engine::Size(1010.f, 136.f));
                // The bar's centre is 602.5 and its lower edge 565. Going down 10 for the gap and
                // 68 for half the box puts the box centre at 487.
                box->setPosition(engine::Vec2(kFrameWidth / 2.f, barY - kBarHeight / 2.f - 136.f / 2.f - 10.f));
                box->setName("infoBox");
                f->addChild(box);
                if (engine::Label* info = engine::Label::createWithTTF(infoText(), kFont, 24)) {
                    // Wraps the text at 909 of the box's 1010 units, which leaves about 50 on both
                    // sides.
                    info->setMaxLineWidth(1010.f * 0.9f);
                    info->setPosition(engine::Vec2(1010.f / 2.f, 136.f / 2.f));
                    box->addChild(info);
                }
            }
            engine::Scale9Sprite* tableBox = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
            if (tableBox != nullptr) {
                // Without the info box the table still needs its centre as a reference: 602.5 -
                // 37.5 - 78 gives the same 487, so the table doesn't move. The table centre is
                // then 487 - 68 - 196 - 10 = 213, and it reaches from 17 to 409 in the frame.
                const float boxY = box != nullptr ? box->getPositionY() : barY - kBarHeight / 2.f - 78.f;
                const float th = 392.f;
                const float tw = 1010.f;
                tableBox->setContentSize(engine::Size(tw, th));
                tableBox->setPosition(engine::Vec2(kFrameWidth / 2.f, boxY - 136.f / 2.f - th / 2.f - 10.f));
                tableBox->setName("table");
                f->addChild(tableBox);
                const float xs[3] = {tw * 0.148f, tw * 0.5f, tw * 0.877f};
                const char* heads[3] = {"Bet Limit", "Reward(% of the Jackpot)", "Max Reward"};
                // Stays at the top edge if no heading can be made, so the rows below still get a
                // valid start.
                float headY = th;
                for (int c = 0; c < 3; ++c) {
                    engine::Label* h = text(tableBox, heads[c], 24, engine::Color4B::YELLOW, engine::Vec2(xs[c], th));
                    if (h == nullptr) continue;
                    // Lowers the heading by its own height, so it lies inside the box. The last
                    // heading made also sets the height from which the rows are counted.
                    headY = th - h->getContentSize().height;
                    h->setPositionY(headY);
                }
                const auto& rows = jackpotRows();
                for (size_t i = 0; i < rows.size(); ++i) {
                    // Seven rows and the heading share eight bands of 392 / 8 = 49 units. With
                    // headings 30 high, headY is 362, the first row is at 313 and the seventh at
                    // 19, still inside the box.
                    const float y = headY - th / 8.f * static_cast<float>(i + 1);
                    text(tableBox, StringUtil::formatNumber(rows[i].betLimit, 3), 24, engine::Color4B::WHITE,
                         engine::Vec2(xs[0], y));
                    text(tableBox, rows[i].share, 24, engine::Color4B::WHITE, engine::Vec2(xs[1], y));
                    text(tableBox, StringUtil::formatNumber(rows[i].maxReward, 3), 24, engine::Color4B::WHITE,
                         engine::Vec2(xs[2], y));
                }
            }
        }
    }
    popIn(bgJackpot);
}

// --- jackpot history ---

void BoogyiHistoryPopup::onhistoryClick(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& bgHistory,
                                        engine::TreePtr<engine::ui::ListView>& scrollHistory) {
    if (screen == nullptr) return;
    // The stored list as it is now: the reply to this request shows next time.
    const std::vector<JackpotHistory> stored = GameConfigManager::getInstance()->listHistoryJackpot;
    engine::log("GCManager->listHistoryJackpot:%d", static_cast<int>(stored.size()));
    SocketSend::sendHistoryJackpot();
    // Takes down a popup left from an earlier opening; without this the new one would be stacked
    // on top of it.
    if (bgHistory != nullptr) bgHistory->removeFromParent();
    engine::Scale9Sprite* bg = backdrop(screen, kHistoryZ, "boogyi.historyPopup");
    if (bg == nullptr) return;
    bgHistory = bg;
    engine::TreePtr<engine::Scale9Sprite> kept = bg;
    engine::Scale9Sprite* f = frame(bg, "", [kept]() {
        // Closing removes the nodes, unlike the jackpot popup, because the next opening builds its
        // own.
        if (kept != nullptr) popOut(kept, true);
    });
    if (f != nullptr) {
        const float y = kFrameHeight - 37.5f - 10.f;
        ConfigLoader* texts = ConfigLoader::getInstance();
        const std::pair<const char*, float> columns[] = {
            {"login_name", 0.2f}, {"txt_bet", 0.45f}, {"boogyi_chipwin", 0.65f}, {"thoi_gian", 0.85f}};
        for (const auto& [key, x] : columns)
            if (engine::Label* title = engine::Label::createWithTTF(texts->CFS(key), kFont, 30)) {
                title->setPosition(engine::Vec2(kFrameWidth * x, y));
                f->addChild(title);
            }
        engine::Scale9Sprite* box = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
        if (box != nullptr) {
            // The box is 1005 by 525. Its centre at 272.5 puts it between 10 and 535 in the frame,
            // 30 units below the title bar.
            const engine::Size bs(kFrameWidth - 40.f, kFrameHeight - kBarHeight - 40.f);
            box->setContentSize(bs);
            box->setPosition(engine::Vec2(kFrameWidth * 0.5f, bs.height * 0.5f + 10.f));
            f->addChild(box);
            engine::ui::ListView* list = engine::ui::ListView::create();
            list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
            list->setContentSize(bs);
            // Makes the position set below the centre of the list, so the list covers the box
            // exactly.
            list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            list->setBounceEnabled(true);
            list->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f));
            list->setName("boogyi.historyList");
            box->addChild(list);
            scrollHistory = list;
            int n = 1;
            // Walks backwards because the newest record is stored last: with three records the
            // third becomes row 1. The number advances even when a row can't be made.
            for (auto it = stored.rbegin(); it != stored.rend(); ++it, ++n)
                if (engine::ui::Layout* row = createLayoutItem(*it, n, bs.width)) list->pushBackCustomItem(row);
        }
    }
    popIn(bg);
}

// Lays out one record from left to right by fractions of rowWidth: number, avatar, name with the
// VIP level under it, bet, win and time. Pictures or labels that can't be made are left out while
// the rest keep their places. The row isn't attached here, so the caller has to add it to a list.
engine::ui::Layout* BoogyiHistoryPopup::createLayoutItem(const JackpotHistory& record, int n, float rowWidth) {
    engine::ui::Layout* row = engine::ui::Layout::create();
    const float rowHeight = 100.f;
    row->setContentSize(engine::Size(rowWidth, rowHeight));
    row->setTag(n);
    row->setName("username");
    if (engine::Label* number = Util::addButtonName(row, std::to_string(n), 30, kFont, engine::Color3B::WHITE))
        number->setPositionX(rowWidth * 0.03f);
    engine::Vec2 avatarAt(rowWidth * 0.1f, rowHeight * 0.5f);
    // Stays zero when there is no avatar, and the name then starts 20 units right of the avatar's
    // place.
    engine::Size avatarSize;
    if (Avatar* avatar = Avatar::createWithClip("", 0)) {
        avatar->setScale(0.6f);
        GameUIManager::getInstance()->buildAvatarWithID(avatar, record.avatar);
        avatar->setPosition(avatarAt);
        row->addChild(avatar);
        avatarSize = avatar->getContentSize();
    }
    engine::Label* name = engine::Label::createWithTTF(record.userName, kFont, 30);
    if (name != nullptr) {
        name->setTextColor(engine::Color4B::WHITE);
        name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        // The name is cut before its height is read, since the positions of the name and the VIP
        // icon depend on that height. In a row 1005 wide the limit passed is 201.
        StringUtil::cutLabel(name, rowWidth * 0.2f);
        const float nh = name->getContentSize().height;
        // getContentSize doesn't include the avatar's scale of 0.6, so it is multiplied in here.
        // For an avatar 100 wide, half the drawn width is 30, and with the gap of 20 the name
        // starts 50 units right of the avatar's centre.
        name->setPosition(avatarAt + engine::Vec2(avatarSize.width * 0.5f * 0.6f + 20.f,
                                                  avatarSize.height * 0.5f * 0.6f - nh * 0.3f));
        name->setName("name");
        row->addChild(name);
        if (engine::Sprite* vip = engine::Sprite::create("img/gamelistnew/icon_vip.png")) {
            vip->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            // Places the icon directly below the name, edge to edge: half the name's height plus
            // half its own below the name's centre.
            vip->setPosition(engine::Vec2(name->getPositionX(),
                                          name->getPositionY() - nh * 0.5f - vip->getContentSize().height * 0.5f));
            row->addChild(vip);
            const std::string vipText = ConfigLoader::getInstance()->CFS("txt_v") + std::to_string(record.vip);
            if (engine::Label* v = engine::Label::createWithTTF(vipText, kFont, 30)) {
                v->setAnchorPoint(engine::Vec2(0.f, 0.5f));
                v->setPosition(engine::Vec2(vip->getContentSize().width + 4.f, vip->getContentSize().height / 2.f));
                vip->addChild(v);
            }
        }
    }
    // The bet unit stands at 0.38 of the row and the amount won at 0.6.
    const std::pair<float, int64_t> chips[] = {{0.38f, record.markUnit}, {0.6f, record.markWin}};
    for (const auto& [x, amount] : chips) {
        engine::Sprite* icon = engine::Sprite::create("img/gamelistnew/icon_chip.png");
        // The amount is a child of its icon, so without the icon the amount isn't shown either.
        if (icon == nullptr) continue;
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        icon->setPosition(engine::Vec2(rowWidth * x, rowHeight * 0.5f));
        row->addChild(icon);
        if (engine::Label* v = engine::Label::createWithTTF(StringUtil::formatNumber(amount, 3), kFont, 30)) {
            v->setTextColor(engine::Color4B::YELLOW);
            v->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            v->setPosition(engine::Vec2(icon->getContentSize().width + 4.f, icon->getContentSize().height / 2.f));
            icon->addChild(v);
        }
    }
    if (engine::Label* when = engine::Label::createWithTTF(times(record.timeWin), kFont, 30)) {
        when->setTextColor(engine::Color4B::WHITE);
        when->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        when->setPosition(engine::Vec2(rowWidth * 0.82f, rowHeight * 0.5f));
        when->setName("time");
        row->addChild(when);
    }
    return row;
}

// Drops the milliseconds by integer division, so 1500 becomes second 1, and formats the rest in
// local time. The line break inside the format is what makes the time column two lines high.
std::string BoogyiHistoryPopup::times(int64_t ms) {
    const int64_t seconds = ms / 1000;
    const std::time_t t = static_cast<std::time_t>(seconds);
    // Catches a time too large for the platform's time_t, which would otherwise come out as some
    // other date.
    if (static_cast<int64_t>(t) != seconds) return std::string();
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::string();
    char out[80];
    // Returns the number of characters written without the terminator, or 0 if they don't fit.
    // Building the string from that count gives an empty string in the second case instead of
    // reading an unfinished buffer.
    const size_t n = std::strftime(out, sizeof out, "%d-%m-%Y \n%H:%M:%S", &local);
    return std::string(out, n);
}
