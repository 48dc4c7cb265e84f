#pragma once
// Notices pushed on the behaviour telemetry connection ("event" messages):
// the "news" list is read, filtered and kept in the configuration record,
// and its notice views are built one after another. Main thread only.

#include <rapidjson/document.h>

#include <string>

#include "social/NotiViewData.h"

class HandleParseNoti {
public:
    // "news" rebuilds the notice list and starts the display chain; "notify"
    // and other names change nothing.
    static void handle(std::string json);
    // Builds the view of notice `index` (when notices may be shown) and keeps
    // it in the UI shell's list of built views until it closes.
    // Views that closed or never reached the queue are let go first.
    static void showNotiView(int index);
    // The next step of a running build chain: builds without letting go of
    // built views, so a long chain does not walk the list at every step.
    static void showNextNotiView(int index);
    static constexpr int kTagNotiView = 111114;
    // Notices kept of one "news" message; the rest are not shown.
    static constexpr size_t kMaxNotices = 30;

    // The view and click counters of a notice id, with their tracking events.
    static void countView(const std::string& id);
    static void countClick(const std::string& id);

private:
    // One notice object; false (logged) when it is not kept.
    static bool readNotice(const rapidjson::Value& item, NotiViewData& out);
    static bool providerPasses(const rapidjson::Value& item);
    static void forgetClosedViews();
};
