/*
 * Works out which features and payment channels are offered, and reads the lists and bet levels
 * this depends on. checkStateNet judges the network values first, then resetStateNT joins that
 * verdict with the user's vip and writes the effective values. Changing the configuration, the vip
 * or the network values therefore has no effect on those values until the two run again, in that
 * order. The vip and the current game live in GamePlayManager, not here.
 */
#include "core/GameConfigManager.h"

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "ui/GameUIManager.h"

GameConfigManager* GameConfigManager::getInstance() {
    // setValueDefault runs inside this initializer, so nothing it calls may ask for
    // GameConfigManager::getInstance: entering a local static's initializer again on the same
    // thread is undefined.
    static GameConfigManager* instance = [] {
        auto* manager = new GameConfigManager();
        manager->init();
        manager->setValueDefault();
        return manager;
    }();
    return instance;
}

GameConfigManager::GameConfigManager() : ketDataConfig(new KetDataConfig()) {}

GameConfigManager::~GameConfigManager() {
    delete ketDataConfig;
    for (HistoryDT* row : listHistoryDT) delete row;
}

void GameConfigManager::resetForTests() {
    // The rows go first because the assignment below overwrites the only pointers to them. The
    // cast limits that assignment to the configuration fields and leaves the Node part untouched.
    for (HistoryDT* row : listHistoryDT) delete row;
    static_cast<GameConfigFields&>(*this) = GameConfigFields();
    *ketDataConfig = KetDataConfig();
}

void GameConfigManager::getInfoGame() {
    if (versionDevice.empty()) JavaCall::CallAndroid(11, {""});
    JavaCall::CallAndroid(16, {""});
    JavaCall::CallAndroid(201, {""});
    JavaCall::CallAndroid(1, {"", ""});
}

bool GameConfigManager::checkInternetConnection() {
    JavaCall::CallAndroid(9, {});
    return true;
}

bool GameConfigManager::isDisableGame(int gameId) const {
    for (int id : disableGames)
        if (id == gameId) return true;
    for (int id : disableGamesByUser)
        if (id == gameId) return true;
    return false;
}

std::vector<int> GameConfigManager::parseGameIdList(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        // "12;7;30" gives 12 and 7. An empty item still counts: "12;;7;" gives three entries, the
        // middle one read from empty text.
        if (end == std::string::npos) break;  // an item without its ";" is not taken
        ids.push_back(StringUtil::stringToInt(text.substr(start, end - start)));
        start = end + 1;
    }
    return ids;
}

void GameConfigManager::parseDisableGame(std::string text) { disableGames = parseGameIdList(text); }

void GameConfigManager::parseDfsByUser(std::string text) { disableGamesByUser = parseGameIdList(text); }

void GameConfigManager::setValueDefault() {
    GamePlayManager* session = GamePlayManager::getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    session->curGameId = store->getIntegerForKey("curGameId", 0);
    session->curGameIp = store->getStringForKey("curServerIp", "");
    engine::log("setValueDefault curGameId = %d curGameIp = %s", session->curGameId, session->curGameIp.c_str());
}

void GameConfigManager::handleLtvData(std::string json) {
    // Both lists are emptied before parsing, so an unreadable answer leaves no old levels behind.
    listLtvData.clear();
    listCreateTableLtv.clear();
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !doc.IsArray()) {
        engine::log("handleLtvData: bet levels are not a JSON array; none kept");
    } else {
        for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
            const rapidjson::Value& level = doc[i];
            const rapidjson::Value* mark = JsonUtil::member(level, "mark");
            // A level without a mark adds to neither list, which keeps their indexes in step.
            if (mark == nullptr || mark->IsNull()) continue;
            LtvData data;
            data.mark = JsonUtil::getInt64(level, "mark");
            data.currplay = JsonUtil::getInt(level, "currplay");
            data.ag = JsonUtil::getInt64(level, "ag");
            data.minAgCon = JsonUtil::getInt64(level, "minAgCon");
            data.maxAgCon = JsonUtil::getInt64(level, "maxAgCon");
            data.room = JsonUtil::getInt(level, "room");
            listLtvData.push_back(data);
            CreateTableStruct stake;
            stake.stake = data.mark;
            stake.players = data.currplay;
            listCreateTableLtv.push_back(stake);
        }
    }
    // Runs after a failed parse too, so an open game list drops the old bets.
    if (GameUIManager::getInstance()->gameListView != nullptr) GameUIManager::getInstance()->gameListView->updateListBet();
}

void GameConfigManager::checkStateNet() {
    engine::log("check state_net");
    if (!state_net) return;
    if (stateNet1 != 0 || stateNet2 != 0) {
        isStateNetOk = true;
        return;
    }
    // A failed check closes these features at once, but isShowPay and isPayP keep their values
    // until resetStateNT runs.
    isStateNetOk = false;
    isShowMaqt = false;
    isShowMaiv = false;
    vipWellplayShow = 11;
    vip_wellplay = 11;
    vDtShow = 11;
    isShowDt = false;
}

void GameConfigManager::resetStateNT() {
    const int vip = GamePlayManager::getInstance()->user->vip;
    engine::log("reset State %d %d", count_vp, vip);
    // The network verdict comes before vip: with state_net on and isStateNetOk false, even a vip
    // above count_vp stays closed. Otherwise, with count_vp 11, vip 11 opens the gate and vip 10
    // does not.
    if (state_net && !isStateNetOk) isShowPay = false;
    else isShowPay = vip >= count_vp;

    if (isShowPay) {
        engine::log("Show payyyyy");
        for (int i = 0; i < 7; ++i) isPayP[i] = isUseP[i];
        vipWellplayShow = vdrelvik;
        isShowMaqt = ismaqt;
        isShowMaiv = ismaiv;
        vDtShow = v_dt;
        isShowDt = is_dt;
        return;
    }
    engine::log("An payyyyy");
    for (bool& channel : isPayP) channel = false;
    isShowMaqt = false;
    isShowMaiv = false;
    vipWellplayShow = 11;
    vDtShow = 11;
    isShowDt = false;
    // The store purchase stays available.
    for (ItemPayment& item : listItemPayment)
        if (item.name != "iap") item.state = false;
}

bool GameConfigManager::isShowP() {
    engine::log("=======================> isShowP -- markLevel_0: %d.  --- markLevel_C: %d", markLevel_0, markLevel_C);
    // The two service flags override the level comparison, open before close. Without them a
    // markLevel_C of 1000 accepts 1000 and refuses 999.
    if (isOpenP) return true;
    if (isCloseP) return false;
    return markLevel_0 >= markLevel_C;
}
