#pragma once
// A stand-in for the platform web view: it shows nothing, records what it is
// asked to load, and reports page events only when told to.
//
// loadURL (and loadHTMLString, loadFile, reload, goBack, goForward) records
// the address as the current one and in the load list, and marks the view
// loading; no page callback runs by itself. Tests (or a host) drive the
// callbacks the platform view would run: simulateStartLoading asks the
// should-start callback (no callback: allowed) and returns its answer;
// simulateFinishLoading and simulateFailLoading report did-finish and
// did-fail and end the loading. Each takes the URL to report ("" means the
// current one). History: loads push onto it (dropping any forward part);
// goBack and goForward move in it and load that entry.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class WebView : public Widget {
public:
    using ShouldStartLoadingCallback = std::function<bool(WebView*, const std::string&)>;
    using LoadingCallback = std::function<void(WebView*, const std::string&)>;
    using JavascriptCallback = std::function<void(WebView*, const std::string&)>;

    static WebView* create();
    bool init() override;

    // --- loading ---
    void loadURL(const std::string& url);
    void loadURL(const std::string& url, bool cleanCachedData);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void loadFile(const std::string& fileName);
    void reload();
    void stopLoading();
    bool canGoBack() const { return _historyIndex > 0; }
    bool canGoForward() const { return _historyIndex + 1 < static_cast<long>(_history.size()); }
    void goBack();
    void goForward();
    // Recorded, never run.
    void evaluateJS(const std::string& js);

    const std::string& getURL() const { return _url; }
    // Every address asked for, in order (reloads included).
    const std::vector<std::string>& getLoadedURLs() const { return _loads; }
    const std::string& getHTMLString() const { return _html; }
    const std::vector<std::string>& getEvaluatedScripts() const { return _scripts; }
    bool isLoading() const { return _loading; }
    bool wasCacheCleaned() const { return _cacheCleaned; }

    // --- settings ---
    void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }
    bool isScalesPageToFit() const { return _scalesPageToFit; }
    void setBounces(bool bounces) { _bounces = bounces; }
    bool isBounces() const { return _bounces; }
    void setBackgroundTransparent() { _transparent = true; }
    bool isBackgroundTransparent() const { return _transparent; }
    void setJavascriptInterfaceScheme(const std::string& scheme) { _jsScheme = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return _jsScheme; }

    // --- callbacks ---
    void setOnShouldStartLoading(const ShouldStartLoadingCallback& callback) { _shouldStart = callback; }
    void setOnDidFinishLoading(const LoadingCallback& callback) { _didFinish = callback; }
    void setOnDidFailLoading(const LoadingCallback& callback) { _didFail = callback; }
    void setOnJSCallback(const JavascriptCallback& callback) { _jsCallback = callback; }

    // --- the platform's side, for tests ---
    bool simulateStartLoading(const std::string& url = "");
    void simulateFinishLoading(const std::string& url = "");
    void simulateFailLoading(const std::string& url = "");
    // A page calling the JavaScript interface scheme.
    void simulateJSCallback(const std::string& message);

protected:
    WebView() = default;

private:
    void record(const std::string& url, bool pushHistory);

    std::string _url;
    std::string _html;
    std::vector<std::string> _loads;
    std::vector<std::string> _history;
    long _historyIndex = -1;
    std::vector<std::string> _scripts;
    bool _loading = false;
    bool _cacheCleaned = false;
    bool _scalesPageToFit = false;
    bool _bounces = true;
    bool _transparent = false;
    std::string _jsScheme;
    ShouldStartLoadingCallback _shouldStart;
    LoadingCallback _didFinish;
    LoadingCallback _didFail;
    JavascriptCallback _jsCallback;
};

}  // namespace engine::ui
