/*
 * Shows the VIP levels as a table with one row per benefit and three neighbouring levels as
 * columns, under a bar with the user's progress. initView draws what stays the same (bar, titles,
 * lines, arrows) and creates nodeContent for what changes. setData then clears and refills
 * nodeContent for a chosen middle level, with addLabel writing the cells. The arrows move indexVip
 * by one and call setData again, which keeps it in range.
 */
#include "progress/HelpVip.h"

#include <algorithm>
#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "progress/PopupParts.h"

namespace {

const engine::Color3B kDarkBlue(2, 0, 96);
const engine::Color3B kNavy(0, 14, 56);

std::string vipIcon(int level) {
    char path[64];
    std::snprintf(path, sizeof path, "img/popups/profile/vip/vip%d.png", level);
    return path;
}

// The match is on the exact English title. Such rows read vipFlag and show a tick or cross; a
// title spelled differently would be drawn as numbers from vipValue.
bool isFlagRow(const std::string& title) { return title == "Using Safe" || title == "Daily Giftcode"; }

}  // namespace

engine::TreePtr<HelpVip> HelpVip::instance;

HelpVip* HelpVip::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<HelpVip>(effect);
}

void HelpVip::onRelease() { forgetInstance(this); }

bool HelpVip::initView() {
    setName("HelpVip");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    setTitle(ConfigLoader::getInstance()->CFS("txt_vip"));
    TrackingManager::SendTracking(ClickHelpVip, "");
    // W and H are read after this call, so the layout follows the size it leaves.
    setPopupFull(false, false);
    if (lbTitle != nullptr) lbTitle->setVisible(false);
    const User* u = GamePlayManager::getInstance()->user;
    indexVip = u->vip;
    const float W = bgPopup->getContentSize().width;
    const float H = bgPopup->getContentSize().height;

    // The left icon is the user's level and the right one the next, capped at 10, so a user at
    // level 10 sees the same icon twice.
    for (int side = 0; side < 2; ++side)
        if (engine::Sprite* icon = engine::Sprite::create(vipIcon(side == 0 ? u->vip : std::min(u->vip + 1, 10)))) {
            icon->setPosition((side == 0 ? 0.25f : 0.75f) * W, 0.9f * H);
            bgPopup->addChild(icon);
        }
    // This sprite is loaded only to learn the image's height and is not added to the popup.
    engine::Sprite* probe = engine::Sprite::create("img/gamelistnew/bg_info.png");
    const engine::Size barSize(0.4f * W, probe != nullptr ? probe->getContentSize().height : 40.f);
    if (engine::Scale9Sprite* bar =
            popupparts::slice(bgPopup, "img/gamelistnew/bg_info.png", barSize, engine::Vec2(0.5f * W, 0.9f * H))) {
        // mvip is used as a percentage with a floor of 5, so the bar is not drawn empty. On a 400
        // px bar, 40 fills 160 px and 0 fills 20 px.
        const float fill = barSize.width * static_cast<float>(std::max(u->mvip, 5)) / 100.f;
        if (engine::Scale9Sprite* f = engine::Scale9Sprite::create("img/popups/level/level_exp.png")) {
            f->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            f->setContentSize(engine::Size(fill, f->getContentSize().height));
            f->setPosition(0.f, barSize.height / 2.f);
            bar->addChild(f);
        }
        engine::Label* exp = popupparts::text(
            StringUtil::formatText("%s %s/%s", {ConfigLoader::getInstance()->CFS("txt_exp"),
                                                StringUtil::formatNumber(u->vippoint, 3),
                                                StringUtil::formatNumber(u->vippointMax, 3)}),
            25.f, kDarkBlue);
        exp->setPosition(barSize.width / 2.f, barSize.height / 2.f);
        exp->setName("vipExp");
        bar->addChild(exp, 2);
    }

    bgTable = engine::Scale9Sprite::create("img/popups/profile/vip/bgr_vip02.png");
    // A blank table of fixed proportions stands in when the image is absent, since everything
    // below is placed relative to bgTable.
    if (bgTable == nullptr) {
        bgTable = engine::Scale9Sprite::create();
        bgTable->setContentSize(engine::Size(0.8f * W, 0.7f * H));
    }
    // The scale applies to the children as well, so positions inside the table use its unscaled
    // size, TW and TH.
    bgTable->setScale(engine::Director::getInstance()->getVisibleSize().width / 1280.f);
    bgTable->setPosition(0.5f * W, 0.45f * H);
    bgTable->setName("vipTable");
    bgPopup->addChild(bgTable);
    const float TW = bgTable->getContentSize().width;
    const float TH = bgTable->getContentSize().height;
    const std::vector<BenefitItem>& rows = GameConfigManager::getInstance()->listBenefitItem;
    // The extra one is the header row, which also avoids a division by zero for an empty list.
    // With TH = 600 and five benefits a row is 100 high.
    heightRow = TH / static_cast<float>(rows.size() + 1);

    engine::Label* header = popupparts::text("Benefits User Can Get:", 30.f, kNavy);
    header->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    header->setPosition(0.028f * TW, TH - heightRow / 2.f);
    bgTable->addChild(header);
    for (int n = 0; n < 3; ++n)
        if (engine::Scale9Sprite* line = engine::Scale9Sprite::create("img/popups/profile/vip/line.png")) {
            line->setContentSize(engine::Size(line->getContentSize().width, TH));
            line->setPosition(TW * (0.321f + 0.229f * static_cast<float>(n)), TH / 2.f);
            bgTable->addChild(line);
        }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows run downwards from the header: with 100 px rows in a 600 px table, the first title
        // is centred at 450 and the fifth at 50. addLabel repeats this formula, so the two must
        // change together.
        const float y = TH - (static_cast<float>(i + 1) * heightRow + heightRow / 2.f);
        engine::Label* title = popupparts::text(rows[i].des_en, 30.f, kNavy);
        title->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        title->setPosition(0.025f * TW, y);
        bgTable->addChild(title);
        if (engine::Scale9Sprite* line = engine::Scale9Sprite::create("img/popups/profile/vip/line.png")) {
            // The line image is upright, so its length is set to the table's width and it is then
            // turned by 90 degrees.
            line->setContentSize(engine::Size(line->getContentSize().width, TW));
            line->setRotation(90.f);
            // Lines are placed from the bottom up, at 100, 200 and so on to 500 in the same
            // example, the last one under the header.
            line->setPosition(TW / 2.f, static_cast<float>(i + 1) * heightRow);
            bgTable->addChild(line);
        }
    }
    for (int side = 0; side < 2; ++side) {
        engine::ui::Button* arrow = engine::ui::Button::create("img/popups/profile/ico_add.png");
        if (arrow == nullptr) continue;
        const engine::Size s = arrow->getContentSize();
        arrow->setScale9Enabled(true);
        arrow->setContentSize(engine::Size(1.4f * s.width, 2.f * s.height));
        // The button itself is invisible and serves as an enlarged touch area. Cascading is turned
        // off so that the arrow icon, its child, stays visible.
        arrow->setOpacity(0);
        arrow->setCascadeOpacityEnabled(false);
        arrow->setPosition(engine::Vec2(side == 0 ? -40.f : TW + 40.f, TH / 2.f));
        arrow->setName(side == 0 ? "vipLeft" : "vipRight");
        if (engine::Scale9Sprite* icon = engine::Scale9Sprite::create("img/popups/base/icon_back.png")) {
            icon->setScale(1.2f);
            icon->setFlippedX(side == 1);
            icon->setPosition(arrow->getContentSize().width / 2.f, arrow->getContentSize().height / 2.f);
            arrow->addChild(icon);
        }
        const int step = side == 0 ? -1 : 1;
        arrow->addClickEventListener([this, step](engine::Ref*) {
            // indexVip may leave the range for a moment; setData writes the clamped value back. At
            // 9 a right tap gives 10, then 9 again.
            indexVip += step;
            setData(indexVip);
        });
        bgTable->addChild(arrow);
    }
    // This node must exist before setData runs, which returns without drawing when it is null.
    nodeContent = engine::Node::create();
    bgTable->addChild(nodeContent);
    setData(indexVip);
    return true;
}

