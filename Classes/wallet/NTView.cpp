/*
 * Builds the shop popup, with a tab per open payment channel on the left and a list of prices or
 * agents on the right, and runs the payment requests started from it. Picking a tab sets
 * currentPay, then refills the list; currentPay later decides what pressing a price does. Rows
 * carry an index into _items, so the rows and _items are rebuilt together. Requests can outlast
 * the popup, so their answers first ask livePopup whether it is still there and then hand the
 * outcome to GameUIManager. An accepted code or password sets isPaid, which onRelease reads when
 * the popup goes.
 */
#include "wallet/NTView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "frontend/ConfigKeys.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/UrlUtil.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "platform/WebViewUtil.h"
#include "ui/GameUIManager.h"
#include "ui/PaymentRules.h"
#include "ui/ProgressLayer.h"
#include "ui/UiCallLog.h"
#include "wallet/WalletRules.h"

// The open popup, or null. create() returns it rather than build a second one, and livePopup
// compares against it to see whether an answer still belongs to the popup on screen.
engine::TreePtr<NTView> NTView::instance;

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Zawgyi encodes Burmese in its own way, not as standard Unicode, so Burmese text drawn with this
// font has to be in that encoding.
const char* const kFont = "fonts/Zawgyi_One.ttf";

GameConfigManager* config() { return GameConfigManager::getInstance(); }
// Callers use the result with no null check, so the user has to be loaded before the popup opens.
User* user() { return GamePlayManager::getInstance()->user; }
std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
void click() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }
void dialog(const std::string& message) { GameUIManager::getInstance()->showConfirmDialog(message, false); }

// Whether a URL may carry a typed value: only to a configured payment host
// over https (or loopback http). A refusal is logged by its origin alone.
bool mayCarryPayment(const std::string& url) {
    if (WebViewUtil::isPaymentUrl(url)) return true;
    // The full URL may already hold a typed code, phone number or password, which must not end up
    // in the log.
    engine::log("payment request not sent: %s is not a payment host", UrlUtil::originForLog(url).c_str());
    return false;
}

// The popup that sent a request while it is still the open one; null once
// it closed or was replaced.
NTView* livePopup(const engine::TreePtr<NTView>& held) {
    NTView* view = held;
    // If the player closes the shop and opens it again before an answer comes, the held popup is
    // no longer getInstance(), so the result is null and the new popup is not taken for the one
    // that paid.
    return view != nullptr && !view->isClosing() && NTView::getInstance() == view ? view : nullptr;
}

// A GET of a payment exchange. Its answer comes whether or not the popup is
// still open; `onAnswer` tells the two apart. False when it was not sent.
bool sendPayment(const std::string& url, std::function<void(HttpResponse*)> onAnswer) {
    // The code, phone and password requests all pass this check. After a refusal onAnswer is not
    // called, so a caller must not leave anything waiting for it.
    if (!mayCarryPayment(url)) return false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    // The callback keeps its own copy of onAnswer, since the answer comes after this function has
    // returned.
    request->setResponseCallback([onAnswer](HttpClient*, HttpResponse* response) { onAnswer(response); });
    HttpClient::getInstance()->send(request);
    return true;
}

// Both the transfer and the HTTP status must be good: 200 and 204 pass, 302 and 404 fail, and so
// does a missing response.
bool succeeded(HttpResponse* response) {
    if (response == nullptr || !response->isSucceed()) return false;
    const long code = response->getResponseCode();
    return code >= 200 && code <= 299;
}

// The prepaid-code answer for the popup that sent it (live or gone) and the
// spinner the request opened (null once that one has gone).
void answerCode(const engine::TreePtr<NTView>& held, const ProgressLayer* spinner, HttpResponse* response) {
    // A failed request goes on as received = false with an empty body, so codeOutcome still yields
    // an outcome to show and the spinner is still dealt with.
    const bool received = succeeded(response);
    const std::string body = received ? response->getResponseDataString() : std::string();
    if (received) {
        engine::log("result paym: %zu bytes", body.size());
        // This parse serves the log line alone. The outcome is worked out from the raw body below,
        // so a body that is not JSON merely loses its log line here.
        rapidjson::Document doc;
        if (JsonUtil::parse(body, doc) && JsonUtil::has(doc, "status"))
            engine::log("co response, status = %s", JsonUtil::getString(doc, "status").c_str());
    }
    const PaymentRules::Outcome outcome = PaymentRules::codeOutcome(received, body);
    // The outcome is passed on even when the popup is gone. The lambda uses view without a null
    // check, so it may run only when the third argument is true, and only while view is alive.
    NTView* view = livePopup(held);
    GameUIManager::getInstance()->endPaymentAnswer(outcome, spinner, view != nullptr, [view] { view->isPaid = true; });
}

// A phone or password answer; nothing when the request failed.
bool readBody(HttpResponse* response, PaymentRules::Answer& answer) {
    // On failure answer stays untouched and the callers return without a message. The overlay then
    // stays up, and its send button works again because busy was cleared first.
    if (!succeeded(response)) return false;
    const std::string body = response->getResponseDataString();
    if (body.empty()) engine::log("Load success data ra null rồi :(");
    else engine::log("===> data: %zu bytes", body.size());
    // An empty body still counts as read; readAnswer decides what it means.
    answer = PaymentRules::readAnswer(body);
    return true;
}

