// The table screen's pot and jackpot counters and its win effects.
#include <cstdio>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/rules/MoneyMath.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/UiCallLog.h"

namespace {

// The two games in which setJackPot draws its counter.
constexpr int kBinh = 8044;
constexpr int kBoogyi = 8810;

// How one counter looks. xs points to an array with at least digits entries, each the x of one
// digit as a fraction of the panel's width; yFraction is the shared height in the same way. A
// digit stands at scale rest, and one that changes grows to popUp and settles at popDown.
struct CounterLook {
    const char* panel;
    const float* xs;
    size_t digits;
    float yFraction;
    bool black;
    float rest;
    float popUp;
    float popDown;
};

// One entry for each digit, from the left. The lengths, 10 and 11, must match the digit counts
// given below, because updateCounter reads that many entries.
constexpr float kPotXs[] = {0.23f, 0.318f, 0.391f, 0.468f, 0.556f, 0.63f, 0.705f, 0.796f, 0.868f, 0.945f};
constexpr float kJackpotXs[] = {0.172f, 0.241f, 0.307f, 0.376f, 0.445f, 0.518f, 0.583f, 0.653f, 0.722f, 0.788f, 0.861f};
const CounterLook kPot{"img/game/pot.png", kPotXs, 10, 0.5f, false, 0.8f, 1.5f, 0.75f};
const CounterLook kJackpot{"img/game/boogyi/btn_jackpot.png", kJackpotXs, 11, 0.25f, true, 0.7f, 1.2f, 0.7f};

// The text a counter shows for value: zero-padded to its digit count; a
// longer text keeps its last digits (the counter never writes past its last
// label).
std::string counterText(long long value, size_t digits) {
    std::string text = std::to_string(value);
    // With 10 digits, 1234 gives "0000001234" and 12345678901 gives "2345678901".
    if (text.size() < digits) return std::string(digits - text.size(), '0') + text;
    return text.substr(text.size() - digits);
}

// Builds the panel with its digit labels when panel is null, then writes value into the labels in
// place. The panel and the labels belong together and the caller keeps both between calls;
// topRight matters just when the panel is built.
void updateCounter(GameView* screen, engine::TreePtr<engine::Scale9Sprite>& panel, std::vector<engine::Label*>& labels,
                   const CounterLook& look, long long value, bool topRight) {
    if (panel == nullptr) {
        // These are plain pointers to the children of an earlier panel, so they are dropped before
        // the new panel's labels are stored.
        labels.clear();
        engine::Scale9Sprite* made = engine::Scale9Sprite::create(look.panel);
        screen->addChild(made, 0);
        panel = made;
        const engine::Size size = made->getContentSize();
        for (size_t i = 0; i < look.digits; ++i) {
            engine::Label* digit = engine::Label::createWithTTF("0", res::FONTS_ZAWGYI_ONE_TTF, 36.f);
            if (look.black) digit->setTextColor(engine::Color4B::BLACK);
            digit->setScale(look.rest);
            // On a panel 400 wide, the first pot digit stands at 0.23 * 400 = 92.
            digit->setPosition(engine::Vec2(look.xs[i] * size.width, size.height * look.yFraction));
            made->addChild(digit);
            labels.push_back(digit);
        }
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        if (topRight)
            made->setPosition(engine::Vec2(window.width - size.width - 20, window.height - size.height / 2));
        else
            made->setPosition(engine::Vec2(0.5f * window.width, 0.77f * window.height));
    }
    const std::string text = counterText(value, labels.size());
    // Digits are compared from the left, and after the first difference the ones to its right pop
    // too, changed or not: from 1250 to 1350 the 3 pops, and so do the 5 and the 0 behind it.
    bool changed = false;
    for (size_t k = 0; k < text.size() && k < labels.size(); ++k) {
        engine::Label* digit = labels[k];
        const std::string ch(1, text[k]);
        // A pop still running from the update before would leave the digit at some size in
        // between, so it is stopped and the scale put back first.
        digit->stopAllActions();
        digit->setScale(look.rest);
        // The old text must be compared before setString replaces it. New labels start at "0", so
        // on a fresh panel leading zeros do not pop.
        if (digit->getString() != ch || changed) {
            changed = true;
            digit->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, look.popUp),
                                                      engine::ScaleTo::create(0.2f, look.popDown)));
        }
        digit->setString(ch);
    }
}

// Passes a failed load on as null, so callers must test the result before placing it. The caller
// also adds the animation to the scene.
engine::SkeletonAnimation* loopingAnimation(const std::string& json, const std::string& atlas,
                                            const std::string& name) {
    engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(json, atlas, 1.f);
    if (anim != nullptr) anim->setAnimation(0, name, true);
    return anim;
}

}  // namespace

void GameView::setPot(long long pot) {
    // The full value is kept here because the counter shows no more than its last ten digits.
    potValue = pot;
    updateCounter(this, potPanel, listPotDigits, kPot, pot, false);
}

void GameView::setJackPot(long long jackpot) {
    // The last value is kept in every game; only Boogyi and Binh show it.
    jackpotValue = jackpot;
    const int game = GamePlayManager::getInstance()->curGameId;
    if (game != kBoogyi && game != kBinh) return;
    updateCounter(this, jackpotPanel, listJackpotDigits, kJackpot, jackpot, true);
}

