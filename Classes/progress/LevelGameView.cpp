/*
 * Lays the popup out from fractions of its own measured size: initView sizes the frame and the
 * content panel, then initTop fills the upper 53 percent and initBot the lower 47 percent. Both
 * read the player's record and initBot also reads the milestone list, and both only add nodes, so
 * running them again would stack a second set over the first. Missing pictures are mostly skipped
 * or replaced by an empty sprite, so that the rest of the layout still appears.
 */
#include "progress/LevelGameView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "engine/ui/Button.h"
#include "core/DataPopupManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "progress/PopupParts.h"

namespace {

const engine::Color3B kLightBlue(174, 238, 255);
const engine::Color3B kGold(255, 227, 69);
const engine::Color4B kOutline(0, 0, 0, 200);

std::string cfs(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// Makes a label with the shared dark outline, which keeps light texts readable over the badge and
// milestone pictures.
engine::Label* outlined(const std::string& s, float size, const engine::Color3B& colour, int outline) {
    engine::Label* label = popupparts::text(s, size, colour);
    label->enableOutline(kOutline, outline);
    return label;
}

// An invisible area of that size with its lower left corner at `origin`.
engine::Sprite* area(engine::Node* parent, const engine::Size& size, const engine::Vec2& origin) {
    engine::Sprite* a = engine::Sprite::create("img/bkg_black.png");
    // Without the picture an empty sprite stands in. Its size may be zero, so the scale is only
    // computed for a positive size, which avoids a division by zero.
    if (a == nullptr) a = engine::Sprite::create();
    const engine::Size own = a->getContentSize();
    if (own.width > 0.f && own.height > 0.f) {
        a->setScaleX(size.width / own.width);
        a->setScaleY(size.height / own.height);
    }
    a->setOpacity(0);
    a->setAnchorPoint(engine::Vec2::ZERO);
    a->setPosition(origin);
    parent->addChild(a);
    // Children go on a holder of the area's size, not scaled with the picture.
    return a;
}

}  // namespace

engine::TreePtr<LevelGameView> LevelGameView::instance;

// The effect only matters for a new popup; a live one is returned as it is, with the values it was
// built from.
LevelGameView* LevelGameView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<LevelGameView>(effect);
}

// As long as instance is set create builds nothing new, so the popup has to be forgotten on
// release for the next opening to show current values.
void LevelGameView::onRelease() { forgetInstance(this); }

bool LevelGameView::initView() {
    setName("LevelGameView");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    // Sent while a popup is being built, so a create call that returns the live instance does not
    // count as another opening.
    TrackingManager::SendTracking(ClickLevel, "");
    setTitle(cfs("txt_level"));
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setSizeBg(win.width * 0.8f, win.height * 0.82f);
    // The size is read back from the frame after setSizeBg, and all later positions derive from
    // it.
    const float W = bgPopup->getContentSize().width;
    const float H = bgPopup->getContentSize().height;
    const float titleHeight = bgTitle != nullptr ? bgTitle->getContentSize().height : 75.f;
    // Leaves 20 at the sides and the bottom, and the title's height plus 20 at the top. With a
    // frame 600 high and a title of 75 the panel is 485 high and spans 20 to 505.
    const engine::Size panel(W - 40.f, H - titleHeight - 40.f);
    engine::Scale9Sprite* content = popupparts::showContent(this, "img/popups/base/bkg_popup_dark.png", panel,
                                                            engine::Vec2(W / 2.f, 20.f + panel.height / 2.f));
    if (content == nullptr) return false;
    // The dividing line lies at 0.47 of the height, exactly where the areas of initTop and initBot
    // meet. The three fractions have to be changed together.
    popupparts::slice(content, "img/popups/setting/line_blue_bgr.png", engine::Size(panel.width, 2.f),
                      engine::Vec2(panel.width / 2.f, 0.47f * panel.height));
    // Both halves measure bgContent, so they can only run once the content panel has been set up.
    initTop();
    initBot();
    return true;
}

