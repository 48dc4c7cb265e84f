#pragma once
// The one reader of a balance in a table's message, for every table: a
// figure present and a whole number, raised to 0 when negative; nothing when
// the member is missing or mistyped, so the caller keeps the money it had. A
// table never reads a missing balance as 0.

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>

#include "platform/JsonUtil.h"

namespace tablebalance {

inline std::optional<int64_t> read(const rapidjson::Value& message, const char* key) {
    return JsonUtil::readBalance(message, key);
}

// Stores the figure in money when there is one; false (money untouched)
// otherwise.
inline bool readInto(const rapidjson::Value& message, const char* key, int64_t& money) {
    const std::optional<int64_t> figure = read(message, key);
    if (!figure) return false;
    money = *figure;
    return true;
}

}  // namespace tablebalance
