// Arbitrary bytes as a received game message: byte 0 picks the current game
// (ten games and one unknown id), byte 1 whether a table screen is open and
// whether a hold runs; the rest is the message text. It passes arrival,
// holding, the replay tick, the common fields and routing. Any unchecked
// RapidJSON read stops the process (RapidJsonConfig.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

const int kGames[] = {1001, 1004, 8802, 8808, 8810, 8807, 8044, 8819, 8818, 8803, 4242};

SocketReceive* receiver = nullptr;
GameView* table = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/vevi-fuzz-XXXXXX";
    if (mkdtemp(folder) != nullptr) engine::FileUtils::getInstance()->setWritablePath(folder);
    // The log keeps one line: an input then frees the lines it adds, so the
    // fuzzer's leak check has nothing to look at.
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    receiver = new SocketReceive();
    table = GameView::create();
    table->retain();
    Player* me = Player::create();
    me->name = "ann";
    table->addPlayer(me);
    table->myPlayer = me;
    GamePlayManager::getInstance()->user->username = "ann";
    GamePlayManager::getInstance()->user->vip = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = kGames[data[0] % (sizeof kGames / sizeof kGames[0])];
    GameUIManager::getInstance()->gameView = (data[1] & 1) != 0 ? table : nullptr;
    table->gameState = (data[1] >> 1) % 3;
    session->listDelayEvt.assign(1, DELAYEVT((data[1] & 8) != 0 ? 0.3f : 0.f));
    if ((data[1] & 16) != 0) session->listDelayEvt.emplace_back(1.f);
    session->countGamePlayed = 0;

    fb::GameTransportPacket packet;
    packet.gamedata.assign(data + 2, data + size);
    receiver->handlePacket(&packet);
    (void)SocketReceive::newString(std::string(data + 2, data + size));
    for (int i = 0; i < 6; ++i) session->scheduleUpdateTime(0.1f);
    GameUIManager::getInstance()->gameView = nullptr;
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
