#include "games/slot/ReelCol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "games/slot/SlotPictures.h"
#include "platform/SoundManager.h"

namespace {

constexpr float kTop = ReelCol::kBlockHeight / 2.f;  // a block at this y fills the window
constexpr float kX = 113.f - ReelCol::kBlockWidth / 2.f;
constexpr float kRowPitch = 198.f;

const std::string& symbolPicture(int symbol) {
    return SlotPictures::symbolPicture(GamePlayManager::getInstance()->curGameId, symbol);
}

std::vector<int> fillerSymbols() { return {std::rand() % 12, std::rand() % 12, std::rand() % 12}; }

// The same draws into a list kept for it.
void fillerSymbols(std::vector<int>& out) {
    out.resize(3);
    for (int& symbol : out) symbol = std::rand() % 12;
}

// Three symbols: a shorter list is padded with fillers, only the first three count.
std::vector<int> triple(std::vector<int> symbols) {
    while (symbols.size() < 3) symbols.push_back(std::rand() % 12);
    symbols.resize(3);
    return symbols;
}

// A ghost shows its icon's whole picture, as a sprite made from it would.
void showPicture(engine::Sprite* ghost, engine::Texture2D* texture) {
    ghost->setTexture(texture);
    ghost->setTextureRect(texture != nullptr ? engine::Rect(engine::Vec2::ZERO, texture->getContentSize())
                                             : engine::Rect::ZERO);
}

// Blocks that left the window kept for the next fillers; one is enough for
// a step, the second covers a landing.
constexpr size_t kSpares = 2;

}  // namespace

// What a step and a landing share: the column's three blocks, held from
// the start until the stop, each moved from where it stood at its own start
// towards its resting place.
class ReelCol::BlockMove : public engine::ActionInterval {
public:
    ~BlockMove() override { drop(); }
    // Started and not yet stopped.
    bool isActive() const { return _held; }

    void stop() override {
        drop();
        engine::ActionInterval::stop();
    }

protected:
    // Takes the column's first three blocks and their resting places; false
    // (nothing held) when the column has fewer.
    bool hold() {
        drop();
        if (_col->listReelNode.size() < 3) return false;
        const float bottom = static_cast<float>(_col->posYBottom);
        for (int i = 0; i < 3; ++i) {
            _blocks[i] = _col->listReelNode[static_cast<size_t>(i)];
            _blocks[i]->retain();
            _to[i] = engine::Vec2(kX, bottom + kBlockHeight * static_cast<float>(i));
        }
        _held = true;
        _outerStarted = _outerDone = false;
        begin(1);
        return true;
    }

    // Moves the blocks to progress time: b1 as a plain move, b0 and b2 as the
    // first part of a sequence (their starts taken at their first frame).
    // True only in the frame the outer moves end, after b0 has left the strip.
    bool moveBlocks(float time) {
        if (_outerDone) {
            place(1, time);
            return false;
        }
        const float now = time * _duration;
        const bool outerEnd = time >= 1.f || !(now + TIME_TOLERANCE < _duration);
        if (!_outerStarted) {
            _outerStarted = true;
            begin(0);
            begin(2);
        }
        if (!outerEnd) {
            const float outer = _duration > 0.f ? std::max(0.f, now / _duration) : 1.f;
            place(0, outer);
            place(1, time);
            place(2, outer);
            return false;
        }
        _outerDone = true;
        ReelNode* b0 = _blocks[0];
        place(0, 1.f);
        _col->dropBlock(b0);
        place(1, time);
        place(2, 1.f);
        return true;
    }
    bool outerDone() const { return _outerDone; }
    ReelNode* block(int i) const { return _blocks[i]; }

    // Whether a delay of this many seconds from the start has ended, at its
    // own tolerance, as a separate delay action's would.
    bool hasReached(float seconds) const {
        const bool finished = _elapsed + TIME_TOLERANCE >= seconds;
        const float t = finished ? 1.f : std::min(1.f, std::max(0.f, _elapsed / seconds));
        return t >= 1.f || !(t * seconds + TIME_TOLERANCE < seconds);
    }

    // The move's shape: its progress at time t (0 and 1 kept).
    virtual float shape(float t) const { return t; }

    ReelCol* _col = nullptr;

private:
    void begin(int i) {
        _from[i] = _blocks[i]->getPosition();
        _delta[i] = _to[i] - _from[i];
    }
    // Block i at progress t of its move, exactly on its place at the end.
    void place(int i, float t) {
        const float p = shape(t);
        _blocks[i]->setPosition(p == 1.f ? _to[i] : _from[i] + _delta[i] * p);
    }
    void drop() {
        if (!_held) return;
        _held = false;
        for (ReelNode*& block : _blocks) {
            block->release();
            block = nullptr;
        }
    }

    ReelNode* _blocks[3] = {nullptr, nullptr, nullptr};
    engine::Vec2 _from[3], _delta[3], _to[3];
    bool _held = false;
    bool _outerStarted = false;
    bool _outerDone = false;
};

