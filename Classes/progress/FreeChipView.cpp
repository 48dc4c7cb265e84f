/*
 * Shows waiting free rewards and gold mails as rows that are claimed one by one. initView builds
 * the empty frame and asks for the mails; updateDataFreeChip turns the promotion values into
 * entries, and updateUIFreeChip draws them, reward rows first and mail rows after. A tap on a
 * row's button ends in onReceive, which sends the claim, takes the reward or mail out of the
 * shared data and removes the row. Those values and mails live in shared managers, so a rebuild
 * reads them as earlier claims left them.
 */
#include "progress/FreeChipView.h"

#include <memory>

#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "progress/DataFreeChip.h"
#include "progress/ProgressRules.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr const char* kKeyCountDown = "freeChipCountDown";
constexpr int kTagReceive = 669;
const engine::Color4B kAmountColour(69, 253, 246, 255);

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
User* user() { return GamePlayManager::getInstance()->user; }

// The entries the shared list points at; replaced whole at every rebuild.
std::vector<std::unique_ptr<DataFreeChip>>& ownedEntries() {
    // The static keeps the entries alive after a popup is gone, because the shared list in
    // GameConfigManager holds plain pointers to them.
    static std::vector<std::unique_ptr<DataFreeChip>> entries;
    return entries;
}

// Rows unfold one after another: the n-th (from 1) opens after 0.1 s x n.
void unfold(engine::Node* row, size_t position) {
    // The row starts flat and takes 0.1 s to open, so the third row opens from 0.3 s to 0.4 s.
    row->setScaleY(0.f);
    row->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(position)),
                                            engine::ScaleTo::create(0.1f, 1.f), nullptr));
}

std::string iconPath(int type) { return "img/popups/freechip/" + std::to_string(type) + ".png"; }

// The reward value a free-reward row of `type` is built from.
int64_t* rewardOf(GameConfigFields::PromotionInfo& p, int type) {
    // These case numbers must stay in step with the row types from freeChipKinds, since onReceive
    // uses them to clear the claimed value. Other types give null, which the caller has to check.
    switch (type) {
        case 0: return &p.A;
        case 1: return &p.P;
        case 2: return &p.UV;
        case 3: return &p.O;
        case 4: return &p.V;
        default: return nullptr;
    }
}

}  // namespace

engine::TreePtr<FreeChipView> FreeChipView::instance;

FreeChipView* FreeChipView::create(EFFECT_TYPE effect) {
    // With a live popup the effect argument is ignored.
    if (instance != nullptr) return instance;
    return createInstance<FreeChipView>(effect);
}

bool FreeChipView::initView() {
    setName("FreeChipView");
    if (btnClose != nullptr) btnClose->setName("btnCloseFreeChip");
    TrackingManager::SendTracking(ClickFreeChip, "");
    SocketSend::getMails(12);
    setTitle(text("txt_free_chip"));
    if (bgPopup == nullptr) return false;
    const engine::Size frame = bgPopup->getContentSize();
    const float header = bgTitle != nullptr ? bgTitle->getContentSize().height : 75.f;

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName("listFreeChip");
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(true);
    list->setScrollBarColor(engine::Color3B::WHITE);
    // The list leaves 10 px free above and below. A 600 px frame with a 75 px header gives a
    // height of 505 and a centre at 262.5, so the list spans 10 to 515.
    list->setContentSize(engine::Size(frame.width - 20.f, frame.height - header - 20.f));
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(engine::Vec2(frame.width / 2.f, list->getContentSize().height / 2.f + 10.f));
    bgPopup->addChild(list, 10);
    listView = list;

    engine::Label* empty = engine::Label::createWithTTF(text("txt_not_has_chip"), kFont, 30.f);
    empty->setName("lbNotHasChip");
    empty->setPosition(frame.width / 2.f, frame.height * 0.75f);
    empty->setVisible(false);
    bgPopup->addChild(empty, 11);
    lbEmpty = empty;

    GameUIManager* shell = GameUIManager::getInstance();
    // The clicked-notification ids exist both in memory and in the store; both copies are reset,
    // or one would still hold the old id.
    shell->idClickNotification = -1;
    shell->idClickNotificationInApp = -1;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->deleteValueForKey("idClickNotification");
    store->deleteValueForKey("idClickNotificationInApp");
    return true;
}

