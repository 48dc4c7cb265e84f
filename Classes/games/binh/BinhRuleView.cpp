/*
 * Builds the rule popup: three tabs on top, a list of entry buttons on the left and three pages
 * stacked on the right, one visible at a time. One entry number ties it together: the row in
 * kEntryTable is also the index in listName, the tag of the entry's button and, for hands, the
 * ending of the note's text key. A tab tap runs selectTab, which shows the page and has
 * reloadButtonLeft rebuild the buttons; that ends by choosing the first entry through onClickTab,
 * which fills the page. The cards are made once and given new faces, while the bonus rows are
 * rebuilt each time.
 */
#include "games/binh/BinhRuleView.h"

#include <string>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/binh/BinhRuleLists.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/ZRPSocketIO.h"
#include "table/Card.h"
#include "ui/GameUIManager.h"

namespace {

const engine::Color3B kYellow(255, 255, 0);

// One row of the popup's content. The order of the rows is part of the logic, because the tabs
// take consecutive ranges of them and the special hands must follow the order of the table's
// multipliers.
struct Entry {
    // A text key, turned into the shown name when the popup is built.
    const char* nameKey;
    std::vector<int> example;  // card codes in the order shown
};

// The entries in their order; the special hands as front, middle, back.
const Entry kEntryTable[BinhRuleView::kEntries] = {
    {"binh_tps", {48, 49, 50, 51, 52}},
    {"binh_tuquy", {13, 26, 39, 52, 8}},
    {"binh_culu", {1, 14, 27, 12, 25}},
    {"binh_thung", {15, 18, 19, 24, 26}},
    {"binh_sanh", {9, 23, 37, 51, 52}},
    {"binh_xam", {2, 15, 28, 3, 4}},
    {"binh_thu", {18, 31, 37, 50, 1}},
    {"binh_doi", {24, 37, 4, 8, 12}},
    {"binh_mauthau", {2, 16, 33, 49, 51}},
    {"binh_grand_dragon", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"binh_dragon", {13, 14, 28, 3, 17, 31, 45, 46, 8, 22, 36, 50, 51}},
    {"binh_same_color", {1, 15, 4, 17, 5, 20, 8, 9, 22, 10, 23, 11, 25}},
    {"binh_6doi", {12, 25, 10, 2, 15, 4, 17, 49, 23, 36, 11, 24, 13}},
    {"binh_3sanh", {10, 24, 38, 1, 15, 29, 43, 44, 8, 22, 36, 50, 51}},
    {"binh_3thung", {29, 31, 35, 2, 5, 6, 7, 8, 42, 46, 48, 49, 51}},
    {"binh_3_card_hand", {}},
    {"binh_middle_hand", {}},
    {"binh_first_hand", {}},
};

// The bonus entries the bonus tab leaves out.
bool bonusHidden(int i) { return i == 1 || i == 3 || i == 6 || i == 7 || i == 8 || i == 11 || i == 12; }

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// A lasting empty list, so that instantWin and bonusScore can return a reference even when no
// table provides one.
const std::vector<int>& noList() {
    static const std::vector<int> empty;
    return empty;
}

// Asks the open game view whether it also implements BinhRuleLists. The result is null when no
// view is open or when it does not, and the callers then fall back to noList().
const BinhRuleLists* tableLists() {
    return dynamic_cast<const BinhRuleLists*>(GameUIManager::getInstance()->gameView.get());
}
// The reference is borrowed from the table screen. Use it at once and fetch it again next time; do
// not store it in the popup.
const std::vector<int>& instantWin() { return tableLists() != nullptr ? tableLists()->ruleInstantWin() : noList(); }
const std::vector<int>& bonusScore() { return tableLists() != nullptr ? tableLists()->ruleBonusScore() : noList(); }

// Adds the text to parent and returns it for further styling. The result is null when the label
// cannot be made, so callers test it before use.
engine::Label* label(engine::Node* parent, const std::string& str, float size, const engine::Color3B& colour,
                     const engine::Vec2& at) {
    engine::Label* l = engine::Label::createWithTTF(str, res::FONTS_ZAWGYI_ONE_TTF, size);
    if (l == nullptr) return nullptr;
    l->setColor(colour);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

// y is a share of the page height: 0.13 on a page 500 high puts the text at 65. The label starts
// empty and is filled by onClickTab; lines wrap at 80 % of the page width.
engine::Label* note(engine::Node* page, float y) {
    const engine::Size size = page->getContentSize();
    engine::Label* l = label(page, "", 25, engine::Color3B::WHITE, engine::Vec2(size.width / 2.f, size.height * y));
    if (l != nullptr) {
        l->setAlignment(engine::TextHAlignment::CENTER);
        l->setMaxLineWidth(size.width * 0.8f);
    }
    return l;
}

// A transparent page over the right panel; only its children show.
engine::Node* page(engine::Node* right, const char* name) {
    engine::Scale9Sprite* p = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_HELP_BOARD_PNG);
    if (p == nullptr) return nullptr;
    // The page copies the panel's size once, so the panel must have its final size before any page
    // is made.
    const engine::Size size = right->getContentSize();
    p->setContentSize(size);
    p->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    p->setOpacity(0);
    p->setName(name);
    right->addChild(p);
    return p;
}

// Fills parent except for a margin of 5 on each side: 10 is taken off both dimensions and the list
// is centred. Parent must already have its size.
engine::ui::ListView* listIn(engine::Node* parent) {
    engine::ui::ListView* list = engine::ui::ListView::create();
    if (list == nullptr) return nullptr;
    const engine::Size size = parent->getContentSize();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setContentSize(engine::Size(size.width - 10.f, size.height - 10.f));
    list->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    parent->addChild(list);
    return list;
}

}  // namespace

