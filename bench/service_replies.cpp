// Handling of 10,000 mixed service replies, as the receive handling does it:
// parse the reply text once, then the evt and the idevt dispatchers, with the
// home screen, the lobby and the popups the replies refresh open. The mix is
// the lobby's everyday traffic (balance and reward updates, chat lines and
// histories, safe balance, friend and conversation lists, server messages,
// an unknown evt); replies that write the settings store on every arrival
// (bet levels, offers) are left out, their cost being the store's. Reported
// as microseconds per message ("us_per_msg").
//
// BM_ServiceRepliesReceived takes the same replies the whole way a received
// service packet goes: its log line, the telemetry mirror and the two
// dispatchers. BM_ServiceRepliesBareParse is the floor: a bare RapidJSON parse of the same
// texts, the top level and every nested "data" text the handlers parse.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/DataPopupManager.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "rapidjson/document.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "messages/HandleServicePacket.h"
#include "network/SocketReceive.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "progress/TopgameView.h"
#include "protocol/Packets.h"
#include "social/ChatWorldView.h"
#include "social/FriendsView.h"
#include "social/MailView.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/KetView.h"

namespace {

constexpr int kMessages = 10000;

std::string chatHistory() {
    std::string rows;
    for (int i = 0; i < 50; ++i)
        rows += std::string(i ? "," : "") + R"({\"Type\":1,\"Name\":\"p)" + std::to_string(i) +
                R"(\",\"Vip\":2,\"Data\":\"hello there\",\"ID\":)" + std::to_string(1000 + i) + R"(,\"level\":7})";
    return R"({"evt":"getChatWorld","data":"[)" + rows + R"(]"})";
}

std::string friendList() {
    std::string rows;
    for (int i = 0; i < 30; ++i)
        rows += std::string(i ? "," : "") + R"({\"id\":)" + std::to_string(i) + R"(,\"friendname\":\"f)" +
                std::to_string(i) + R"(\",\"friendid\":)" + std::to_string(500000 + i) +
                R"(,\"isonline\":1,\"currentgold\":123456789,\"avatar\":3,\"status\":\"hi\",\"level\":9})";
    return R"({"evt":"followlist","data":"[)" + rows + R"(]"})";
}

std::vector<std::string> mix() {
    const std::vector<std::string> kinds = {
        R"({"evt":"uag","ag":123456789012,"vip":3,"vippoint":40,"vippointMax":100,"mvip":5,"lq":7,"levelUser":9,"maxLevelExp":200,"curLevelExp":50})",
        R"({"evt":"16","T":1,"N":"Ann#12","D":"good game everyone","V":2,"ID":77,"level":4})",
        R"({"evt":"16","T":2,"N":"Bob","D":"anyone for a table?","V":0,"ID":78,"level":1})",
        R"({"evt":"promotion_info","P":1,"A":0,"UV":0,"O":5000,"V":0,"C":0,"T":30,"VC":1,"VM":3,"OC":1,"OM":5,"NV":0,"NO":60,"NIV":0,"InviteMark":1000,"InviteNum":2})",
        R"({"idevt":300,"chip":5000000})",
        R"({"evt":"13","Ag":999999,"Cmd":"Chips added"})",
        R"({"evt":"salert","data":"Big win at table 12"})",
        R"({"evt":"messagelist","data":"[{\"id\":1,\"count\":2,\"msgtime\":5,\"fromname\":\"a\",\"toname\":\"me\"},{\"id\":2,\"count\":0,\"msgtime\":9,\"fromname\":\"me\",\"toname\":\"b\"}]"})",
        R"({"evt":"unknownEvt","x":1})",
        chatHistory(),
        friendList(),
    };
    std::vector<std::string> out;
    out.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) out.push_back(kinds[(i * 7) % kinds.size()]);
    return out;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!benchsupport::scratchFolder().empty())
        engine::FileUtils::getInstance()->setWritablePath(benchsupport::scratchFolder());
    engine::LogSink::getInstance().setStderrEnabled(false);
    // Commands to the Java side are dropped: no JVM is started.
    JavaCall::setCommandSink([](const std::string&) {});
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    GameUIManager* shell = GameUIManager::getInstance();
    shell->gameListView = GameListView::create();
    scene->addChild(shell->gameListView);
    shell->lobbyView = LobbyView::create();
    scene->addChild(shell->lobbyView);
    scene->addChild(KetView::create(EFFECT_NONE));
    scene->addChild(MailView::create(EFFECT_NONE));
    scene->addChild(ChatWorldView::create(EFFECT_NONE));
    scene->addChild(FriendsView::create(EFFECT_NONE));
    scene->addChild(TopgameView::create(EFFECT_NONE));
    GamePlayManager::getInstance()->user->username = "me";
}

void BM_ServiceReplies(benchmark::State& state) {
    setUp();
    const std::vector<std::string> messages = mix();
    GameUIManager* shell = GameUIManager::getInstance();
    for (auto _ : state) {
        for (const std::string& text : messages) {
            rapidjson::Document doc;
            if (!JsonUtil::parse(text, doc)) state.SkipWithError("bad message");
            HandleServicePacket::handle(doc);
            HandleServicePacket::handleId(doc);
        }
        state.PauseTiming();
        for (auto& dialog : shell->listDialog) dialog->removeFromParent();
        shell->listDialog.clear();
        UiCallLog::clear();
        engine::LogSink::getInstance().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    // Messages per microsecond as a rate, inverted: microseconds per message.
    state.counters["us_per_msg"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ServiceReplies)->Unit(benchmark::kMillisecond);

void BM_ServiceRepliesReceived(benchmark::State& state) {
    setUp();
    std::vector<com_cubeia_firebase_io_protocol::ServiceTransportPacket> packets(kMessages);
    const std::vector<std::string> messages = mix();
    for (size_t i = 0; i < messages.size(); ++i) packets[i].servicedata.assign(messages[i].begin(), messages[i].end());
    SocketReceive receiver;
    GameUIManager* shell = GameUIManager::getInstance();
    for (auto _ : state) {
        for (auto& packet : packets) receiver.handlePacket(&packet);
        state.PauseTiming();
        for (auto& dialog : shell->listDialog) dialog->removeFromParent();
        shell->listDialog.clear();
        UiCallLog::clear();
        engine::LogSink::getInstance().clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["us_per_msg"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ServiceRepliesReceived)->Unit(benchmark::kMillisecond);

void BM_ServiceRepliesBareParse(benchmark::State& state) {
    const std::vector<std::string> messages = mix();
    for (auto _ : state) {
        for (const std::string& text : messages) {
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            if (doc.HasParseError() || !doc.IsObject()) state.SkipWithError("bad message");
            auto data = doc.FindMember("data");
            if (data == doc.MemberEnd() || !data->value.IsString() || data->value.GetStringLength() == 0) continue;
            const char first = data->value.GetString()[0];
            if (first != '[' && first != '{') continue;
            rapidjson::Document nested;
            nested.Parse(data->value.GetString(), data->value.GetStringLength());
            benchmark::DoNotOptimize(nested.IsArray());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["us_per_msg"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMessages / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ServiceRepliesBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
