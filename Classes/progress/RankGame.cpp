#include "progress/RankGame.h"

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "platform/StringUtil.h"
#include "ui/UiCallLog.h"

engine::TreePtr<RankGame> RankGame::instance;

RankGame* RankGame::create(EFFECT_TYPE effect) { return createInstance<RankGame>(effect); }

void RankGame::onRelease() { forgetInstance(this); }

bool RankGame::initView() {
    // "Top Gamer" and the name of the first ranked game.
    const std::vector<int32_t>& games = GameConfigManager::getInstance()->rank_list;
    const std::string game = games.empty() ? std::string() : ConfigLoader::getInstance()->CFS(std::to_string(games[0]));
    setTitle(StringUtil::formatText("Top Gamer %s", {game}));
    setName("RankGame");
    return true;
}

void RankGame::reloadListView() { UiCallLog::record("RankGame::reloadListView()"); }