void FreeChipView::updateDataFreeChip() {
    GameConfigManager* c = config();
    // The shared list is emptied before the entries are destroyed, so it is not left pointing at
    // freed ones.
    c->listDataFreeChip.clear();
    auto& owned = ownedEntries();
    owned.clear();
    const auto& p = c->promotionInfo;
    // The order here is A, O, UV, P, V, while rewardOf numbers them A, P, UV, O, V. The fields
    // share one integer type, so the compiler would not notice a swapped pair.
    for (const progress::FreeChipKind& kind : progress::freeChipKinds(p.A, p.O, p.UV, p.P, p.V)) {
        auto entry = std::make_unique<DataFreeChip>();
        entry->type = kind.type;
        entry->text = text(kind.key) + StringUtil::formatNumber(kind.amount, 3);
        entry->money = kind.amount;
        // The claim type travels as the row's id and is what onReceive sends; entry->type picks
        // the icon and the value to clear.
        entry->promotionType = kind.claimType;
        // The plain pointer is taken before the move; moving the unique_ptr leaves the entry at
        // the same address.
        c->listDataFreeChip.push_back(entry.get());
        owned.push_back(std::move(entry));
    }
    updateUIFreeChip();
}

void FreeChipView::updateUIFreeChip() {
    // The order matters: the first call empties the list and may show the "nothing here" label,
    // the second only appends mail rows and hides that label again. Swapped, the mail rows would
    // be wiped.
    onFreeChipsClick(nullptr);
    onAdminClick(nullptr);
}

void FreeChipView::onFreeChipsClick(engine::Ref*) {
    if (listView == nullptr) return;
    listView->setVisible(true);
    engine::log("on free chip click ok");
    listView->removeAllItems();
    // The clock row has just been removed with the others, so its timer stops too, until a new
    // clock row is built below.
    unschedule(kKeyCountDown);
    lbTimeLeft = nullptr;
    if (lbEmpty != nullptr) lbEmpty->setVisible(false);
    GameConfigManager* c = config();
    for (const DataFreeChip* entry : c->listDataFreeChip)
        pushTolist(entry->type, entry->text, entry->money, entry->promotionType);

    const auto& p = c->promotionInfo;
    // The countdown row appears only when no online reward is waiting (O is 0) and time is left.
    // It counts as content, so the empty label is considered only when this row is not built.
    if (p.O == 0 && p.T >= 1) {
        const engine::Size frame = bgPopup->getContentSize();
        const std::string amount = StringUtil::formatNumber(p.NO, 3);
        engine::Label* first = engine::Label::createWithTTF(
            StringUtil::formatText(text("txt_chip_run_time_online"), {amount}), kFont, 30.f);
        first->setMaxLineWidth(frame.width * 0.6f);
        first->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        engine::Label* second = engine::Label::createWithTTF(amount + text("txt_chips"), kFont, 30.f);
        second->setTextColor(kAmountColour);
        second->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        // The extra 30 px are three gaps of 10: above, between and below the labels. Labels 40 and
        // 35 high give 105; the first spans 55 to 95 and the second 10 to 45.
        const float height = first->getContentSize().height + second->getContentSize().height + 30.f;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setName("rowOnlineTime");
        row->setContentSize(engine::Size(frame.width * 0.9f, height));
        float iconWidth = 0.f;
        if (engine::Sprite* icon = engine::Sprite::create(iconPath(3))) {
            iconWidth = icon->getContentSize().width;
            icon->setPosition(iconWidth / 2.f + 10.f, height / 2.f);
            row->addChild(icon);
        }
        first->setPosition(iconWidth + 30.f, height - 10.f - first->getContentSize().height / 2.f);
        second->setPosition(iconWidth + 30.f, 10.f + second->getContentSize().height / 2.f);
        row->addChild(first);
        row->addChild(second);
        if (engine::Sprite* line = engine::Sprite::create("img/popups/setting/line_blue_bgr.png")) {
            line->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            line->setScaleX(
                line->getContentSize().width > 0.f ? row->getContentSize().width / line->getContentSize().width : 1.f);
            line->setPosition(row->getContentSize().width / 2.f, 0.f);
            row->addChild(line);
        }
        engine::Label* clock = engine::Label::createWithTTF("", kFont, 30.f);
        clock->setName("lbTimeLeft");
        clock->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        clock->setPosition(row->getContentSize().width - 30.f, height * 0.2f);
        row->addChild(clock);
        lbTimeLeft = clock;
        listView->pushBackCustomItem(row);
        unfold(row, listView->getItems().size());
        // The clock label was created blank and gets its first text when countDownTime runs.
        setTimeLeft(p.T);
    } else if (c->listDataFreeChip.empty()) {
        if (lbEmpty != nullptr) lbEmpty->setVisible(true);
    }
}

