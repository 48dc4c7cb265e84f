/*
 * Reads the second character of a chat code to choose between an emoticon played on the sender's
 * seat and an item flown to the target's seat. Seats are resolved to points first, and a failed
 * lookup ends the call before anything is drawn. Both paths finish in playOnce, the item's from a
 * callback at the end of its flight.
 */
#include "table/CommonAction.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "platform/SoundManager.h"
#include "table/GameView.h"
#include "table/rules/EmoteCodes.h"

namespace {

// A one-shot skeleton on the table that removes itself after the effect time.
void playOnce(engine::Node* table, const std::string& skeleton, const std::string& atlas, const engine::Vec2& at,
              float scale) {
    engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(skeleton, atlas, 1.f);
    if (anim == nullptr) return;
    anim->setName(skeleton);
    table->addChild(anim, CommonAction::kZOrder);
    anim->setPosition(at);
    anim->setAnimation(0, "animation", false);
    anim->setScale(scale);
    // Removal follows the fixed delay, not the end of the animation, so a skeleton that plays
    // longer than 2 s is cut off.
    anim->runAction(engine::Sequence::create(engine::DelayTime::create(CommonAction::kEffectSeconds),
                                             engine::RemoveSelf::create()));
}

}  // namespace

CommonAction* CommonAction::create() {
    auto* action = new CommonAction();
    if (!action->init()) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void CommonAction::emoAction(std::string sender, std::string target, std::string code) {
    auto* table = GameView::current();
    engine::Vec2 start;
    if (table == nullptr || !table->seatViewPosition(sender, start)) return;

    if (code.size() >= 2 && code[1] == 'e') {
        const int n = EmoteCodes::emoticonNumber(code);
        if (n == 0) return;
        playOnce(table, EmoteCodes::emoticonSkeleton(n), EmoteCodes::emoticonAtlas(n), start, kEmoticonScale);
        return;
    }
    if (code.size() < 2 || code[1] != 'f') return;
    engine::Vec2 end;
    if (!table->seatViewPosition(target, end)) return;
    const int n = EmoteCodes::itemNumber(code);
    // Item numbers start at 0, so a negative number marks an unknown code here, whereas for
    // emoticons 0 does.
    if (n < 0) return;

    engine::Sprite* sprite = engine::Sprite::create(EmoteCodes::itemFlyingPicture(n));
    if (sprite == nullptr) sprite = engine::Sprite::create();  // a missing picture still flies and lands
    if (sprite == nullptr) return;
    itemSprite = sprite;
    sprite->setName("ThrownItem");
    sprite->setPosition(start);
    // Speed is constant, so the time grows with the distance: 1400 points take 2 s, 350 take 0.5
    // s.
    const float seconds = start.distance(end) / kItemSpeed;
    table->addChild(sprite, kZOrder);
    // The landing keeps its own copies: this object is gone by then.
    const std::string skeleton = EmoteCodes::itemLandingSkeleton(n);
    const std::string atlas = EmoteCodes::itemLandingAtlas(n);
    const std::string sound = EmoteCodes::itemLandingSound(n);
    sprite->runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(seconds, end), kFlightEaseRate),
                                 engine::CallFuncN::create([skeleton, atlas, sound, end](engine::Node* picture) {
                                     // The parent has to be read before the picture is removed,
                                     // because it is the node that receives the landing effect. A
                                     // picture with no parent gets neither effect nor sound.
                                     engine::Node* screen = picture->getParent();
                                     if (screen != nullptr) {
                                         playOnce(screen, skeleton, atlas, end, 1.f);
                                         SoundManager::playSFX(sound.c_str());
                                     }
                                     picture->removeFromParent();
                                 })));
}