// One step of a spin, run on the column, moving its three blocks exactly as
// a move of each block would: the bottom one (b0) out below the window and
// the top one (b2) one place down, each as the first part of a sequence (its
// own progress, its start taken at its first frame), the middle one (b1) as
// a plain move. When the outer moves end b0 leaves and the column goes on.
// Half way, the first step of a spin blurs the blocks, unless b0 has left in
// that frame.
class ReelCol::Step : public BlockMove {
public:
    static Step* create(ReelCol* col) {
        auto* step = new Step();
        step->_col = col;
        step->initWithDuration(0.f);
        step->autorelease();
        return step;
    }
    Step* clone() const override {
        Step* step = create(_col);
        step->initWithDuration(_duration);
        return step;
    }

    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        if (!hold()) return;
        _ghost = !block(0)->isGhost;
        _ghostDuration = _duration * 0.5f;
    }

    void update(float time) override {
        if (!isActive()) return;
        if (moveBlocks(time)) {
            _ghost = false;  // it went with b0
            // Last: the next step may start, or the column be stopped.
            _col->continueStep();
            return;
        }
        if (outerDone() || !_ghost || !hasReached(_ghostDuration)) return;
        _ghost = false;
        for (size_t i = 0; i < 3 && i < _col->listReelNode.size(); ++i) _col->listReelNode[i]->setGhost(true);
    }

private:
    bool _ghost = false;
    float _ghostDuration = 0.f;
};

// The landing after a stop, run on the column, moving its three blocks
// exactly as an eased-back move of each block would: the bottom one (b0)
// and the top one (b2) each as the first part of a sequence (its start taken
// at its first frame) that then calls back, b0 to leave the strip and b2 to
// add the next filler; the middle one (b1) as a plain move. The spin sound
// plays 0.2 s in, as a delay and a call on b0 would.
class ReelCol::Land : public BlockMove {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kSoundSeconds = 0.2f;

    static Land* create(ReelCol* col) {
        auto* land = new Land();
        land->_col = col;
        land->initWithDuration(kSeconds);
        land->autorelease();
        return land;
    }
    Land* clone() const override { return create(_col); }

    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        if (!hold()) return;
        _soundDone = false;
    }

    void update(float time) override {
        if (!isActive()) return;
        if (!_soundDone && hasReached(kSoundSeconds)) {
            _soundDone = true;
            SoundManager::playSFX("sounds/slot/snd_btn_spin.mp3");
        }
        // Last: the filler's block may be one this landing holds.
        if (moveBlocks(time)) _col->addFiller();
    }

private:
    // As an eased move: its ends pinned, the end exactly on the target.
    float shape(float t) const override { return t == 0.f || t == 1.f ? t : engine::easing::backOut(t); }

    bool _soundDone = false;
};

