/*
 * A Rummy seat view that adds a dealer mark, a score panel and a declare label to the player's
 * view. Each of these is created on first use, placed relative to the avatar if there is one, and
 * then reused. Negative points hide the score or the declare label, while zero is shown as a
 * value.
 */
#include "games/rummy/PlayerView_Rummy.h"

#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/StringUtil.h"
#include "ui/Avatar.h"

PlayerView_Rummy* PlayerView_Rummy::create() {
    auto* view = new PlayerView_Rummy();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// The position is refreshed whenever the mark is shown with an avatar present. For an avatar at
// (0, 0) sized 100 x 120 the mark goes to (50, 60) on the right side or (-50, 60) on the left.
void PlayerView_Rummy::setDealer(bool dealer, bool rightSide) {
    if (spDealer == nullptr) {
        spDealer = engine::Sprite::create("img/game/rummy/icon_dealer.png");
        if (spDealer == nullptr) spDealer = engine::Sprite::create();
        spDealer->setName("rummy.dealer");
        addChild(spDealer, 20);
    }
    spDealer->setVisible(dealer);
    if (!dealer || avatar == nullptr) return;
    const engine::Vec2 at = avatar->getPosition();
    const engine::Size size = avatar->getContentSize();
    spDealer->setPosition(rightSide ? engine::Vec2(at.x + size.width / 2.f, at.y + size.height / 2.f)
                                    : engine::Vec2(at.x - size.width / 2.f, at.y + size.height / 2.f));
}

// The seat model passes its avatar source; the seat's name is already set.
void PlayerView_Rummy::updatePlayerAvata(std::string) {
    // The local player's own seat is recognised by user name and left unchanged, host mark
    // included.
    if (name == GamePlayManager::getInstance()->user->username) return;
    if (avatar != nullptr) avatar->setScale(0.8f);
    // The host mark moves once, however often the view refreshes.
    if (hostIcon != nullptr && !_hostMoved) {
        // The offset is relative, so repeating it would push the mark further each time. While
        // hostIcon is null the flag stays false, and the move waits for a later call.
        hostIcon->setPosition(hostIcon->getPosition() + engine::Vec2(-20.f, -20.f));
        _hostMoved = true;
    }
}

void PlayerView_Rummy::setScore(int points) {
    if (points < 0) {
        if (spScore != nullptr) spScore->setVisible(false);
        return;
    }
    if (spScore == nullptr) {
        spScore = engine::Sprite::create("img/game/rummy/bkg_score.png");
        if (spScore == nullptr) spScore = engine::Sprite::create();
        spScore->setName("rummy.score");
        // One level below the avatar, so the panel is drawn behind it where they overlap.
        const int z = avatar != nullptr ? avatar->getLocalZOrder() - 1 : 0;
        const engine::Vec2 at = avatar != nullptr ? avatar->getPosition() : engine::Vec2::ZERO;
        const float avatarH = avatar != nullptr ? avatar->getContentSize().height : 0.f;
        // For an avatar at y = 0 and 100 high with a panel 40 high, y is 50 + 24 = 74. This is set
        // at creation and not updated by later calls.
        spScore->setPosition(engine::Vec2(at.x, at.y + avatarH / 2.f + 0.6f * spScore->getContentSize().height));
        addChild(spScore, z);
        lbScore = engine::Label::createWithTTF("0", "fonts/Zawgyi_One.ttf", 30);
        lbScore->setColor(engine::Color3B(255, 228, 0));
        const engine::Size s = spScore->getContentSize();
        lbScore->setPosition(engine::Vec2(s.width / 2.f, s.height / 2.f));
        // As a child of the panel the label is hidden and shown with it. Both are made together,
        // so a non-null spScore means lbScore exists too.
        spScore->addChild(lbScore);
    }
    lbScore->setString(std::to_string(points));
    spScore->setVisible(true);
}

// Shows the losing text followed by the points, with a short pop: the label starts at 1.2, waits
// 0.2 s, then shrinks to 1.0 in 0.1 s.
void PlayerView_Rummy::setDeclare(int points) {
    if (lbDeclare == nullptr) {
        lbDeclare = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 26);
        lbDeclare->setName("rummy.declare");
        lbDeclare->setColor(engine::Color3B::WHITE);
        lbDeclare->enableOutline(engine::Color4B(2, 0, 96, 255), 2);
        if (avatar != nullptr) lbDeclare->setPosition(avatar->getPosition());
        addChild(lbDeclare, 30);
    }
    // A pop still running from an earlier call is stopped first, otherwise it would go on changing
    // the scale set next.
    lbDeclare->stopAllActions();
    lbDeclare->setScale(1.2f);
    lbDeclare->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 1.0f)));
    lbDeclare->setString(StringUtil::formatValues("%s %d", {ConfigLoader::getInstance()->CFS("txt_lose"), points}));
    // Negative points still update the text, but the label is hidden.
    lbDeclare->setVisible(points >= 0);
}
