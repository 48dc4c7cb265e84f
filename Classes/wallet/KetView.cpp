/*
 * Runs a popup with three panels shown one at a time: the balances with their buttons, the amount
 * entry for moving chips between hand and bank, and the history list. The first panel is built at
 * once and the others when first needed. The button that opens the amount panel fixes the
 * direction in isGuiTien, which then decides the titles, the limit for the typed amount and the
 * request that onConfirm() sends. Balances are only read from the shared user object here, and
 * updateValueMoney() copies them into the labels.
 */
#include "wallet/KetView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/WalletRules.h"

engine::TreePtr<KetView> KetView::instance;

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
User* user() { return GamePlayManager::getInstance()->user; }
std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }
std::string money(int64_t value) { return StringUtil::formatNumber(value, 3); }

// Stretches the button to the given width but keeps the height of its image, which the callers
// read back to place it. The caller still has to add the button to a parent.
engine::ui::Button* captioned(const std::string& image, float width, const std::string& caption) {
    engine::ui::Button* b = engine::ui::Button::create(image);
    b->setScale9Enabled(true);
    b->setContentSize(engine::Size(width, b->getContentSize().height));
    Util::addButtonName(b, caption, 30, kFont);
    return b;
}

}  // namespace

// While a popup exists it is returned as it is, and the effect argument has no influence.
KetView* KetView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<KetView>(effect);
}

void KetView::onRelease() { forgetInstance(this); }

bool KetView::initView() {
    setName("KetView");
    TrackingManager::SendTracking(ClickBank, "");
    SocketSend::getInfoKet();
    setTitle(text("ket_bac"));
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    if (btnClose != nullptr) btnClose->setName("ketClose");
    // The deposit/withdraw and history panels are built when first needed.
    initSafe();
    return true;
}

// Makes an empty container that is already a child of bgPopup, so callers only fill it. With its
// centre at half its own width and height it starts at the frame's lower left corner, and any
// spare height stays at the top for the title.
engine::Node* KetView::panel() {
    const engine::Size frame = bgPopup->getContentSize();
    // Without a content background, 85 is taken off the frame height: a frame 600 high gives a
    // panel 515 high.
    const float height = bgContent != nullptr ? bgContent->getContentSize().height : frame.height - 85.f;
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(frame.width, height));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(frame.width / 2.f, height / 2.f);
    // Lets a fade of the popup reach the panel's children as well.
    node->setCascadeOpacityEnabled(true);
    bgPopup->addChild(node);
    return node;
}

// Adds two boxes side by side, chips in hand on the left and banked chips on the right, and hands
// the value labels back through the references. Each panel passes its own pair, because a label
// can have just one parent.
void KetView::balanceBoxes(engine::Node* parent, engine::TreePtr<engine::Label>& hand,
                           engine::TreePtr<engine::Label>& bank) {
    const engine::Size ps = parent->getContentSize();
    const engine::Size box(0.475f * ps.width, 0.6f * ps.height);
    const char* captions[2] = {"current_chip", "bank_chip"};
    const std::string icons[2] = {res::IMG_GAMELISTNEW_ICON_CHIP_PNG, res::IMG_GAMELISTNEW_ICON_SAFE_PNG};
    for (int k = 0; k < 2; ++k) {
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        bg->setContentSize(box);
        // Half a box plus 7.5 leaves a gap of 15 in the middle. In a parent 1000 wide the boxes
        // are 475 wide, dx is 245 and the centres lie at 255 and 745.
        const float dx = box.width / 2.f + 7.5f;
        bg->setPosition(ps.width / 2.f + (k == 0 ? -dx : dx), 0.65f * ps.height);
        parent->addChild(bg);
        engine::Label* caption = engine::Label::createWithTTF(text(captions[k]), kFont, 35.f);
        caption->setPosition(box.width * 0.55f, box.height - 40.f);
        bg->addChild(caption);
        // If the image gives no sprite, the box goes without an icon. Otherwise the icon sits left
        // of the caption with 5 between them: a caption centred at 200 and 120 wide with an icon
        // 40 wide puts the icon's centre at 115.
        if (engine::Sprite* icon = engine::Sprite::create(icons[k])) {
            icon->setPosition(caption->getPositionX() - caption->getContentSize().width / 2.f -
                                  icon->getContentSize().width / 2.f - 5.f,
                              caption->getPositionY());
            bg->addChild(icon);
        }
        engine::Label* value =
            engine::Label::createWithTTF(money(k == 0 ? user()->ag : user()->chipbank), kFont, 40.f);
        value->setColor(engine::Color3B(255, 255, 0));
        value->setPosition(box.width / 2.f, box.height / 2.f);
        bg->addChild(value);
        (k == 0 ? hand : bank) = value;
    }
}

