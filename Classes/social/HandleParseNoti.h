#pragma once
// Notices pushed by the tracking client ("event" messages). Built so far:
// the entry point; the notice handling comes with lobby messaging.

#include <string>

class HandleParseNoti {
public:
    // "news" rebuilds the notice and banner list; "notify" has no effect.
    static void handle(std::string json);
};
