/*
 * Applies the base seat layout, then for every seat but the local player's shrinks the avatar and
 * name bar and moves the bar and host mark to fit.
 */
#include "games/baucua/BauCuaPlayerView.h"

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "ui/Avatar.h"

BauCuaPlayerView* BauCuaPlayerView::create() {
    auto* view = new BauCuaPlayerView();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void BauCuaPlayerView::updatePlayerAvata(std::string decoration) {
    PlayerView::updatePlayerAvata(decoration);
    engine::log("vao day set avta khac di ne");
    if (name == GamePlayManager::getInstance()->user->username) return;
    constexpr float kScale = 0.8f;
    if (avatar != nullptr) avatar->setScale(kScale);
    if (infoBar == nullptr) return;
    infoBar->setScale(kScale);
    if (avatar == nullptr) return;
    // The offset is 0.44 of the unscaled height: a 100 px avatar is drawn 80 px high, and the bar
    // goes 44 px below the avatar's position.
    infoBar->setPosition(avatar->getPosition() + engine::Vec2(0.f, -kScale * 0.55f * avatar->getContentSize().height));
    if (hostIcon != nullptr)
        hostIcon->setPosition(infoBar->getPosition() + engine::Vec2(-0.45f * infoBar->getContentSize().width,
                                                                    0.3f * infoBar->getContentSize().height));
}