// First half of the two-step payment: the answer to the phone number supplies the transaction id
// that the password request has to carry.
void answerPhone(const engine::TreePtr<NTView>& held, const engine::TreePtr<engine::ui::Button>& overlay,
                 HttpResponse* response) {
    PaymentRules::Answer answer;
    if (!readBody(response, answer)) return;
    if (answer.kind != PaymentRules::Answer::Kind::Error)
        engine::log("====>  status %s", answer.kind == PaymentRules::Answer::Kind::Accepted ? "200" : "refused");
    const PaymentRules::Outcome outcome = PaymentRules::phoneOutcome(answer);
    // The next overlay follows only from the overlay the player still has.
    NTView* view = overlay != nullptr ? livePopup(held) : nullptr;
    // If the player closed this overlay while the request was out, view is null and no password
    // overlay opens, even if the shop itself is still there.
    GameUIManager::getInstance()->endPaymentAnswer(outcome, nullptr, view != nullptr, [view, overlay, outcome] {
        overlay->removeFromParent();
        // Cleared along with the removal, so that nodePhone is set only while a phone overlay is
        // up.
        view->nodePhone = nullptr;
        // The id travels on as the carried value of the new overlay, which links the password to
        // this phone request.
        view->showOTP(outcome.txid);
    });
}

// Second half of the two-step payment, where the password is confirmed.
void answerOtp(const engine::TreePtr<NTView>& held, const engine::TreePtr<engine::ui::Button>& overlay,
               HttpResponse* response) {
    PaymentRules::Answer answer;
    if (!readBody(response, answer)) return;
    const PaymentRules::Outcome outcome = PaymentRules::otpOutcome(answer);
    // Unlike answerPhone, this does not ask for the overlay: closing it while the password is
    // being checked does not undo the payment, so isPaid must still be set.
    NTView* view = livePopup(held);
    GameUIManager::getInstance()->endPaymentAnswer(outcome, nullptr, view != nullptr, [view, overlay] {
        // The player may have closed the overlay already, so there may be nothing to remove.
        if (overlay != nullptr) overlay->removeFromParent();
        view->isPaid = true;
    });
}

// Scale9 is switched on before the resize so that the doubled width stretches the middle of the
// picture and not its corners. A picture 150 wide gives a button 300 wide. The caption is added
// last, and initRight counts on finding it as the last child.
engine::ui::Button* blueButton(const std::string& caption) {
    engine::ui::Button* b = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    b->setScale9Enabled(true);
    b->setContentSize(engine::Size(b->getContentSize().width * 2.f, b->getContentSize().height));
    Util::addButtonName(b, caption, 30, kFont);
    return b;
}

// The full-screen layout's back button (the newest button on the frame),
// named for scripts and tests.
void nameBackButton(engine::Node* frame, const char* name) {
    if (frame == nullptr) return;
    engine::ui::Button* last = nullptr;
    // Looks at direct children only and keeps the last button found. It therefore has to run
    // before the popup puts other buttons on the frame.
    for (engine::Node* child : frame->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(child)) last = b;
    if (last != nullptr) last->setName(name);
}

}  // namespace

NTView* NTView::create(EFFECT_TYPE effect) {
    // An open popup is returned as it is, and effect is then ignored.
    if (instance != nullptr) return instance;
    return createInstance<NTView>(effect);
}

void NTView::onRelease() {
    SocketSend::sendUAG();
    forgetInstance(this);
    GameConfigManager* c = config();
    c->isShowWebViewPay = false;
    // Read before the flag is cleared on the next line. The request needs both isBuyOffer and a
    // payment that was accepted while this popup was open; clearing the flag keeps it from
    // carrying over to the next opening.
    if (c->isBuyOffer && isPaid) SocketSend::sendOfferRequest();
    c->isBuyOffer = false;
}

