/*
 * Builds a seat view and sets its name bar under the shrunken avatar.
 */
#include "games/vevi2/Player_Vevi2.h"

#include "engine/scene/Sprite.h"
#include "ui/Avatar.h"

Player_Vevi2* Player_Vevi2::create() {
    auto* view = new Player_Vevi2();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

void Player_Vevi2::updatePlayerAvata(std::string) {
    constexpr float kScale = 0.8f;
    if (avatar != nullptr) avatar->setScale(kScale);
    if (infoBar == nullptr) return;
    infoBar->setScale(kScale);
    if (avatar == nullptr) return;
    // An avatar 100 high puts the bar 100 x 0.8 x 0.55 = 44 below the avatar's position, wherever
    // it stood before.
    const float drop = avatar->getContentSize().height * kScale * 0.55f;
    infoBar->setPosition(avatar->getPosition() - engine::Vec2(0.f, drop));
}
