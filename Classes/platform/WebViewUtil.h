#pragma once
// The in-app web view: one page above every screen with a close button.
// Closing it asks the server for the player's money (and, after an offer
// purchase, for the offers) and tells the Java side. Main thread only.
//
// Placeholders "%sessionid%", "%logintype%" and "%userid%" (first occurrence
// each) are filled, percent-encoded, only into URLs that go to a configured
// payment host over https (or over http to a loopback address); every other
// URL opens with them removed, so a session value never leaves for a host
// the configuration does not name. Log lines show scheme, host and path only.

#include <string>
#include <vector>

namespace engine::ui {
class WebView;
}

class WebViewUtil {
public:
    static constexpr int kTag = 25042017;
    static constexpr int kZOrder = 111117;

    // Opens nothing for a link the web view may not load (see LinkRule).
    static void openWebView(std::string url, int width, int height, bool fullScreen, int x, int y);
    // The Java side's web view: url checked like openWebView's, then filled.
    static void openJavaWebView(const std::string& url);
    // What a close button does.
    static void closeWebView(engine::ui::WebView* view);

    // The URL as the web view loads it.
    static std::string fillUrl(const std::string& url);
    // True when session values may be put into this URL.
    static bool isPaymentUrl(const std::string& url);
    // Hosts of "u_p", "u_pp", "u_ep", "u_e2p_1", "u_e2p_2" and, from the
    // stored main configuration, "url_chip_in_game" and "url_dt".
    static std::vector<std::string> paymentHosts();
};
