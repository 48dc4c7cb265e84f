/*
 * Keeps the chat log in a single list that is laid over one of two background plates, a small one
 * and a large one. The two zoom handlers swap the plates by visibility and resize that same list,
 * so its rows survive every change of size. Each kind of line builds its own row and passes it to
 * appendRow, which trims the log, adds the row and scrolls down to it. Text rows wrap to the list
 * width at the moment they are added, so init must have sized the list before the first line
 * arrives.
 */
#include "table/ChatHistory.h"

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "platform/StringUtil.h"
#include "table/rules/EmoteCodes.h"

#include <vector>

namespace {

const char* const kZoomOut = "img/chathistory/bg_zout.png";
const char* const kZoomIn = "img/chathistory/bg_zin.png";
const char* const kArrow = "img/chathistory/arrow.png";
// Seconds the list takes to scroll to its end: a short glide after a new row, a longer one after a
// change of size.
const float kRowScroll = 0.1f;
const float kZoomScroll = 0.3f;

// A width with height 0 wraps the text and lets the label grow downwards as needed; the default
// ZERO keeps it on one line. The result can be null, so callers check it before building on it.
engine::Label* logLabel(const std::string& text, const engine::Size& dimensions = engine::Size::ZERO) {
    engine::Label* label = engine::Label::createWithSystemFont(text, res::FONTS_ZAWGYI_ONE_TTF, 25.f, dimensions);
    if (label != nullptr) label->enableOutline(engine::Color4B::BLACK, 1);
    return label;
}

std::string shortName(const std::string& name) { return StringUtil::cutString(name, ChatHistory::kNameBytes); }

}  // namespace

// A panel whose init fails is deleted directly because it is not yet in the autorelease pool. On
// success the pool holds the only reference, so the caller has to add the panel to a parent to
// keep it.
ChatHistory* ChatHistory::create() {
    auto* panel = new ChatHistory();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool ChatHistory::init() {
    if (!engine::Node::init()) return false;
    setName("ChatHistory");
    setAnchorPoint(engine::Vec2::ZERO);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    // The backdrop is fully transparent but still takes taps while visible, which is how a tap
    // outside shrinks the panel. It stays hidden in the small state so that it does not catch taps
    // meant for the table, and z -1 keeps it behind the plates and the list.
    engine::ui::Button* black = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG, res::IMG_BKG_BLACK_PNG);
    if (black == nullptr) return false;
    black->setScale9Enabled(true);
    black->setContentSize(engine::Size(win.width * 2.f, win.height * 2.f));
    black->setOpacity(0);
    black->setVisible(false);
    black->setName("ChatHistoryBackdrop");
    black->addClickEventListener([this](engine::Ref* s) { onZoomOutClick(s); });
    addChild(black, -1);
    bgBlack = black;

    // The names cross over here: bgZoomOut is the plate of the small state, so a tap on it calls
    // onZoomInClick.
    engine::ui::Button* small = engine::ui::Button::create(kZoomOut, kZoomOut, kZoomOut);
    small->setAnchorPoint(engine::Vec2::ZERO);
    small->setPosition(engine::Vec2(5.f, 2.f));
    small->setOpacity(230);
    small->setScale(1.2f);
    small->setName("ChatHistoryZoomOut");
    small->addClickEventListener([this](engine::Ref* s) { onZoomInClick(s); });
    addChild(small);
    bgZoomOut = small;
    if (engine::Sprite* arrow = engine::Sprite::create(kArrow)) {
        const engine::Size size = small->getContentSize();
        // Puts the arrow's top edge 5 units below the plate's: with a plate 200 high and an arrow
        // 20 high, the centre is at 200 - 10 - 5 = 185 and the top edge at 195.
        arrow->setPosition(engine::Vec2(0.15f * size.width, size.height - arrow->getContentSize().height / 2.f - 5.f));
        small->addChild(arrow);
    }

    engine::ui::Button* large = engine::ui::Button::create(kZoomIn, kZoomIn, kZoomIn);
    large->setAnchorPoint(engine::Vec2::ZERO);
    large->setPosition(engine::Vec2(5.f, 0.f));
    large->setScale(1.2f);
    large->setName("ChatHistoryZoomIn");
    addChild(large);
    bgZoomIn = large;
    const engine::Size largeSize = large->getContentSize();
    if (engine::Sprite* arrow = engine::Sprite::create(kArrow)) {
        arrow->setFlippedY(true);
        arrow->setPosition(engine::Vec2(0.15f * largeSize.width, largeSize.height - arrow->getContentSize().height));
        large->addChild(arrow);
    }

    // An invisible button over the top tenth of the large plate. The plate has no click listener
    // of its own, so this strip is the part of it that shrinks the panel. As a child of the plate
    // it shares the plate's scale and is hidden along with it.
    engine::ui::Button* strip = engine::ui::Button::create(kZoomIn);
    strip->setScale9Enabled(true);
    strip->setContentSize(engine::Size(largeSize.width, 0.1f * largeSize.height));
    strip->setAnchorPoint(engine::Vec2(1.f, 1.f));
    strip->setPosition(engine::Vec2(largeSize.width, largeSize.height));
    strip->setOpacity(0);
    strip->setName("ChatHistoryCollapse");
    strip->addClickEventListener([this](engine::Ref* s) { onZoomOutClick(s); });
    large->addChild(strip);
    btnCollapse = strip;

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    // Touches on the list also go on to the plate underneath; otherwise the list would cover most
    // of the small plate and block the tap that enlarges it.
    list->setSwallowTouches(false);
    list->setScrollBarEnabled(false);
    list->setName("ChatHistoryList");
    addChild(list);
    listChat = list;

    // Sets the starting state through the same path as a tap, which also gives the list its first
    // size and position. The handler ignores its sender, so null is fine.
    onZoomOutClick(nullptr);
    return true;
}