// Returns true even when no payment way is open. The popup then has just its frame and money bar,
// as initLeft and initRight do not run.
bool NTView::initView() {
    setName("NTView");
    TrackingManager::SendTracking(TRACKING_CLICK_PAYMENT_BUTTON, "");
    setTitle(text("shop"));
    setPopupFull(false, false);
    // Has to come straight after setPopupFull, while the back button is still the newest button on
    // the frame.
    nameBackButton(bgPopup, "ntBack");
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    const engine::Size frame = bgPopup->getContentSize();

    engine::Scale9Sprite* bar = engine::Scale9Sprite::create(res::IMG_GAMELISTNEW_BG_INFO_PNG);
    bar->setContentSize(engine::Size(330.f, 50.f));
    bar->setPosition(frame.width * 0.8f, frame.height * 0.93f);
    bgPopup->addChild(bar);
    if (engine::Sprite* chip = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_CHIP_PNG)) {
        chip->setPosition(33.f, 25.f);
        bar->addChild(chip);
    }
    // The label is kept so that updateMoneyNT can rewrite the balance without rebuilding the bar.
    lbMoney = Util::addButtonName(bar, StringUtil::formatNumber(user()->ag, 3), 30, kFont,
                                  engine::Color3B(255, 255, 0));
    // 330 * 0.55 is 181.5, a little right of the bar's middle at 165, which leaves room for the
    // chip icon at 33.
    if (lbMoney != nullptr) lbMoney->setPositionX(330.f * 0.55f);
    lbMoney->setName("ntMoney");

    isShowLayout = true;
    GameConfigManager* c = config();
    c->listItemPopup.clear();
    c->listItemPopupEnable.clear();
    std::vector<int> values;
    // Takes the values of the first store named "p1" and stops. With no such store, values stays
    // empty and chooserEntries works from an empty list.
    for (const StoreData& store : c->listStoreData) {
        if (store.name != "p1") continue;
        const bool mark = c->isShowP();
        engine::log(mark ? "dat dieu kien mark" : "ko dat dieu kien mark");
        // webPayment uses the same isShowP switch to choose the page template, so the list and the
        // page change together.
        const std::vector<int32_t>& list = mark ? store.pp_mark : store.pp;
        values.assign(list.begin(), list.end());
        break;
    }
    const PaymentRules::Entries entries = PaymentRules::chooserEntries(values);
    c->listItemPopup = entries.keys;
    c->listItemPopupEnable = entries.enabled;
    // Must come before anyCounted is worked out, or a channel without entries would still count as
    // open. The change is made in the shared config, so it outlasts this popup.
    if (entries.clearPayP) c->isPayP[0] = false;

    // Slot 1 is not counted: with it alone switched on and isP7 off, the popup stays without a
    // layout.
    const bool anyCounted = c->isPayP[0] || c->isPayP[2] || c->isPayP[3] || c->isPayP[4];
    isShowLayout = anyCounted || c->isP7;
    if (!isShowLayout) return true;
    // initLeft has to come first: initRight ends by filling the tab list that initLeft creates.
    initLeft();
    initRight();
    // With isP7 as the one way left, tabs are pointless: the left side is hidden and the list
    // spreads over 90% of the frame. This follows initRight, which may have opened a tab, so its
    // currentPay, sizes and rows are replaced here.
    if (!anyCounted && c->isP7) {
        bgLeft->setVisible(false);
        nodeInput->setVisible(false);
        bgNote->setVisible(false);
        // Set before the list is filled, because the rows read it to choose their price caption.
        currentPay = "i";
        const float w = frame.width * 0.9f;
        // Keeps the top 100/720 of the window height free for the title and money bar: 100 at a
        // height of 720, 150 at 1080.
        const float h = frame.height - window().height * 100.f / 720.f;
        bgRight->setContentSize(engine::Size(w, h));
        bgRight->setPosition(frame.width / 2.f, h / 2.f);
        listViewItem->setContentSize(engine::Size(w - 10.f, h - 10.f));
        listViewItem->setPosition(engine::Vec2(w / 2.f, (h - 10.f) / 2.f));
        reloadListView(c->listCardItem[4]);
    }
    return true;
}

void NTView::initLeft() {
    const engine::Size frame = bgPopup->getContentSize();
    bgLeft = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LEFT_PNG);
    bgLeft->setContentSize(engine::Size(frame.width * 0.2f, window().height));
    // With the anchor in the corner, position (0, 0) puts the panel's lower left corner on that of
    // the frame.
    bgLeft->setAnchorPoint(engine::Vec2::ZERO);
    bgLeft->setPosition(0.f, 0.f);
    bgPopup->addChild(bgLeft);
    const engine::Size size = bgLeft->getContentSize();
    listViewTab = engine::ui::ListView::create();
    listViewTab->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listViewTab->setContentSize(engine::Size(size.width, size.height * 0.85f));
    listViewTab->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // A list 0.85 high centred at 0.44 covers 0.015 to 0.865 of the panel, leaving the top free
    // beside the back button.
    listViewTab->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.44f));
    listViewTab->setBounceEnabled(true);
    listViewTab->setScrollBarEnabled(false);
    bgLeft->addChild(listViewTab);
}

