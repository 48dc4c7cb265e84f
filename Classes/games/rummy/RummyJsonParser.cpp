#include "games/rummy/RummyJsonParser.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void RummyJsonParser::handleRummyGameData(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER RUMMY");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("RummyJsonParser: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
