/*
 * Shows a seven-day bonus calendar as a popup and sends the claim when its button is pressed.
 * initView lays out two strips, days 1 to 4 above 5 to 7, and has createItem build each cell from
 * the user's listDP, with the ProgressRules functions giving the entry for a day and the current
 * day. Past days are greyed and today gets a border. onClickConfirm sends the claim and then
 * closes the popup.
 */
#include "progress/DailyBonus.h"

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "progress/ProgressRules.h"
#include "progress/ProgressUi.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr float kCellScale = 0.8f;

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

User* user() { return GamePlayManager::getInstance()->user; }

// Does not check the index; createItem tests it against the list size before calling.
std::string amountText(const std::vector<std::string>& list, int index) {
    return StringUtil::formatMoneyNumber(StringUtil::stringToDouble(list[static_cast<size_t>(index)]));
}

}  // namespace

engine::TreePtr<DailyBonus> DailyBonus::instance;

// While a calendar is open, that one is returned and effect is ignored. onRelease makes way for a
// new one through forgetInstance.
DailyBonus* DailyBonus::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<DailyBonus>(effect);
}

void DailyBonus::onRelease() { forgetInstance(this); }

bool DailyBonus::initView() {
    setName("DailyBonus");
    if (bgPopup == nullptr) return false;
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The panel is 130 lower than the frame, with 85 of that above it and 45 below. For a frame
    // 700 high it is 570 high with its centre at 330, so it spans 45 to 615.
    engine::Size panel(frame.width - 60.f, frame.height - 130.f);
    if (bgContent != nullptr) {
        bgContent->setTexture("img/popups/base/bkg_popup_dark.png");
        bgContent->setVisible(true);
        bgContent->setContentSize(panel);
        bgContent->setPosition(frame.width / 2.f, frame.height - panel.height / 2.f - 85.f);
    }
    setTitle(text("txt_daily_bonus"));
    const size_t entries = user()->listDP.size();
    // A short list is logged but does not stop the popup; createItem guards each access.
    if (entries != 10)
        engine::log("daily bonus calendar holds %zu entries, not 10: the missing days show ???", entries);

    int day = 1;
    for (int row = 0; row < 2; ++row) {
        const int cells = row == 0 ? 4 : 3;
        engine::Scale9Sprite* strip = progressui::nineSlice("img/popups/shop/bkg_item.png");
        if (strip == nullptr) return false;
        const float stripHeight = strip->getContentSize().height;
        strip->setContentSize(engine::Size(panel.width, stripHeight));
        strip->setPosition(panel.width / 2.f, row == 0 ? panel.height * 0.55f : stripHeight / 2.f);
        if (bgContent != nullptr) bgContent->addChild(strip);
        // Centres the row for even and odd counts. Four cells get the offsets -1.5, -0.5, 0.5 and
        // 1.5, three get -1, 0 and 1, in steps of 1.2 scaled cell widths.
        const float c = cells % 2 == 0 ? 0.5f : 0.f;
        for (int k = 0; k < cells; ++k, ++day) {
            engine::Node* cell = createItem(day);
            if (cell == nullptr) continue;
            const engine::Size size = cell->getContentSize();
            cell->setPosition(panel.width / 2.f + (k - cells / 2 + c) * size.width * 1.2f * kCellScale,
                              stripHeight / 2.f + size.height / 2.f * kCellScale);
            strip->addChild(cell);
        }
    }

    if (btnClose != nullptr) {
        // The popup's close button becomes the receive button, so pressing it claims the bonus as
        // well as closing.
        btnClose->addClickEventListener([this](engine::Ref* sender) { onClickConfirm(sender); });
        btnClose->loadTextureNormal("img/popups/base/btn_blue_dark.png");
        btnClose->setScale9Enabled(true);
        // Read after the new texture is loaded, so the height is that texture's. The width follows
        // the screen: 200 at a visible width of 1280, 300 at 1920.
        const float height = btnClose->getVirtualRendererSize().height;
        btnClose->setContentSize(engine::Size(win.width * 200.f / 1280.f, height));
        btnClose->setPosition(frame.width / 2.f, 0.f);
        btnClose->setName("btnReceive");
        btnClose->setTitleFontName(kFont);
        btnClose->setTitleFontSize(30.f);
        btnClose->setTitleColor(engine::Color3B::WHITE);
        btnClose->setTitleText(text("receive"));
    }
    return true;
}