void FreeChipView::onAdminClick(engine::Ref*) {
    if (listView == nullptr) return;
    listView->setVisible(true);
    for (const auto& mail : DataPopupManager::getInstance()->listMailGold) {
        if (mail == nullptr) continue;
        pushTolist(kTypeMailGold, mail->msg, mail->ag, mail->id);
        if (lbEmpty != nullptr) lbEmpty->setVisible(false);
    }
}

void FreeChipView::pushTolist(int type, std::string rowText, int64_t money, int id) {
    if (listView == nullptr || bgPopup == nullptr) return;
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* icon = engine::Sprite::create(iconPath(type));
    // Without an icon image the row keeps an 80 x 80 space, so the texts stay in place.
    const engine::Size iconSize = icon != nullptr ? icon->getContentSize() : engine::Size(80.f, 80.f);
    engine::Label* label = engine::Label::createWithTTF(rowText, kFont, 30.f);
    label->setName("lbText");
    label->setDimensions(frame.width * 0.58f, 80.f);
    label->setAnchorPoint(engine::Vec2(0.f, 1.f));
    // An 80 px icon and the 80 px text box give 96 + 80 = 176. The text's top then sits at 176 -
    // 12 = 164, and the amount below rests on the row's bottom edge.
    const float rowHeight = 1.2f * iconSize.height + label->getContentSize().height;
    const float rowWidth = listView->getContentSize().width;

    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setName("rowFreeChip");
    row->setContentSize(engine::Size(rowWidth, rowHeight));
    if (engine::Scale9Sprite* bg = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png")) {
        bg->setContentSize(row->getContentSize());
        bg->setPosition(rowWidth / 2.f, rowHeight / 2.f);
        row->addChild(bg);
    }
    if (icon != nullptr) {
        icon->setPosition(iconSize.width / 2.f + 10.f, rowHeight / 2.f);
        row->addChild(icon);
    }
    label->setPosition(iconSize.width + 20.f, rowHeight - 0.15f * label->getContentSize().height);
    row->addChild(label);
    engine::Label* amount =
        engine::Label::createWithTTF(StringUtil::formatNumber(money, 3) + text("txt_chips"), kFont, 30.f);
    amount->setName("lbMoney");
    amount->setTextColor(kAmountColour);
    amount->setAnchorPoint(engine::Vec2(0.f, 1.f));
    amount->setPosition(iconSize.width + 20.f, amount->getContentSize().height);
    row->addChild(amount);
    if (engine::Sprite* line = engine::Sprite::create("img/popups/setting/line_blue_bgr.png")) {
        line->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        if (line->getContentSize().width > 0.f) line->setScaleX(rowWidth / line->getContentSize().width);
        line->setPosition(rowWidth / 2.f, 0.f);
        row->addChild(line);
    }
    engine::ui::Button* receive = engine::ui::Button::create("img/popups/base/btn_blue.png");
    receive->setScale9Enabled(true);
    // The width follows the screen, 220 px at 1280 and 330 px at 1920, while the height stays that
    // of the button image.
    receive->setContentSize(engine::Size(win.width * 220.f / 1280.f, receive->getVirtualRendererSize().height));
    receive->setTitleFontName(kFont);
    receive->setTitleFontSize(40.f);
    receive->setTitleText(text("receive"));
    receive->setTag(kTagReceive);
    receive->setName("btnReceive");
    receive->setPosition(engine::Vec2(rowWidth - receive->getContentSize().width / 2.f - 10.f, rowHeight / 2.f));
    engine::ui::Layout* rowRef = row;
    receive->addClickEventListener([this, rowRef, type, id, money](engine::Ref*) {
        SoundManager::playSFX("sounds/click.mp3", false);
        if (listView == nullptr) return;
        // The position is looked up at the tap, because claims shift the rows: after row 0 of
        // three is claimed, the former row 2 is at 1. A negative index means the row has already
        // left the list, and then no claim is sent.
        const ssize_t index = listView->getIndex(rowRef);
        if (index >= 0) onReceive(type, id, money, static_cast<int>(index));
    });
    row->addChild(receive);
    listView->pushBackCustomItem(row);
    unfold(row, listView->getItems().size());
}

