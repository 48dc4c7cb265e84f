#pragma once
// The root of a node tree the Director runs. A scene covers the window: its
// content size is the win size, its position names its bottom-left corner and
// it scales and turns about its centre.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    bool init() override;
    bool initWithSize(const Size& size);

protected:
    Scene() = default;
};

}  // namespace engine
