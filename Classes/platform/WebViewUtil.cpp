/*
 * Shows web pages inside the app, or has the Java side show them, and fills session values into
 * their addresses. Both ways of opening first ask LinkRule and then call fillUrl, which puts in
 * the real values only when isPaymentUrl finds the page's host among the configured payment links.
 * openWebView hangs the backdrop, close button, title and touch shield on the view itself, so
 * removing the view clears them all. closeWebView does that, and tells the game server and the
 * Java side that the page is gone.
 */
#include "platform/WebViewUtil.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "messages/SocketSend.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "platform/StringUtil.h"
#include "platform/UrlUtil.h"

namespace {

const engine::Color4B kBackdrop(85, 108, 184, 255);
const char* const kShopCloseButton = "img/popups/shop/btnclose.png";
const float kMargin = 5.f;

// A link that doesn't parse is left out, and parse never yields an empty host, so a broken entry
// can't match any page.
void addHost(std::vector<std::string>& hosts, const std::string& url) {
    UrlParts parts;
    if (UrlUtil::parse(url, parts)) hosts.push_back(parts.host);
}

std::string removeAll(std::string url, const char* placeholder) {
    return StringUtil::replaceAll(std::move(url), placeholder, "");
}

}  // namespace

// Built anew on each call, so changed links count at once. The same host may be in the list twice,
// which makes no difference to the search.
std::vector<std::string> WebViewUtil::paymentHosts() {
    GameConfigManager* config = GameConfigManager::getInstance();
    std::vector<std::string> hosts;
    for (const std::string* url : {&config->u_p, &config->u_pp, &config->u_ep, &config->u_e2p_1, &config->u_e2p_2})
        addHost(hosts, *url);
    // These two links are read from the stored main configuration only.
    rapidjson::Document stored;
    // If the stored text can't be parsed, only these two hosts are missing; the five above still
    // count.
    if (JsonUtil::parse(engine::KeyValueStore::getInstance()->getStringForKey("config_3", ""), stored)) {
        addHost(hosts, JsonUtil::getString(stored, "url_chip_in_game"));
        addHost(hosts, JsonUtil::getString(stored, "url_dt"));
    }
    return hosts;
}

bool WebViewUtil::isPaymentUrl(const std::string& url) {
    UrlParts parts;
    if (!UrlUtil::isTrustedTransport(url) || !UrlUtil::parse(url, parts)) return false;
    // Hosts must be equal in full, so a subdomain of a listed host doesn't match. Both sides come
    // from parse and are in lower case. Port and path aren't compared.
    for (const std::string& host : paymentHosts())
        if (host == parts.host) return true;
    return false;
}