engine::TreePtr<BinhRuleView> BinhRuleView::instance;

BinhRuleView* BinhRuleView::create(EFFECT_TYPE effect) {
    // With a popup already open, effect is ignored and that popup is returned as it stands, on
    // whatever tab it shows.
    if (instance != nullptr) return instance;
    return createInstance<BinhRuleView>(effect);
}

void BinhRuleView::onRelease() { forgetInstance(this); }

bool BinhRuleView::initView() {
    setName("BinhRuleView");
    for (const Entry& e : kEntryTable) {
        listName.push_back(text(e.nameKey));
        // Bonus rows have no example and are skipped, so listCardExample is shorter than listName.
        // The two still share indexes because the rows without cards come last; an empty example
        // further up would shift every later hand to the wrong cards.
        if (!e.example.empty()) listCardExample.push_back(e.example);
    }
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setSizeBg(win.width * 0.88f, win.height * 0.93f);
    setTitle(StringUtil::upperStr(text("txt_rule")));

    engine::Node* frame = bgPopup;
    // Read after setSizeBg, since the tabs and both panels below are laid out from this size.
    const engine::Size f = frame->getContentSize();
    const float titleH = bgTitle != nullptr ? bgTitle->getContentSize().height : 0.f;
    const char* const captions[] = {"binh_nomal_hands", "binh_special_hands", "binh_bonus_points"};
    const char* const names[] = {"binh.rule.nomalTab", "binh.rule.specialTab", "binh.rule.bonusTab"};
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* tab = engine::ui::Button::create(res::IMG_POPUPS_SHOP_TAB_ACTIVE_PNG);
        if (tab == nullptr) continue;
        tab->setScale9Enabled(true);
        // Each tab takes a quarter of the frame's width and keeps its height. In a frame 1000 wide
        // the tabs are 250 wide with centres at 250, 500 and 750.
        tab->setContentSize(engine::Size(f.width * 0.25f, tab->getContentSize().height));
        const engine::Size t = tab->getContentSize();
        // The special tab in the middle, just below the title bar.
        tab->setPosition(
            engine::Vec2(f.width / 2.f + static_cast<float>(i - 1) * t.width, f.height - titleH - t.height / 2.f));
        tab->setName(names[i]);
        frame->addChild(tab);
        engine::Label* caption =
            Util::addButtonName(tab, text(captions[i]), 30, res::FONTS_ZAWGYI_ONE_TTF, engine::Color3B::WHITE);
        if (caption != nullptr) caption->setRotation(180.f);
        tab->addClickEventListener([this, i](engine::Ref* sender) {
            if (i == 0) onNomalClick(sender);
            if (i == 1) onSpecialClick(sender);
            if (i == 2) onBonusPointClick(sender);
        });
        listBtnTab.emplace_back(tab);
        listLbTab.emplace_back(caption);
    }

    engine::Scale9Sprite* left = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_HELP_BOARD_PNG);
    engine::Scale9Sprite* right = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_HELP_BOARD_PNG);
    // Without both panels there is nowhere to put the buttons or the pages, so the build fails. A
    // tab that cannot be made is merely skipped.
    if (left == nullptr || right == nullptr) return false;
    left->setContentSize(engine::Size(f.width * 0.26f, f.height * 0.7f));
    left->setAnchorPoint(engine::Vec2(0.f, 0.f));
    left->setPosition(engine::Vec2(30.f, 30.f));
    frame->addChild(left);
    bgLeft = left;
    lvButtonLeft = listIn(left);
    if (lvButtonLeft != nullptr) lvButtonLeft->setScrollBarEnabled(false);
    // The panels take 26 % and 66 % of the width, each 30 from its edge. In a frame 1000 wide the
    // left one spans 30 to 290 and the right one 310 to 970, which leaves a gap of 20.
    right->setContentSize(engine::Size(f.width * 0.66f, left->getContentSize().height));
    right->setAnchorPoint(engine::Vec2(1.f, 0.f));
    right->setPosition(engine::Vec2(f.width - 30.f, 30.f));
    frame->addChild(right);
    bgRight = right;

    // The pages come after bgRight has its size and before the first tab is chosen, because
    // choosing a tab shows a page and fills it.
    initNomalCard();
    initSpecialCard();
    initBonusPoints();
    // Matches no tab, so the call below is not taken for a tap on the tab already open and does
    // build the first list.
    tabIndex = -1;
    onNomalClick(nullptr);
    return true;
}

