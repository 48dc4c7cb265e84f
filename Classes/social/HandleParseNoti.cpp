#include "social/HandleParseNoti.h"

#include "core/GameConfigManager.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "social/NotiView.h"
#include "ui/GameUIManager.h"

void HandleParseNoti::handle(std::string json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !doc.IsObject()) {
        engine::log("notice event is not a JSON object; ignored");
        return;
    }
}

void HandleParseNoti::showNotiView(int index) {
    if (!GameConfigManager::getInstance()->isBn) return;
    NotiView* view = NotiView::create();
    if (view == nullptr) return;
    view->setName("NOTIVIEW");
    view->setTag(kTagNotiView);
    view->setPosition(0.f, 0.f);
    view->initData(index);
    GameUIManager::getInstance()->listNotiViewShown.emplace_back(view);
}
