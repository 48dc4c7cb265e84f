// Payment flows of the UI shell: the operator chooser, the web payment page,
// the phone payment with its one-time password, and the answer of the
// phone-number verification. The chooser and the two input popups are plain
// nodes on the running scene; none is remembered.
#include <memory>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "messages/SocketSend.h"
#include "platform/UrlUtil.h"
#include "platform/WebViewUtil.h"
#include "progress/MissionView.h"
#include "ui/GameUIManager.h"
#include "ui/DownloadedPicture.h"
#include "ui/PaymentRules.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Shared background of all three operator buttons in the chooser; only the icon on top tells them
// apart.
const char* const kOperatorButton = "img/popups/offer/btn_net.png";
// Indexed by the button number in showPopup, so entry 0 belongs to provider 1 and entry 2 to
// provider 3. Another operator also needs the loop there and the range test in resetProvSomoso
// widened.
const char* const kOperatorIcons[3] = {"img/popups/offer/ic_t.png", "img/popups/offer/ic_m.png",
                                       "img/popups/offer/ic_o.png"};
const engine::Color4B kTitleOutline(20, 73, 104, 255);

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Needs a loaded user, since the pointer is followed directly. The value is widened for the URL
// fillers in PaymentRules.
long long playerId() { return static_cast<long long>(GamePlayManager::getInstance()->user->pid); }

// A full-window button that takes every touch behind it.
engine::ui::Button* backdrop(const engine::Size& window) {
    // Comes back without a parent. inputPopup puts it under its root, while showPopup uses it as
    // the root of the whole chooser.
    engine::ui::Button* b = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    b->setScale9Enabled(true);
    b->setContentSize(window);
    b->setPosition(engine::Vec2(window.width / 2.f, window.height / 2.f));
    b->addClickEventListener([](engine::Ref*) {});
    return b;
}

// Centred in the window. Callers read the content size back and place children in the panel's own
// coordinates, not the window's.
engine::Scale9Sprite* panel(const engine::Size& size, const engine::Size& window) {
    engine::Scale9Sprite* p = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    p->setContentSize(size);
    p->setPosition(window.width / 2.f, window.height / 2.f);
    return p;
}

// Set while a popup's request is out: its send button does nothing then.
using Busy = std::shared_ptr<bool>;

