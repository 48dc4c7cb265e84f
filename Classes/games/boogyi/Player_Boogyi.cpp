/*
 * Creates an autoreleased seat view, or deletes it and returns null when init or build fails.
 */
#include "games/boogyi/Player_Boogyi.h"

Player_Boogyi* Player_Boogyi::create() {
    auto* view = new Player_Boogyi();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

void Player_Boogyi::updatePlayerAvata(std::string) {}