engine::Node* DailyBonus::createItem(int day) {
    const std::vector<std::string>& list = user()->listDP;
    const int index = progress::dailyBonusIndex(day);
    std::string amount = "???";
    std::string extra;
    if (index >= 0 && index < static_cast<int>(list.size())) amount = amountText(list, index);
    // A day with an extra uses two neighbouring entries, the second for the badge. If the list
    // ends after the first, the amount still shows and the badge is left out.
    if (progress::dailyBonusHasExtra(day) && index >= 0 && index + 1 < static_cast<int>(list.size()))
        extra = "+\n" + amountText(list, index + 1);
    const int today = progress::dailyBonusToday(user()->od);

    engine::Sprite* cell = engine::Sprite::create("img/popups/shop/icon_item_shop.png");
    // Without its picture the cell becomes an empty sprite, so the day still gets its labels.
    if (cell == nullptr) cell = engine::Sprite::create();
    cell->setName("dayCell" + std::to_string(day));
    // Lets the grey of a past day reach the labels and the money picture, not just the cell's
    // background.
    cell->setCascadeColorEnabled(true);
    const engine::Size size = cell->getContentSize();

    engine::Label* caption =
        engine::Label::createWithTTF(StringUtil::formatValues("%s %d", {text("txt_day"), day}), kFont, 30.f);
    caption->enableOutline(engine::Color4B(0, 0, 255, 255), 2);
    caption->setPosition(size.width / 2.f, size.height - caption->getContentSize().height);
    cell->addChild(caption);

    if (engine::Sprite* money =
            engine::Sprite::create("img/popups/dailybonus/icon_money_" + std::to_string(day) + ".png")) {
        money->setPosition(size.width * 0.5f, size.height * 0.6f);
        cell->addChild(money);
    }
    engine::Label* value = engine::Label::createWithTTF(amount, kFont, 40.f);
    value->setName("lbAmount");
    value->setTextColor(engine::Color4B(255, 255, 0, 255));
    value->enableOutline(engine::Color4B(111, 19, 11, 255), 2);
    value->setPosition(size.width / 2.f, 0.6f * value->getContentSize().height);
    cell->addChild(value);

    if (!extra.empty()) {
        if (engine::Sprite* badge = engine::Sprite::create("img/login/icon_extra_bonus.png")) {
            const engine::Size b = badge->getContentSize();
            badge->setName("extraBadge");
            badge->setPosition(size.width - b.width / 2.f, size.height - b.height / 2.f + 2.f);
            engine::Label* label =
                engine::Label::createWithTTF(extra, kFont, 26.f, engine::Size::ZERO, engine::TextHAlignment::CENTER);
            label->setName("lbExtra");
            label->setLineHeight(22.f);
            label->setPosition(b.width / 2.f, b.height * 0.6f);
            badge->addChild(label);
            cell->addChild(badge);
        }
    }

    // Later days get neither tint nor border.
    if (day < today) {
        cell->setColor(engine::Color3B::GRAY);
    } else if (day == today) {
        if (engine::Sprite* border = engine::Sprite::create("img/popups/dailybonus/border_active.png")) {
            border->setName("borderToday");
            border->setPosition(size.width / 2.f, size.height / 2.f);
            cell->addChild(border, 2);
        }
    }
    // The children are placed in unscaled cell coordinates and shrink with the cell; initView
    // multiplies by the same factor when it spaces the cells.
    cell->setScale(kCellScale);
    return cell;
}

void DailyBonus::onClickConfirm(engine::Ref*) {
    if (isClosing()) return;  // a second tap during the close effect claims nothing more
    // The request names no day, so it is the same whichever cell is marked as today.
    SocketSend::sendPromotionDay();
    GameUIManager::getInstance()->showDialogNotiMail();
    SoundManager::playSFX("sounds/click.mp3", false);
    onBack({});
}