void HelpVip::setData(int level) {
    // The middle column is held to 1..9 so that its neighbours stay within 0..10. A user at level
    // 0 sees 0, 1, 2 and one at level 10 sees 8, 9, 10.
    const int m = std::clamp(level, 1, 9);
    indexVip = m;
    if (nodeContent == nullptr || bgTable == nullptr) return;
    nodeContent->removeAllChildren();
    const float TW = bgTable->getContentSize().width;
    const float TH = bgTable->getContentSize().height;
    const int vip = GamePlayManager::getInstance()->user->vip;
    for (int c = 0; c < 3; ++c) {
        const float x = TW * (0.423f + 0.23f * static_cast<float>(c));
        if (engine::Sprite* icon = engine::Sprite::create(vipIcon(m - 1 + c))) {
            icon->setPosition(x, TH - heightRow / 2.f);
            nodeContent->addChild(icon);
        }
        // The frame marks the user's own level, and is absent when the arrows have moved that
        // level out of view.
        if (vip == m - 1 + c)
            if (engine::Scale9Sprite* mark = engine::Scale9Sprite::create("img/card/card_border.png")) {
                mark->setContentSize(engine::Size(0.235f * TW, 0.872f * TH));
                mark->setPosition(x + 10.f, TH - mark->getContentSize().height / 2.f - 66.f);
                mark->setName("vipMark");
                nodeContent->addChild(mark);
            }
    }
    addLabel(m - 1, "");
}

