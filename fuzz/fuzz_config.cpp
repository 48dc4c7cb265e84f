// Arbitrary bytes as configuration documents. Byte 0 picks the parser (main
// configuration, store, benefit, cash-out, blacklist, links, registration
// answer) and which screens are open; the rest is the document text. The
// downloads a document asks for go to the HTTP client; their answers (all
// failures, the URLs lead nowhere) are delivered at the next input and
// re-apply the stored copies. Any unchecked RapidJSON read stops the process
// (RapidJsonConfig.h).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LoadingGame.h"
#include "frontend/LoginView.h"
#include "platform/JavaCall.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {

LoadingGame* loading = nullptr;
GameListView* home = nullptr;
engine::Node* root = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char folder[] = "/tmp/vevi-fuzz-config-XXXXXX";
    if (mkdtemp(folder) != nullptr) {
        // The folder goes when the run ends (a crash leaves it).
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder);
        files->setResourceRoot(folder);
    }
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    JavaCall::setCommandSink([](const std::string&) {});
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    root = engine::Node::create();
    scene->addChild(root);
    GameUIManager::getInstance()->rootNode = root;
    loading = LoadingGame::create();
    loading->retain();
    home = GameListView::create();
    home->retain();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Answers of the earlier inputs' downloads.
    engine::MainThreadQueue::getInstance().runPending();
    GameUIManager* shell = GameUIManager::getInstance();
    const uint8_t pick = data[0];
    shell->gameListView = (pick & 16) ? home : nullptr;
    GamePlayManager::getInstance()->curGameId = (pick & 32) ? 0 : 1001;
    GameConfigManager::getInstance()->isDownloadingConfig = false;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Parsers that send downloads wait while many are outstanding.
    const bool mayDownload = engine::network::HttpClient::getInstance()->getPendingCount() < 32;
    switch (pick % 8) {
        case 0: if (mayDownload) loading->handleConfig_3(text); break;
        case 1: loading->handleConfig_4(text); break;
        case 2: if (mayDownload) loading->handle_benefit_config(text); break;
        case 3: loading->handle_dt_config(text); break;
        case 4: loading->handleConfig_bl(text); break;
        case 5: if (mayDownload) loading->handleConfig_1(text); break;
        case 6: if (mayDownload) loading->handleConfig_2(text); break;
        default: loading->handleConfig_4(text); loading->handle_dt_config(text); break;
    }
    loading->chainRunning = false;
    for (auto& dialog : shell->listDialog)
        if (dialog->getParent() != nullptr) dialog->removeFromParent();
    shell->listDialog.clear();
    if (shell->loginView != nullptr) {
        shell->loginView->removeFromParent();
        shell->loginView = nullptr;
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
