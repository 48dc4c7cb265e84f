/*
 * Shows the ranking of one game at a time, with arrows to step through the configured games.
 * Opening or stepping empties the shared listRankingNewData and requests a game; reloadListView
 * later rebuilds the rows from that list and treats an empty one as still loading. During the
 * rebuild it looks for the player's own entry, which drives the highlighted row, the pinned bar
 * and the countdown. It ends by loading the game's picture, from a saved file or from the network.
 * indexGame names the current game, and pictures arriving late are checked against it.
 */
#include "progress/RankGame.h"

#include <cstdint>
#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/ImageUrlLoaderUtil.h"
#include "platform/StringUtil.h"
#include "progress/PopupParts.h"
#include "ui/AsyncData.h"
#include "ui/DownloadedPicture.h"
#include "ui/GameUIManager.h"
#include "ui/ImageCacheNames.h"
#include "ui/UiCallLog.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

constexpr float kRowHeight = 85.f;
// Lets a new arrow click find and cancel the pause that an earlier one started.
constexpr int kArrowPauseTag = 7201;
// The countdown label's text until a countdown runs.
const char* const kStartText = "6 days 00:00:00";

engine::Label* text(const std::string& s, float size) { return popupparts::text(s, size); }

// The order of this list fixes the order of the dots and of the arrow steps; indexGame is a
// position in it.
const std::vector<int32_t>& games() { return GameConfigManager::getInstance()->rank_list; }

// The game id at an index of the rank list, 0 outside it.
int gameAt(int index) {
    return index >= 0 && static_cast<size_t>(index) < games().size() ? games()[static_cast<size_t>(index)] : 0;
}

// The ranking picture's URL of a game; the last matching entry counts.
std::string pictureUrl(int gameId) {
    // Stays empty when no entry matches the game.
    std::string url;
    for (const BenefitItem& item : GameConfigManager::getInstance()->listBenefitContact)
        if (item.gameid == gameId) url = item.url_img;
    return url;
}

}  // namespace

engine::TreePtr<RankGame> RankGame::instance;

RankGame* RankGame::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<RankGame>(effect);
}

void RankGame::onRelease() {
    // The timer's callback works on this object, so it is stopped before the popup is given up.
    unschedule("count_time_remain");
    forgetInstance(this);
}

// The game id itself is the text key: game 12 looks up the text "12".
void RankGame::showTitle(int gameId) {
    setTitle(StringUtil::formatText("Top Gamer %s", {ConfigLoader::getInstance()->CFS(std::to_string(gameId))}));
}

// Just asks for the ranking. The rows are drawn when reloadListView runs with listRankingNewData
// filled.
void RankGame::requestGame(int gameId) {
    SocketSend::getTopGameNew(gameId, 0);
    GameUIManager::getInstance()->showProgressLayer(true, 1.5f);
}