// Sends a GET whose URL carries a phone number or a password only to a
// configured payment host over https (or loopback http). `busy` is set until
// the answer (or the failure) comes back.
void sendPaymentRequest(const std::string& url, const Busy& busy,
                        std::function<void(const std::string& body)> onBody) {
    // Refused before a request is created and before `busy` is set, so the popup stays open and
    // its send button still reacts.
    if (!WebViewUtil::isPaymentUrl(url)) {
        // Only the origin goes to the log, because the rest of the URL holds the phone number or
        // the password.
        engine::log("payment request not sent: %s is not a payment host", UrlUtil::originForLog(url).c_str());
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    *busy = true;
    // The callback owns a share of `busy`, so the flag outlives a popup closed in the meantime. It
    // is cleared before the success test; otherwise a failed request would leave the send button
    // dead.
    request->setResponseCallback([busy, onBody](HttpClient*, HttpResponse* response) {
        *busy = false;
        // On failure `onBody` is not called: the popup stays as it was and the player can send
        // again.
        if (!DownloadedPicture::succeeded(response)) return;
        onBody(response->getResponseDataString());
    });
    HttpClient::getInstance()->send(request);
}

// A popup that closed, or that a reconnect left over the login screen, takes
// no part of its answer; the request's own part still ends.
bool popupIsLive(const engine::TreePtr<engine::Node>& popup) {
    return popup != nullptr && GameUIManager::getInstance()->loginView == nullptr;
}

// The input popup of the phone payment: a root node on the scene with the
// edit box; send hands the typed text to `onSend` unless it is empty or the
// popup's request is still out.
engine::Node* inputPopup(const std::string& placeholderKey, bool numeric,
                         std::function<void(engine::Node* root, const std::string& text, const Busy& busy)> onSend) {
    // Null without a running scene, so callers must test the result before naming it.
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return nullptr;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Node* root = engine::Node::create();
    root->addChild(backdrop(window));
    // Half the window wide and 40% high: a 1280x720 window gives 640x288, an edit box 576 wide,
    // and the box placed at (320, 187.2).
    engine::Scale9Sprite* bg = panel(engine::Size(window.width * 0.5f, window.height * 0.4f), window);
    root->addChild(bg);
    const engine::Size ps = bg->getContentSize();

    engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    close->setPosition(engine::Vec2(ps.width, ps.height));
    // A plain pointer is enough: the button hangs below `root`, so a click on it can only come
    // while `root` is there.
    close->addClickEventListener([root](engine::Ref*) { root->removeFromParent(); });
    bg->addChild(close);

    engine::Scale9Sprite* field = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    engine::ui::EditBox* edit = engine::ui::EditBox::create(engine::Size(ps.width * 0.9f, 100.f), field);
    edit->setPosition(engine::Vec2(ps.width * 0.5f, ps.height * 0.65f));
    edit->setPlaceHolder(ConfigLoader::getInstance()->CFS(placeholderKey));
    edit->setFontSize(35.f);
    edit->setPlaceholderFontSize(35.f);
    // The phone step passes true and the one-time password step false, so a password may also
    // contain letters.
    if (numeric) {
        edit->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
        edit->setPlaceholderFontColor(engine::Color3B(128, 128, 128));
        edit->setFontColor(engine::Color3B(0, 0, 0));
    } else {
        edit->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    }
    edit->setMaxLength(500);
    // Applies to both modes, as the text is either a phone number or a one-time password.
    edit->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    edit->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    edit->setName("paymentInput");
    bg->addChild(edit);

    engine::ui::Button* send = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    send->setTitleText(ConfigLoader::getInstance()->CFS("txt_send"));
    send->setTitleFontName(res::FONTS_ZAWGYI_ONE_TTF);
    send->setTitleFontSize(30.f);
    send->setTitleColor(engine::Color3B(255, 255, 255));
    send->setPosition(engine::Vec2(ps.width * 0.5f, send->getContentSize().height * 0.5f + 10.f));
    send->setName("paymentSend");
    engine::TreePtr<engine::ui::EditBox> input(edit);
    // One flag per popup. The password popup therefore starts with its own flag, unaffected by the
    // phone request before it.
    Busy busy = std::make_shared<bool>(false);
    send->addClickEventListener([root, input, onSend, busy](engine::Ref*) {
        // The null test has to stand before getText(), which is called through the same pointer.
        if (*busy || input == nullptr || input->getText().empty()) return;
        onSend(root, input->getText(), busy);
    });
    bg->addChild(send);
    // Added last, when the popup is fully built.
    scene->addChild(root, GameUIManager::kZPayment);
    return root;
}

}  // namespace

