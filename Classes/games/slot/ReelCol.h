#pragma once
// One reel of the slot machine: a strip of three-symbol blocks sliding down
// through the column's window one block per step until the screen raises
// isStop, then landing on listSlot with a short overshoot. Knows nothing of
// the server or money; all motion is engine actions: a spin step is one
// action on the column that moves its blocks, and so is the landing.
// A block that slides out below the window waits, hidden, to come back at
// the top as the next filler, so a turning reel makes no nodes.

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

// A block of three symbol icons (row 0 at the top), 227 x 594, anchored at
// the middle of its top edge. Each icon's tag is its symbol.
class ReelNode : public engine::Node {
public:
    static ReelNode* create(std::vector<int> symbols);
    using engine::Node::init;
    virtual bool init(std::vector<int> symbols);
    // The first three symbols; a shorter list is padded with fillers.
    void setSlot(const std::vector<int>& symbols);
    void setGhost(bool show);

    std::vector<engine::Sprite*> listIcon;
    std::vector<std::vector<engine::Sprite*>> listGhost;
    bool isGhost = false;
};

class ReelCol : public engine::Node {
public:
    ~ReelCol() override;

    static constexpr float kBlockWidth = 227.f;
    static constexpr float kBlockHeight = 594.f;

    static ReelCol* create(std::vector<int> symbols);
    using engine::Node::init;
    virtual bool init(std::vector<int> symbols);
    void update(float) override {}

    void spin();
    void spinback();
    void stopAllActionCol();

    // The symbols the column shows at rest (the bottom block's icon tags).
    std::vector<int> visibleSymbols() const;
    // No block is moving.
    bool isIdle() const;

    int posYBottom = 0;
    std::vector<ReelNode*> listReelNode;  // bottom first; children of clipper
    engine::ClippingNode* clipper = nullptr;
    bool isStop = false;
    std::vector<int> listSlot;
    float timeStep = 0.2f;

private:
    class BlockMove;
    class Step;
    class Land;

    ReelNode* addFiller();
    void continueStep();
    // The block has left the window below: out of the strip, it waits
    // hidden for addFiller.
    void dropBlock(ReelNode* block);
    void recycle(ReelNode* block);

    std::vector<ReelNode*> listSpare;  // hidden children of clipper, none in listReelNode
    Step* steps[2] = {nullptr, nullptr};  // one runs while the next is set up
    Land* land = nullptr;                 // the landing after a stop
    int nextStep = 0;
    std::vector<int> spareSymbols;  // a returning block's draw
};
