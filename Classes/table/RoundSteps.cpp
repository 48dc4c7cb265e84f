/*
 * Runs a step as a delay followed by a call, joined in one tagged action on a node. The round is
 * compared when the step is scheduled and again when it fires.
 */
#include "table/RoundSteps.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

engine::Action* RoundSteps::later(engine::Node* on, float seconds, int tag, std::function<void()> step) const {
    return laterIn(_round, on, seconds, tag, std::move(step));
}

engine::Action* RoundSteps::laterIn(uint32_t round, engine::Node* on, float seconds, int tag,
                                    std::function<void()> step) const {
    if (on == nullptr || !step) return nullptr;
    on->stopActionByTag(tag);
    if (round != _round) return nullptr;
    // The round is copied while the owner is reached through its pointer: a step of round 3
    // compares 3 with the live number on firing, so after a bump to 4 it does nothing.
    auto guarded = [this, round, step = std::move(step)]() {
        if (round == _round) step();
    };
    engine::Action* action = engine::Sequence::create(engine::DelayTime::create(seconds < 0.f ? 0.f : seconds),
                                                      engine::CallFunc::create(std::move(guarded)));
    action->setTag(tag);
    return on->runAction(action);
}

void RoundSteps::cancel(engine::Node* on, int tag) {
    if (on != nullptr) on->stopActionByTag(tag);
}

bool RoundSteps::pending(const engine::Node* on, int tag) {
    return on != nullptr && on->getActionByTag(tag) != nullptr;
}