// Picks the value list of the "p1" store, turns it into keys and enabled flags, and builds three
// operator buttons that use them by index. A click closes the chooser and goes on through
// resetProvSomoso to onClickBtn.
void GameUIManager::showPopup(std::string price) {
    GameConfigManager* config = GameConfigManager::getInstance();
    // Kept for the later click, which carries only a provider and a key; resetProvSomoso reads the
    // price from here. A second call replaces it.
    pricePopup = price;
    config->listItemPopup.clear();
    config->listItemPopupEnable.clear();
    std::vector<int> values;
    for (const StoreData& store : config->listStoreData) {
        // The first store with this name decides. Without one, `values` stays empty and
        // chooserEntries gets an empty list.
        if (store.name != "p1") continue;
        // The same switch selects the page template in onClickBtn, so the list shown and the page
        // opened belong together.
        const std::vector<int32_t>& list = config->isShowP() ? store.pp_mark : store.pp;
        values.assign(list.begin(), list.end());
        break;
    }
    const PaymentRules::Entries entries = PaymentRules::chooserEntries(values);
    // Stored in the config because the click listeners look the key up there when clicked, not
    // when the chooser is built.
    config->listItemPopup = entries.keys;
    config->listItemPopupEnable = entries.enabled;
    if (entries.clearPayP) config->isPayP[0] = false;

    // The config lists and the price are already updated at this point, even when no chooser can
    // be shown.
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The backdrop is the root of the chooser: removing it takes the panel and all buttons with
    // it.
    engine::ui::Button* chooser = backdrop(window);
    chooser->setName("paymentChooser");
    engine::Scale9Sprite* bg = panel(engine::Size(window.width * 0.75f, window.height * 0.75f), window);
    bg->setPosition(window.width / 2.f, window.height / 2.f);
    chooser->addChild(bg);
    const engine::Size ps = bg->getContentSize();

    engine::Scale9Sprite* bar = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG);
    bar->setContentSize(engine::Size(ps.width, bar->getContentSize().height));
    // Puts the bar's centre half its height below the panel's top, so its upper edge lines up with
    // the panel.
    bar->setPosition(ps.width / 2.f, ps.height - bar->getContentSize().height / 2.f);
    bg->addChild(bar);
    engine::Label* title =
        engine::Label::createWithTTF(ConfigLoader::getInstance()->CFS("txt_tab_offer"), res::FONTS_ZAWGYI_ONE_TTF, 40.f);
    title->enableOutline(kTitleOutline, 2);
    title->setPosition(bar->getContentSize().width / 2.f, bar->getContentSize().height / 2.f);
    bar->addChild(title);

    engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    const engine::Size cs = close->getContentSize();
    close->setPosition(engine::Vec2(ps.width - cs.width * 0.2f, ps.height - cs.height * 0.2f));
    engine::TreePtr<engine::Node> held(chooser);
    close->addClickEventListener([held](engine::Ref*) {
        if (held != nullptr) held->removeFromParent();
        // Only the close button resets this flag here; choosing an operator leaves it as it is.
        GameConfigManager::getInstance()->isShowWebViewPay = false;
    });
    close->setName("paymentChooserClose");
    bg->addChild(close);

    for (int m = 0; m < 3; ++m) {
        engine::ui::Button* b = engine::ui::Button::create(kOperatorButton);
        b->setScale9Enabled(true);
        // 290 units on a window 1280 wide, scaled with the width: 1920 gives 435. The height stays
        // that of the picture.
        b->setContentSize(engine::Size(window.width * 290.f / 1280.f, b->getContentSize().height));
        const float bw = b->getContentSize().width;
        // Buttons run from right to left. With a 1280 window the panel is 960 wide and a button
        // 290, so m = 0, 1, 2 lands at x = 785, 480 and 175.
        b->setPosition(engine::Vec2(ps.width * 0.5f - static_cast<float>(m - 1) * (bw + 15.f), ps.height * 0.45f));
        engine::Sprite* icon = engine::Sprite::create(kOperatorIcons[m]);
        // A missing icon leaves a plain button that still works.
        if (icon != nullptr) {
            icon->setPosition(bw / 2.f, b->getContentSize().height / 2.f);
            b->addChild(icon);
        }
        const size_t index = static_cast<size_t>(m);
        // A button without an entry in the list is disabled rather than read past its end.
        b->setEnabled(index < config->listItemPopupEnable.size() && config->listItemPopupEnable[index]);
        b->setName("operator" + std::to_string(m));
        b->addClickEventListener([this, held, m](engine::Ref*) {
            const std::vector<std::string>& keys = GameConfigManager::getInstance()->listItemPopup;
            // Copied before the chooser is removed. An index without a key gives an empty string,
            // and then the chooser closes and nothing else opens.
            const std::string key = static_cast<size_t>(m) < keys.size() ? keys[static_cast<size_t>(m)] : "";
            if (held != nullptr) held->removeFromParent();
            if (!key.empty()) resetProvSomoso(m + 1, key);
        });
        bg->addChild(b);
    }
    scene->addChild(chooser, kZPayment);
}

// The provider is only checked against 1 to 3; what happens next depends on the key. The price is
// the one saved by showPopup, and the pay type is "1".
void GameUIManager::resetProvSomoso(int provider, std::string key) {
    if (provider < 1 || provider > 3) return;
    onClickBtn(key, pricePopup, "1");
}

