/*
 * Brings the process-wide singletons to a known state around each core test, so that nothing one
 * test leaves behind reaches the next. The constructor points the file layer at the temporary
 * folders before it drops the key-value store, then resets the shared records and captures the
 * commands to the Java side; the destructor undoes this. A simulated restart does the same resets
 * but keeps the folders, which is why stored values outlive it.
 */
#include "CoreTestEnv.h"

#include "core/ConfigLoader.h"
#include "core/CredentialStore.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/assets/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "platform/MySocketIO.h"
#include "ui/GameUIManager.h"

CoreTestEnv::CoreTestEnv() : _commands(std::make_shared<std::vector<std::string>>()) {
    _driver = std::make_unique<engine::testing::Driver>();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->resetForTests();
    files->setWritablePath(_writable.path());
    files->setResourceRoot(_assets.path());
    engine::KeyValueStore::resetForTests();
    resetRecords();
    // The sink holds its own share of the list, so it does not depend on this object's address or
    // lifetime.
    auto commands = _commands;
    JavaCall::setCommandSink([commands](const std::string& command) { commands->push_back(command); });
}

CoreTestEnv::~CoreTestEnv() {
    JavaCall::setCommandSink(nullptr);
    resetRecords();
    _driver.reset();
    engine::KeyValueStore::resetForTests();
    engine::FileUtils::getInstance()->resetForTests();
}

void CoreTestEnv::resetRecords() {
    GameUIManager::getInstance()->resetForTests();
    GamePlayManager::getInstance()->resetForTests();
    GameConfigManager::getInstance()->resetForTests();
    ConfigLoader::getInstance()->resetForTests();
    DataPopupManager::getInstance()->resetForTests();
    HostSettings::getInstance()->resetToDefaults();
    CredentialStore::resetForTests();
    MySocketIO* tracking = MySocketIO::getInstance();
    tracking->isConnected = false;
    tracking->isConnecting = false;
    tracking->listPendingEmit.clear();
}

void CoreTestEnv::restartProcess() {
    // Assigning the new driver directly would build it while the old one still lived.
    _driver.reset();
    _driver = std::make_unique<engine::testing::Driver>();
    engine::KeyValueStore::resetForTests();
    engine::FileUtils::getInstance()->setSearchPaths({});
    resetRecords();
    _commands->clear();
}

std::vector<int> CoreTestEnv::commandCodes() const {
    std::vector<int> codes;
    for (const std::string& command : *_commands) {
        rapidjson::Document doc;
        // A text that does not parse, or has no code, yields -1, so positions still match those of
        // commands().
        codes.push_back(JsonUtil::parse(command, doc) ? JsonUtil::getInt(doc, "functionName", -1) : -1);
    }
    return codes;
}
