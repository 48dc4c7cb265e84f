#include "social/HandleParseNoti.h"

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"

void HandleParseNoti::handle(std::string json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !doc.IsObject()) {
        engine::log("notice event is not a JSON object; ignored");
        return;
    }
}