bool RankGame::initView() {
    setName("RankGame");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    // Emptied before the request, so that the reload at the end of this method does not show
    // entries left from an earlier opening.
    GameConfigManager::getInstance()->listRankingNewData.clear();
    // An empty rank list has nothing to ask for.
    if (!games().empty()) requestGame(games()[0]);

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The base popup's outside button is hidden and an invisible button without a listener is put
    // behind the popup. Twice the window size, it takes the taps beside the popup, where the
    // arrows stand, and does nothing with them.
    if (btnOutside != nullptr) btnOutside->setVisible(false);
    if (engine::ui::Button* catcher = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png")) {
        catcher->setScale9Enabled(true);
        catcher->setContentSize(engine::Size(win.width * 2.f, win.height * 2.f));
        catcher->setOpacity(0);
        addChild(catcher, -1);
    }
    const engine::Size frame = bgPopup->getContentSize();
    const float fw = frame.width, fh = frame.height;
    popupparts::showContent(this, "img/popups/base/bkg_popup_dark.png", engine::Size(0.646f * fw, 0.783f * fh),
                            engine::Vec2(0.66f * fw, 0.44f * fh));
    // Falls back to the size requested above, so the list gets sensible dimensions even without a
    // content panel.
    const engine::Size panel = bgContent != nullptr ? bgContent->getContentSize() : engine::Size(0.646f * fw, 0.783f * fh);
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setContentSize(panel);
    list->setPosition(engine::Vec2(panel.width / 2.f, panel.height / 2.f));
    list->setName("listView");
    // The qualified name selects the listener for scroll events, which onScrollListCustom needs to
    // place the pinned bar.
    list->ScrollView::addEventListener(
        [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) { onScrollListCustom(sender, type); });
    if (bgContent != nullptr) bgContent->addChild(list);
    listView = list;

    for (int side = 0; side < 2; ++side) {
        engine::ui::Button* arrow = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png");
        arrow->setScale9Enabled(true);
        arrow->setContentSize(engine::Size(100.f, 100.f));
        arrow->setOpacity(0);
        // The button itself is a fully transparent touch area. Without this its opacity of 0 would
        // pass on to the icon and hide the arrow.
        arrow->setCascadeOpacityEnabled(false);
        arrow->setPosition(engine::Vec2(side == 0 ? -70.f : fw + 70.f, fh / 2.f));
        arrow->setName(side == 0 ? "rankLeft" : "rankRight");
        if (engine::Sprite* icon = engine::Sprite::create("img/popups/base/icon_back.png")) {
            icon->setPosition(50.f, 50.f);
            icon->setFlippedX(side == 1);
            arrow->addChild(icon);
        }
        const int step = side == 0 ? -1 : 1;
        arrow->addClickEventListener([this, step](engine::Ref*) {
            // Steps first, then blocks both arrows for three seconds, which limits how quickly
            // ranking requests can follow one another.
            onClick(step);
            btnLeft->setEnabled(false);
            btnRight->setEnabled(false);
            // Cancels a pause still running, so that it cannot enable the arrows before the new
            // three seconds are over.
            stopActionByTag(kArrowPauseTag);
            engine::Action* pause = engine::Sequence::create(engine::DelayTime::create(3.f), engine::CallFunc::create([this] {
                                                                 btnLeft->setEnabled(true);
                                                                 btnRight->setEnabled(true);
                                                             }));
            pause->setTag(kArrowPauseTag);
            // Run on the popup itself, so the delayed callback does not outlive the object whose
            // buttons it enables.
            runAction(pause);
        });
        bgPopup->addChild(arrow);
        (side == 0 ? btnLeft : btnRight) = arrow;
    }
    for (size_t i = 0; i < games().size(); ++i) {
        engine::Sprite* dot = engine::Sprite::create(i == 0 ? "img/popups/base/dot_on.png" : "img/popups/base/dot_off.png");
        // An empty sprite stands in for a missing picture, so that positions in listDot keep
        // matching positions in the game list.
        if (dot == nullptr) dot = engine::Sprite::create();
        dot->setPosition(0.55f * fw - 80.f + 40.f * static_cast<float>(i), -45.f);
        bgPopup->addChild(dot);
        listDot.emplace_back(dot);
    }
    // Matches the dot lit above and the game requested at the start of this method.
    indexGame = 0;
    if (lbTitle != nullptr) lbTitle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    if (!games().empty()) showTitle(games()[0]);

    lbLoading = text("Loading data ...", 30.f);
    lbLoading->enableOutline(engine::Color4B::BLACK, 2);
    lbLoading->setPosition(fw / 2.f, fh / 2.f);
    lbLoading->setVisible(false);
    lbLoading->setName("rankLoading");
    bgPopup->addChild(lbLoading);
    engine::Label* endIn = text("End in:", 25.f);
    endIn->setPosition(0.16f * fw, 0.11f * fh);
    bgPopup->addChild(endIn);
    lbTimeRemain = text(kStartText, 25.f);
    lbTimeRemain->setAlignment(engine::TextHAlignment::CENTER);
    lbTimeRemain->setPosition(0.16f * fw, 0.04f * fh);
    lbTimeRemain->setName("rankTimeRemain");
    bgPopup->addChild(lbTimeRemain);

    // Has to come last, since it uses the labels created above. The list was emptied earlier, so
    // this call puts the popup into its loading state.
    reloadListView();
    return true;
}

