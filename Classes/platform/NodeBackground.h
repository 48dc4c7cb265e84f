#pragma once
// A full-window background picture: one sprite centred in the window and
// scaled on each axis so that a picture drawn for the 1280 x 720 design
// fills the window. A missing picture leaves an empty sprite (logged once).

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Sprite;
}

class NodeBackground : public engine::Node {
public:
    static NodeBackground* create(std::string imageFile);
    using engine::Node::init;
    bool init(const std::string& imageFile);

    engine::Sprite* getSprite() const { return _sprite; }

private:
    NodeBackground() = default;

    engine::TreePtr<engine::Sprite> _sprite;  // a child
};
