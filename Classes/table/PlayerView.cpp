/*
 * Builds the seat widget and runs its animations. build lays out the avatar, plate and labels, and
 * the setters then write straight into them, so it must have succeeded first. startTurn runs a
 * pulse on the avatar, an emptying ring and a circling spark; the ring's end calls endTurn(true),
 * which tells the seat and then hides ring and spark. updateMoney starts a count on the money
 * label, while setMoney writes a figure at once. Tagged actions double as state: a move or pulse
 * is under way while its tag is found.
 */
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"

#include <cstdio>

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "platform/StringUtil.h"
#include "platform/TextRunningHandler.h"
#include "ui/Avatar.h"

namespace {

constexpr int kBoogyi = 8810;
// The seat view's own move round the table and the avatar's turn pulse.
constexpr int kSeatMoveTag = 0x53744d76;
constexpr int kTurnPulseTag = 0x5475506c;

// A missing picture gives an empty sprite, so callers can place and attach it without a null
// check. Its size may be zero, which is why initProgressTimer tests the size before dividing by
// it.
engine::Sprite* pictureOrEmpty(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

engine::Label* seatLabel(float size, engine::TextHAlignment align = engine::TextHAlignment::CENTER) {
    return engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, size, engine::Size::ZERO, align);
}

}  // namespace