void RankGame::onClick(int step) {
    const int n = static_cast<int>(games().size());
    if (n == 0) return;
    // Adding n before the second remainder keeps the index from going negative. With five games,
    // stepping back from 0 gives (-1 + 5) % 5 = 4, and stepping forward from 4 gives 0.
    indexGame = ((indexGame + step) % n + n) % n;
    for (size_t i = 0; i < listDot.size(); ++i)
        if (listDot[i] != nullptr)
            listDot[i]->setTexture(static_cast<int>(i) == indexGame ? "img/popups/base/dot_on.png"
                                                                    : "img/popups/base/dot_off.png");
    // The rows on screen stay until the next reloadListView. Until the list is filled again,
    // onScrollListCustom returns early because it finds the list empty.
    GameConfigManager::getInstance()->listRankingNewData.clear();
    const int gameId = games()[static_cast<size_t>(indexGame)];
    requestGame(gameId);
    showTitle(gameId);
}

// Ranks above 3 get a number, the others a medal picture chosen by rank. The node is returned
// without a parent for the caller to add; null means there is no picture for that rank, and the
// row is then built without a mark.
engine::Node* RankGame::rankMark(int rank, float x, float h) {
    if (rank > 3) {
        engine::Label* number = text(std::to_string(rank), 30.f);
        number->setPosition(x, h / 2.f);
        return number;
    }
    char path[64];
    std::snprintf(path, sizeof path, "img/popups/rank/ico_top%d.png", rank);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Sprite* medal = engine::Sprite::create(path);
    if (medal != nullptr) medal->setPosition(x, h / 2.f);
    return medal;
}

// Rebuilds the whole list from listRankingNewData instead of updating rows in place, so it can be
// called again whenever the data changes.
void RankGame::reloadListView() {
    UiCallLog::record("RankGame::reloadListView()");
    if (listView == nullptr) return;
    listView->removeAllItems();
    // The pinned bar is a child of the content panel, not of the list, so removing the items does
    // not remove it.
    if (bgInfoMe != nullptr) {
        bgInfoMe->removeFromParent();
        bgInfoMe = nullptr;
    }
    const std::vector<RankingNewData>& rows = GameConfigManager::getInstance()->listRankingNewData;
    const float fw = bgPopup->getContentSize().width;
    // Shows the loading text, hides the panel and centres the title, which then stands alone. The
    // return skips the countdown and the picture, both of which need a filled list.
    if (rows.empty()) {
        if (bgContent != nullptr) bgContent->setVisible(false);
        if (lbTitle != nullptr) {
            lbTitle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            lbTitle->setPositionX(fw / 2.f);
        }
        lbLoading->setVisible(true);
        return;
    }
    lbLoading->setVisible(false);
    if (bgContent != nullptr) bgContent->setVisible(true);
    if (lbTitle != nullptr) {
        // With rows on show the title starts at a fixed point 120 units left of the middle and
        // grows to the right, so titles of different lengths begin at the same place.
        lbTitle->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        lbTitle->setPositionX(fw / 2.f - 120.f);
    }
    // Both names are compared in upper case, so "Anna" finds the entry "ANNA".
    const std::string me = StringUtil::upperStr(GamePlayManager::getInstance()->user->username);
    // Reset first, because the index found for the previous game means nothing in the new list.
    indexMe = -1;
    float delay = 0.f;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The rows unfold one after another: the first starts after 0.1 seconds, the tenth after 1
        // second.
        delay += 0.1f;
        // Must be set before the row is created, since createLayoutItem compares its index with
        // indexMe to decide on the highlight.
        if (StringUtil::upperStr(rows[i].nameLQ) == me) indexMe = static_cast<int32_t>(i);
        engine::ui::Widget* row = createLayoutItem(static_cast<int>(i));
        if (row == nullptr) continue;
        // The tag holds the position in the data; onScrollListCustom compares it with indexMe to
        // tell whether the player's row is in view.
        row->setTag(static_cast<int>(i));
        listView->pushBackCustomItem(row);
        // The user object is the holder that createLayoutItem attached. It starts flat and is
        // scaled to full height once its delay is over.
        if (auto* bg = dynamic_cast<engine::Node*>(row->getUserObject())) {
            bg->setScaleY(0.f);
            bg->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f)));
        }
    }
    // No own entry: no pinned bar and no countdown (an earlier game's stops).
    if (indexMe >= 0) {
        // The end of the ranking period is taken from the player's own entry, so the countdown
        // depends on that entry being found.
        const RankingNewData& own = rows[static_cast<size_t>(indexMe)];
        if (own.timeEnd != 0) calculator_time(own.timeEnd);
        createInfoMe(own.rank, own.nameLQ, own.level, own.money);
    } else {
        unschedule("count_time_remain");
        if (lbTimeRemain != nullptr) lbTimeRemain->setString(kStartText);
    }
    listView->jumpToTop();
    // createInfoMe leaves the bar hidden, so the scroll handler is called by hand to place it
    // before the player first scrolls.
    onScrollListCustom(listView, engine::ui::ScrollView::EventType::CONTAINER_MOVED);
    loadPicture();
}