// Builds the panel, code row, item list and note, and only then calls reloadButtonNet. That call
// opens the first tab, and onClickTab uses all four of them.
void NTView::initRight() {
    const engine::Size frame = bgPopup->getContentSize();
    bgRight = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LISTVIEW_PNG);
    const float w = frame.width * 0.75f;
    const float h = frame.height - window().height * 100.f / 720.f;
    bgRight->setContentSize(engine::Size(w, h));
    // Leaves 2.5% of the frame free on the right. In a frame 1000 wide the panel is 750 wide,
    // centred at 600, and covers 225 to 975; the left panel ends at 200.
    bgRight->setPosition(frame.width - w / 2.f - frame.width * 0.025f, h / 2.f);
    bgPopup->addChild(bgRight);

    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(w, h / 6.f));
    row->setPosition(w / 2.f, h - 100.f);
    bgRight->addChild(row);
    nodeInput = row;
    engine::ui::EditBox* code =
        engine::ui::EditBox::create(engine::Size(w * 0.7f, 80.f), res::IMG_POPUPS_PROFILE_BGR_INFO_ID_PNG);
    code->setFontColor(engine::Color3B::WHITE);
    code->setPlaceholderFontColor(engine::Color3B::WHITE);
    code->setFontSize(30.f);
    code->setPlaceholderFontSize(30.f);
    code->setPlaceHolder(text("txt_tap_to_type"));
    code->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    // Asks the keyboard not to remember the code for its word suggestions.
    code->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    code->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // The row's origin lies at the middle of the panel, so x runs from -w/2 to w/2. With w = 750
    // the box is 525 wide, centred at -60, and reaches from -322.5 to 202.5.
    code->setPosition(engine::Vec2(-w / 2.f + code->getContentSize().width * 0.6f, 50.f));
    code->setName("ntCode");
    row->addChild(code);
    editCode = code;
    engine::ui::Button* send = blueButton(text("txt_send"));
    // With w = 750 the box ends at 202.5, which leaves the button at most 375 - 202.5 - 20 =
    // 152.5. A button 300 wide is cut to that, centred at 288.75, and ends at 365, 10 inside the
    // panel. The lower limit of 40 keeps it pressable on a very narrow panel.
    const float codeRight = code->getPositionX() + code->getContentSize().width / 2.f;
    // Twice its picture's width, but inside the panel.
    const float sendWidth = std::max(40.f, std::min(send->getContentSize().width, w / 2.f - codeRight - 20.f));
    send->setContentSize(engine::Size(sendWidth, send->getContentSize().height));
    // blueButton placed the caption for the doubled width, so it is centred again after the button
    // was narrowed.
    if (auto* caption = dynamic_cast<engine::Label*>(send->getChildren().empty() ? nullptr : send->getChildren().back()))
        caption->setPositionX(sendWidth / 2.f);
    send->setPosition(engine::Vec2(codeRight + 10.f + sendWidth / 2.f, 50.f));
    send->setName("ntCodeSend");
    send->addClickEventListener([this](engine::Ref*) { sendCode(); });
    row->addChild(send);
    btnSend = send;

    listViewItem = engine::ui::ListView::create();
    listViewItem->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    listViewItem->setContentSize(engine::Size(w - 10.f, h - 10.f));
    listViewItem->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The list is 10 shorter than the panel and stands on its bottom edge, so the gap is at the
    // top; the sides get 5 each.
    listViewItem->setPosition(engine::Vec2(w / 2.f, (h - 10.f) / 2.f));
    listViewItem->setBounceEnabled(true);
    listViewItem->setScrollBarEnabled(false);
    listViewItem->setName("ntItems");
    bgRight->addChild(listViewItem);

    bgNote = engine::Scale9Sprite::create("img/popups/shop/bg_logo.png");
    // Either picture will do, as it is made transparent below and serves only to carry the note.
    if (bgNote == nullptr) bgNote = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    bgNote->setContentSize(engine::Size(w, h));
    bgNote->setPosition(w / 2.f, h / 2.f);
    bgNote->setOpacity(0);
    // Without this the zero opacity would pass down to the red note and hide it too.
    bgNote->setCascadeOpacityEnabled(false);
    bgRight->addChild(bgNote);
    Util::addButtonName(bgNote, text("txt_note_merchant_shop"), 30, kFont, engine::Color3B(255, 0, 0),
                        engine::Vec2(w / 2.f, h * 0.45f));
    reloadButtonNet();
}

void NTView::reloadButtonNet() {
    // Both lists are emptied together, because listButtonTab refers to the buttons that go away
    // with these rows.
    listViewTab->removeAllItems();
    listButtonTab.clear();
    GameConfigManager* c = config();
    const float width = listViewTab->getContentSize().width;
    // Captions and channels are matched by index, so the shorter list sets the limit: 6 captions
    // with 4 channels give at most 4 tabs.
    const size_t count = std::min(c->listUseP.size(), c->listItemPayment.size());
    for (size_t i = 0; i < count; ++i) {
        const ItemPayment& channel = c->listItemPayment[i];
        // A closed channel gets no tab, but i still moves on, so later captions stay with their
        // own channels.
        if (!channel.state) continue;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(width, 100.f));
        engine::ui::Button* tab = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
        tab->setScale9Enabled(true);
        // The tab starts 50 left of the row and ends 10 short of its right edge: for a width of
        // 200 it is 240 wide, centred at 70, from -50 to 190. The caption sits at 0.58 of the tab
        // to make up for that shift.
        tab->setContentSize(engine::Size(width + 40.f, tab->getContentSize().height));
        tab->setPosition(engine::Vec2(width / 2.f - 30.f, 50.f));
        tab->setTag(static_cast<int>(i));
        // onClickTab recognises the channel by this name, so it must be the channel's own and not
        // the caption.
        tab->setName(channel.name);
        const float bw = tab->getContentSize().width;
        Util::addButtonName(tab, StringUtil::upperStr(c->listUseP[i]), 30, kFont, engine::Color3B::WHITE,
                            engine::Vec2(bw * 0.58f, tab->getContentSize().height * 0.45f));
        tab->addClickEventListener([this](engine::Ref* sender) { onClickTab(sender); });
        row->addChild(tab);
        listViewTab->pushBackCustomItem(row);
        listButtonTab.push_back(tab);
    }
    // Opens the first open channel just as a tap would, click sound included. With no tab at all,
    // the right side keeps its starting state.
    if (!listButtonTab.empty() && listButtonTab[0] != nullptr) onClickTab(listButtonTab[0]);
}