void BinhRuleView::initNomalCard() {
    engine::Node* p = page(bgRight, "binh.rule.nomalPage");
    if (p == nullptr) return;
    nodeNomal = p;
    const engine::Size size = p->getContentSize();
    lblNomalName = label(p, "", 35, kYellow, engine::Vec2(size.width / 2.f, size.height * 0.85f));
    float e = -1.2f;
    // Spreads five overlapping cards around the centre, 0.6 of a scaled card apart. With a card
    // 100 wide the offsets are -180, -90, 0, 90 and 180. The step sits in the loop header, so a
    // card that could not be made leaves its place empty instead of moving the others.
    for (int k = 0; k < 5; ++k, e += 0.6f) {
        Card* card = Card::create(Card::kDefaultScale);
        if (card == nullptr) continue;
        // Taken before scaling; the 1.5 in the position below accounts for the scale.
        const float w = card->getContentSize(false).width;
        card->setScale(1.5f, false);
        card->setPosition(engine::Vec2(size.width / 2.f + e * 1.5f * w, size.height / 2.f));
        p->addChild(card);
        listCardNomal.emplace_back(card);
    }
    lblNomalNote = note(p, 0.13f);
}

void BinhRuleView::initSpecialCard() {
    engine::Node* p = page(bgRight, "binh.rule.specialPage");
    if (p == nullptr) return;
    nodeSpecial = p;
    const engine::Size size = p->getContentSize();
    lblSpecialName = label(p, "", 30, kYellow, engine::Vec2(size.width / 2.f, size.height * 0.92f));
    // Three rows of 3, 5 and 5, the front row on top.
    float e = -0.7f, f = 0.55f;
    // e counts card widths from the centre and f counts card heights. The front row uses e of
    // -0.7, 0 and 0.7, the other two run from -1.4 to 1.4. Card k takes code k of a 13-card
    // example, so the order of creation must stay front, middle, back.
    for (int k = 0; k < 13; ++k) {
        Card* card = Card::create(Card::kDefaultScale);
        if (card != nullptr) {
            const engine::Size c = card->getContentSize(false);
            card->setScale(1.1f, false);
            card->setPosition(
                engine::Vec2(size.width / 2.f + e * 1.1f * c.width, size.height * 0.52f + f * 1.1f * c.height));
            // The z-order follows the card number, so each row covers the lower part of the one
            // above it.
            p->addChild(card, k);
            listCardSpecial.emplace_back(card);
        }
        // Cards 2 and 7 end their rows: e goes back to the left edge and f drops by 0.55, less
        // than a full card height, which makes the rows overlap. It runs for a card that failed as
        // well, keeping the rest in place.
        if (k == 2 || k == 7) {
            e = -1.4f;
            f -= 0.55f;
        } else {
            e += 0.7f;
        }
    }
    lblSpecialNote = note(p, 0.09f);
}

