/*
 * Builds one speech bubble sized to its text, turns it according to the screen quarter of the
 * seat, and hands it to the open table. The bubble carries its own timed removal, so nothing here
 * has to outlive the call.
 */
#include "table/ChatText.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/StringUtil.h"
#include "table/GameView.h"

ChatText* ChatText::create() {
    auto* maker = new ChatText();
    if (!maker->init()) {
        delete maker;
        return nullptr;
    }
    maker->autorelease();
    return maker;
}

void ChatText::showChatText(std::string name, std::string text) {
    auto* table = GameView::current();
    if (table == nullptr) return;
    engine::Vec2 at = engine::Vec2::ZERO;
    // Resets the point in case the failed lookup wrote to it.
    if (!table->seatViewPosition(name, at)) at = engine::Vec2::ZERO;

    engine::Scale9Sprite* bubble = engine::Scale9Sprite::create("img/game/bubble_chat.png");
    engine::Label* label =
        engine::Label::createWithSystemFont(StringUtil::cutString(text, kMaxTextBytes), "fonts/Zawgyi_One.ttf", 30.f,
                                            engine::Size(350.f, 0.f), engine::TextHAlignment::CENTER);
    if (bubble == nullptr || label == nullptr) return;
    label->setTextColor(engine::Color4B::BLACK);
    label->setScale(0.7f);
    const engine::Size labelSize = label->getContentSize();
    // The label is drawn at 0.7, so its size is scaled before the margins are added: 350 by 100
    // gives 285 by 120.
    const engine::Size size(0.7f * labelSize.width + 40.f, 0.7f * labelSize.height + 50.f);
    bubble->setContentSize(size);

    // The picture points at the seat from whichever quarter it sits in; a
    // point on a half line counts as left or bottom.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const bool right = at.x > win.width / 2.f;
    const bool top = at.y > win.height / 2.f;
    // On the right half most of the bubble extends left of the seat, on the left half to its
    // right, which keeps it towards the screen's middle.
    bubble->setAnchorPoint(engine::Vec2(right ? 0.85f : 0.15f, 0.65f));
    bubble->setFlippedX(right);
    bubble->setFlippedY(top);
    // The text shifts with the vertical flip: in a bubble 120 high its centre is at 48 when
    // flipped, otherwise at 72.
    label->setPosition(size.width / 2.f, (top ? 0.4f : 0.6f) * size.height);
    bubble->addChild(label);
    bubble->setName("ChatBubble");

    bubble->setPosition(at);
    table->addChild(bubble, kZOrder);
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds), engine::RemoveSelf::create()));
}
