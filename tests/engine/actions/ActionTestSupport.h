#pragma once
// A fixture that steps the Director's action manager directly, so each test
// controls dt exactly. Nodes get their actions through addAction (unpaused),
// which does not need a running scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine::testsupport {

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        node = Node::create();
    }

    void TearDown() override {
        manager()->removeAllActions();
        node.reset();
        AutoreleasePool::getInstance().clear();
        Director::getInstance()->reset();
    }

    static ActionManager* manager() { return Director::getInstance()->getActionManager(); }

    Action* run(Action* action, Node* target = nullptr) {
        manager()->addAction(action, target != nullptr ? target : node.get(), false);
        return action;
    }

    static void step(float dt) { manager()->update(dt); }

    // Steps whole frames of 1/60 s; returns how many ran.
    static int stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) step(1.f / 60.f);
        return frames;
    }

    RefPtr<Node> node;
    std::vector<std::string> calls;
};

}  // namespace engine::testsupport
