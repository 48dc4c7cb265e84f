#pragma once
// The Bau Cua dice history: the last ten results as rows of three face
// icons, newest on top, on a list that slides up and down when its top band
// is tapped. The touch is never claimed, so what lies under it still works.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class ClippingNode;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class HistoryDice : public engine::Node {
public:
    static constexpr size_t kMaxRows = 10;
    static constexpr float kSlide = 0.5f;

    static HistoryDice* create();
    bool init() override;
    ~HistoryDice() override;

    void addHistory(int face1, int face2, int face3);
    engine::Node* createSetDice(int face1, int face2, int face3);
    // A touch at a point of the panel's space: opens or closes the list when
    // it falls in the band under the list's top edge. True when it did.
    bool onTouchAt(const engine::Vec2& local);

    bool isOpen = false;
    float heightList = 0.f;
    std::vector<engine::TreePtr<engine::Node>> listRow;
    engine::Scale9Sprite* frameMask = nullptr;  // retained: the clipping node's stencil
    engine::TreePtr<engine::Scale9Sprite> bgList;
    engine::TreePtr<engine::Sprite> spriteArrow;

protected:
    HistoryDice() = default;
};
