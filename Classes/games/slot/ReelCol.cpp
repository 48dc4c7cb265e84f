#include "games/slot/ReelCol.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "games/slot/SlotPictures.h"
#include "platform/SoundManager.h"

namespace {

constexpr float kTop = ReelCol::kBlockHeight / 2.f;  // a block at this y fills the window
constexpr float kX = 113.f - ReelCol::kBlockWidth / 2.f;
constexpr float kRowPitch = 198.f;

std::string symbolPicture(int symbol) {
    return SlotPictures::symbolPicture(GamePlayManager::getInstance()->curGameId, symbol);
}

std::vector<int> fillerSymbols() { return {std::rand() % 12, std::rand() % 12, std::rand() % 12}; }

// Three symbols: a shorter list is padded with fillers, only the first three count.
std::vector<int> triple(std::vector<int> symbols) {
    while (symbols.size() < 3) symbols.push_back(std::rand() % 12);
    symbols.resize(3);
    return symbols;
}

}  // namespace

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

void ReelNode::setSlot(std::vector<int> symbols) {
    symbols = triple(std::move(symbols));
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
            for (size_t j = 0; j < listGhost[i].size(); ++j) {
                engine::Sprite* g = listGhost[i][j];
                g->setVisible(true);
                g->setTexture(icon->getTexture());
                g->setOpacity(static_cast<uint8_t>(150 - 100 * j));
                g->setPositionY(h / 2.f - static_cast<float>(j + 1) * h / 4.f);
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
    return true;
}

ReelNode* ReelCol::addFiller() {
    ReelNode* block = ReelNode::create(fillerSymbols());
    block->setPosition(kX, kTop + 2.f * kBlockHeight);
    clipper->addChild(block);
    listReelNode.push_back(block);
    return block;
}

void ReelCol::spin() {
    if (listReelNode.size() < 3) return;
    const float bottom = static_cast<float>(posYBottom);
    ReelNode* b0 = listReelNode[0];
    ReelNode* b1 = listReelNode[1];
    ReelNode* b2 = listReelNode[2];
    b0->runAction(engine::Sequence::create(engine::MoveTo::create(timeStep, engine::Vec2(kX, bottom)),
                                           engine::CallFunc::create([this, b0] {
                                               if (!listReelNode.empty() && listReelNode.front() == b0)
                                                   listReelNode.erase(listReelNode.begin());
                                           }),
                                           engine::RemoveSelf::create()));
    b1->runAction(engine::MoveTo::create(timeStep, engine::Vec2(kX, bottom + kBlockHeight)));
    b2->runAction(
        engine::Sequence::create(engine::MoveTo::create(timeStep, engine::Vec2(kX, bottom + 2.f * kBlockHeight)),
                                 engine::CallFunc::create([this] { continueStep(); })));
    if (!b0->isGhost) {
        b0->runAction(
            engine::Sequence::create(engine::DelayTime::create(timeStep * 0.5f), engine::CallFunc::create([this] {
                                         for (size_t i = 0; i < 3 && i < listReelNode.size(); ++i)
                                             listReelNode[i]->setGhost(true);
                                     })));
    }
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
    const float bottom = static_cast<float>(posYBottom);
    ReelNode* b0 = listReelNode[0];
    ReelNode* b1 = listReelNode[1];
    ReelNode* b2 = listReelNode[2];
    b0->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([] {
                                               SoundManager::playSFX("sounds/slot/snd_btn_spin.mp3");
                                           })));
    b0->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, engine::Vec2(kX, bottom))),
                                 engine::CallFunc::create([this, b0] {
                                     if (!listReelNode.empty() && listReelNode.front() == b0)
                                         listReelNode.erase(listReelNode.begin());
                                 }),
                                 engine::RemoveSelf::create()));
    b1->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, engine::Vec2(kX, bottom + kBlockHeight))));
    b2->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.4f, engine::Vec2(kX, bottom + 2.f * kBlockHeight))),
        engine::CallFunc::create([this] { addFiller(); })));
    for (size_t i = 0; i < 3; ++i) listReelNode[i]->setGhost(false);
}

void ReelCol::stopAllActionCol() {
    for (size_t i = 0; i < 3 && i < listReelNode.size(); ++i) listReelNode[i]->stopAllActions();
}

std::vector<int> ReelCol::visibleSymbols() const {
    std::vector<int> out;
    if (listReelNode.empty()) return out;
    for (engine::Sprite* icon : listReelNode.front()->listIcon) out.push_back(icon->getTag());
    return out;
}

bool ReelCol::isIdle() const {
    for (const ReelNode* block : listReelNode)
        if (block->getNumberOfRunningActions() > 0) return false;
    return true;
}
