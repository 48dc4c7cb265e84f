/*
 * Creates an autoreleased seat view, or nullptr when setup fails, and lays out its scaled avatar
 * and name plate.
 */
#include "games/veviplus/VeviPlusPlayerView.h"

#include "engine/scene/Sprite.h"
#include "ui/Avatar.h"

VeviPlusPlayerView* VeviPlusPlayerView::create() {
    auto* view = new VeviPlusPlayerView();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

void VeviPlusPlayerView::updatePlayerAvata(std::string) {
    constexpr float kScale = 0.8f;
    if (avatar != nullptr) avatar->setScale(kScale);
    if (infoBar == nullptr) return;
    infoBar->setScale(kScale);
    if (avatar == nullptr) return;
    // Uses the scaled height: an avatar 100 high gives 100 x 0.8 x 0.55 = 44.
    const float drop = avatar->getContentSize().height * kScale * 0.55f;
    infoBar->setPosition(avatar->getPosition() - engine::Vec2(0.f, drop));
}