void KetView::initSafe() {
    engine::Node* node = panel();
    node->setName("ketSafe");
    nodeSafe = node;
    balanceBoxes(node, lbChipHand, lbChipBank);
    lbChipHand->setName("ketHand");
    lbChipBank->setName("ketBank");
    const engine::Size ps = node->getContentSize();
    const float bw = 0.225f * ps.width;
    // Users below the VIP threshold get two buttons instead of four. The level is read once, when
    // the panel is built, so a later change does not alter an open popup.
    const bool all = user()->vip >= GameConfigManager::getInstance()->vipWellplayShow;
    std::vector<engine::ui::Button*> buttons;
    engine::ui::Button* deposit = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, bw, text("ket_sat_gui"));
    // The tag carries the direction: onClickSendWithdrawal() takes 0 as a deposit and anything
    // else as a withdrawal.
    deposit->setTag(0);
    deposit->setName("ketDeposit");
    deposit->addClickEventListener([this](engine::Ref* s) { onClickSendWithdrawal(s); });
    buttons.push_back(deposit);
    engine::ui::Button* withdraw = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, bw, text("rut_tien"));
    withdraw->setTag(1);
    withdraw->setName("ketWithdraw");
    withdraw->addClickEventListener([this](engine::Ref* s) { onClickSendWithdrawal(s); });
    buttons.push_back(withdraw);
    if (all) {
        engine::ui::Button* gift = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, bw, text("friend_send_gift"));
        gift->setName("ketGift");
        gift->addClickEventListener([](engine::Ref*) {
            SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
            GameUIManager::getInstance()->addPopupSendGiftFriend("");
        });
        buttons.push_back(gift);
        engine::ui::Button* history = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, bw, text("history"));
        history->setName("ketHistory");
        history->addClickEventListener([this](engine::Ref* s) { onClickHistory(s); });
        buttons.push_back(history);
    }
    for (size_t k = 0; k < buttons.size(); ++k) {
        engine::ui::Button* b = buttons[k];
        const float bh = b->getContentSize().height;
        float x;
        // Four buttons stand 1.1 widths apart around the middle, two stand with a gap of 60
        // between them. At a panel width of 1000, bw is 225: four buttons are centred at 128.75,
        // 376.25, 623.75 and 871.25, two at 357.5 and 642.5.
        if (all) x = ps.width / 2.f + (static_cast<float>(k) - 1.5f) * 1.1f * bw;
        else x = ps.width / 2.f + (k == 0 ? -1.f : 1.f) * (bw / 2.f + 30.f);
        b->setPosition(engine::Vec2(x, bh * 1.5f));
        node->addChild(b);
    }
}