PlayerView* PlayerView::create() {
    auto* view = new PlayerView();
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

PlayerView::~PlayerView() {
    // Drops the view's own reference; a count still running holds another until it ends.
    if (_moneyRun != nullptr) _moneyRun->release();
}

bool PlayerView::build() {
    avatar = Avatar::createWithClip("", 0);
    if (avatar == nullptr) return false;
    addChild(avatar);
    avatar->setAvtSwallowTouches(true);
    // The callback is looked up at each touch, so it can be set after build, and clearing it
    // silences the avatar.
    avatar->setCallBack([this]() {
        if (touchCallback) touchCallback();
    });
    avatar->setBorder(0);
    avatarScale = 1.0f;
    setContentSize(avatar->getContentSize());
    const engine::Vec2 at = avatar->getPosition();
    const float ah = avatar->getContentSize().height;

    if (GamePlayManager::getInstance()->curGameId == kBoogyi) {
        infoBar = pictureOrEmpty("img/game/boogyi/playerview/bkg_thanhbar.png");
        const float barHeight = infoBar->getContentSize().height;
        // The width is fixed before the children are placed, since they sit at fractions of it: at
        // 157 the name goes to x 78.5, the chip to 31.4 and the money to 86.35.
        infoBar->setContentSize(engine::Size(157.f, barHeight));
        infoBar->setPosition(engine::Vec2(at.x, at.y - 0.549f * ah));
        addChild(infoBar);
        const engine::Size bar = infoBar->getContentSize();
        nameLabel = seatLabel(18);
        nameLabel->setPosition(engine::Vec2(bar.width / 2, 0.7f * bar.height));
        infoBar->addChild(nameLabel);
        chipIcon = pictureOrEmpty("img/gamelistnew/icon_chip.png");
        chipIcon->setScale(0.8f);
        chipIcon->setPosition(engine::Vec2(0.2f * bar.width, 0.25f * bar.height));
        infoBar->addChild(chipIcon);
        moneyLabel = seatLabel(18);
        moneyLabel->setTextColor(engine::Color4B::YELLOW);
        moneyLabel->setPosition(engine::Vec2(0.55f * bar.width, 0.25f * bar.height));
        infoBar->addChild(moneyLabel);
        vipBackground = pictureOrEmpty("img/game/boogyi/playerview/bg_vip.png");
        vipBackground->setPosition(engine::Vec2(at.x, ah / 2));
        addChild(vipBackground);
        const engine::Size plate = vipBackground->getContentSize();
        starLabel = seatLabel(20);
        starLabel->setTextColor(engine::Color4B::YELLOW);
        starLabel->setOpacity(0);
        starLabel->setPosition(engine::Vec2(0.6f * plate.width, 0.5f * plate.height));
        vipBackground->addChild(starLabel);
        levelLabel = seatLabel(20);
        levelLabel->setTextColor(engine::Color4B::YELLOW);
        levelLabel->setPosition(engine::Vec2(0.5f * plate.width, 0.45f * plate.height));
        vipBackground->addChild(levelLabel);
    } else {
        infoBar = pictureOrEmpty("img/game/bkg_thanhbar.png");
        infoBar->setPosition(engine::Vec2(at.x, at.y - 0.549f * ah));
        addChild(infoBar);
        const engine::Size bar = infoBar->getContentSize();
        nameLabel = seatLabel(18, engine::TextHAlignment::LEFT);
        nameLabel->setPosition(engine::Vec2(0.3f * bar.width, 37));
        infoBar->addChild(nameLabel);
        moneyLabel = seatLabel(18);
        moneyLabel->setTextColor(engine::Color4B::YELLOW);
        moneyLabel->setPosition(engine::Vec2(bar.width / 2, 11));
        infoBar->addChild(moneyLabel);
        starLabel = seatLabel(18);
        // Star and level share one spot. At opacity 0 the star text is still written by setStar
        // but not seen, which leaves the level readable.
        starLabel->setOpacity(0);
        starLabel->setPosition(engine::Vec2(bar.width - 22, 37));
        infoBar->addChild(starLabel);
        levelLabel = seatLabel(18);
        levelLabel->setPosition(engine::Vec2(bar.width - 22, 37));
        infoBar->addChild(levelLabel);
    }

    hostIcon = pictureOrEmpty("img/game/ic_host.png");
    hostIcon->setPosition(infoBar->getPosition() + engine::Vec2(-85, 15));
    hostIcon->setVisible(false);
    addChild(hostIcon);
    return true;
}

void PlayerView::setName(std::string playerName) {
    name = std::move(playerName);
    nameLabel->setString(name);
    StringUtil::cutLabel(nameLabel, infoBar->getContentSize().width / 2);
}

// A count to the same figure is left running. Player::updateMoney relies on this: it calls here
// straight after starting a count, and both sides raise negatives to 0, so the targets agree.
void PlayerView::setMoney(long long money) {
    // A count still running to another figure would write over this one.
    if (_moneyRun != nullptr && _moneyRun->isRunning() && _moneyRun->getTarget() != money) _moneyRun->stop();
    _shownMoney = money;
    moneyLabel->setString(StringUtil::formatNumber(money, 3));
}

void PlayerView::setStar(int star) { starLabel->setString("V." + std::to_string(star)); }

void PlayerView::setLevel(int level) { levelLabel->setString("Lv." + std::to_string(level)); }

void PlayerView::setHost(bool host) {
    switch (GamePlayManager::getInstance()->curGameId) {
        case 8807:
        case 8802:
        case 1004:
        case 8810:
        case 8818:
            return;
        default:
            hostIcon->setVisible(host);
    }
}

void PlayerView::setDark(bool dark) { avatar->setColorAvatar(dark ? engine::Color3B::GRAY : engine::Color3B::WHITE); }

// Runs once, on the first startTurn: another call would hang a second ring and spark on the
// avatar. endTurn takes a non-null turnTimer as proof that turnSpinner exists too.
void PlayerView::initProgressTimer() {
    engine::Sprite* ring = pictureOrEmpty("img/game/cdtime_big.png");
    ring->setColor(engine::Color3B::GREEN);
    const engine::Size want = avatar->getContentSize();
    const engine::Size have = ring->getContentSize();
    if (have.width > 0 && have.height > 0) ring->setScale(want.width / have.width, want.height / have.height);
    turnTimer = engine::ProgressTimer::create(ring);
    turnTimer->setType(engine::ProgressTimer::Type::RADIAL);
    turnTimer->setReverseDirection(true);
    turnTimer->setPercentage(100.f);
    turnTimer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    turnTimer->setScale(1.15f);
    avatar->addChild(turnTimer, -1);

    turnSpinner = engine::Node::create();
    turnParticle = engine::ParticleSystemQuad::create("particles/test1.plist");
    if (turnParticle == nullptr) turnParticle = engine::ParticleSystemQuad::create();
    turnParticle->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    // The particle sits off the spinner's origin, so turning the spinner swings it round in a
    // circle, with radius 55 for an avatar 100 high.
    turnParticle->setPosition(engine::Vec2(0, avatar->getContentSize().height / 2 + 5));
    auto* batch = engine::ParticleBatchNode::createWithTexture(turnParticle->getTexture(), 500);
    batch->addChild(turnParticle);
    turnSpinner->addChild(batch, 10);
    avatar->addChild(turnSpinner);
}

void PlayerView::moveTo(engine::Vec2 target) {
    // Read before stopAllActions, which removes the tagged move that restingScale looks for. If a
    // view resting at 0.8 is caught at 0.3 in mid-move, the new move still grows back to 0.8.
    const float scale = restingScale();
    _moveScale = scale;
    stopAllActions();
    engine::Action* move = engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.1f), engine::Place::create(target),
                                                    engine::ScaleTo::create(0.2f, scale),
                                                    engine::CallFunc::create([this, scale] { setScale(scale); }));
    move->setTag(kSeatMoveTag);
    runAction(move);
}