// The large plate's visibility is itself the zoom state; no separate flag has to be kept in step.
bool ChatHistory::isZoomedIn() const { return bgZoomIn != nullptr && bgZoomIn->isVisible(); }

void ChatHistory::onZoomInClick(engine::Ref*) {
    bgBlack->setVisible(true);
    bgZoomIn->setVisible(true);
    bgZoomOut->setVisible(false);
    const engine::Size size = bgZoomIn->getContentSize();
    // The list is a sibling of the plate, not its child, so the plate's 1.2 scale has to be
    // multiplied in by hand. A plate 400 wide is drawn 480 wide and gets a list of 432, nine
    // tenths of that. The height is taken unscaled, which leaves room at the top for the strip.
    listChat->setContentSize(engine::Size(size.width * 0.9f * 1.2f, size.height));
    listChat->setPosition(engine::Vec2(20.f, 30.f));
    listChat->scrollToBottom(kZoomScroll, true);
}

void ChatHistory::onZoomOutClick(engine::Ref*) {
    bgBlack->setVisible(false);
    bgZoomIn->setVisible(false);
    bgZoomOut->setVisible(true);
    const engine::Size size = bgZoomOut->getContentSize();
    // The same width rule as in the large state, with 30 taken off the height: a plate 100 high is
    // drawn 120 high and holds a list of 70.
    listChat->setContentSize(engine::Size(size.width * 0.9f * 1.2f, size.height - 30.f));
    listChat->setPosition(engine::Vec2(15.f, 10.f));
    listChat->scrollToBottom(kZoomScroll, true);
}

void ChatHistory::appendRow(engine::Node* row) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(row);
    if (widget == nullptr) return;
    // A table can stay open for hours: the oldest lines make room. They are
    // taken out of the list's content, so the list drops them in the one
    // layout the new row makes instead of laying all rows out once more.
    const std::vector<engine::ui::Widget*>& items = listChat->getItems();
    // With 150 rows, i = 0 passes (150 <= 150) and i = 1 does not, so one row goes and the new one
    // brings the count back to 150. Adding to i rather than subtracting from size() matters
    // because both are unsigned: 3 - 150 would wrap to a huge number.
    for (size_t i = 0; i + kMaxRows <= items.size(); ++i) items[i]->removeFromParent();
    listChat->pushBackCustomItem(widget);
    // Scrolls down even if the reader had moved up to older lines.
    listChat->scrollToBottom(kRowScroll, true);
}

void ChatHistory::addSeparator(engine::Node* row, bool visible) {
    engine::Sprite* line = engine::Sprite::create("img/chathistory/line.png");
    if (line == nullptr) return;
    // Sits on the row's bottom edge, centred on the list's current width. The line is added even
    // when visible is false, merely hidden.
    line->setPosition(engine::Vec2(listChat->getContentSize().width / 2.f, 0.f));
    line->setOpacity(100);
    line->setScaleX(1.8f);
    line->setScaleY(0.5f);
    line->setVisible(visible);
    line->setName("ChatHistoryLine");
    row->addChild(line);
}