// Builds one row from the entry at index and returns null for an index outside the data. The
// columns are fractions of the list width; createInfoMe repeats them, so a change here has to be
// made there as well.
engine::ui::Widget* RankGame::createLayoutItem(int index) {
    const std::vector<RankingNewData>& rows = GameConfigManager::getInstance()->listRankingNewData;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
    const RankingNewData& data = rows[static_cast<size_t>(index)];
    const float w = listView->getContentSize().width;
    const float h = kRowHeight;
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize(engine::Size(w, h));
    row->setName(data.nameLQ);
    engine::Sprite* bg = engine::Sprite::create("img/bkg_black.png");
    if (bg == nullptr) bg = engine::Sprite::create();
    const engine::Size bgSize = bg->getContentSize();
    // Guards the division: the substitute sprite may have no size.
    if (bgSize.width > 0.f && bgSize.height > 0.f) {
        bg->setScaleX(w / bgSize.width);
    }
    bg->setOpacity(0);
    bg->setPosition(w / 2.f, h / 2.f);
    row->addChild(bg);
    // The content sits on a holder that unfolds with the background.
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(w, h));
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(w / 2.f, h / 2.f);
    row->addChild(holder);
    // Attached as the user object so that reloadListView can animate the holder without searching
    // the row's children.
    row->setUserObject(holder);
    if (index == indexMe) {
        if (engine::Scale9Sprite* mine = engine::Scale9Sprite::create("img/popups/rank/bg_me.png")) {
            mine->setContentSize(engine::Size(w, h));
            mine->setPosition(w / 2.f, h / 2.f);
            mine->setName("rankMine");
            holder->addChild(mine);
        }
    }
    if (engine::Node* mark = rankMark(data.rank, 0.075f * w, h)) holder->addChild(mark);
    engine::Label* name = text(data.nameLQ, 30.f);
    name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    name->setPosition(0.19f * w, h / 2.f);
    // Keeps the name clear of the level column. In a list 1000 wide the name starts at 190 and
    // ends by 470, while the level begins at 520.
    StringUtil::cutLabel(name, 0.28f * w);
    holder->addChild(name);
    if (engine::Sprite* level = engine::Sprite::create("img/gamelistnew/icon_level.png")) {
        level->setScale(0.8f);
        level->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        level->setPosition(0.52f * w, h / 2.f);
        engine::Label* lv = text(StringUtil::formatText("%s%d", {ConfigLoader::getInstance()->CFS("txt_lv"),
                                                               std::to_string(data.level)}),
                                 30.f);
        lv->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        // The text is a child of the icon, so this position is in the icon's own coordinates and
        // the text shares its scale of 0.8.
        lv->setPosition(level->getContentSize().width + 5.f, level->getContentSize().height / 2.f);
        level->addChild(lv);
        holder->addChild(level);
    }
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        chip->setPosition(0.69f * w, h / 2.f);
        engine::Label* money = text(StringUtil::formatMoneyNumber(static_cast<double>(data.money)), 30.f);
        money->setColor(engine::Color3B::YELLOW);
        money->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        money->setPosition(chip->getContentSize().width + 10.f, chip->getContentSize().height / 2.f);
        chip->addChild(money);
        holder->addChild(chip);
    }
    if (engine::Scale9Sprite* line = engine::Scale9Sprite::create("img/popups/setting/line_blue_bgr.png")) {
        const float lh = 1.2f * line->getContentSize().height;
        line->setContentSize(engine::Size(w, lh));
        line->setPosition(w / 2.f, lh / 2.f);
        // Added to the row and not to the holder, so the separator is there at once and does not
        // unfold with the content.
        row->addChild(line);
    }
    return row;
}

