/*
 * Builds the jackpot popup, with one tab for the current game's reward table and one for past
 * jackpot wins. Both pages are created up front, and switching tabs shows one, hides the other and
 * refills the list being opened. The rows come from lists held by GameConfigManager; nothing is
 * requested here, so a reload shows whatever is there at that moment. Images and fonts may fail to
 * load, so the builders return null and the code goes on without that piece. A single shared
 * instance is handed out until the popup is released.
 */
#include "games/binh/BinhJackPotView.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"

namespace {

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// Adds a centred line of text to parent and returns it for further adjustment, or nullptr when the
// label could not be created.
engine::Label* label(engine::Node* parent, const std::string& str, float size, const engine::Color3B& colour,
                     const engine::Vec2& at) {
    engine::Label* l = engine::Label::createWithTTF(str, res::FONTS_ZAWGYI_ONE_TTF, size);
    if (l == nullptr) return nullptr;
    l->setColor(colour);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// Stretches the image to size, places it by its centre and returns it, or nullptr when the image
// is missing.
engine::Scale9Sprite* panel(engine::Node* parent, const std::string& file, const engine::Size& size,
                            const engine::Vec2& at) {
    engine::Scale9Sprite* p = engine::Scale9Sprite::create(file);
    if (p == nullptr) return nullptr;
    p->setContentSize(size);
    p->setPosition(at);
    parent->addChild(p);
    return p;
}

// A page of the popup: a transparent container over the lower three
// quarters of the frame; only its children show.
engine::Scale9Sprite* page(engine::Node* frame) {
    const engine::Size f = frame->getContentSize();
    // In a frame of 800 by 600 the page is 800 by 450 with its centre at (400, 225), so it rests
    // on the bottom edge and leaves the top 150 for the title and tabs.
    const engine::Size size(f.width, f.height * 0.75f);
    engine::Scale9Sprite* p =
        panel(frame, res::IMG_BKG_BLACK_PNG, size, engine::Vec2(f.width / 2.f, size.height / 2.f));
    if (p != nullptr) p->setOpacity(0);
    return p;
}

// A vertical list filling a table box but for a 10-point margin.
engine::ui::ListView* listIn(engine::Node* box) {
    engine::ui::ListView* list = engine::ui::ListView::create();
    if (list == nullptr) return nullptr;
    const engine::Size size = box->getContentSize();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    // The position set below is the centre of the box, so the anchor has to be the centre of the
    // list.
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setContentSize(engine::Size(size.width - 20.f, size.height - 20.f));
    list->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    box->addChild(list);
    return list;
}

// One row of a list: the blue band sized to the row (hidden on odd
// entries, so the table is striped); the labels go on the band.
engine::Scale9Sprite* addRow(engine::ui::ListView* list, bool striped) {
    engine::Scale9Sprite* band = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_ROW_BLUE_PNG);
    engine::ui::Layout* row = engine::ui::Layout::create();
    if (band == nullptr || row == nullptr) return nullptr;
    // The width comes from the list and the height from the image, so the list must have its size
    // before rows are added.
    const engine::Size size(list->getContentSize().width, band->getContentSize().height);
    row->setContentSize(size);
    band->setContentSize(size);
    band->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    if (striped) band->setOpacity(0);
    row->addChild(band);
    // The row goes in with its size set and its band attached. The caller gets the band, so label
    // positions are relative to it.
    list->pushBackCustomItem(row);
    return band;
}

}  // namespace

engine::TreePtr<BinhJackPotView> BinhJackPotView::instance;

// While a popup exists it is returned as it is and effect is ignored.
BinhJackPotView* BinhJackPotView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<BinhJackPotView>(effect);
}

// Drops the shared pointer on release, so that a later create builds a new popup instead of
// returning this one.
void BinhJackPotView::onRelease() { forgetInstance(this); }