ReelNode* ReelNode::create(std::vector<int> symbols) {
    auto* node = new ReelNode();
    if (!node->init(std::move(symbols))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ReelNode::init(std::vector<int> symbols) {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(ReelCol::kBlockWidth, ReelCol::kBlockHeight));
    setAnchorPoint(engine::Vec2(0.5f, 1.f));
    symbols = triple(std::move(symbols));
    for (int r = 0; r < 3; ++r) {
        engine::Sprite* icon = engine::Sprite::create();
        icon->setPosition(ReelCol::kBlockWidth / 2.f, ReelCol::kBlockHeight - 99.f - kRowPitch * static_cast<float>(r));
        addChild(icon);
        listIcon.push_back(icon);
    }
    setSlot(symbols);
    return true;
}

void ReelNode::setSlot(const std::vector<int>& symbols) {
    if (symbols.size() < 3) {
        setSlot(triple(symbols));
        return;
    }
    for (size_t r = 0; r < listIcon.size(); ++r) {
        listIcon[r]->setTexture(symbolPicture(symbols[r]));
        listIcon[r]->setTag(symbols[r]);
    }
}

void ReelNode::setGhost(bool show) {
    isGhost = show;
    if (!show) {
        for (auto& ghosts : listGhost)
            for (engine::Sprite* g : ghosts) g->setVisible(false);
        return;
    }
    for (size_t i = 0; i < listIcon.size(); ++i) {
        engine::Sprite* icon = listIcon[i];
        const float w = icon->getContentSize().width;
        const float h = icon->getContentSize().height;
        if (i < listGhost.size()) {
            // As fresh ghosts of the icon's picture, whatever the block showed before.
            for (size_t j = 0; j < listGhost[i].size(); ++j) {
                engine::Sprite* g = listGhost[i][j];
                g->setVisible(true);
                showPicture(g, icon->getTexture());
                g->setOpacity(static_cast<uint8_t>(150 - 100 * j));
                g->setPosition(w / 2.f, h / 2.f - static_cast<float>(j + 1) * h / 4.f);
            }
            continue;
        }
        std::vector<engine::Sprite*> ghosts;
        for (int k = 0; k < 2; ++k) {
            engine::Sprite* g = engine::Sprite::createWithTexture(icon->getTexture());
            if (g == nullptr) g = engine::Sprite::create();
            g->setOpacity(k == 0 ? 150 : 50);
            g->setPosition(w / 2.f, h / 2.f - static_cast<float>(k + 1) * h / 4.f);
            icon->addChild(g);
            ghosts.push_back(g);
        }
        listGhost.push_back(ghosts);
    }
}

ReelCol* ReelCol::create(std::vector<int> symbols) {
    auto* col = new ReelCol();
    if (!col->init(std::move(symbols))) {
        delete col;
        return nullptr;
    }
    col->autorelease();
    return col;
}

bool ReelCol::init(std::vector<int> symbols) {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(kBlockWidth, kBlockHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The window's picture stretched to the column: a nine-slice, since a
    // plain sprite draws its picture at its own size whatever its box.
    engine::Scale9Sprite* stencil = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
    if (stencil == nullptr) stencil = engine::Scale9Sprite::create();
    stencil->setContentSize(engine::Size(kBlockWidth, kBlockHeight));
    clipper = engine::ClippingNode::create(stencil);
    clipper->setCascadeOpacityEnabled(true);
    clipper->setPosition(kBlockWidth / 2.f, kBlockHeight / 2.f);
    addChild(clipper);
    for (int i = 0; i < 3; ++i) {
        ReelNode* block = ReelNode::create(i == 0 ? triple(symbols) : fillerSymbols());
        block->setPosition(kX, kTop + kBlockHeight * static_cast<float>(i));
        clipper->addChild(block);
        listReelNode.push_back(block);
    }
    posYBottom = static_cast<int>(kTop - kBlockHeight);
    for (Step*& step : steps) {
        step = Step::create(this);
        step->retain();
    }
    land = Land::create(this);
    land->retain();
    return true;
}

ReelCol::~ReelCol() {
    for (Step* step : steps)
        if (step != nullptr) step->release();
    if (land != nullptr) land->release();
}

ReelNode* ReelCol::addFiller() {
    ReelNode* block = nullptr;
    if (!listSpare.empty()) {
        // A block back from below: what a new one would show, drawn over the
        // blocks below it as a new one is.
        block = listSpare.back();
        listSpare.pop_back();
        fillerSymbols(spareSymbols);
        block->setSlot(spareSymbols);
        block->setGhost(false);
        block->setVisible(true);
        clipper->reorderChild(block, 0);
        block->setPosition(kX, kTop + 2.f * kBlockHeight);
    } else {
        block = ReelNode::create(fillerSymbols());
        block->setPosition(kX, kTop + 2.f * kBlockHeight);
        clipper->addChild(block);
    }
    listReelNode.push_back(block);
    return block;
}

void ReelCol::dropBlock(ReelNode* block) {
    const auto at = std::find(listReelNode.begin(), listReelNode.end(), block);
    if (at != listReelNode.end()) listReelNode.erase(at);
    recycle(block);
}

void ReelCol::recycle(ReelNode* block) {
    // What its removal from the window would stop.
    block->stopAllActions();
    if (std::find(listSpare.begin(), listSpare.end(), block) != listSpare.end()) return;
    if (block->getParent() != clipper || listSpare.size() >= kSpares) {
        block->removeFromParentAndCleanup(true);
        return;
    }
    block->setVisible(false);
    listSpare.push_back(block);
}

void ReelCol::spin() {
    if (listReelNode.size() < 3) return;
    Step* step = steps[nextStep];
    nextStep = 1 - nextStep;
    // A spin over a step still turning runs beside it, as before.
    if (step == nullptr || step->isActive()) step = Step::create(this);
    step->initWithDuration(timeStep);
    runAction(step);
}

void ReelCol::continueStep() {
    addFiller();
    if (isStop && listReelNode.size() >= 2) {
        listReelNode[1]->setSlot(listSlot);
        spinback();
    } else {
        spin();
    }
}

void ReelCol::spinback() {
    if (listReelNode.size() < 3) return;
    // A landing over one still running runs beside it.
    Land* landing = land;
    if (landing == nullptr || landing->isActive()) landing = Land::create(this);
    landing->initWithDuration(Land::kSeconds);
    runAction(landing);
    for (size_t i = 0; i < 3; ++i) listReelNode[i]->setGhost(false);
}

void ReelCol::stopAllActionCol() {
    for (Step* step : steps)
        if (step != nullptr) stopAction(step);
    if (land != nullptr) stopAction(land);
    for (size_t i = 0; i < 3 && i < listReelNode.size(); ++i) listReelNode[i]->stopAllActions();
}

std::vector<int> ReelCol::visibleSymbols() const {
    std::vector<int> out;
    if (listReelNode.empty()) return out;
    out.reserve(listReelNode.front()->listIcon.size());
    for (engine::Sprite* icon : listReelNode.front()->listIcon) out.push_back(icon->getTag());
    return out;
}

bool ReelCol::isIdle() const {
    if (getNumberOfRunningActions() > 0) return false;
    for (const ReelNode* block : listReelNode)
        if (block->getNumberOfRunningActions() > 0) return false;
    return true;
}