// Builds a copy of the player's row that is pinned over the list while the real row is scrolled
// out of view. reloadListView removes the previous bar before calling this.
void RankGame::createInfoMe(int rank, std::string name, int level, long long money) {
    if (bgContent == nullptr) return;
    const float pw = bgContent->getContentSize().width;
    const float h = 90.f;
    bgInfoMe = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
    if (bgInfoMe == nullptr) return;
    bgInfoMe->setContentSize(engine::Size(pw, h));
    bgInfoMe->setPosition(pw / 2.f, h / 2.f);
    bgInfoMe->setName("rankInfoMe");
    // Order 5 puts the bar above the list, which was added to the same panel at the default order.
    bgContent->addChild(bgInfoMe, 5);
    // Stacking copies of one picture adds up whatever transparency it has, so rows passing behind
    // the bar show through less.
    for (int i = 0; i < 6; ++i)
        if (engine::Scale9Sprite* layer = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png")) {
            layer->setContentSize(engine::Size(pw, h));
            layer->setPosition(pw / 2.f, h / 2.f);
            bgInfoMe->addChild(layer);
        }
    engine::Scale9Sprite* me = engine::Scale9Sprite::create("img/popups/rank/bg_me.png");
    if (me == nullptr) return;
    me->setContentSize(engine::Size(pw, h));
    me->setPosition(pw / 2.f, h / 2.f);
    bgInfoMe->addChild(me);
    // Stays hidden until onScrollListCustom finds the player's row out of view.
    bgInfoMe->setVisible(false);
    const float w = pw;
    if (engine::Node* mark = rankMark(rank, 0.075f * w, h)) me->addChild(mark);
    engine::Label* lbName = text(name, 30.f);
    lbName->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbName->setPosition(0.19f * w, h / 2.f);
    StringUtil::cutLabel(lbName, 0.28f * w);
    me->addChild(lbName);
    if (engine::Sprite* icon = engine::Sprite::create("img/gamelistnew/icon_level.png")) {
        icon->setScale(0.8f);  // as in the rows, so the level text stays clear of the chips
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        icon->setPosition(0.52f * w, h / 2.f);
        engine::Label* lv = text(
            StringUtil::formatText("%s%d", {ConfigLoader::getInstance()->CFS("txt_lv"), std::to_string(level)}), 30.f);
        lv->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        lv->setPosition(icon->getContentSize().width + 8.f, icon->getContentSize().height / 2.f);
        icon->addChild(lv);
        me->addChild(icon);
    }
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        chip->setPosition(0.69f * w, h / 2.f);
        engine::Label* lbMoneyMe = text(StringUtil::formatMoneyNumber(static_cast<double>(money)), 30.f);
        lbMoneyMe->setColor(engine::Color3B::YELLOW);
        lbMoneyMe->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        lbMoneyMe->setPosition(chip->getContentSize().width + 10.f, chip->getContentSize().height / 2.f);
        chip->addChild(lbMoneyMe);
        me->addChild(chip);
    }
}