bool BinhJackPotView::initView() {
    setName("BinhJackPotView");
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setSizeBg(win.width * 0.7f, win.height * 0.9f);
    setTitle(StringUtil::upperStr(text("hu")));

    engine::Node* frame = bgPopup;
    const engine::Size f = frame->getContentSize();
    // Without a title the tabs move up to the top edge of the frame.
    const float titleH = bgTitle != nullptr ? bgTitle->getContentSize().height : 0.f;
    const char* const captions[] = {"txt_rule", "history"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* tab = engine::ui::Button::create(res::IMG_POPUPS_SHOP_TAB_ACTIVE_PNG);
        if (tab == nullptr) continue;
        // Needed before the resize, so that the button image stretches by its nine parts.
        tab->setScale9Enabled(true);
        tab->setContentSize(engine::Size(f.width * 0.3f, tab->getContentSize().height));
        const engine::Size t = tab->getContentSize();
        // The two tabs meet at the middle of the frame: at a width of 1000 each is 300 wide, with
        // centres at 350 and 650.
        tab->setPosition(engine::Vec2(f.width / 2.f - t.width / 2.f + static_cast<float>(i) * t.width,
                                      f.height - titleH - t.height / 2.f));
        tab->setName(i == 0 ? "binh.jackpot.ruleTab" : "binh.jackpot.historyTab");
        frame->addChild(tab);
        engine::Label* caption =
            Util::addButtonName(tab, text(captions[i]), 35, res::FONTS_ZAWGYI_ONE_TTF, engine::Color3B::WHITE);
        if (caption != nullptr) caption->setRotation(180.f);
        if (i == 0)
            tab->addClickEventListener([this](engine::Ref* sender) { onRuleClick(sender); });
        else
            tab->addClickEventListener([this](engine::Ref* sender) { onHistoryClick(sender); });
        listBtnTab.emplace_back(tab);
        // Stored even when null, so that a caption keeps the same index as its button.
        listLbTab.emplace_back(caption);
    }

    initRule();
    initHistory();
    // The value -1 matches no tab, so the call below is not taken for a click on the tab already
    // open. The null sender keeps the click sound from playing. Both pages must exist by now,
    // since selectTab sets their visibility and fills the list.
    tabIndex = -1;
    onRuleClick(nullptr);
    return true;
}

// Lays out the rule page without any rows; reloadRule adds them when the tab is selected. If the
// page cannot be made, nodeRule is not set here and selectTab tests it for null.
void BinhJackPotView::initRule() {
    engine::Scale9Sprite* p = page(bgPopup);
    if (p == nullptr) return;
    p->setName("binh.jackpot.rulePage");
    nodeRule = p;
    const engine::Size size = p->getContentSize();

    engine::Scale9Sprite* bar = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_BTN_CHIP_PNG);
    if (bar != nullptr) {
        bar->setContentSize(engine::Size(size.width * 0.9f, bar->getContentSize().height));
        // Read again after the resize, because the caption and picture are placed by the stretched
        // width.
        const engine::Size b = bar->getContentSize();
        bar->setPosition(engine::Vec2(size.width / 2.f, size.height - b.height / 2.f));
        p->addChild(bar);
        if (engine::Label* caption =
                Util::addButtonName(bar, text("binh_jackpot_rule"), 25, res::FONTS_ZAWGYI_ONE_TTF, kYellow)) {
            caption->setPositionX(b.width * 0.4f);
        }
        // The game's picture, when the app has one.
        const std::string picture =
            "img/popups/jackpot/card_" + std::to_string(GamePlayManager::getInstance()->curGameId) + ".png";
        if (engine::Sprite* game = engine::Sprite::create(picture)) {
            game->setPosition(engine::Vec2(b.width * 0.85f, b.height * 0.5f));
            bar->addChild(game);
        }
    }

    // The box spans from 11.5% to 78.5% of the page height, which leaves room for the column
    // captions at 83% and the note at 6%.
    engine::Scale9Sprite* box =
        panel(p, res::IMG_POPUPS_JACKPOT_BG_PNG, engine::Size(size.width * 0.9f, size.height * 0.67f),
              engine::Vec2(size.width * 0.5f, size.height * 0.45f));
    label(p, StringUtil::upperStr(text("muc_cuoc")), 30, kRed, engine::Vec2(size.width * 0.3f, size.height * 0.83f));
    label(p, StringUtil::upperStr(text("_chipLbl")), 30, kRed, engine::Vec2(size.width * 0.7f, size.height * 0.83f));
    // Without a box there is no list, and reloadRule returns at once.
    if (box != nullptr) lvRule = listIn(box);
    label(p, text("binh_jackpot_new"), 22, kRed, engine::Vec2(size.width / 2.f, size.height * 0.06f));
}

