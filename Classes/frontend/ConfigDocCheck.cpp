/*
 * Judges a configuration answer in stages, from transport to JSON shape to required members, and
 * reports the first stage that fails.
 */
#include "frontend/ConfigDocCheck.h"

#include "platform/JsonUtil.h"

bool ConfigDocCheck::parseObject(const std::string& text, rapidjson::Document& doc) {
    return JsonUtil::parse(text, doc) && doc.IsObject();
}

bool ConfigDocCheck::isBuiltinSwitch(const rapidjson::Value& links) {
    return JsonUtil::getString(links, "url_dis_register").empty() && !JsonUtil::getString(links, "screen_name").empty();
}

bool ConfigDocCheck::isLinksDocument(const rapidjson::Value& links) {
    return !JsonUtil::getString(links, "url_dis_get_update_info").empty() || isBuiltinSwitch(links);
}

// Any value but null counts, so "crash": false or "crash": 0 also returns true.
bool ConfigDocCheck::asksToEnd(const rapidjson::Value& config) {
    const rapidjson::Value* crash = JsonUtil::member(config, "crash");
    return crash != nullptr && !crash->IsNull();
}

ConfigDocCheck::Result ConfigDocCheck::check(const Answer& answer, Kind kind) {
    // Tested before the body, so a 404 carrying valid JSON is still Failed, while 200 and 299 both
    // pass.
    if (!answer.exists || !answer.succeeded || answer.status < 200 || answer.status > 299) return Result::Failed;
    if (answer.body.empty()) return Result::Empty;
    rapidjson::Document doc;
    if (!JsonUtil::parse(answer.body, doc)) return Result::NotJson;
    if (!doc.IsObject()) return Result::NotObject;
    // Other kinds pass with any object, even {}.
    if (kind == Kind::Links && !isLinksDocument(doc)) return Result::NoLinks;
    return Result::Valid;
}