// Builds the upper half: the two level badges, the experience bar between them, the missing
// experience above the bar and the current total below it.
void LevelGameView::initTop() {
    const engine::Size panel = bgContent->getContentSize();
    const engine::Size size(panel.width, 0.53f * panel.height);
    area(bgContent, size, engine::Vec2(0.f, panel.height - size.height));
    engine::Node* top = engine::Node::create();
    // The holder's origin is the lower left corner of the upper half, so the fractions below are
    // relative to this half and not to the whole panel.
    top->setContentSize(size);
    top->setPosition(0.f, panel.height - size.height);
    top->setName("levelTop");
    bgContent->addChild(top);
    const User* u = GamePlayManager::getInstance()->user;
    const float AW = size.width, AH = size.height;
    struct Badge {
        const char* file;
        float x;
        int level;
        engine::Color3B colour;
    };
    // The left badge shows the current level and the right one the next, computed as levelUser +
    // 1. A badge whose picture is missing is left out together with its number.
    for (const Badge& b : {Badge{"img/popups/level/icon_level_1.png", 0.16f, u->levelUser, kLightBlue},
                           Badge{"img/popups/level/icon_level_2.png", 0.84f, u->levelUser + 1, kGold}}) {
        engine::Sprite* badge = engine::Sprite::create(b.file);
        if (badge == nullptr) continue;
        badge->setPosition(b.x * AW, 0.52f * AH);
        engine::Label* number = outlined(std::to_string(b.level), 40.f, b.colour, 2);
        // The number is a child of the badge, so its position is in the badge's own coordinates
        // and it follows the badge when that is moved.
        number->setPosition(badge->getContentSize().width / 2.f, 0.18f * badge->getContentSize().height);
        badge->addChild(number);
        top->addChild(badge);
    }
    // This sprite is only created to learn the height of the bar picture and is not added to the
    // scene; 40 is used when the picture cannot be loaded.
    engine::Sprite* probe = engine::Sprite::create("img/gamelistnew/bg_info.png");
    const engine::Size barSize(0.4f * AW, probe != nullptr ? probe->getContentSize().height : 40.f);
    if (engine::Scale9Sprite* bar =
            popupparts::slice(top, "img/gamelistnew/bg_info.png", barSize, engine::Vec2(AW / 2.f, AH / 2.f))) {
        if (engine::Scale9Sprite* fill = engine::Scale9Sprite::create("img/popups/level/level_exp.png")) {
            // Anchored at its left edge, so that a larger width extends the fill to the right from
            // the start of the bar.
            fill->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            // At least 5 percent is drawn so that the fill stays visible at the start of a level.
            // For a bar 400 wide, 0 percent gives a fill of 20 and 50 percent gives 200.
            fill->setContentSize(engine::Size(barSize.width * static_cast<float>(std::max(u->levelPercent, 5)) / 100.f,
                                              fill->getContentSize().height));
            fill->setPosition(0.f, barSize.height / 2.f);
            fill->setName("levelFill");
            bar->addChild(fill);
        }
    }
    // Downloaded texts are filled by the checked formatter only.
    engine::Label* need = popupparts::text(
        StringUtil::formatText(cfs("txt_get_exp"),
                               {StringUtil::formatNumber(static_cast<long long>(u->maxLevelExp) - u->levelExp, 3)}),
        25.f);
    need->setPosition(0.5f * AW, 0.7f * AH);
    need->setName("levelNeed");
    top->addChild(need);
    engine::Label* exp = popupparts::text(
        StringUtil::formatText("%s %s/%s", {cfs("txt_exp"), StringUtil::formatNumber(u->levelExp, 3),
                                            StringUtil::formatNumber(u->maxLevelExp, 3)}),
        25.f, kGold);
    exp->setPosition(0.5f * AW, 0.3f * AH);
    exp->setName("levelExp");
    top->addChild(exp);
}