// Each price channel sets currentPay before reloadListView, since the rows read it while they are
// built. An unknown channel name only recolours the tabs and leaves the right side as it was.
void NTView::onClickTab(engine::Ref* sender) {
    auto* tab = dynamic_cast<engine::ui::Button*>(sender);
    if (tab == nullptr || bgRight == nullptr || listViewItem == nullptr) return;
    click();
    const std::string name = tab->getName();
    engine::log("itemName = %s", name.c_str());
    for (engine::ui::Button* b : listButtonTab) {
        if (b == nullptr) continue;
        showNormalPicture(b, b == tab ? res::IMG_POPUPS_BASE_BTN_GREEN_PNG : res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    }
    GameConfigManager* c = config();
    const engine::Size panel = bgRight->getContentSize();
    // shorter is taken off the list's height and lift raises its bottom edge. In a panel 620 high,
    // (110, 100) gives a list from 100 to 610, (200, 100) one from 100 to 520, and (10, 0) one
    // from 0 to 610.
    auto layoutList = [&](float shorter, float lift) {
        listViewItem->setContentSize(engine::Size(panel.width - 10.f, panel.height - shorter));
        listViewItem->setPosition(engine::Vec2(panel.width / 2.f, (panel.height - shorter) / 2.f + lift));
    };
    auto shows = [&](bool input, bool note) {
        nodeInput->setVisible(input);
        bgNote->setVisible(note);
    };
    if (name == ConfigKeys::channel(1)) {
        // With no entries currentPay is empty, which matches no branch in onClickPrice, so
        // pressing a price only clicks.
        currentPay = c->listItemPopup.empty() ? "" : c->listItemPopup[0];
        shows(false, true);
        layoutList(110.f, 100.f);
        reloadListView(c->listCardItem[0]);
    } else if (name == ConfigKeys::channel(3) || name == ConfigKeys::channel(4)) {
        // Both channels pay through the web page and differ only in the card list they show.
        currentPay = "p1";
        shows(false, true);
        layoutList(110.f, 100.f);
        reloadListView(c->listCardItem[name == ConfigKeys::channel(3) ? 1 : 2]);
    } else if (name == ConfigKeys::channel(5)) {
        currentPay = "easyp";
        shows(true, true);
        // 200 shorter instead of 110, because the code row takes up the top of the panel: its box
        // lies between 90 and 10 below the upper edge.
        layoutList(200.f, 100.f);
        reloadListView(c->listCardItem[3]);
    } else if (name == ConfigKeys::storeChannel()) {
        currentPay = "i";
        shows(false, false);
        layoutList(10.f, 0.f);
        reloadListView(c->listCardItem[4]);
    } else if (name == ConfigKeys::agencyChannel()) {
        // currentPay keeps its old value here; the agent rows have their own buttons and do not
        // read it.
        shows(false, true);
        layoutList(110.f, 100.f);
        reloadListViewAgency();
    } else {
        return;
    }
    // Otherwise the new rows could appear at the scroll position left by the previous tab.
    listViewItem->jumpToTop();
}

void NTView::reloadListView(const std::vector<CardItem>& cards) {
    // Rows and _items must be emptied together: a row's tag is an index into _items, and a
    // leftover on either side would make a press buy the wrong item.
    listViewItem->removeAllItems();
    _items.clear();
    for (const CardItem& card : cards) {
        // Starts again at zero for each card, so the first rows of all cards slide in together and
        // the later ones follow 0.1 s apart.
        float delay = 0.f;
        for (const std::shared_ptr<P1Item>& item : card.items) {
            if (item == nullptr) continue;
            // Must come before createButtonItem, which takes the last index as the row's tag: the
            // third item stored gets tag 2.
            _items.push_back(item);
            engine::Node* row = createButtonItem(*item);
            auto* layout = dynamic_cast<engine::ui::Layout*>(row);
            if (layout == nullptr) continue;
            listViewItem->pushBackCustomItem(layout);
            // createButtonItem leaves the moving part of the row in its user object. It starts
            // half a width left of the row's edge, wholly outside, and slides to its place in 0.2
            // s.
            if (auto* content = dynamic_cast<engine::Node*>(layout->getUserObject())) {
                const engine::Vec2 centre = content->getPosition();
                content->setPositionX(-layout->getContentSize().width / 2.f);
                content->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                            engine::MoveTo::create(0.2f, centre)));
            }
            delay += 0.1f;
        }
    }
}

