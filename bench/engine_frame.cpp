// One Director frame of a busy table: 2,000 nodes, 500 running actions and 50
// interval timers. Reports the time per frame and per node.

#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 2000;  // the scene's children and grandchildren
constexpr int kGroups = 40;
constexpr int kActions = 500;
constexpr int kTimers = 50;
constexpr float kFrame = 1.f / 60.f;

// The timers hold a reference to this struct, so it has to outlive them; each benchmark therefore
// resets the Director before its Table goes out of scope.
struct Table {
    long timerFirings = 0;
};

void buildTable(Table& table) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    std::vector<Node*> nodes;
    nodes.reserve(kNodes);
    // One of each group's 50 nodes is the group itself, leaving 49 cards: 40 x (1 + 49) = 2000.
    const int perGroup = kNodes / kGroups - 1;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 30), 100.f);
        scene->addChild(group, g % 3);
        nodes.push_back(group);
        for (int c = 0; c < perGroup; ++c) {
            Node* card = Node::create();
            card->setContentSize(Size(60.f, 90.f));
            card->setPosition(static_cast<float>(c * 2), static_cast<float>(c));
            group->addChild(card, c % 5);
            nodes.push_back(card);
        }
    }
    for (int i = 0; i < kActions; ++i) {
        // The index runs 0, 4, ... 1996, so no node gets two actions, and some of the moving nodes
        // are groups with cards under them.
        Node* n = nodes[static_cast<size_t>(i * 4 % kNodes)];
        if (i % 2 == 0) {
            // Endless actions keep the load the same however many frames the benchmark runs.
            n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        } else {
            n->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(1.f, 0.f))));
        }
    }
    for (int i = 0; i < kTimers; ++i) {
        // The largest index is 49 x 37 = 1813, so the 50 timers sit on 50 different nodes. Their
        // 0.1 s interval spans about six frames.
        Node* n = nodes[static_cast<size_t>(i * 37 % kNodes)];
        n->schedule([&table](float) { ++table.timerFirings; }, 0.1f, "tick");
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);  // drains the pool: the tree now lives on the scene
}

void reportPerNode(benchmark::State& state) {
    // The flags multiply kNodes by the iterations, divide by the time and invert the result,
    // giving seconds per node: a 100 microsecond frame reads as 50 ns.
    state.counters["per_node"] =
        benchmark::Counter(kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    Table table;
    buildTable(table);
    Director* director = Director::getInstance();
    // The step is fixed, so the simulated time per frame does not depend on how long a frame
    // really takes.
    for (auto _ : state) director->mainLoop(kFrame);
    reportPerNode(state);
    // A total for the whole run, not a rate, so it grows with the number of iterations.
    state.counters["timer_firings"] = static_cast<double>(table.timerFirings);
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a render hook that walks the tree in draw order, the
// traversal a renderer adds.
void BM_EngineFrameWithDrawWalk(benchmark::State& state) {
    Table table;
    buildTable(table);
    Director* director = Director::getInstance();
    long visited = 0;
    director->setRenderHook([&visited](Scene* scene) {
        Node::walkInDrawOrder(scene, true, [&visited](Node*) { ++visited; });
    });
    for (auto _ : state) director->mainLoop(kFrame);
    // Uses the count, so the compiler cannot discard the walk's work as unneeded.
    benchmark::DoNotOptimize(visited);
    reportPerNode(state);
    director->reset();
}
BENCHMARK(BM_EngineFrameWithDrawWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
