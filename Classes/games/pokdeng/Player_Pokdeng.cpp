/*
 * Builds the seat in two steps, giving null if either fails, and places its name plate relative to
 * the avatar.
 */
#include "games/pokdeng/Player_Pokdeng.h"

#include "engine/scene/Sprite.h"
#include "ui/Avatar.h"

Player_Pokdeng* Player_Pokdeng::create() {
    auto* view = new Player_Pokdeng();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

void Player_Pokdeng::updatePlayerAvata(std::string) {
    constexpr float kScale = 0.8f;
    if (avatar != nullptr) avatar->setScale(kScale);
    if (infoBar == nullptr) return;
    infoBar->setScale(kScale);
    if (avatar == nullptr) return;
    // An avatar 100 high gives 100 * 0.8 * 0.55 = 44, just past its scaled half height of 40.
    const float drop = avatar->getContentSize().height * kScale * 0.55f;
    infoBar->setPosition(avatar->getPosition() - engine::Vec2(0.f, drop));
}