// Runs on the list's scroll events and once directly from reloadListView. It relies on row tags,
// indexMe and the bar belonging to the same rebuild.
void RankGame::onScrollListCustom(engine::Ref* sender, engine::ui::ScrollView::EventType) {
    if (GameConfigManager::getInstance()->listRankingNewData.empty() || listView == nullptr) return;
    engine::ui::Widget* top = listView->getTopmostItemInCurrentView();
    engine::ui::Widget* bottom = listView->getBottommostItemInCurrentView();
    // Hidden by default and shown again below when needed, so the bar disappears as soon as the
    // player's own row comes into view.
    if (bgInfoMe != nullptr) bgInfoMe->setVisible(false);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getName() != "listView") return;
    if (bgInfoMe == nullptr || indexMe < 0 || top == nullptr || bottom == nullptr || bgContent == nullptr) return;
    // With rows 3 to 9 in view, an own row 14 pins the bar to the bottom, an own row 1 pins it to
    // the top, and an own row 5 leaves it hidden. The bar is 90 high and placed by its centre,
    // hence the 45.
    if (bottom->getTag() < indexMe) {
        bgInfoMe->setPositionY(45.f);
        bgInfoMe->setVisible(true);
    } else if (indexMe < top->getTag()) {
        bgInfoMe->setPositionY(bgContent->getContentSize().height - 45.f);
        bgInfoMe->setVisible(true);
    }
}

void RankGame::calculator_time(long long timeEnd) {
    // The clock is read once here; after that count_time_remain takes one second off per tick.
    // Since the tick reads timeRemain, writing this field is enough to move a running countdown to
    // a new end.
    timeRemain = secondsLeft(timeEnd, engine::Clock::nowMillis());
    schedule([this](float dt) { count_time_remain(dt); }, 1.f, "count_time_remain");
}

// Both times are in milliseconds and the result is in whole seconds, rounded down: 2500 ms left
// gives 2. An end already reached gives 0.
int64_t RankGame::secondsLeft(long long timeEnd, long long now) {
    long long left = 0;
    if (timeEnd <= now) return 0;
    // Subtracting a negative now from a very large end can exceed the range; the result is then
    // capped at the largest number of seconds that milliseconds can express.
    if (__builtin_sub_overflow(timeEnd, now, &left)) return INT64_MAX / 1000;
    return left / 1000;
}

std::string RankGame::remainText(long long seconds) {
    // A period that has ended shows a zero time.
    if (seconds <= 0) return "00:00:00";
    const long long days = seconds / 86400;
    char time[11];
    // The hours leave out whole days, which are printed separately: 93784 seconds become "1 day
    // 02:03:04".
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>((seconds / 3600) % 24),
                  static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    char out[64];
    // The day count is left out below one day, so 7384 seconds read "02:03:04" and 172800 read "2
    // days 00:00:00".
    if (days >= 2)
        std::snprintf(out, sizeof out, "%d days %s", static_cast<int>(days), time);
    else if (days == 1)
        std::snprintf(out, sizeof out, "%d day %s", static_cast<int>(days), time);
    else
        std::snprintf(out, sizeof out, "%s", time);
    return out;
}

void RankGame::count_time_remain(float) {
    // An ended period stays at zero.
    if (timeRemain > 0) timeRemain -= 1;
    if (lbTimeRemain != nullptr) lbTimeRemain->setString(remainText(timeRemain));
}

// A picture saved earlier is shown within this call. Otherwise two requests go out side by side:
// one delivers the picture to onFinishLoading, the other stores it as a file for later use.
void RankGame::loadPicture() {
    if (indexGame < 0 || static_cast<size_t>(indexGame) >= games().size()) return;
    const int gameId = gameAt(indexGame);
    const std::string url = pictureUrl(gameId);
    // Another game's picture goes at once, also when this one has none.
    if (_bannerGame != gameId && spBanner != nullptr) {
        spBanner->removeFromParent();
        spBanner = nullptr;
    }
    if (engine::Texture2D* texture = getFileExist(url)) {
        // Wraps the saved picture in the same kind of record that the loader delivers, so
        // onFinishLoading serves both ways.
        auto* data = new AsyncData();
        // The record holds a counted reference to its texture. The new texture is retained before
        // the one the record was created with is released and replaced.
        texture->retain();
        data->texture->release();
        data->texture = texture;
        // Named by game id here, while the loader is given the URL; onFinishLoading accepts
        // either.
        data->name = std::to_string(gameId);
        onFinishLoading(data);
        return;
    }
    ImageUrlLoaderUtil::createAsyncWithUrl(url, 1, this, &RankGame::onFinishLoading, url);
    downloadAndSaveClient(url, {});
}