// Plays the jackpot animation at the winner's seat. The name and amount are stored before the seat
// is looked up, so they are kept even when there is nothing to play; the seat's money is not
// changed here.
void GameView::hieuUngWinJackpot(std::string name, long long amount) {
    UiCallLog::record("GameView::hieuUngWinJackpot(" + name + "," + std::to_string(amount) + ")");
    jackpotWinnerName = name;
    jackpotWinAmount = amount;
    Player* seat = getPlayer(name);
    if (seat == nullptr || seat->playerView == nullptr) return;
    engine::SkeletonAnimation* anim =
        loopingAnimation("animation/jackoooi/skeleton.json", "animation/jackoooi/skeleton.atlas", "twopair");
    if (anim == nullptr) return;
    anim->setPosition(seat->playerView->getPosition());
    addChild(anim, 100);
    // The animation loops without end, so this sequence limits it: 2 s in view, a short fade, then
    // removal.
    anim->runAction(engine::Sequence::create(engine::FadeTo::create(0.01f, 255), engine::DelayTime::create(2.f),
                                             engine::FadeTo::create(0.05f, 0), engine::RemoveSelf::create()));
}

// Shows the win banner and adds amount to the winner's money. An unknown name ends the call before
// the sound, the banner and the money; a seat without a view is still paid. The banner is built on
// the first win and used again for later ones.
void GameView::showJackpotWin(std::string name, long long amount) {
    UiCallLog::record("GameView::showJackpotWin(" + name + "," + std::to_string(amount) + ")");
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    SoundManager::playSFX("sounds/velmarosti/win_banker.mp3");
    if (jackpotWinBanner == nullptr) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        engine::Scale9Sprite* banner = engine::Scale9Sprite::create("img/game/maubinh/black_mask.png");
        banner->setPreferredSize(window);
        banner->setPosition(engine::Vec2(window.width / 2, window.height / 2));
        addChild(banner, 420);
        jackpotWinBanner = banner;
        const engine::Size size = banner->getContentSize();
        engine::SkeletonAnimation* anim = loopingAnimation("animation/maubinh/jackpot/skeleton.json",
                                                           "animation/maubinh/jackpot/skeleton.atlas", "animation");
        if (anim != nullptr) {
            // Placed by the banner's content size because it is a child of the banner, not of the
            // screen.
            anim->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            banner->addChild(anim);
        }
        engine::Label* label = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f, engine::Size::ZERO,
                                                            engine::TextHAlignment::CENTER);
        label->enableOutline(engine::Color4B::BLACK, 2);
        label->setMaxLineWidth(0.7f * window.width);
        label->setPosition(engine::Vec2(size.width / 2, size.height * 0.53f));
        banner->addChild(label);
        jackpotWinLabel = label;
    }
    // The last run ended with Hide, so a banner used again must be made visible first.
    jackpotWinBanner->setVisible(true);
    if (jackpotWinLabel != nullptr)
        jackpotWinLabel->setString(StringUtil::formatText(ConfigLoader::getInstance()->CFS("binh_jackpot_win"),
                                                          {seat->name, StringUtil::formatNumber(amount, 3)}));
    seat->updateMoney(money::addSaturated(seat->money, amount), true);
    // Scaling to 0 and stopping the old sequence lets a second win start afresh. Without the stop,
    // the Hide of the first run, due 0.2 + 1.8 = 2 s after its start, would cut the second one
    // short.
    jackpotWinBanner->setScale(0.f);
    jackpotWinBanner->stopAllActions();
    jackpotWinBanner->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)),
                                 engine::DelayTime::create(1.8f), engine::Hide::create()));
}

// Prepares looping win, lose and, if asked, draw animations at each point, all hidden until
// someone shows an entry of the lists. Entry i belongs to points[i] as long as the animations of
// that kind load, since a failed one adds no entry.
void GameView::setAnimationWinLose(const std::vector<engine::Vec2>& points, bool withDraw) {
    listAnimWin.clear();
    listAnimLose.clear();
    listAnimDraw.clear();
    struct Kind {
        const char* json;
        const char* atlas;
        const char* name;
        std::vector<engine::TreePtr<engine::SkeletonAnimation>>* list;
    };
    // Each row carries the list its animations go to, so the loop below needs no branch for each
    // kind.
    const Kind kinds[] = {
        {"animation/thang/win.json", "animation/thang/win.atlas", "animation", &listAnimWin},
        {"animation/thua/lose.json", "animation/thua/lose.atlas", "animation", &listAnimLose},
        {"animation/draw/draw.json", "animation/draw/draw.atlas", "eng", &listAnimDraw},
    };
    for (const engine::Vec2& point : points) {
        for (const Kind& kind : kinds) {
            // The draw row is known by the list it points to; without withDraw, listAnimDraw stays
            // empty.
            if (kind.list == &listAnimDraw && !withDraw) continue;
            engine::SkeletonAnimation* anim = loopingAnimation(kind.json, kind.atlas, kind.name);
            if (anim == nullptr) continue;
            anim->setPosition(point);
            addChild(anim, 300);
            anim->setVisible(false);
            kind.list->push_back(anim);
        }
    }
}

// Floats a round's result up from position. A gain gets the positive font and a "+"; zero and
// losses get the negative font and the formatted text as it is.
void GameView::showEffectWhenFinish(engine::Vec2 position, long long amount) {
    const std::string money = StringUtil::formatMoneyNumber(static_cast<double>(amount));
    engine::Label* label = amount > 0 ? engine::Label::createWithBMFont(res::FONTS_POSITIVE_FONT_FNT, "+" + money)
                                      : engine::Label::createWithBMFont(res::FONTS_NEGATIVE_FONT_FNT, money);
    label->setPosition(position);
    label->setScale(0.6f);
    addChild(label);
    label->setGlobalZOrder(500);
    // The label is kept in no member, so the sequence removes it after the 2.5 s rise.
    label->runAction(
        engine::Sequence::create(engine::MoveBy::create(2.5f, engine::Vec2(0, 70)), engine::RemoveSelf::create()));
}