// Needs item to be the last entry of _items, and currentPay to be set for the tab being shown.
engine::Node* NTView::createButtonItem(const P1Item& item) {
    for (const BenefitItem& benefit : config()->listBenefitItem) {
        // Only benefits with a percent sign in des_en count. If several do, the last one wins; if
        // none does, bonusVip keeps the value it had.
        if (benefit.des_en.find('%') != std::string::npos)
            bonusVip = WalletRules::bonusForVip(benefit.vipBonus, user()->vip);
    }
    const int64_t chips = WalletRules::chipsWithBonus(item.chip, bonusVip);
    const float width = listViewItem->getContentSize().width;
    const float height = 130.f;
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize(engine::Size(width, height));
    const int index = static_cast<int>(_items.size()) - 1;

    engine::ui::Button* content = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    content->setScale9Enabled(true);
    content->setContentSize(engine::Size(width, height));
    // Makes the row itself invisible but still pressable; with the cascade off, the pictures and
    // labels on it stay visible.
    content->setOpacity(0);
    content->setCascadeOpacityEnabled(false);
    content->setPosition(engine::Vec2(width / 2.f, height / 2.f));
    // The row and its price button share this index and the same handler, so pressing either one
    // buys the same item.
    content->setTag(index);
    content->addClickEventListener([this](engine::Ref* sender) { onClickPrice(sender); });
    row->addChild(content);
    row->setUserObject(content);

    if (engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_SHOP_BKG_ITEM_PNG)) {
        // Cuts the background to 120 so that neighbouring rows keep a gap: a picture 150 high
        // becomes 120, one of 100 stays as it is.
        bg->setContentSize(engine::Size(width, std::min(bg->getContentSize().height, height - 10.f)));
        bg->setPosition(width / 2.f, height / 2.f);
        content->addChild(bg, -1);
    }
    engine::Sprite* icon = engine::Sprite::create(res::IMG_POPUPS_SHOP_ICON_BIGCHIP_PNG);
    // 80 stands in when the picture is missing, so the rest still lines up: the icon's place is
    // then (48, 78) and the chip amount starts at x = 96.
    const float iconWidth = icon != nullptr ? icon->getContentSize().width : 80.f;
    const engine::Vec2 iconAt(0.6f * iconWidth, 0.6f * height);
    if (icon != nullptr) {
        icon->setPosition(iconAt);
        content->addChild(icon);
    }
    engine::Label* lbChips = engine::Label::createWithBMFont("fonts/font_chest/font_chest.fnt",
                                                             StringUtil::formatNumber(chips, 3));
    // Without the bitmap font: a TTF label of the size the font is drawn at.
    if (lbChips == nullptr) lbChips = engine::Label::createWithTTF(StringUtil::formatNumber(chips, 3), kFont, 70.f);
    lbChips->setScale(0.5f);
    // Anchored on its left edge, so a longer amount grows away from the icon and not over it.
    lbChips->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbChips->setPosition(iconAt.x + 0.6f * iconWidth, 0.38f * height);
    lbChips->setName("ntChips");
    content->addChild(lbChips);

    engine::ui::Button* price = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_GREEN_PNG);
    price->setScale9Enabled(true);
    const float priceWidth = bgRight->getContentSize().width / 4.f;
    price->setContentSize(engine::Size(priceWidth, price->getContentSize().height));
    // Leaves a tenth of the button's width free on the right. With a panel of 750 and a row of 740
    // the button is 187.5 wide, centred at 627.5, and ends at 721.25.
    price->setPosition(engine::Vec2(width - 0.6f * priceWidth, iconAt.y));
    price->setTag(index);
    price->setName("ntPrice");
    price->addClickEventListener([this](engine::Ref* sender) { onClickPrice(sender); });
    content->addChild(price);

    // An item with a bonus also shows its base amount, struck through, and the percentage above
    // the chip amount.
    if (item.percentBonus > 0) {
        engine::Label* base = engine::Label::createWithTTF(StringUtil::formatNumber(item.baseChip, 3), kFont, 30.f);
        base->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        base->setPosition(lbChips->getPositionX(), 0.85f * height);
        content->addChild(base);
        if (engine::Sprite* line = engine::Sprite::create("img/chathistory/line.png")) {
            const engine::Size ls = line->getContentSize();
            // Guards the two divisions. The line is stretched to the text's width and to a height
            // of 2: a picture of 60 by 4 over a text 120 wide gets scales 2 and 0.5.
            if (ls.width > 0.f && ls.height > 0.f) {
                line->setScaleX(base->getContentSize().width / ls.width);
                line->setScaleY(2.f / ls.height);
            }
            line->setPosition(base->getPositionX() + base->getContentSize().width / 2.f, base->getPositionY());
            content->addChild(line);
        }
        engine::Label* percent =
            engine::Label::createWithTTF("+" + std::to_string(item.percentBonus) + "%", kFont, 25.f);
        percent->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        percent->setPosition(price->getPositionX() - priceWidth, base->getPositionY());
        content->addChild(percent);
    } else {
        // With nothing above it, the amount moves up from 49.4 to 58.5 in the row of 130.
        lbChips->setPositionY(0.45f * height);
    }
    // Store items show the display text that came with them; the others show the amount and the
    // currency.
    const std::string caption =
        currentPay == "i" ? item.mDisplayAmount : StringUtil::formatNumber(item.amount, 3) + " " + item.localCurency;
    Util::addButtonName(price, caption, 30, kFont);
    return row;
}

void NTView::onClickPrice(engine::Ref* sender) {
    click();
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) return;
    const int index = node->getTag();
    // Refuses a tag that does not point into the current _items, such as a negative one.
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) return;
    // Holds its own share of the item, so it stays valid even if the list is rebuilt while the
    // press is handled.
    const std::shared_ptr<P1Item> item = _items[static_cast<size_t>(index)];
    if (currentPay == "p1") {
        webPayment(*item);
    } else if (currentPay == "p6") {
        // The amount goes along as text and becomes the carried value of the phone request.
        showInputText(std::to_string(item->amount));
    } else if (currentPay == "easyp") {
        // The code itself determines the payment here, so a price press merely brings the player
        // to the input box.
        if (editCode != nullptr) editCode->openKeyboard();
    } else if (currentPay == "i") {
        // Stored before the purchase starts, so the id is in place should anything read it during
        // the purchase.
        config()->productIdIAP = item->productId;
        V2Utils::onPurchaseIAP(item->productId);
        TrackingManager::SendTracking(TRACKING_CLICK_PAYMENT_IAP_ITEM, item->productId);
    }
}

