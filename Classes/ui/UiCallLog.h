#pragma once
// The calls made on screens and popups whose subsystem has not built them
// yet: each stand-in records "Class::operation(arguments)" here, so the
// callers' behaviour can be checked until the real screens take over.

#include <string>
#include <vector>

class UiCallLog {
public:
    static void record(const std::string& call);
    static const std::vector<std::string>& calls();
    static size_t count(const std::string& call);
    static void clear();
};