void FreeChipView::onReceive(int type, int id, int64_t money, int index) {
    // For types up to 5 the id is the promotion's claim type; for a gold mail it is the mail's own
    // id.
    if (type <= 5) {
        SocketSend::sendPromotinGold(id, money);
        // A claimed reward is taken until the server reports the next one, so
        // a rebuild before that cannot offer it again.
        if (int64_t* reward = rewardOf(config()->promotionInfo, type)) *reward = 0;
    } else if (type == kTypeMailGold) {
        SocketSend::getArrGold({id});
        User* u = user();
        // The check keeps the counter from going below zero when it is already out of step with
        // the list.
        if (u->countMailGold > 0) u->countMailGold -= 1;
        // A claimed mail leaves the list the rows are built from, so a later
        // rebuild cannot offer it again.
        DataPopupManager::getInstance()->claimMailGold(id);
    }
    SocketSend::sendUAG();
    if (listView != nullptr && index >= 0 && index < static_cast<int>(listView->getItems().size()))
        listView->removeItem(index);
    // The spinner stays for a fixed 0.8 s and does not wait for a reply. Closing it is an action
    // of this popup, so _claimSpinner tells onExit to do it if the popup leaves first.
    GameUIManager::getInstance()->showProgressLayer(false, 0.f);
    _claimSpinner = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::CallFunc::create([this] {
                                           _claimSpinner = false;
                                           GameUIManager::getInstance()->closeProgressLayer();
                                       }),
                                       nullptr));
}

void FreeChipView::loadFreeChip() {
    if (listView != nullptr) listView->jumpToTop();
}

void FreeChipView::setTimeLeft(int seconds) {
    // The seconds only decide whether the timer starts; each tick reads the remaining time afresh.
    // The key must match the one used by both unschedule calls.
    if (seconds > 0) schedule([this](float dt) { countDownTime(dt); }, 1.0f, kKeyCountDown);
}

void FreeChipView::countDownTime(float) {
    // T is only read here, not counted down, so the clock shows whatever the shared config holds
    // at this tick. At zero or below the timer stops and the label keeps its last text.
    const int32_t left = config()->promotionInfo.T;
    if (left <= 0) {
        unschedule(kKeyCountDown);
        return;
    }
    if (lbTimeLeft != nullptr) lbTimeLeft->setString(progress::clockText(left));
}

void FreeChipView::onRelease() {
    GameUIManager* shell = GameUIManager::getInstance();
    const User* u = user();
    // The reminder needs waiting system mail or new messages, isShowPopupFirst still set, and no
    // game view. Either button clears that flag, so the next close does not ask again unless
    // something sets it.
    if ((u->countMailSystem > 0 || shell->countNewMessage > 0) && shell->isShowPopupFirst &&
        shell->gameView == nullptr) {
        // System mail wins when both kinds wait. The value is copied into the callback, which may
        // run after this popup is gone and therefore must not use its members.
        const bool systemMail = u->countMailSystem > 0;
        shell->showWarningDialog(
            text("has_mail_show_system"), text("ok"),
            [systemMail] {
                GameUIManager* ui = GameUIManager::getInstance();
                ui->isShowPopupFirst = false;
                if (systemMail)
                    ui->addRunningPopup(POPUP_MAIL);
                else
                    ui->addPopupMail(1);
            },
            1, text("label_cancel"), [] { GameUIManager::getInstance()->isShowPopupFirst = false; }, "", {}, 0);
    }
    forgetInstance(this);
}

void FreeChipView::onExit() {
    // The claim's spinner goes with the popup.
    if (_claimSpinner) {
        // Clearing the flag first means the spinner is closed once for this claim.
        _claimSpinner = false;
        GameUIManager::getInstance()->closeProgressLayer();
    }
    BasePopup::onExit();
}