void BinhJackPotView::initHistory() {
    engine::Scale9Sprite* p = page(bgPopup);
    if (p == nullptr) return;
    p->setName("binh.jackpot.historyPage");
    nodeHistory = p;
    const engine::Size size = p->getContentSize();
    const engine::Size boxSize(size.width * 0.95f, size.height * 0.83f);
    // The 20 points lift the box off the bottom edge. On a page 450 high it reaches from 20 to
    // 393.5, below the titles at 418.5.
    engine::Scale9Sprite* box =
        panel(p, res::IMG_POPUPS_JACKPOT_BG_PNG, boxSize, engine::Vec2(size.width * 0.5f, boxSize.height / 2.f + 20.f));
    // The titles are listed from right to left: xs puts the rewards at 77% of the width, the
    // player at 45% and the time at 12%. Both arrays must keep the same order and length.
    listTitleHistory = {text("txt_rewards"), text("player"), text("txt_time")};
    const float xs[] = {0.77f, 0.45f, 0.12f};
    for (size_t i = 0; i < listTitleHistory.size(); ++i)
        label(p, StringUtil::upperStr(listTitleHistory[i]), 30, kRed,
              engine::Vec2(size.width * xs[i], size.height * 0.93f));
    if (box != nullptr) lvHistory = listIn(box);
    reloadJackPotHistory();
}

void BinhJackPotView::onRuleClick(engine::Ref* sender) { selectTab(0, sender); }

void BinhJackPotView::onHistoryClick(engine::Ref* sender) { selectTab(1, sender); }

// Both tab handlers and the first display end up here. The sound comes before the index test, so
// clicking the open tab is heard but rebuilds nothing.
void BinhJackPotView::selectTab(int index, engine::Ref* sender) {
    if (sender != nullptr) SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    if (tabIndex == index) return;
    tabIndex = index;
    if (nodeRule != nullptr) nodeRule->setVisible(index == 0);
    if (nodeHistory != nullptr) nodeHistory->setVisible(index == 1);
    setButtonHighlight(index);
    // The list is refilled at each switch, so it picks up data that arrived while the other tab
    // was open.
    if (index == 0)
        reloadRule();
    else
        reloadJackPotHistory();
}

void BinhJackPotView::reloadRule() {
    if (lvRule == nullptr) return;
    // Old rows go first; otherwise each visit to the tab would append the whole table again.
    lvRule->removeAllItems();
    const int32_t game = GamePlayManager::getInstance()->curGameId;
    for (const JackPotItem& item : GameConfigManager::getInstance()->listJackPotItem) {
        if (item.gameid != game) continue;
        // The highest level first; a reward list shorter than the levels
        // leaves those rows without a reward.
        for (size_t j = item.mark.size(); j-- > 0;) {
            engine::Scale9Sprite* band = addRow(lvRule, j % 2 == 1);
            if (band == nullptr) continue;
            const engine::Size b = band->getContentSize();
            label(band, StringUtil::formatNumber(item.mark[j]) + " +", 30, engine::Color3B::BLACK,
                  engine::Vec2(b.width * 0.25f, b.height * 0.45f));
            label(band, j < item.chip.size() ? StringUtil::formatNumber(item.chip[j]) : std::string(), 30,
                  engine::Color3B::BLACK, engine::Vec2(b.width * 0.7f, b.height * 0.45f));
        }
    }
}

// Rebuilds the table from the stored history. It runs once while the page is built and again when
// its tab is opened, and does nothing if the list could not be created.
void BinhJackPotView::reloadJackPotHistory() {
    if (lvHistory == nullptr) return;
    lvHistory->removeAllItems();
    const std::vector<JackpotHistory>& history = GameConfigManager::getInstance()->listHistoryJackpot;
    // The reply's last entry first; the stripes follow the entry's index.
    for (size_t i = history.size(); i-- > 0;) {
        const JackpotHistory& win = history[i];
        engine::Scale9Sprite* band = addRow(lvHistory, i % 2 == 1);
        if (band == nullptr) continue;
        const engine::Size b = band->getContentSize();
        const float y = b.height * 0.45f;
        label(band, StringUtil::getTimeFootballLive(StringUtil::longToString(win.timeWin)), 30, engine::Color3B::BLACK,
              engine::Vec2(b.width * 0.1f, y));
        // The name is centred at 45% and given 27% of the width, so it should stay between 31.5%
        // and 58.5%, clear of the chip at 73%.
        StringUtil::cutLabel(label(band, win.userName, 30, engine::Color3B::BLACK, engine::Vec2(b.width * 0.45f, y)),
                             b.width * 0.27f);
        if (engine::Sprite* chip = engine::Sprite::create(res::IMG_POPUPS_JACKPOT_IC_CHIP_PNG)) {
            chip->setScale(0.6f);
            chip->setPosition(engine::Vec2(b.width * 0.73f, y));
            band->addChild(chip);
        }
        if (engine::Label* amount = label(band, StringUtil::formatNumber(win.markWin), 30, engine::Color3B::BLACK,
                                          engine::Vec2(b.width * 0.77f, y))) {
            // Anchored at its left edge, so a longer amount grows to the right, away from the
            // chip.
            amount->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        }
    }
}
