#pragma once
// The "data" array of a "banner" message as banner records. Reading is
// lenient: a mistyped key reads as its default; an entry that is not an
// object is skipped and named in `problems`, as is "data" that is not an
// array. Stateless; pure.

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ui/BannerViewData.h"

class BannerParser {
public:
    static std::vector<BannerRecord> parse(const rapidjson::Value& data, std::vector<std::string>* problems = nullptr);
    // True when any object entry has "isOnList" true.
    static bool hasListEntry(const std::vector<BannerRecord>& records);
};