// Opens the payment page in a web view. Its result does not come back through this method, so
// isPaid is not touched here.
void NTView::webPayment(const P1Item& item) {
    GameConfigManager* c = config();
    const std::string& templ = c->isShowP() ? c->u_p : c->u_pp;
    const std::string url = PaymentRules::fillPagePlaceholders(templ, static_cast<long long>(user()->pid),
                                                               std::to_string(item.amount),
                                                               std::to_string(item.payType));
    // The page's path or query may carry the player's values: its origin only.
    engine::log("=========> link nap %s", UrlUtil::originForLog(url).c_str());
    WebViewUtil::openJavaWebView(url);
}

void NTView::reloadListViewAgency() {
    listViewItem->removeAllItems();
    // The agent rows have no price items; clearing here keeps the items of the previous tab from
    // staying reachable by index.
    _items.clear();
    const float width = listViewItem->getContentSize().width;
    const std::vector<DTInfoA>& agents = config()->listDTInfoA;
    const bool withMessage = config()->is_bl_fb;
    for (size_t i = 0; i < agents.size(); ++i) {
        // A copy, which both handlers capture in turn, so a tap still has its data after the
        // config's agent list has changed.
        const DTInfoA agent = agents[i];
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(width, 90.f));
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        const engine::Size bs(width - 10.f, 85.f);
        bg->setContentSize(bs);
        row->addChild(bg);
        // x is a share of the row's width. The lambda refers to bg and bs of this pass, so it must
        // not be kept beyond it.
        auto label = [&](const std::string& value, float x) {
            engine::Label* l = engine::Label::createWithTTF(value, kFont, 30.f);
            l->setPosition(bs.width * x, bs.height / 2.f);
            bg->addChild(l);
            return l;
        };
        label(agent.id, 0.1f);
        // Limits the name to a fifth of the row so that it does not run into the phone number: at
        // 730 wide it covers at most about 175 to 321, and the number is centred at 416.
        StringUtil::cutLabel(label(agent.name, 0.34f), bs.width * 0.2f);
        label(agent.tel, 0.57f);
        engine::ui::Button* message = engine::ui::Button::create("img/popups/shop/btn_mess.png");
        message->setPosition(engine::Vec2(bs.width * 0.78f, bs.height / 2.f));
        message->setName("agentMessage");
        message->addClickEventListener([agent](engine::Ref*) {
            click();
            if (!agent.msg_fb.empty()) LinkRule::openOutside(agent.msg_fb, "agent link");
        });
        bg->addChild(message);
        engine::ui::Button* call = engine::ui::Button::create("img/popups/shop/btn_call.png");
        // Moves inward to 0.85 when the message button, which is then merely hidden, leaves its
        // place at 0.78 empty.
        call->setPosition(engine::Vec2(bs.width * (withMessage ? 0.92f : 0.85f), bs.height / 2.f));
        call->setName("agentCall");
        call->addClickEventListener([agent](engine::Ref*) {
            click();
            if (!agent.tel.empty()) V2Utils::onCall(agent.tel);
        });
        bg->addChild(call);
        message->setVisible(withMessage);
        bg->setPosition(-bs.width / 2.f, 45.f);
        // The rows start 0.15 s apart: the third one waits 0.45 s and is in place after 0.65 s.
        bg->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f * static_cast<float>(i + 1)),
                                               engine::MoveTo::create(0.2f, engine::Vec2(width / 2.f, 45.f))));
        listViewItem->pushBackCustomItem(row);
    }
}

// Reads the balance from the user afresh, so the user has to be updated before this is called.
void NTView::updateMoneyNT() {
    UiCallLog::record("NTView::updateMoneyNT()");
    if (lbMoney != nullptr) lbMoney->setString(StringUtil::formatNumber(user()->ag, 3));
}

// --- payment exchanges -----------------------------------------------------

void NTView::sendCode() {
    if (editCode == nullptr) return;
    const std::string code = editCode->getText();
    // Stops before anything is sent or cleared; the player just gets the message.
    if (code.empty()) {
        dialog(text("error_empty"));
        return;
    }
    std::string url = StringUtil::replace(config()->u_ep, "%uid%", std::to_string(static_cast<long long>(user()->pid)));
    // Encoded so that typed characters cannot change the structure of the URL: "a&b" goes out as
    // "a%26b", where a bare & would begin a new parameter.
    url = StringUtil::replace(url, "%code%", UrlUtil::percentEncode(code));
    // A code that cannot go out stays in the box, with the failure shown.
    if (!mayCarryPayment(url)) {
        dialog("Not Invalid!");
        return;
    }
    editCode->setText("");
    GameUIManager* shell = GameUIManager::getInstance();
    // Shown only after the host check, because a request that is refused brings no answer to end
    // the spinner.
    shell->showProgressLayer(false, 20.f);
    engine::TreePtr<NTView> held(this);
    // Remembers this request's own spinner, since the shell may be showing a different one by the
    // time the answer arrives.
    engine::TreePtr<ProgressLayer> spinner(shell->progressLayer);
    sendPayment(url, [held, spinner](HttpResponse* response) { answerCode(held, spinner, response); });
}

// Handles a response handed in directly. With no spinner remembered from the sending, it takes the
// one the shell shows now.
void NTView::onHttpRequestCompleted2(HttpResponse* response) {
    answerCode(this, GameUIManager::getInstance()->progressLayer, response);
}