bool PlayerView::isMoving() const { return getActionByTag(kSeatMoveTag) != nullptr; }

float PlayerView::restingScale() const { return getActionByTag(kSeatMoveTag) != nullptr ? _moveScale : getScale(); }

bool PlayerView::turnPulseRunning() const {
    return avatar != nullptr && avatar->getActionByTag(kTurnPulseTag) != nullptr;
}

void PlayerView::startTurn(float seconds) {
    // A pulse still running ends where it began, at the resting scale.
    avatar->stopActionByTag(kTurnPulseTag);
    // Both targets are absolute and built on avatarScale: 1.0 grows to 1.1 and returns to 1.0, so
    // pulses cut short do not add up over several turns.
    engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(0.25f, avatarScale + 0.1f),
                                                     engine::ScaleTo::create(0.25f, avatarScale));
    pulse->setTag(kTurnPulseTag);
    avatar->runAction(pulse);
    if (turnTimer == nullptr) initProgressTimer();
    // Also drops the previous countdown's pending endTurn(true), which would otherwise cut the new
    // turn short.
    turnTimer->stopAllActions();
    turnTimer->setVisible(true);
    turnTimer->setPercentage(100.f);
    turnTimer->runAction(engine::Sequence::create(engine::ProgressFromTo::create(seconds, 100.f, 0.f),
                                                  engine::CallFunc::create([this]() { endTurn(true); })));
    turnSpinner->stopAllActions();
    // RotateBy adds to the present angle, so one left by an interrupted turn has to be cleared.
    // The spark then keeps pace with the ring: 5 seconds into a 10-second turn they stand at 180
    // degrees and 50 percent.
    turnSpinner->setRotation(0);
    turnSpinner->setVisible(true);
    turnSpinner->runAction(engine::RotateBy::create(seconds, 360.f));
}

// The seat's callback calls endTurn(false) on this view, which skips the callback branch and so
// goes no deeper. The hiding below runs after the callback, so a turn started on this view from
// inside it would be stopped again.
void PlayerView::endTurn(bool runCallback) {
    if (runCallback && endTurnCallback) {
        // The callback may replace itself; run a copy.
        std::function<void()> callback = endTurnCallback;
        callback();
    }
    if (turnTimer == nullptr) return;
    turnTimer->stopAllActions();
    turnTimer->setPercentage(0.f);
    turnTimer->setVisible(false);
    turnSpinner->stopAllActions();
    turnSpinner->setRotation(0);
    turnSpinner->setVisible(false);
}

void PlayerView::updateMoney(long long newMoney, long long oldMoney, bool effect) {
    // Taken from newMoney before it is raised to 0, and saturated so that two extreme amounts
    // cannot overflow.
    if (effect) effectChangeMoney(money::subSaturated(newMoney, oldMoney));
    if (_moneyRun != nullptr) {
        _moneyRun->release();
        _moneyRun = nullptr;
    }
    auto* run = TextRunningHandler::create();
    // This reference passes to the run when the count starts; when it does not, the else branch
    // drops it and _moneyRun stays null.
    run->retain();
    // The longest key takes 32 bytes: 11 letters, 20 characters for the lowest long long and the
    // final zero.
    char key[48];
    std::snprintf(key, sizeof key, "ChangeMoney%lld", newMoney);
    const long long target = newMoney < 0 ? 0 : newMoney;
    // Set as the count begins, so getShownMoney gives the final figure while the label is still on
    // its way.
    _shownMoney = target;
    if (run->handleTextRunning(moneyLabel, oldMoney, target, key)) {
        // The run now owns the first reference and drops it when it ends; the
        // view keeps a second one to read the run.
        run->retain();
        _moneyRun = run;
    } else {
        run->release();
    }
}

void PlayerView::effectChangeMoney(long long delta) {
    if (delta == 0) return;
    char text[32];
    std::snprintf(text, sizeof text, delta > 0 ? "+%lld" : "%lld", delta);
    effectTextFly(text, delta < 0);
}

void PlayerView::effectTextFly(std::string text, bool negative) {
    // The label is a child of the view, so it moves and shrinks with the seat. No member tracks
    // it: it rises 100 over 2.5 seconds and removes itself.
    engine::Label* label =
        engine::Label::createWithBMFont(negative ? res::FONTS_NEGATIVE_FONT_FNT : res::FONTS_POSITIVE_FONT_FNT, text);
    label->setScale(0.6f);
    addChild(label);
    label->setGlobalZOrder(500);
    label->runAction(
        engine::Sequence::create(engine::MoveBy::create(2.5f, engine::Vec2(0, 100)), engine::RemoveSelf::create()));
}