void BinhRuleView::initBonusPoints() {
    engine::Node* p = page(bgRight, "binh.rule.bonusPage");
    if (p == nullptr) return;
    nodeBonus = p;
    // Left empty here; reloadListBonus adds the rows once a bonus entry is chosen.
    lvBonus = listIn(p);
}

void BinhRuleView::sendTelemetry() {
    ZRPSocketIO::getInstance()->emitSIOCCC("behavior",
                                           "ClickTabGuide_" + GamePlayManager::getInstance()->getCurrentSceneName());
}

void BinhRuleView::onNomalClick(engine::Ref* sender) { selectTab(0, sender); }
void BinhRuleView::onSpecialClick(engine::Ref* sender) { selectTab(1, sender); }
void BinhRuleView::onBonusPointClick(engine::Ref* sender) { selectTab(2, sender); }

void BinhRuleView::selectTab(int index, engine::Ref* sender) {
    // Sent ahead of the check below, so a tap on the tab already open is reported too.
    sendTelemetry();
    if (sender != nullptr) SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    if (tabIndex == index) return;
    tabIndex = index;
    // A page that could not be made is null and is skipped below; the other pages still work.
    engine::Node* pages[] = {nodeNomal, nodeSpecial, nodeBonus};
    for (int i = 0; i < 3; ++i)
        if (pages[i] != nullptr) pages[i]->setVisible(i == index);
    setButtonHighlight(index);
    // Comes last because it also chooses the first entry, which writes into the page just shown.
    reloadButtonLeft(index);
}

void BinhRuleView::reloadButtonLeft(int tab) {
    if (lvButtonLeft == nullptr) return;
    lvButtonLeft->removeAllItems();
    // Cleared together with the rows, so that onClickTab recolours the buttons of the current tab
    // and not those just removed.
    listButtonLeft.clear();
    // Both ends are inclusive, and each tab stops one short of the next tab's first entry. By the
    // table above that gives 0 to 8, 9 to 14 and 15 to 17.
    const int first = tab == 0 ? 0 : tab == 1 ? kFirstSpecial : kFirstBonus;
    const int last = tab == 0 ? kFirstSpecial - 1 : tab == 1 ? kFirstBonus - 1 : kEntries - 1;
    for (int i = first; i <= last && i < static_cast<int>(listName.size()); ++i) {
        engine::ui::Button* button = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
        engine::ui::Layout* row = engine::ui::Layout::create();
        if (button == nullptr || row == nullptr) continue;
        button->setScale9Enabled(true);
        const float buttonH = button->getContentSize().height;
        // The row is 7 higher than its button, which makes the gap between neighbours.
        const engine::Size rowSize(lvButtonLeft->getContentSize().width, buttonH + 7.f);
        row->setContentSize(rowSize);
        button->setContentSize(engine::Size(rowSize.width - 15.f, buttonH));
        button->setPosition(engine::Vec2(rowSize.width / 2.f, rowSize.height / 2.f));
        // The entry's number over all tabs, not its place in this list; onClickTab reads it back
        // to find the name, the cards and the note.
        button->setTag(i);
        button->setName("binh.rule.entry" + std::to_string(i));
        button->addClickEventListener([this](engine::Ref* sender) { onClickTab(sender); });
        Util::addButtonName(button, listName[static_cast<size_t>(i)], 30, res::FONTS_ZAWGYI_ONE_TTF,
                            engine::Color3B::WHITE);
        row->addChild(button);
        lvButtonLeft->pushBackCustomItem(row);
        listButtonLeft.emplace_back(button);
    }
    lvButtonLeft->jumpToTop();
    // Passes the button itself, since onClickTab needs it both for the highlight and for the tag.
    if (!listButtonLeft.empty()) onClickTab(listButtonLeft.front());
}

