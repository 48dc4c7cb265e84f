// Replacing a table scene: the outgoing scene's exit, cleanup and destruction.
// The scene holds N nodes (groups of cards), a quarter of them with a running
// action, one in twenty with an interval timer and one in ten with a touch
// listener; the time is for the replaceScene call alone, building the scene
// is left out.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kPerGroup = 50;
constexpr float kFrame = 1.f / 60.f;

Scene* buildScene(int nodes) {
    Scene* scene = Scene::create();
    Node* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(60.f, 90.f));
        if (i % kPerGroup == 0) {
            scene->addChild(node, i % 3);
            group = node;
        } else {
            group->addChild(node, i % 5);
        }
        if (i % 4 == 0) node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        if (i % 20 == 0) node->schedule([](float) {}, 0.1f, "tick");
        if (i % 10 == 0) {
            auto* touch = EventListenerTouchOneByOne::create();
            touch->onTouchBegan = [](Touch*, Event*) { return false; };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
        }
    }
    return scene;
}

void BM_ReplaceScene(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(Scene::create());
    for (auto _ : state) {
        state.PauseTiming();
        director->replaceScene(buildScene(nodes));
        director->mainLoop(kFrame);  // drains the pool: the scene now owns its tree
        Scene* empty = Scene::create();
        state.ResumeTiming();
        director->replaceScene(empty);
        state.PauseTiming();
        AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(BM_ReplaceScene)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Removing one node with a touch listener while N other nodes have one each
// (a popup closed over a busy table): the time should not grow with N. The
// others sit in groups of 100, so the node's own parent stays small.
void BM_RemoveNodeWithListener(benchmark::State& state) {
    const int others = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    auto listen = [dispatcher](Node* node) {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [](Touch*, Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(touch, node);
    };
    Node* group = nullptr;
    for (int i = 0; i < others; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            scene->addChild(group);
        }
        Node* node = Node::create();
        group->addChild(node);
        listen(node);
    }
    Node* parent = Node::create();
    scene->addChild(parent);
    for (auto _ : state) {
        Node* node = Node::create();
        parent->addChild(node);
        listen(node);
        node->removeFromParent();
        AutoreleasePool::getInstance().clear();
    }
    director->reset();
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_RemoveNodeWithListener)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