// Builds the lower half as one row of pieces, in the order of listDataLevel. The list is not
// sorted here, and first and last refer to the position in it, not to the level number.
void LevelGameView::initBot() {
    const engine::Size panel = bgContent->getContentSize();
    const engine::Size size(panel.width, 0.47f * panel.height);
    area(bgContent, size, engine::Vec2::ZERO);
    engine::Node* bot = engine::Node::create();
    bot->setContentSize(size);
    bot->setName("levelBot");
    bgContent->addChild(bot);
    const std::vector<DataLevel>& levels = DataPopupManager::getInstance()->listDataLevel;
    const size_t n = levels.size();
    // An empty list leaves the lower half blank; the spacing below divides by n, so it must not be
    // reached with zero.
    if (n == 0) return;
    const int current = GamePlayManager::getInstance()->user->levelUser;
    const float BW = size.width, BH = size.height;
    for (size_t j = 0; j < n; ++j) {
        const DataLevel& entry = levels[j];
        // A single entry is shown as the first piece.
        const bool first = j == 0;
        const bool last = !first && j == n - 1;
        // Three states follow from the comparison with the current level. With current level 7, an
        // entry for 5 gets the passed picture, one for 7 the plain picture without a lock, and one
        // for 10 the plain picture with a lock.
        const bool passed = entry.level < current;
        std::string file = first ? "img/popups/level/1a.png" : (last ? "img/popups/level/3a.png" : "img/popups/level/2a.png");
        if (passed) file = first ? "img/popups/level/1b.png" : "img/popups/level/2b.png";
        engine::Sprite* piece = engine::Sprite::create(file);
        // An empty sprite still gives the rewards, the caption and the lock a parent when the
        // picture is missing.
        if (piece == nullptr) piece = engine::Sprite::create();
        piece->setScale(0.95f);
        // Divides the width into n equal columns and centres a piece in each. With 4 entries and a
        // width of 800 the centres are 100, 300, 500 and 700. The factor 2 avoids halves in the
        // integer part of the formula.
        piece->setPosition(static_cast<float>(2 * j + 1) * BW / static_cast<float>(2 * n), BH / 2.f);
        piece->setName("levelPiece" + std::to_string(j));
        bot->addChild(piece);
        // The content size does not include the 0.95 scale. That is the right measure for
        // children, because they are placed in the piece's own coordinates and scaled along with
        // it.
        const float QW = piece->getContentSize().width, QH = piece->getContentSize().height;
        // Levels divisible by 5, such as 5 and 10, get the gold text colour and the other bonus
        // picture at a smaller scale.
        const bool golden = entry.level % 5 == 0;
        const engine::Color3B colour = golden ? kGold : kLightBlue;
        struct Reward {
            float iconX, iconY, textX;
            int64_t amount;
        };
        // Each row gives the icon's position, the x of the amount and the amount itself, as
        // fractions of the piece. The amount is drawn even if its icon cannot be loaded.
        for (const Reward& r : {Reward{0.25f, 0.8f, 0.6f, entry.chip}, Reward{0.35f, 0.65f, 0.65f, entry.diamond}}) {
            if (engine::Sprite* icon = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
                icon->setScale(0.6f);
                icon->setPosition(r.iconX * QW, r.iconY * QH);
                piece->addChild(icon);
            }
            // Beside its icon, at the icon's height.
            engine::Label* amount =
                outlined(StringUtil::formatMoneyNumber(static_cast<double>(r.amount)), 20.f, colour, 1);
            amount->setPosition(r.textX * QW, r.iconY * QH);
            piece->addChild(amount);
        }
        if (engine::Sprite* reward =
                engine::Sprite::create(golden ? "img/popups/level/bonus2.png" : "img/popups/level/bonus1.png")) {
            reward->setScale(golden ? 0.6f : 0.8f);
            reward->setPosition(0.5f * QW, 0.45f * QH);
            piece->addChild(reward);
        }
        // The formatter takes its arguments as strings, so the level is converted first even
        // though its placeholder is %d.
        engine::Label* lv = outlined(StringUtil::formatText("%s%d", {cfs("txt_lv"), std::to_string(entry.level)}), 25.f,
                                     colour, 2);
        lv->setPosition(QW / 2.f, 0.8f * lv->getContentSize().height);
        piece->addChild(lv);
        if (entry.level > current)
            if (engine::Sprite* lock = engine::Sprite::create("img/popups/level/lock.png")) {
                lock->setPosition(QW / 2.f, QH / 2.f);
                lock->setName("levelLock");
                piece->addChild(lock);
            }
    }
}
