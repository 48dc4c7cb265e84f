#include "games/pokdeng/HandlerPokdengData.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void HandlerPokdengData::handlePokdengData(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER POKDENG");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("HandlerPokdengData: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
