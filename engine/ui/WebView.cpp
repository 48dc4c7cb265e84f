/*
 * Keeps the bookkeeping of a web view without loading a page. The load calls and history moves end
 * in record, which sets the current address, logs it and raises the loading flag. The simulate
 * calls then play the page's part, lowering or raising that flag around the host's callbacks.
 */
#include "engine/ui/WebView.h"

#include <new>

namespace engine::ui {

WebView* WebView::create() {
    auto* view = new (std::nothrow) WebView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool WebView::init() {
    if (!Widget::init()) return false;
    _ignoreSize = false;
    return true;
}

void WebView::record(const std::string& url, bool pushHistory) {
    _url = url;
    _loads.push_back(url);
    _loading = true;
    if (pushHistory) {
        // A new load after going back cuts the forward entries. With A, B, C and index 0, loading
        // D resizes to A, appends D and sets the index to 1. The signed cast lets the initial
        // index of -1 compare correctly.
        if (_historyIndex + 1 < static_cast<long>(_history.size()))
            _history.resize(static_cast<size_t>(_historyIndex + 1));
        _history.push_back(url);
        _historyIndex = static_cast<long>(_history.size()) - 1;
    }
}

void WebView::loadURL(const std::string& url) { loadURL(url, false); }

void WebView::loadURL(const std::string& url, bool cleanCachedData) {
    if (cleanCachedData) _cacheCleaned = true;
    _html.clear();
    record(url, true);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    _html = html;
    record(baseURL, true);
}

void WebView::loadFile(const std::string& fileName) {
    _html.clear();
    record(fileName, true);
}

void WebView::reload() {
    // HTML loaded without a base URL leaves _url empty but has a history entry, so it can still be
    // reloaded.
    if (_url.empty() && _history.empty()) return;
    record(_url, false);
}

void WebView::stopLoading() { _loading = false; }

void WebView::goBack() {
    if (!canGoBack()) return;
    --_historyIndex;
    // Passing false leaves _history untouched, which also keeps this reference into it valid
    // during record.
    record(_history[static_cast<size_t>(_historyIndex)], false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++_historyIndex;
    record(_history[static_cast<size_t>(_historyIndex)], false);
}

void WebView::evaluateJS(const std::string& js) { _scripts.push_back(js); }

bool WebView::simulateStartLoading(const std::string& url) {
    // A copy, because the callback may start another load and change _url.
    const std::string address = url.empty() ? _url : url;
    // Holds the view alive if the callback drops its last owner.
    RefPtr<WebView> keep(this);
    if (ShouldStartLoadingCallback cb = _shouldStart) {
        if (!cb(this, address)) {
            // A refusal ends the loading but leaves _url as it was.
            _loading = false;
            return false;
        }
    }
    _url = address;
    _loading = true;
    return true;
}

void WebView::simulateFinishLoading(const std::string& url) {
    const std::string address = url.empty() ? _url : url;
    // Cleared before the callback, so a load started inside it stays marked as loading.
    _loading = false;
    RefPtr<WebView> keep(this);
    if (LoadingCallback cb = _didFinish) cb(this, address);
}

void WebView::simulateFailLoading(const std::string& url) {
    const std::string address = url.empty() ? _url : url;
    _loading = false;
    RefPtr<WebView> keep(this);
    if (LoadingCallback cb = _didFail) cb(this, address);
}

void WebView::simulateJSCallback(const std::string& message) {
    RefPtr<WebView> keep(this);
    if (JavascriptCallback cb = _jsCallback) cb(this, message);
}

}  // namespace engine::ui
