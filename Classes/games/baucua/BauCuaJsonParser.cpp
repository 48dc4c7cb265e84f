#include "games/baucua/BauCuaJsonParser.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void BauCuaJsonParser::handleBauCuaGameData(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER BAU CUA");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("BauCuaJsonParser: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