std::string WebViewUtil::fillUrl(const std::string& url) {
    if (!isPaymentUrl(url)) {
        // The placeholders are cut out rather than left in, so other pages get empty values:
        // "?s=%sessionid%&t=1" becomes "?s=&t=1".
        return removeAll(removeAll(removeAll(url, "%sessionid%"), "%logintype%"), "%userid%");
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string sessionId = store->getStringForKey("sesstionID", "");
    // The first two characters of the session id tell the login type. For "FB" the stored access
    // token is sent in place of the session id.
    const std::string loginType = sessionId.substr(0, 2);
    const std::string session = loginType == "FB" ? store->getStringForKey("accestoken", "") : sessionId;
    // Needs a current user, because the number is read even if the link has no %userid%.
    const long long pid = static_cast<long long>(GamePlayManager::getInstance()->user->pid);
    // Encoded, so that a character such as '&' in the value arrives as %26 and can't begin another
    // parameter.
    std::string filled = StringUtil::replace(url, "%sessionid%", UrlUtil::percentEncode(session));
    filled = StringUtil::replace(filled, "%logintype%", UrlUtil::percentEncode(loginType));
    return StringUtil::replace(filled, "%userid%", std::to_string(pid));
}

void WebViewUtil::openWebView(std::string url, int width, int height, bool fullScreen, int x, int y) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) {
        engine::log("Open url: no running scene");
        return;
    }
    // One page at a time: the view added below carries this tag, and until it is removed further
    // calls do nothing.
    if (scene->getChildByTag(kTag) != nullptr) return;
    if (!LinkRule::check(LinkRule::Target::WebView, url, "web page")) return;
    // Only the parts that name the page: a query may carry session values.
    engine::log("Open url: %s", UrlUtil::forLog(url).c_str());

    engine::ui::WebView* view = engine::ui::WebView::create();
    if (view == nullptr) return;
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The filled address goes straight to the view and is kept out of the log, which was written
    // from the address before filling.
    view->loadURL(fillUrl(url));
    view->setBounces(false);
    scene->addChild(view, kZOrder, kTag);

    engine::ui::Button* close = nullptr;
    if (fullScreen) {
        const engine::Size visible = director->getVisibleSize();
        close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
        const engine::Size closeSize = close->getContentSize();
        // Half as large again as the screen and shifted by 300, to reach past the view's edges: at
        // 1280 x 720 it covers -300 to 1620 across and -300 to 780 upwards, counted from the
        // view's corner.
        engine::LayerColor* backdrop =
            engine::LayerColor::create(kBackdrop, visible.width * 1.5f, visible.height * 1.5f);
        backdrop->setPosition(-300.f, -300.f);
        view->addChild(backdrop);
        // Leaves a strip for the close button above the page. At 1280 x 720 with a 60 x 60 button
        // the view is 1270 x 655 with its corner at (5, 5), and the button's middle, (1245, 685)
        // in the view, puts it flush with the screen's top right corner.
        view->setContentSize(
            engine::Size(visible.width - 2.f * kMargin, visible.height - kMargin - closeSize.height));
        const engine::Size viewSize = view->getContentSize();
        view->setPosition(visible.width / 2.f, viewSize.height / 2.f + kMargin);
        close->setPosition(engine::Vec2(viewSize.width - closeSize.width / 2.f + kMargin,
                                        viewSize.height + closeSize.height / 2.f));
        view->addChild(close, 1);
    } else {
        close = engine::ui::Button::create(kShopCloseButton);
        // Mirroring turns the button over about its anchor, the lower right corner, so it reaches
        // to the right of x = 0 instead of the left and stands on the view's top left corner.
        close->setAnchorPoint(engine::Vec2(1.f, 0.f));
        close->setScaleX(-1.f);
        engine::LayerColor* backdrop =
            engine::LayerColor::create(kBackdrop, static_cast<float>(width), static_cast<float>(height));
        backdrop->setPosition(0.f, 0.f);
        view->addChild(backdrop);
        // Only this branch uses the caller's size and position; full screen works them out itself.
        view->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        view->setPosition(static_cast<float>(x), static_cast<float>(y));
        close->setPosition(engine::Vec2(0.f, view->getContentSize().height));
        view->addChild(close, 2);
    }

    // Has to follow both branches, since it reads the view's final size and the close button's
    // height.
    engine::Label* title = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    title->setPosition(view->getContentSize().width / 2.f, close->getPositionY());
    view->addChild(title);
    // The bare pointer holds good because the button is a child of the view and is removed
    // together with it.
    close->addClickEventListener([view](engine::Ref*) { closeWebView(view); });

    view->setOnDidFinishLoading([](engine::ui::WebView*, const std::string& page) {
        engine::log("url webView: Finish Loading%s", UrlUtil::forLog(page).c_str());
    });
    view->setOnShouldStartLoading([](engine::ui::WebView*, const std::string& page) {
        // Every later navigation of the page, redirects included, meets the same rule.
        if (!LinkRule::check(LinkRule::Target::WebView, page, "web page")) return false;
        engine::log("url webView Start Loading: %s", UrlUtil::forLog(page).c_str());
        return true;
    });
    view->setOnDidFailLoading([](engine::ui::WebView*, const std::string& page) {
        engine::log("url webView Fail Loading: %s", UrlUtil::forLog(page).c_str());
    });
    view->setScalesPageToFit(true);

    // Takes every touch that would reach the screens behind the page.
    engine::ui::Button* shield = engine::ui::Button::create(res::IMG_GAMELISTNEW_BKG_DEFAULT_JPG);
    // Enlarged and fully transparent, it covers the screen unseen. The close button was added with
    // a z-order of 1 or 2 and this one without, so the close button stays in front and can still
    // be tapped.
    shield->setScale(10.f);
    shield->setOpacity(0);
    const engine::Size window = director->getWinSize();
    shield->setPosition(engine::Vec2(window.width / 2.f, window.height / 2.f));
    shield->addClickEventListener([](engine::Ref*) {});
    view->addChild(shield);
}

void WebViewUtil::openJavaWebView(const std::string& url) {
    if (!LinkRule::check(LinkRule::Target::WebView, url, "web page")) return;
    // The placeholders are filled before the call, so the Java side receives a finished address.
    JavaCall::CallAndroid(JAVA_FN_OPEN_WEBVIEW, {fillUrl(url)});
}

// A null view skips only the removal; the messages to the server and the Java side still go out.
void WebViewUtil::closeWebView(engine::ui::WebView* view) {
    SocketSend::sendUAG();
    if (view != nullptr) view->removeFromParent();
    GameConfigManager* config = GameConfigManager::getInstance();
    if (config->isBuyOffer) {
        SocketSend::sendOfferRequest();
        // Cleared after use, so one purchase page asks for the offers once and the next ordinary
        // page doesn't ask again.
        config->isBuyOffer = false;
    }
    JavaCall::CallAndroid(JAVA_FN_WEBVIEW_CLOSED, {""});
}
