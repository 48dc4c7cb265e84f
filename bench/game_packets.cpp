// 10,000 game messages of a Pokdeng table through arrival, holding and
// routing, as the socket's dispatch hands them over: every 1,000th is a
// "finish" that holds the next 499 (replayed one per tick once the hold is
// lifted), the rest of each thousand is handled at once; one in ten is a
// chat from a seated player. The table is in a running scene, and every 100
// messages the engine clock moves on 4.1 s, untimed, so the chat bubbles
// leave after their 4 s as they do at a table (ten at most stand at once,
// not all of a run's). Reported as microseconds per message.
//
// BM_GamePacketsBareParse is the floor: a bare RapidJSON parse of the same
// texts, the top level and the nested "data" text of each "finish".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "rapidjson/document.h"
#include "table/ChatText.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

constexpr int kMessages = 10000;

fb::GameTransportPacket packet(const std::string& text) {
    fb::GameTransportPacket p;
    p.gamedata.assign(text.begin(), text.end());
    return p;
}

std::vector<fb::GameTransportPacket> packets() {
    std::vector<fb::GameTransportPacket> out;
    out.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        if (i % 1000 == 0) out.push_back(packet(R"({"evt":"finish","data":"[{\"N\":\"ann\",\"M\":500}]"})"));
        else if (i % 10 == 0) out.push_back(packet(R"({"evt":"chattable","Name":"ann","NName":"","Data":"hi, all"})"));
        else out.push_back(packet(R"({"evt":"bm","N":"ann","M":)" + std::to_string(i * 100) + "}"));
    }
    return out;
}

void BM_GamePackets(benchmark::State& state) {
    if (!benchsupport::scratchFolder().empty())
        engine::FileUtils::getInstance()->setWritablePath(benchsupport::scratchFolder());
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1000);
    SocketReceive receiver;
    engine::testing::Driver driver;
    driver.waitForThreads = false;
    driver.runEmptyScene();
    GameView* table = GameView::create();
    table->retain();
    driver.scene()->addChild(table);
    Player* me = Player::create();
    me->name = "ann";
    table->addPlayer(me);
    table->myPlayer = me;
    GamePlayManager* session = GamePlayManager::getInstance();
    session->user->username = "ann";
    session->curGameId = 8802;
    GameUIManager::getInstance()->gameView = table;

    std::vector<fb::GameTransportPacket> messages = packets();

    for (auto _ : state) {
        session->listDelayEvt.assign(1, DELAYEVT(0.f));
        for (int i = 0; i < kMessages; ++i) {
            if (i % 1000 == 500) {
                // The table's end of round lifts the hold; the tick replays.
                session->listDelayEvt.front().timeDelay = 0.f;
                for (int guard = 0; guard < 1000 && !session->listDelayEvt.front().listEvt.empty(); ++guard)
                    session->scheduleUpdateTime(0.1f);
            }
            receiver.handlePacket(&messages[static_cast<size_t>(i)]);
            if (i % 100 == 99) {
                state.PauseTiming();
                driver.director()->mainLoop(ChatText::kShowSeconds + 0.1f);
                state.ResumeTiming();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["us_per_msg"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    GameUIManager::getInstance()->gameView = nullptr;
    table->removeFromParent();
    table->release();
}
BENCHMARK(BM_GamePackets)->Unit(benchmark::kMillisecond);

void BM_GamePacketsBareParse(benchmark::State& state) {
    const std::vector<fb::GameTransportPacket> messages = packets();
    for (auto _ : state) {
        for (const fb::GameTransportPacket& p : messages) {
            rapidjson::Document doc;
            doc.Parse(reinterpret_cast<const char*>(p.gamedata.data()), p.gamedata.size());
            if (doc.HasParseError() || !doc.IsObject()) state.SkipWithError("bad message");
            auto data = doc.FindMember("data");
            if (data == doc.MemberEnd() || !data->value.IsString()) continue;
            rapidjson::Document nested;
            nested.Parse(data->value.GetString(), data->value.GetStringLength());
            benchmark::DoNotOptimize(nested.IsArray());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["us_per_msg"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GamePacketsBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
