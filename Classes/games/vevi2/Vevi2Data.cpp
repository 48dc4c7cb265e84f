#include "games/vevi2/Vevi2Data.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void Vevi2Data::vevi2Data(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER VEVI2");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("Vevi2Data: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