// "p1" opens the web payment page and "p6" starts the phone payment; any other key does nothing.
void GameUIManager::onClickBtn(std::string key, std::string price, std::string payType) {
    if (key == "p1") {
        GameConfigManager* config = GameConfigManager::getInstance();
        const std::string& templ = config->isShowP() ? config->u_p : config->u_pp;
        const std::string url = PaymentRules::fillPagePlaceholders(templ, playerId(), price, payType);
        // The filled URL carries login values: never logged.
        WebViewUtil::openJavaWebView(url);
    } else if (key == "p6") {
        showInputText(price);
    }
}

void GameUIManager::openWebViewNew(std::string url) {
    WebViewUtil::openJavaWebView(url);
}

// First step of the phone payment. The price waits in the send handler; an accepted answer closes
// this popup and opens the password popup with the transaction id from the answer.
void GameUIManager::showInputText(std::string price) {
    engine::Node* root = inputPopup("txt_phone", true, [price](engine::Node* popup, const std::string& phone,
                                                               const Busy& busy) {
        // Template and player id are read when the player sends, not when the popup opens.
        const std::string url = PaymentRules::fillPhoneRequest(GameConfigManager::getInstance()->u_e2p_1, playerId(),
                                                               price, phone);
        engine::TreePtr<engine::Node> held(popup);
        sendPaymentRequest(url, busy, [held](const std::string& body) {
            const PaymentRules::Outcome outcome = PaymentRules::phoneOutcome(PaymentRules::readAnswer(body));
            // Whether the popup is live is judged now, when the answer arrives. No spinner belongs
            // to this request, hence the null.
            GameUIManager::getInstance()->endPaymentAnswer(outcome, nullptr, popupIsLive(held), [held, outcome] {
                // The phone popup goes first so the password popup does not stack on top of it.
                held->removeFromParent();
                GameUIManager::getInstance()->showOTP(outcome.txid);
            });
        });
    });
    if (root != nullptr) root->setName("paymentPhone");
}

// Second step: `txid` ties the password to the phone request. If the outcome has no popup part,
// the popup stays open and, with `busy` cleared, another password can be sent.
void GameUIManager::showOTP(std::string txid) {
    engine::Node* root = inputPopup("txt_otp", false, [txid](engine::Node* popup, const std::string& otp,
                                                             const Busy& busy) {
        const std::string url = PaymentRules::fillOtpRequest(GameConfigManager::getInstance()->u_e2p_2, txid, otp);
        engine::TreePtr<engine::Node> held(popup);
        sendPaymentRequest(url, busy, [held](const std::string& body) {
            const PaymentRules::Outcome outcome = PaymentRules::otpOutcome(PaymentRules::readAnswer(body));
            GameUIManager::getInstance()->endPaymentAnswer(outcome, nullptr, popupIsLive(held),
                                                           [held] { held->removeFromParent(); });
        });
    });
    if (root != nullptr) root->setName("paymentOtp");
}

// Common end of a payment answer. Its parts are independent: a closed popup skips `popupPart`, but
// the balance request and the message still happen.
void GameUIManager::endPaymentAnswer(const PaymentRules::Outcome& outcome, const ProgressLayer* spinner,
                                     bool popupIsLive, const std::function<void()>& popupPart) {
    // Closes the spinner only if it is still the one passed in, so a late answer cannot take down
    // a newer one. The pointer is compared, never followed.
    if (outcome.closesSpinner && spinner != nullptr && progressLayer.get() == spinner) closeProgressLayer();
    if (outcome.forPopup && popupIsLive && popupPart) popupPart();
    // On the login screen the next login brings the balance.
    if (outcome.paid && loginView == nullptr) SocketSend::sendUAG();
    showConfirmDialog(outcome.message, false);  // an empty text shows nothing
}

// An empty text or "error" means the verification failed and only shows a message. Otherwise the
// number is sent on and also remembered in the config, without waiting for a reply.
void GameUIManager::showResultVerifyNumber(std::string phone) {
    if (phone.empty() || phone == "error") {
        showConfirmDialog(ConfigLoader::getInstance()->CFS("txt_verify_error"), false);
        return;
    }
    // Only when a mission view exists; the rest does not depend on it.
    if (MissionView* missions = MissionView::getInstance()) missions->onBack({});
    SocketSend::sendUAG();
    SocketSend::sendVerifyNumber(phone, "");
    GameConfigManager::getInstance()->phoneNumber = phone;
}