// The key-value store maps a picture's URL to the name of its saved file. Null means that nothing
// usable is saved, and loadPicture then turns to the network.
engine::Texture2D* RankGame::getFileExist(std::string url) {
    const std::string file = engine::KeyValueStore::getInstance()->getStringForKey(url, "");
    // The stored value is joined to the writable path below, so anything but a plain file name is
    // refused.
    if (file.empty() || !ImageCacheNames::isPlainFileName(file)) return nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + file;
    if (!files->isFileExist(path)) return nullptr;
    // The sprite just serves to load the texture. No reference is kept for the caller, which is
    // why loadPicture retains the texture right away.
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite != nullptr ? sprite->getTexture() : nullptr;
}

void RankGame::downloadAndSaveClient(std::string url, std::function<void()> callback) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setBulk(true);
    // Runs whether or not the popup is still open: the picture is saved for the next opening.
    request->setResponseCallback([url, callback](HttpClient*, HttpResponse* response) {
        engine::Image* image = DownloadedPicture::imageOf(response);
        // Leaves before the store is touched, so a failed download is not recorded and a later
        // visit tries again.
        if (image == nullptr || !image->decodePixels()) return;
        std::string png;
        if (!engine::ImageCodec::encodePng(image->getPixels().data(), image->getWidth(), image->getHeight(), true, png))
            return;
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        // The running number gives each saved picture its own file: a counter of 4 yields a name
        // ending in "4.png" and moves on to 5. If a URL is saved twice, its entry points to the
        // newer file.
        const int n = store->getIntegerForKey(ImageCacheNames::kRankCounterKey, 0);
        const std::string name = ImageCacheNames::kRankPrefix + std::to_string(n) + ".png";
        store->setStringForKey(url, name);
        store->setIntegerForKey(ImageCacheNames::kRankCounterKey, n + 1);
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        engine::FileUtils::getInstance()->writeDataToFile(png, path);
        engine::log("===LOG Path:   %s", path.c_str());
        if (callback && RankGame::getInstance() != nullptr) callback();
    });
    HttpClient::getInstance()->send(request);
}

// Takes over the record and releases it on both paths after the cast: when the picture is out of
// date and when it is shown.
void RankGame::onFinishLoading(engine::Ref* data) {
    auto* record = dynamic_cast<AsyncData*>(data);
    if (record == nullptr) return;
    // A late picture of a game stepped away from is not shown.
    const int gameId = gameAt(indexGame);
    // The name is either the game id, from a saved file, or the URL, from the loader, so both are
    // compared with the current game.
    if (record->name != std::to_string(gameId) && record->name != pictureUrl(gameId)) {
        record->release();
        return;
    }
    if (spBanner != nullptr) {
        spBanner->removeFromParent();
        spBanner = nullptr;
    }
    record->texture->setAntiAliasTexParameters();
    // Created before the record is released, so that the sprite holds its own reference to the
    // texture by the time the record lets go.
    engine::Sprite* banner = engine::Sprite::createWithTexture(record->texture);
    record->release();
    if (banner == nullptr) return;
    const engine::Size frame = bgPopup->getContentSize();
    banner->setPosition(0.249f * frame.width, 0.42f * frame.height);
    banner->setName("rankBanner");
    bgPopup->addChild(banner);
    spBanner = banner;
    // Remembered so that loadPicture can tell a banner of another game from the current one and
    // remove it at once.
    _bannerGame = gameId;
}
