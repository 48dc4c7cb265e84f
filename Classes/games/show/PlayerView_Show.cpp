/*
 * Builds a seat view, then moves its name right by 3 and turns its money yellow; the move is
 * relative, so a second initView call would add another 3.
 */
#include "games/show/PlayerView_Show.h"

#include "engine/scene/Label.h"

PlayerView_Show* PlayerView_Show::create() {
    auto* view = new PlayerView_Show();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

void PlayerView_Show::initView() {
    if (nameLabel != nullptr) nameLabel->setPosition(nameLabel->getPosition() + engine::Vec2(3.f, 0.f));
    if (moneyLabel != nullptr) moneyLabel->setColor(engine::Color3B(255, 255, 0));
}