// Shows the entry whose button was tapped. Hands put their example on the shared cards and fill
// the name and note labels; bonus entries turn into a range of rows for reloadListBonus.
void BinhRuleView::onClickTab(engine::Ref* sender) {
    sendTelemetry();
    if (sender != nullptr) SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    for (engine::ui::Button* button : listButtonLeft)
        if (button != nullptr)
            button->loadTextureNormal(button == sender ? res::IMG_POPUPS_BASE_BTN_BLUE_PNG
                                                       : res::IMG_POPUPS_BASE_BTN_GRAY_PNG);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return;
    const int e = node->getTag();
    // Ignores a tag that is no entry number, before it is used as an index.
    if (e < 0 || e >= kEntries || e >= static_cast<int>(listName.size())) return;
    const std::string& name = listName[static_cast<size_t>(e)];
    if (e < kFirstBonus) {
        if (static_cast<size_t>(e) >= listCardExample.size()) return;
        const std::vector<int>& example = listCardExample[static_cast<size_t>(e)];
        const bool special = e >= kFirstSpecial;
        const std::vector<engine::TreePtr<Card>>& shown = special ? listCardSpecial : listCardNomal;
        // Stops at the shorter of the two lists, so a card that could not be made does not lead to
        // a read past the end.
        for (size_t k = 0; k < shown.size() && k < example.size(); ++k)
            if (shown[k] != nullptr) shown[k]->setTextureWithCode(example[k]);
        // A copy, so that the multiplier added below does not stay in listName and pile up with
        // every tap.
        std::string title = name;
        if (special) {
            // The multiplier when the table has one for this hand.
            const std::vector<int>& multipliers = instantWin();
            // Multipliers are counted from the first special hand. binh_dragon, entry 10, reads
            // position 1, and a value of 24 there adds " (x24)" to the title.
            const size_t at = static_cast<size_t>(e - kFirstSpecial);
            if (at < multipliers.size()) title += " (x" + std::to_string(multipliers[at]) + ")";
        }
        engine::Label* nameLabel = special ? lblSpecialName : lblNomalName;
        engine::Label* noteLabel = special ? lblSpecialNote : lblNomalNote;
        if (nameLabel != nullptr) nameLabel->setString(title);
        // The key ends in the entry number: entry 3 reads "binh_rule_note_3".
        if (noteLabel != nullptr) noteLabel->setString(text("binh_rule_note_" + std::to_string(e)));
        return;
    }
    // Each bonus entry covers a fixed range of bonus numbers. After bonusHidden, the first leaves
    // 0, the second 2, 4 and 5, and the third 9 and 10.
    if (e == kFirstBonus) reloadListBonus(0, 1);
    if (e == kFirstBonus + 1) reloadListBonus(2, 7);
    if (e == kFirstBonus + 2) reloadListBonus(8, 12);
}

void BinhRuleView::reloadListBonus(int first, int last) {
    if (lvBonus == nullptr) return;
    // Emptied before the points are looked at, so without a table the rows of an earlier entry do
    // not stay on show.
    lvBonus->removeAllItems();
    const std::vector<int>& points = bonusScore();
    if (points.empty()) return;
    const engine::Size listSize = lvBonus->getContentSize();
    int shown = 0;
    for (int i = first; i <= last; ++i) {
        // Entries left out, and entries the table sent no points for.
        if (bonusHidden(i) || i < 0 || static_cast<size_t>(i) >= points.size()) continue;
        engine::ui::Layout* row = engine::ui::Layout::create();
        engine::Scale9Sprite* band = engine::Scale9Sprite::create(res::IMG_POPUPS_JACKPOT_ROW_BLUE_PNG);
        if (row == nullptr || band == nullptr) continue;
        // A sixth of the list's height, so six rows fit before it has to scroll.
        const engine::Size size(listSize.width, listSize.height / 6.f);
        row->setContentSize(size);
        band->setContentSize(size);
        band->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        // Every second row shown loses its band. The test uses the count of rows shown, not i: for
        // 2, 4 and 5 the band goes from row 4, while going by i would clear the one at 5 and leave
        // 2 and 4 alike.
        if (shown % 2 == 1) band->setOpacity(0);
        row->addChild(band);
        if (engine::Label* description = label(band, text("binh_rule_note_bonus_" + std::to_string(i)), 30, kYellow,
                                               engine::Vec2(size.width * 0.05f, size.height * 0.45f))) {
            description->setAlignment(engine::TextHAlignment::LEFT);
            // Anchored at its left edge, so descriptions of different lengths begin in one column.
            description->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        }
        label(band, "+" + StringUtil::intToString(points[static_cast<size_t>(i)]), 30, engine::Color3B::GREEN,
              engine::Vec2(size.width * 0.92f, size.height * 0.45f));
        // Counted once the row is certain to be added, so a skipped entry does not upset the
        // alternating bands.
        ++shown;
        lvBonus->pushBackCustomItem(row);
    }
}