// Makes the input overlay for both steps. carried is the price in the phone step and the
// transaction id in the password step. The caller must store the result in nodePhone or nodeOTP,
// because the close and send handlers look for the overlay there.
engine::ui::Button* NTView::buildOverlay(const std::string& placeholderKey, bool numeric, const std::string& carried,
                                         engine::TreePtr<engine::ui::EditBox>& edit, bool phone) {
    const engine::Size win = window();
    const engine::Size frame = bgPopup->getContentSize();
    engine::ui::Button* overlay = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG, res::IMG_BKG_BLACK_PNG,
                                                             res::IMG_BKG_BLACK_PNG);
    overlay->setScale9Enabled(true);
    // As a button the size of the window, the overlay takes the taps that would otherwise reach
    // the shop beneath it.
    overlay->setContentSize(win);
    overlay->setPosition(engine::Vec2(frame.width / 2.f, frame.height / 2.f));
    overlay->setName(phone ? "ntPhone" : "ntOtp");
    bgPopup->addChild(overlay, 100);

    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    panel->setContentSize(engine::Size(win.width / 2.f, win.height * 0.4f));
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    overlay->addChild(panel);
    const engine::Size ps = panel->getContentSize();

    engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    close->setPosition(engine::Vec2(ps.width, ps.height));
    close->setName("ntOverlayClose");
    close->addClickEventListener([this, phone](engine::Ref*) {
        // Looked up when pressed, as the member is not yet set while the overlay is being built.
        // Closing does not cancel a request already out; its answer has to cope with the missing
        // overlay.
        engine::TreePtr<engine::ui::Button>& member = phone ? nodePhone : nodeOTP;
        if (member != nullptr) member->removeFromParent();
        member = nullptr;
    });
    panel->addChild(close);

    engine::ui::EditBox* box =
        engine::ui::EditBox::create(engine::Size(ps.width * 0.9f, 100.f), res::IMG_POPUPS_PROFILE_BGR_INFO_ID_PNG);
    box->setPosition(engine::Vec2(ps.width * 0.5f, ps.height * 0.65f));
    box->setFontColor(engine::Color3B::WHITE);
    box->setPlaceholderFontColor(engine::Color3B::WHITE);
    box->setFontSize(35.f);
    box->setPlaceholderFontSize(35.f);
    box->setPlaceHolder(text(placeholderKey.c_str()));
    box->setMaxLength(500);
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setInputMode(numeric ? engine::ui::EditBox::InputMode::NUMERIC : engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setName("ntOverlayInput");
    panel->addChild(box);
    // Hands the box back through the caller's member, editPhone or editOTP.
    edit = box;

    engine::ui::Button* send = blueButton(text("txt_send"));
    send->setPosition(engine::Vec2(ps.width / 2.f, send->getContentSize().height / 2.f + 10.f));
    send->setName("ntOverlaySend");
    engine::TreePtr<engine::ui::EditBox> input(box);
    // Set while this overlay's request is out: send does nothing then.
    auto busy = std::make_shared<bool>(false);
    send->addClickEventListener([this, input, carried, phone, busy](engine::Ref*) {
        // An empty box is ignored without a message, unlike in sendCode.
        if (*busy || input == nullptr || input->getText().empty()) return;
        GameConfigManager* c = config();
        engine::TreePtr<NTView> held(this);
        // Taken at the moment of sending, so that the answer acts on this overlay and not on one
        // opened later.
        engine::TreePtr<engine::ui::Button> overlay(phone ? nodePhone : nodeOTP);
        if (phone) {
            // busy takes the result of sendPayment: a refused request leaves it false, so the
            // button is not blocked waiting for an answer that will not come. This relies on the
            // answer arriving after sendPayment has returned.
            const std::string url = PaymentRules::fillPhoneRequest(
                c->u_e2p_1, static_cast<long long>(user()->pid), carried, input->getText());
            *busy = sendPayment(url, [held, overlay, busy](HttpResponse* r) {
                *busy = false;
                // busy is already cleared at this point, so after a refused number the player can
                // correct it and send again.
                answerPhone(held, overlay, r);
            });
        } else {
            *busy = sendPayment(PaymentRules::fillOtpRequest(c->u_e2p_2, carried, input->getText()),
                                [held, overlay, busy](HttpResponse* r) {
                                    *busy = false;
                                    // Runs after busy is cleared as well, so a password can be
                                    // entered again while the overlay is up.
                                    answerOtp(held, overlay, r);
                                });
        }
    });
    panel->addChild(send);
    return overlay;
}

void NTView::showInputText(std::string price) {
    // Removes an earlier phone overlay first. The handlers know just the one in nodePhone, so a
    // second one would be left without a working close button.
    if (nodePhone != nullptr) nodePhone->removeFromParent();
    // A numeric keyboard suits the phone number; the price is carried along unchanged until the
    // player sends.
    nodePhone = buildOverlay("txt_phone", true, price, editPhone, true);
}

void NTView::showOTP(std::string txid) {
    if (nodeOTP != nullptr) nodeOTP->removeFromParent();
    // Uses the ordinary keyboard, so the password may contain letters, and carries the transaction
    // id from the phone answer.
    nodeOTP = buildOverlay("txt_otp", false, txid, editOTP, false);
}
