// Arbitrary bytes as the "data" of a "banner" message: parsed into records,
// and every record's buttons through the layout rules. Any unchecked
// RapidJSON read stops the process (RapidJsonConfig.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "ui/BannerLayout.h"
#include "ui/BannerParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
    std::vector<std::string> problems;
    const std::vector<BannerRecord> records = BannerParser::parse(doc, &problems);
    for (const BannerRecord& r : records) {
        if (!r) std::abort();
        for (const auto& b : r->arrButton) {
            if (!b || !std::isfinite(b->posX) || !std::isfinite(b->posY)) std::abort();
            const float scale = BannerLayout::scaleFor(b->posX * 10000.f, b->posY * 10000.f);
            if (!(scale >= BannerLayout::kMinScale) || scale > 1.f) std::abort();
            (void)LinkRule::allows(LinkRule::Target::Opener, b->urlLink);
        }
    }
    BannerParser::hasListEntry(records);
    return 0;
}