std::string HelpVip::cellText(const std::string& title, const std::vector<int64_t>& values, int level) {
    // A row shorter than the level shows an empty cell.
    if (level < 0 || static_cast<size_t>(level) >= values.size()) return "";
    // The level is used directly as the index, so the first value belongs to level 0.
    std::string s = StringUtil::formatNumber(values[static_cast<size_t>(level)], 3);
    if (title.find('%') != std::string::npos) s += "%";
    return s;
}

void HelpVip::addLabel(int first, std::string) {
    if (nodeContent == nullptr || bgTable == nullptr) return;
    const float TW = bgTable->getContentSize().width;
    const float TH = bgTable->getContentSize().height;
    // heightRow was computed in initView from the row count at that time, so the list must keep
    // its length while the popup is open.
    const std::vector<BenefitItem>& rows = GameConfigManager::getInstance()->listBenefitItem;
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = TH - (static_cast<float>(i + 1) * heightRow + heightRow / 2.f);
        for (int c = 0; c < 3; ++c) {
            const int level = first + c;
            const engine::Vec2 at(TW * (0.423f + 0.23f * static_cast<float>(c)), y);
            if (isFlagRow(rows[i].des_en)) {
                const std::vector<bool>& flags = rows[i].vipFlag;
                // A missing flag leaves the cell blank, unlike a false one, which shows the cross.
                if (level < 0 || static_cast<size_t>(level) >= flags.size()) continue;  // empty cell
                engine::Sprite* mark = engine::Sprite::create(flags[static_cast<size_t>(level)]
                                                                  ? "img/popups/profile/vip/ic_check.png"
                                                                  : "img/popups/profile/vip/ic_fail.png");
                if (mark == nullptr) continue;
                mark->setPosition(at);
                nodeContent->addChild(mark);
            } else {
                engine::Label* value = popupparts::text(cellText(rows[i].des_en, rows[i].vipValue, level), 30.f, kNavy);
                value->setPosition(at);
                nodeContent->addChild(value);
            }
        }
    }
}
