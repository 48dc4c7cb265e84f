/*
 * Shows past dice results on a panel that a tap slides up or back down. Setup hides part of the
 * panel behind a frame used as a mask and works out how far it may travel. A touch inside the
 * active band toggles it between its home height and that height plus the travel. Added results
 * become rows of three icons, newest on top, the oldest dropped at the row limit.
 */
#include "games/baucua/HistoryDice.h"

#include <cstdio>

#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kBand = 40.f;
constexpr int kTagSlide = 3101;
}  // namespace

HistoryDice* HistoryDice::create() {
    auto* node = new HistoryDice();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

HistoryDice::~HistoryDice() {
    if (frameMask != nullptr) frameMask->release();
}

bool HistoryDice::init() {
    if (!engine::Node::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* mask = engine::Scale9Sprite::create("img/game/koprok/bkg_table.png");
    if (mask == nullptr) mask = engine::Scale9Sprite::create();
    mask->setContentSize(engine::Size(411.f, 122.f));
    mask->setAnchorPoint(engine::Vec2::ZERO);
    mask->setPosition(engine::Vec2::ZERO);
    // In the Bau Cua game the frame is hidden, and a hidden mask masks nothing.
    if (GamePlayManager::getInstance()->curGameId == 8803) mask->setVisible(false);
    // Held by its own reference until the destructor, because onTouchAt reads the frame's height
    // to find the home position.
    mask->retain();
    frameMask = mask;

    engine::Scale9Sprite* list = engine::Scale9Sprite::create("img/chathistory/bg_zin.png");
    // The fallback needs an explicit size: the tap width and the row heights both come from the
    // list's content size.
    if (list == nullptr) {
        list = engine::Scale9Sprite::create();
        list->setContentSize(engine::Size(420.f, 240.f));
    }
    list->setName("baucua.historyList");
    list->setAnchorPoint(engine::Vec2(0.f, 1.f));
    list->setPosition(10.f, mask->getContentSize().height + 39.f);
    bgList = list;
    engine::Sprite* arrow = engine::Sprite::create("img/game/koprok/history/downuporiented.png");
    if (arrow == nullptr) arrow = engine::Sprite::create();
    arrow->setName("baucua.historyArrow");
    arrow->setAnchorPoint(engine::Vec2(0.f, 1.f));
    arrow->setPosition(23.f, list->getContentSize().height - 10.f);
    list->addChild(arrow, 1);
    spriteArrow = arrow;

    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    // Inverted, the clip shows the list only outside the frame. Closed, the list's top is at 161
    // and the frame's at 122, so 39 units stick out.
    clip->setInverted(true);
    clip->addChild(list);
    addChild(clip, 1);

    // The travel grows by 57 while another step fits under limit and it is at most 570. With a
    // visible height of 720, limit is 459, and a start from 0 would end at 456.
    const float limit = win.height - (mask->getContentSize().height + 39.f) - 100.f;
    while (heightList <= limit - 57.f && heightList <= 570.f) heightList += 57.f;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        onTouchAt(convertToNodeSpace(touch->getLocation()));
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool HistoryDice::onTouchAt(const engine::Vec2& local) {
    engine::Scale9Sprite* list = bgList.get();
    if (list == nullptr || !isVisible()) return false;
    const float left = list->getPositionX(), top = list->getPositionY();
    // At rest the band's lower edge is the same in both states: closed 161 - 40 = 121, open with a
    // travel of 456 it is 617 - 496 = 121.
    const float band = kBand + (isOpen ? heightList : 0.f);
    if (local.x < left || local.x > left + list->getContentSize().width || local.y > top || local.y < top - band)
        return false;
    list->stopActionByTag(kTagSlide);
    const float x = list->getPositionX();
    // Home comes from the frame, not the list's current place, so a tap in mid-slide cannot shift
    // the end positions. isOpen must keep its old value until the target is chosen.
    const float homeY = frameMask != nullptr ? frameMask->getContentSize().height + 39.f : top;
    engine::Action* slide = engine::MoveTo::create(kSlide, engine::Vec2(x, isOpen ? homeY : homeY + heightList));
    slide->setTag(kTagSlide);
    list->runAction(slide);
    isOpen = !isOpen;
    if (spriteArrow != nullptr) spriteArrow->setScaleY(isOpen ? -1.f : 1.f);
    return true;
}

engine::Node* HistoryDice::createSetDice(int face1, int face2, int face3) {
    engine::Node* row = engine::Node::create();
    row->setName("baucua.historyRow");
    const int faces[3] = {face1, face2, face3};
    for (int k = 0; k < 3; ++k) {
        char file[48];
        std::snprintf(file, sizeof file, "img/game/koprok/history/%d.png", faces[k]);
        engine::Sprite* icon = engine::Sprite::create(file);
        // An empty sprite keeps the slot and its face tag when the image is missing.
        if (icon == nullptr) icon = engine::Sprite::create();
        icon->setTag(faces[k]);
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        icon->setScale(0.8f);
        icon->setPosition(50.f + 50.f * static_cast<float>(k), 0.f);
        row->addChild(icon);
    }
    return row;
}

void HistoryDice::addHistory(int face1, int face2, int face3) {
    engine::Scale9Sprite* list = bgList.get();
    if (list == nullptr) return;
    engine::Node* row = createSetDice(face1, face2, face3);
    if (listRow.size() >= kMaxRows) {
        if (engine::Node* oldest = listRow.front().get()) oldest->removeFromParent();
        listRow.erase(listRow.begin());
    }
    listRow.emplace_back(row);
    const size_t n = listRow.size();
    const float height = list->getContentSize().height;
    // listRow runs oldest to newest, so older rows move down 50 for each newer one. With height
    // 240 and three rows, y is 70, 120 and 170.
    for (size_t i = 0; i < n; ++i)
        if (engine::Node* r = listRow[i].get())
            r->setPosition(60.f, height - 70.f - static_cast<float>(n - 1 - i) * 50.f);
    list->addChild(row, 2);
}