// Builds the amount panel hidden; onClickSendWithdrawal() sets its title and caption for the
// chosen direction and then shows it.
void KetView::initSendWithdrawal() {
    engine::Node* node = panel();
    node->setName("ketSend");
    nodeSendWithdrawal = node;
    node->setVisible(false);
    balanceBoxes(node, lbChipHandSend, lbChipBankSend);
    const engine::Size ps = node->getContentSize();
    // As wide as the two balance boxes and their gap together, so the field lines up with their
    // outer edges: 965 for a panel 1000 wide.
    const float boxes = 0.95f * ps.width + 15.f;
    engine::ui::EditBox* edit =
        engine::ui::EditBox::create(engine::Size(boxes, 100.f), res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    edit->setPosition(engine::Vec2(ps.width / 2.f, 100.f));
    edit->setPlaceHolder(text("enter_number"));
    edit->setFontSize(40.f);
    edit->setPlaceholderFontSize(40.f);
    edit->setFontColor(engine::Color3B::WHITE);
    edit->setMaxLength(20);
    edit->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    edit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // Sends typed text to editBoxTextChanged(), which limits and reformats it.
    edit->setDelegate(this);
    edit->setName("ketAmount");
    node->addChild(edit);
    editMoney = edit;
    const float bw = 0.225f * ps.width;
    engine::ui::Button* ok = captioned(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, bw, "");
    ok->setPosition(engine::Vec2(ps.width / 2.f + 0.55f * bw, ok->getContentSize().height / 2.f));
    ok->setName("ketConfirm");
    ok->addClickEventListener([this](engine::Ref*) { onConfirm(); });
    node->addChild(ok);
    // The label is kept because the same button serves both directions and its text changes each
    // time the panel opens.
    lbOk = Util::addButtonName(ok, text("ok"), 30, kFont);
    engine::ui::Button* back = captioned(res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, bw, text("back"));
    back->setPosition(engine::Vec2(ps.width / 2.f - 0.55f * bw, back->getContentSize().height / 2.f));
    back->setName("ketSendBack");
    back->addClickEventListener([this](engine::Ref* s) { onClickBackToSafe(s); });
    node->addChild(back);
}

// Builds the panel with its back button and an empty list, hidden at first. The rows come later
// from onUpdateHistory().
void KetView::initHistory() {
    engine::Node* node = panel();
    node->setName("ketHistoryPanel");
    nodeHistory = node;
    node->setVisible(false);
    const engine::Size ps = node->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The width scales with the screen: 200 at a visible width of 1280, 300 at 1920.
    engine::ui::Button* back = captioned(res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, 200.f / 1280.f * win.width, text("back"));
    const float bh = back->getContentSize().height;
    back->setPosition(engine::Vec2(ps.width / 2.f, 0.75f * bh));
    back->setName("ketHistoryBack");
    back->addClickEventListener([this](engine::Ref* s) { onClickBackToSafe(s); });
    node->addChild(back);
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setBackGroundImageScale9Enabled(true);
    list->setBackGroundImage(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    // The list takes the height left above the back button. With a panel 500 high and a button of
    // 80, lh is 380 and the list spans 110 to 490, while the button spans 20 to 100.
    const float lh = ps.height - bh - 40.f;
    list->setContentSize(engine::Size(0.95f * ps.width, lh));
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(engine::Vec2(ps.width / 2.f, ps.height - 10.f - lh / 2.f));
    list->setName("ketHistoryList");
    node->addChild(list);
    listViewHistory = list;
}

// Redraws the balances from the user object. The labels are tested for null because the amount
// panel may not have been built yet.
void KetView::updateValueMoney() {
    UiCallLog::record("KetView::updateValueMoney()");
    const std::string hand = money(user()->ag);
    const std::string bank = money(user()->chipbank);
    if (lbChipHand != nullptr) lbChipHand->setString(hand);
    if (lbChipBank != nullptr) lbChipBank->setString(bank);
    // The amount panel's labels are skipped while it is hidden, so whoever opens it must show it
    // first and call this afterwards.
    if (nodeSendWithdrawal != nullptr && nodeSendWithdrawal->isVisible()) {
        if (lbChipHandSend != nullptr) lbChipHandSend->setString(hand);
        if (lbChipBankSend != nullptr) lbChipBankSend->setString(bank);
    }
}

// Serves both the deposit and the withdraw button. The panel must exist before the lines below,
// which use its field, its caption and the node itself.
void KetView::onClickSendWithdrawal(engine::Ref* sender) {
    if (nodeSendWithdrawal == nullptr) initSendWithdrawal();
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Clears the amount and the field, so that nothing typed for one direction carries over to the
    // other.
    moneyInput = 0;
    if (editMoney != nullptr) editMoney->setText("");
    isGuiTien = node != nullptr && node->getTag() == 0;
    setTitle(text(isGuiTien ? "gui_tien" : "rut_tien"));
    if (lbOk != nullptr) lbOk->setString(text(isGuiTien ? "ket_sat_gui" : "rut_tien"));
    // Has to come before updateValueMoney(), which leaves the labels of a hidden amount panel as
    // they were.
    nodeSendWithdrawal->setVisible(true);
    updateValueMoney();
    nodeSafe->setVisible(false);
}

// Shared by the back buttons of both other panels. The amount is dropped here, and the field's
// text is cleared when the panel is next opened.
void KetView::onClickBackToSafe(engine::Ref*) {
    setTitle(text("ket_bac"));
    moneyInput = 0;
    nodeSafe->setVisible(true);
    // Visibility tells which panel the user is leaving; if it is not the amount panel, it is the
    // history.
    if (nodeSendWithdrawal != nullptr && nodeSendWithdrawal->isVisible()) nodeSendWithdrawal->setVisible(false);
    else if (nodeHistory != nullptr) nodeHistory->setVisible(false);
    updateValueMoney();
}

// Opens the panel straight away with whatever rows it already has, then asks the server for the
// history.
void KetView::onClickHistory(engine::Ref*) {
    if (nodeHistory == nullptr) initHistory();
    setTitle(text("history"));
    nodeHistory->setVisible(true);
    nodeSafe->setVisible(false);
    GameUIManager::getInstance()->showProgressLayer(true, 2.0f);
    SocketSend::getHistoryKet();
}

void KetView::editBoxTextChanged(engine::ui::EditBox* box, const std::string& typed) {
    // Erasing the amount sends nothing afterwards: the amount becomes 0.
    if (!WalletRules::hasDigits(typed)) {
        // Returning before setText() leaves the field empty, so the user can start again without a
        // formatted zero in the way.
        moneyInput = 0;
        return;
    }
    // The limit is the balance the chips would leave: the hand for a deposit, the bank for a
    // withdrawal.
    moneyInput = WalletRules::cappedAmount(typed, isGuiTien ? user()->ag : user()->chipbank);
    updateValueMoney();
    // Writes the stored amount back with number formatting, so the field shows what onConfirm()
    // will start from.
    if (box != nullptr) box->setText(money(moneyInput));
}

void KetView::onConfirm() {
    // The balance may have changed since the amount was typed.
    const int64_t limit = isGuiTien ? user()->ag : user()->chipbank;
    // If 5000 was typed but the balance has since dropped to 3000, 3000 is sent. With an empty
    // balance or no amount the method ends without a request.
    const int64_t amount = std::min(moneyInput, limit);
    if (amount <= 0) return;
    // Only a request goes out; neither balance is changed here.
    if (isGuiTien) SocketSend::sendGuiTien(amount);
    else SocketSend::sendRutTien(amount);
    // With the amount back at 0, a second tap on the button stops at the test above and sends
    // nothing twice.
    moneyInput = 0;
    if (editMoney != nullptr) editMoney->setText("");
    GameUIManager::getInstance()->showProgressLayer(true, 2.0f);
}

// Rebuilds the list from listHistory. It can run before the user has opened the history, in which
// case the panel is created but stays hidden.
void KetView::onUpdateHistory() {
    UiCallLog::record("KetView::onUpdateHistory()");
    if (nodeHistory == nullptr) initHistory();
    if (listViewHistory == nullptr) return;
    // Old rows go first, otherwise each update would add the whole history again.
    listViewHistory->removeAllItems();
    const float width = listViewHistory->getContentSize().width;
    const engine::Color3B green(0, 255, 0), red(255, 0, 0);
    for (const HistoryData& row : listHistory) {
        // The sign and the colour use different tests: 1500 gets a plus and green, 0 gets a plus
        // and red.
        const std::string change = (row.chipChange >= 0 ? "+" : "") + money(row.chipChange);
        engine::Label* time = engine::Label::createWithTTF(row.timeDay + "\n" + row.timeHour, kFont, 25.f);
        engine::Label* msg = engine::Label::createWithTTF(row.msg, kFont, 25.f);
        // Long messages wrap at 40% of the list width. This must be set before the row height is
        // worked out, since wrapping makes the label taller.
        msg->setMaxLineWidth(0.4f * width);
        engine::Label* delta = engine::Label::createWithTTF(change, kFont, 30.f);
        delta->setColor(row.chipChange > 0 ? green : red);
        engine::Label* balance = engine::Label::createWithTTF(money(row.chip), kFont, 30.f);
        balance->setColor(row.chip > 0 ? green : red);
        // The taller of the time and message labels decides the row height, plus 30 of margin:
        // heights of 60 and 120 give a row of 150.
        const float height =
            std::max(time->getContentSize().height + 30.f, msg->getContentSize().height + 30.f);
        engine::ui::Layout* item = engine::ui::Layout::create();
        item->setContentSize(engine::Size(width, height));
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        bg->setContentSize(engine::Size(width - 10.f, height));
        bg->setPosition(width / 2.f, height / 2.f);
        item->addChild(bg);
        // Column centres as fractions of the row background's width. In a list 1000 wide the
        // background is 990, which puts them at 79.2, 376.2, 673.2 and 891.
        const float xs[4] = {0.08f, 0.38f, 0.68f, 0.90f};
        engine::Label* labels[4] = {time, msg, delta, balance};
        for (int k = 0; k < 4; ++k) {
            labels[k]->setAlignment(engine::TextHAlignment::CENTER);
            labels[k]->setPosition((width - 10.f) * xs[k], height * 0.45f);
            bg->addChild(labels[k]);
        }
        listViewHistory->pushBackCustomItem(item);
    }
}
