/*
 * Keeps recorded calls in one program-wide list, in call order and with duplicates, until it is
 * cleared.
 */
#include "ui/UiCallLog.h"

#include <algorithm>

namespace {
std::vector<std::string>& store() {
    // Built on first use, whatever the static initialisation order.
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

void UiCallLog::record(const std::string& call) { store().push_back(call); }

const std::vector<std::string>& UiCallLog::calls() { return store(); }

size_t UiCallLog::count(const std::string& call) {
    return static_cast<size_t>(std::count(store().begin(), store().end(), call));
}

void UiCallLog::clear() { store().clear(); }