void ChatHistory::addTextChat(std::string text, std::string name, bool withLine) {
    const float width = listChat->getContentSize().width;
    engine::Label* label = logLabel(shortName(name) + ":" + text, engine::Size(width, 0.f));
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2::ZERO);
    engine::ui::Layout* row = engine::ui::Layout::create();
    const engine::Size size = label->getContentSize();
    // The label sits at the row's bottom left, so the extra 10 becomes a gap above the text: a
    // label 60 high makes a row 70 high.
    row->setContentSize(engine::Size(size.width, size.height + 10.f));
    row->addChild(label);
    addSeparator(row, withLine);
    appendRow(row);
}

void ChatHistory::addEmojiChat(std::string code, std::string name) {
    // The length test must come first, since it guards the read of code[1]. Codes of other kinds,
    // such as thrown items, leave no line in the log.
    if (code.size() < 2 || code[1] != 'e') return;
    const int n = EmoteCodes::emoticonNumber(code);
    if (n == 0) return;
    const float width = listChat->getContentSize().width;
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize(engine::Size(1.2f * width, 75.f));
    engine::Label* label = logLabel(shortName(name) + ":");
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(engine::Vec2(5.f, 37.5f));
    row->addChild(label);
    if (engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
            EmoteCodes::emoticonSkeleton(n), EmoteCodes::emoticonAtlas(n), 1.f)) {
        anim->setAnimation(0, "animation", true);
        anim->setScale(0.6f);
        // Placed from the label's measured width, so a longer name pushes the emoticon right
        // instead of running into it: a label 90 wide puts it at x = 160. If the skeleton cannot
        // be loaded, the row is still added with the name alone.
        anim->setPosition(engine::Vec2(label->getContentSize().width + 70.f, 37.5f));
        anim->setName("ChatHistoryEmoticon");
        row->addChild(anim);
    }
    appendRow(row);
}

void ChatHistory::addAleftChat(std::string text) { addTextChat(text, kSystemName, false); }

void ChatHistory::addChatWithCards(std::string text, std::vector<int> cards, bool withLine) {
    const float width = listChat->getContentSize().width;
    engine::Label* label = logLabel(shortName(kSystemName) + ":" + text, engine::Size(width, 0.f));
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2(0.f, 1.f));
    engine::ui::Layout* row = engine::ui::Layout::create();
    const engine::Size size = label->getContentSize();
    row->setContentSize(engine::Size(size.width, size.height + 30.f));
    // The label hangs from the row's top edge, leaving the lower 30 units for the cards: a label
    // 60 high gives a row of 90 with the text between 30 and 90.
    label->setPosition(engine::Vec2(0.f, size.height + 30.f));
    row->addChild(label);
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Sprite* card = engine::Sprite::create(getResourceByCode(cards[i]));
        if (card == nullptr) card = engine::Sprite::create();  // a missing picture keeps the row's layout
        if (card == nullptr) continue;
        card->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        // Cards stand on their bottom centre, 36 apart: the first three are at x = 69, 105 and
        // 141. A card wider than 36 is partly covered by the next one.
        card->setPosition(engine::Vec2(69.f + 36.f * static_cast<float>(i), 5.f));
        card->setName("ChatHistoryCard");
        row->addChild(card);
    }
    addSeparator(row, withLine);
    appendRow(row);
}

std::string ChatHistory::getResourceByCode(int code) {
    // The lookup depends on the current game, so one code may give different pictures in different
    // games. The path is returned whether or not the card has a name; the name is only logged.
    const EmoteCodes::MiniCard card = EmoteCodes::miniCard(code, GamePlayManager::getInstance()->curGameId);
    if (!card.cardName.empty()) engine::log("name of this card -- %s", card.cardName.c_str());
    return card.path;
}

void ChatHistory::editBoxReturn(engine::ui::EditBox*) { sendChat(); }
void ChatHistory::editBoxEditingDidEnd(engine::ui::EditBox*) { sendChat(); }
void ChatHistory::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    engine::log("chat log text changed: %s", text.c_str());
}
