#include "games/slot/HandlerSlotData.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void HandlerSlotData::handleSlotData(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER Slot");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("HandlerSlotData: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
