#pragma once
// The widget of one seat: a round avatar with the name plate under it
// (name, level, money), the host mark, the turn ring with its circling spark,
// the flying money change and the counting money label. The base of the
// per-game seat views; the seat model Player drives it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

class Avatar;
class TextRunningHandler;

namespace engine {
class Label;
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
}  // namespace engine

class PlayerView : public engine::Node {
public:
    static PlayerView* create();

    // The player's name, cut to half the plate's width. (Node names are set
    // through engine::Node::setName.)
    void setName(std::string playerName);
    void setMoney(long long money);
    void setLevel(int level);
    // In Bohn, Pokdeng, Vevi Plus, Boogyi and the slot machine: no change.
    void setHost(bool host);
    // Grey avatar when dark.
    void setDark(bool dark);
    // A seat that is not ready shows a grey avatar.
    void setReady(bool ready) { setDark(!ready); }
    void setTochCallBack(std::function<void()> callback) { touchCallback = std::move(callback); }
    void setEndTurnCallBack(std::function<void()> callback) { endTurnCallback = std::move(callback); }

    // The turn ring empties in seconds, then endTurn(true) runs.
    void startTurn(float seconds);
    // runCallback: the end-turn callback first. Then ring and spark stop.
    void endTurn(bool runCallback);
    void initProgressTimer();

    // Shrinks, jumps to target and grows back to the view's resting scale
    // (the one it had before any move still running began).
    void moveTo(engine::Vec2 target);
    float restingScale() const;
    // A seat move (moveTo) is under way.
    bool isMoving() const;
    // The avatar's turn pulse is under way (its scale is not the resting one).
    bool turnPulseRunning() const;

    void effectChangeMoney(long long delta);
    void effectTextFly(std::string text, bool negative);

    // Hooks of the per-game seat views.
    virtual void updateMoney(long long newMoney, long long oldMoney, bool effect);
    virtual void setStar(int star);
    virtual void setTrangThai(int state) { (void)state; }
    virtual void setPoint(int point) { (void)point; }
    virtual void setTypePlayer(bool type) { (void)type; }
    virtual void setDealer(bool dealer, bool animate) {
        (void)dealer;
        (void)animate;
    }
    virtual void updatePlayerAvata(std::string decoration) { (void)decoration; }

    ~PlayerView() override;

    std::function<void()> touchCallback;
    std::function<void()> endTurnCallback;
    float avatarScale = 1.0f;
    engine::Label* nameLabel = nullptr;
    engine::Label* starLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* moneyLabel = nullptr;
    Avatar* avatar = nullptr;
    engine::ProgressTimer* turnTimer = nullptr;
    engine::Sprite* hostIcon = nullptr;
    engine::Sprite* infoBar = nullptr;
    engine::Sprite* vipBackground = nullptr;
    engine::Sprite* chipIcon = nullptr;
    engine::ParticleSystemQuad* turnParticle = nullptr;
    engine::Node* turnSpinner = nullptr;
    std::string name;

    // The money the label shows once any count has ended.
    long long getShownMoney() const { return _shownMoney; }
    // The last money count started (held until the next one), else null.
    TextRunningHandler* moneyRun() const { return _moneyRun; }

protected:
    PlayerView() = default;
    bool build();

private:
    TextRunningHandler* _moneyRun = nullptr;
    float _moveScale = 1.0f;
    long long _shownMoney = 0;
};
