/*
 * Sets up a clean game state for one service reply, feeds the reply through both dispatchers, and
 * reads the effects back from the engine log, the call log and the UI manager. Construction starts
 * an empty scene, which the open helpers need because they add their screens to it before
 * registering them with the UI manager. A row then goes through setup, log clearing, dispatch and
 * expectations, so the readers see only what the reply caused in the logs.
 */
#include "DispatchTestEnv.h"

#include <gtest/gtest.h>

#include "core/ConfigLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "messages/HandleServicePacket.h"
#include "platform/JsonUtil.h"
#include "platform/TrackingManager.h"
#include "social/SystemMessage.h"
#include "table/GameView.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/Football_JSONParser.h"

namespace {
const char* const kSendPrefix = "====> SEND SERVICE DATA ====> ";
// Both formats take the amounts as %s because they arrive already grouped, as in "5,000 chips";
// only the level is a plain %d.
const char* const kTexts = R"({"ConfigClient":{
  "nhan_ag_tu_ngan_hang":"Bank sent %s",
  "txt_congratulation_up_level":"Level %d: %s chips, %s diamonds"}})";
}  // namespace

DispatchEnv::DispatchEnv() {
    _core.driver().runEmptyScene();
    _core.assets().write("config/text_en.json", kTexts);
    // The text table is read from the file written just above, so the write has to come first.
    ConfigLoader::getInstance()->loadLookupData();
    UiCallLog::clear();
    TrackingManager::resetForTests();
    SystemMessage::getInstance()->resetForTests();
    Football_JSONParser::seenCount = 0;
    // Cleared last, so log lines from the setup steps above do not count as effects of a reply.
    engine::LogSink::getInstance().clear();
}

DispatchEnv::~DispatchEnv() { UiCallLog::clear(); }

void DispatchEnv::dispatch(const std::string& json) {
    rapidjson::Document doc;
    // ASSERT_TRUE leaves only this function: a malformed reply marks the test failed, neither
    // dispatcher runs, and the caller carries on with its expectations.
    ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
    HandleServicePacket::handle(doc);
    HandleServicePacket::handleId(doc);
}

void DispatchEnv::show(engine::Node* node) { _core.driver().scene()->addChild(node); }

GameListView* DispatchEnv::openHome() {
    GameListView* home = GameListView::create();
    show(home);
    GameUIManager::getInstance()->gameListView = home;
    return home;
}

void DispatchEnv::attachShell() {
    GameUIManager* ui = GameUIManager::getInstance();
    engine::Scene* scene = _core.driver().scene();
    ui->rootNode = engine::Node::create();
    scene->addChild(ui->rootNode, 10);
    // The parent check lets this run when the shell is already attached, since a node can have
    // only one parent.
    if (ui->getParent() == nullptr) scene->addChild(ui, 0);
}

LobbyView* DispatchEnv::openLobby() {
    LobbyView* lobby = LobbyView::create();
    show(lobby);
    GameUIManager::getInstance()->lobbyView = lobby;
    return lobby;
}

GameView* DispatchEnv::openTable() {
    GameView* table = GameView::create();
    show(table);
    GameUIManager::getInstance()->gameView = table;
    return table;
}

std::vector<std::string> DispatchEnv::sent() {
    std::vector<std::string> out;
    const std::string prefix = kSendPrefix;
    for (const std::string& line : engine::LogSink::getInstance().lines()) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
    }
    return out;
}

std::vector<std::string> DispatchEnv::dialogs() {
    std::vector<std::string> out;
    for (const auto& dialog : GameUIManager::getInstance()->listDialog) out.push_back(dialog->getMessage());
    return out;
}

size_t DispatchEnv::calls(const std::string& call) { return UiCallLog::count(call); }

size_t DispatchEnv::spinnerCloses() { return engine::LogSink::getInstance().count("dong cai xoay xoay o day"); }

std::string DispatchEnv::toast() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* toast = scene != nullptr ? scene->getChildByTag(GameUIManager::kTagToast) : nullptr;
    if (toast == nullptr) return "";
    // The first label among the toast's children supplies the text.
    for (engine::Node* child : toast->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "";
}

bool DispatchEnv::logged(const std::string& text) { return engine::LogSink::getInstance().contains(text); }

void runReplyCases(const std::vector<ReplyCase>& cases) {
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchEnv env;
        if (c.setup) c.setup(env);
        // Setup may open screens that log or call UI methods, so both logs are emptied here. The
        // dialog list is not, so a dialog opened by setup would still be listed.
        engine::LogSink::getInstance().clear();
        UiCallLog::clear();
        DispatchEnv::dispatch(c.reply);
        if (c.expect) c.expect(env);
    }
}

std::string replyKind(const std::string& json) {
    rapidjson::Document doc;
    // Gives "uag" for {"evt":"uag"} and "idevt:300" for {"idevt":300}; a text evt wins when both
    // are present.
    if (!JsonUtil::parse(json, doc)) return "";
    if (JsonUtil::isString(doc, "evt")) return JsonUtil::getString(doc, "evt");
    if (JsonUtil::isNumber(doc, "idevt")) return "idevt:" + std::to_string(JsonUtil::getInt(doc, "idevt"));
    return "";
}
