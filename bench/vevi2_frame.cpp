// The engine loop of a full Vevi2 table (seven seats) over a scripted round:
// the countdowns, bets, the deal of fourteen cards, the squeeze, a Vevi hand,
// the banker's options, a first comparison with its chips, draws, the result
// of seven seats with every chip flying, and the old banker's payout. Each
// benchmark iteration is one 1/60 s Director frame; the round's messages go
// to the dispatcher when their time comes, at the start of the frame (timed
// with it), and the round starts again when the script ends. No renderer is
// attached.
//
// Reported: mean_us and worst_us, the mean and the worst frame time over
// all frames run, in microseconds; worst_warm_us leaves out the first round,
// whose deal loads the card and skeleton files for the first time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

const char* kNames[] = {"ann", "bob", "cat", "dan", "eve", "fay", "gus"};

std::string entry(const std::string& name, const std::string& arr, long long win, bool status) {
    return R"({"userName":")" + name + R"(","arr":)" + arr + R"(,"rate":1,"score":4,"cardType":"","chipWin":)" +
           std::to_string(win) + R"(,"ag":200000,"winStatus":)" + (status ? "true" : "false") + "}";
}

// (seconds from the start of the round, message)
std::vector<std::pair<float, std::string>> roundScript() {
    std::vector<std::pair<float, std::string>> s;
    s.emplace_back(0.0f, R"({"evt":"timeToStart","timeAction":5000})");
    s.emplace_back(0.1f, R"({"evt":"banker_info","userName":"bob","pot":500000,"gameRemain":3,"ag":400000})");
    s.emplace_back(5.0f, R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    float t = 6.2f;
    for (const char* n : kNames) {
        if (std::string(n) == "bob") continue;
        s.emplace_back(t, std::string(R"({"evt":"bm","playerName":")") + n + R"(","chipBet":2000})");
        t += 0.1f;
    }
    s.emplace_back(7.0f, R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
    s.emplace_back(9.0f, R"({"evt":"cVevi","userName":"dan","score":8,"rate":2,"arr":[7,27]})");
    s.emplace_back(9.1f, R"({"evt":"cdco","timeAction":12000,"optTransfers":[{"opt":1,"isDisable":false}]})");
    s.emplace_back(10.0f, R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"cat","arr":[3,4],"rate":1,"score":7,"cardType":"","isShowMoney":true,"chipWin":-2000},{"userName":"bob","arr":[9,22],"rate":1,"score":1,"cardType":"","isShowMoney":false,"chipWin":0}]})");
    s.emplace_back(13.5f, R"({"evt":"cdco","timeAction":null})");
    s.emplace_back(13.6f, R"({"evt":"bc","timeAction":12000,"names":["ann","eve","fay","gus"]})");
    s.emplace_back(14.8f, R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
    s.emplace_back(15.4f, R"({"evt":"bac","N":"eve","rate":1,"C":45,"score":6,"cardType":""})");
    s.emplace_back(15.8f, R"({"evt":"bac","N":"bob","rate":1,"C":46,"score":3,"cardType":""})");
    s.emplace_back(16.5f, R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" +
                              entry("ann", "[12,40,33]", -1000, false) + "," + entry("dan", "[7,27]", 4000, true) + "," +
                              entry("eve", "[5,6,45]", 2000, true) + "," + entry("fay", "[1,14]", -2000, false) + "," +
                              entry("gus", "[2,15]", 2000, true) + "," + entry("bob", "[9,22,46]", -1000, true) + "]}");
    s.emplace_back(18.0f, R"({"evt":"banker_old_update","userName":"bob","ag":903000,"pot":503000})");
    s.emplace_back(27.5f, "");  // the round's end
    return s;
}

struct Table {
    engine::testing::Driver driver;
    Vevi2View* view = nullptr;
    std::vector<std::pair<float, rapidjson::Document>> script;
    size_t next = 0;
    float clock = 0.f;
};

void openTable(Table& table) {
    if (!benchsupport::scratchFolder().empty())
        engine::FileUtils::getInstance()->setWritablePath(benchsupport::scratchFolder());
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(64);
    // Calls to the Java side go nowhere: no JVM starts beside the loop.
    JavaCall::setCommandSink([](const std::string&) {});
    // Pictures with real sizes, so chips, cards' boxes and buttons exist.
    const std::string assets = benchsupport::scratchFolder() + "/assets";
    for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                            "img/popups/base/btn_purple.png", "img/popups/base/btn_blue.png",
                            "img/popups/base/btn_brown.png", "img/game/vevi2/bg_time_select.png",
                            "img/game/vevi2/bord_select.png", "img/game/vevi2/icChipBet.png",
                            "img/game/vevi2/bg_result_pos.png", "img/game/vevi2/vevi8.png", "img/game/vevi2/lose.png",
                            "img/game/pokdeng/bonus.png", "img/game/vevi2/x2.png"}) {
        const std::string path = assets + "/" + png;
        std::string folder = path.substr(0, path.rfind('/'));
        std::string cmd = "mkdir -p '" + folder + "'";
        if (std::system(cmd.c_str()) != 0) continue;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            const std::string bytes = assettest::makePng(60, 40);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    engine::FileUtils::getInstance()->addSearchPath(assets, true);
    engine::Scene* scene = table.driver.runEmptyScene();
    GamePlayManager* session = GamePlayManager::getInstance();
    session->user->username = "ann";
    session->curGameId = 1001;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    table.view = Vevi2View::create();
    scene->addChild(table.view);
    GameUIManager::getInstance()->gameView = table.view;
    std::string list;
    for (const char* n : kNames)
        list += std::string(list.empty() ? "" : ",") + R"({"N":")" + n + R"(","AG":200000,"level":3})";
    rapidjson::Document stable;
    JsonUtil::parse(R"({"evt":"stable","data":")" +
                        escaped(R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,"ArrP":[)" + list +
                                "]}") +
                        R"("})",
                    stable);
    Vevi2Data::vevi2Data(stable);
    for (auto& [at, text] : roundScript()) {
        rapidjson::Document doc;
        if (!text.empty()) JsonUtil::parse(text, doc);
        table.script.emplace_back(at, std::move(doc));
    }
    table.driver.step();
}

void BM_Vevi2Frame(benchmark::State& state) {
    Table table;
    openTable(table);
    engine::Director* director = engine::Director::getInstance();
    double total = 0;
    double worst = 0;
    double worstWarm = 0;  // rounds after the first: caches warm
    int round = 0;
    long frames = 0;
    for (auto _ : state) {
        // A frame of the client handles its due messages and then runs the
        // engine loop: both are timed.
        const auto start = std::chrono::steady_clock::now();
        while (table.next < table.script.size() && table.script[table.next].first <= table.clock) {
            const rapidjson::Document& doc = table.script[table.next].second;
            if (doc.IsObject()) Vevi2Data::vevi2Data(doc);
            ++table.next;
        }
        if (table.next >= table.script.size()) {
            table.next = 0;
            table.clock = 0.f;
            ++round;
        }
        director->mainLoop(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        total += us;
        worst = std::max(worst, us);
        if (round > 0) worstWarm = std::max(worstWarm, us);
        ++frames;
        table.clock += kFrame;
    }
    state.counters["mean_us"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["worst_us"] = worst;
    state.counters["worst_warm_us"] = worstWarm;
    state.counters["frames"] = static_cast<double>(frames);
    GameUIManager::getInstance()->gameView = nullptr;
}
// Three whole rounds of frames.
BENCHMARK(BM_Vevi2Frame)->Iterations(3 * 1650)->Unit(benchmark::kMicrosecond);

}  // namespace
