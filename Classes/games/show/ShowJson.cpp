#include "games/show/ShowJson.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

void ShowJson::handleShowGameData(const rapidjson::Value& document) {
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER XITO");
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("ShowJson: evt %s", evt.c_str());
    // The events every table shares; the game's own come next.
    TableEvents::handle(document);
}
