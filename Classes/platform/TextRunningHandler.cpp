#include "platform/TextRunningHandler.h"

#include <memory>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scheduler.h"
#include "platform/StringUtil.h"

namespace {

using u64 = unsigned long long;

// Distance between two amounts; exact over the whole range.
u64 distance(long long a, long long b) {
    return a < b ? static_cast<u64>(b) - static_cast<u64>(a) : static_cast<u64>(a) - static_cast<u64>(b);
}

// current moved towards target by size, stopping on the target. size is at
// most the largest long long, and a move that falls short stays strictly
// between the two, so the sum never overflows.
long long moveToward(long long current, long long target, u64 size) {
    if (size >= distance(current, target)) return target;
    const long long step = static_cast<long long>(size);
    return current < target ? current + step : current - step;
}

u64 magnitude(long long v) { return v < 0 ? 0ULL - static_cast<u64>(v) : static_cast<u64>(v); }

// The run counting on each label: a label shows one count at a time.
std::unordered_map<const engine::Label*, TextRunningHandler*>& runs() {
    static auto* byLabel = new std::unordered_map<const engine::Label*, TextRunningHandler*>();
    return *byLabel;
}

}  // namespace

// The run's reference to its handler. The scheduler keeps the tick, and the
// tick keeps this; whichever way the tick is dropped (the run's end, the
// label's cleanup or destruction, another run under the same key), the
// handler is let go exactly once, after its last tick has returned.
class TextRunningHandler::RunHold {
public:
    explicit RunHold(TextRunningHandler* handler) : _handler(handler) {}
    ~RunHold() {
        const auto found = runs().find(_handler->m_label);
        if (found != runs().end() && found->second == _handler) runs().erase(found);
        _handler->m_label = nullptr;
        _handler->release();
    }
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

private:
    TextRunningHandler* _handler;
};

TextRunningHandler* TextRunningHandler::create() {
    auto* handler = new TextRunningHandler();
    if (!handler->init()) {
        delete handler;
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool TextRunningHandler::prepare(engine::Label* label, long long from, long long to, const std::string& key) {
    if (from == to) return false;
    if (label == nullptr) {
        engine::logOnce("TextRunningHandler.nullLabel", "TextRunningHandler: no label; nothing runs");
        return false;
    }
    if (key.empty()) {
        engine::logOnce("TextRunningHandler.emptyKey", "TextRunningHandler: empty key; nothing runs");
        return false;
    }
    if (m_started) {
        engine::logOnce("TextRunningHandler.reused", "TextRunningHandler: a handler runs once; start ignored");
        return false;
    }
    // A run still counting on this label, under another key, would go on
    // writing it and could end after this one, on an older amount.
    const auto running = runs().find(label);
    if (running != runs().end()) running->second->stop();
    m_started = true;
    m_key = key;
    m_label = label;
    label->stopAllActions();
    m_current = from;
    m_target = to;
    return true;
}

bool TextRunningHandler::startEveryFrame(engine::Label* label, long long from, long long to, const std::string& key,
                                         unsigned long long parts) {
    if (!prepare(label, from, to, key)) return false;
    const u64 change = distance(from, to);
    const long long size = change > parts ? static_cast<long long>(change / parts) : 1;
    m_step = to > from ? size : -size;
    scheduleTick(&TextRunningHandler::updateText, 0.f);
    return true;
}

bool TextRunningHandler::handleTextRunning(engine::Label* label, long long from, long long to, std::string key,
                                           bool /*unused*/) {
    return startEveryFrame(label, from, to, key, 30);
}

bool TextRunningHandler::handleTextRunningSlot(engine::Label* label, long long from, long long to, std::string key,
                                               bool /*unused*/) {
    return startEveryFrame(label, from, to, key, 10);
}

bool TextRunningHandler::handleTextRunning2(engine::Label* label, long long from, long long to, std::string key,
                                            long long step) {
    if (!prepare(label, from, to, key)) return false;
    m_step = step != 0 ? step : to / 50;
    if (to > from && m_step <= 0) {
        // No step towards the target: a fiftieth of the change keeps the run finite.
        const u64 fiftieth = distance(from, to) / 50;
        m_step = fiftieth > 0 ? static_cast<long long>(fiftieth) : 1;
    }
    scheduleTick(&TextRunningHandler::updateText2, 0.1f);
    return true;
}

void TextRunningHandler::scheduleTick(void (TextRunningHandler::*tick)(float), float interval) {
    auto hold = std::make_shared<RunHold>(this);
    runs()[m_label] = this;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, tick, hold](float dt) { (this->*tick)(dt); }, m_label, interval, false, m_key);
}

void TextRunningHandler::stop() {
    if (m_label == nullptr) return;
    // Dropping the tick drops the run's hold (see finishTick).
    engine::Director::getInstance()->getScheduler()->unschedule(m_key, m_label);
}

void TextRunningHandler::updateText(float /*dt*/) {
    if (m_label == nullptr) return;
    m_current = moveToward(m_current, m_target, magnitude(m_step));
    m_label->setString(StringUtil::formatNumber(m_current));
    if (m_current == m_target) finishTick(true);
}

void TextRunningHandler::updateText2(float /*dt*/) {
    if (m_label == nullptr) return;
    // Upward only: a run downward lands on the target at once.
    m_current = m_current >= m_target ? m_target : moveToward(m_current, m_target, magnitude(m_step));
    m_label->setString(StringUtil::formatNumber(m_current));
    if (m_current >= m_target) finishTick(false);
}

void TextRunningHandler::finishTick(bool stopActions) {
    engine::Label* label = m_label;
    if (stopActions) label->stopAllActions();
    // Dropping the tick drops the run's hold, which releases this handler
    // once the tick running now has returned.
    engine::Director::getInstance()->getScheduler()->unschedule(m_key, label);
}
