#pragma once
// Notices pushed by the tracking client ("event" messages). Built so far:
// the entry point; the notice handling comes with lobby messaging.

#include <string>

class HandleParseNoti {
public:
    // "news" rebuilds the notice and banner list; "notify" has no effect.
    static void handle(std::string json);
    // Builds the view of queued notice `index` (when notices may be shown)
    // and keeps it in the UI shell's list of built views.
    static void showNotiView(int index);
    static constexpr int kTagNotiView = 111114;
};
