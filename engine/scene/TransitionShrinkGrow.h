#pragma once
// The outgoing scene shrinks towards a point left of centre while the
// incoming one grows from a point right of centre, both eased out.

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionShrinkGrow : public TransitionScene {
public:
    static TransitionShrinkGrow* create(float duration, Scene* scene);

protected:
    TransitionShrinkGrow() = default;
    void applyProgress(float progress) override;
};

}  // namespace engine
