/*
 * Sorts arriving message texts into handle now, hold or drop, and keeps the held ones in order and
 * within bounds. The front entry's timeDelay steers arrive: while it is positive texts collect in
 * the last entry, and once it has run out the front merges into its successor. makeRoom hands the
 * oldest texts back to the caller and zeroes that delay, which changes what the next arrive does.
 */
#include "network/GamePacketHold.h"

#include <cstddef>
#include <iterator>
#include <utility>

GamePacketHold::Decision GamePacketHold::arrive(std::vector<DELAYEVT>& queue, std::string_view text,
                                                bool tableOpen) {
    if (queue.empty()) queue.emplace_back(0.f);
    DELAYEVT& front = queue.front();
    if (front.timeDelay > 0.f) {
        if (!tableOpen) return Decision::Dropped;
        DELAYEVT& target = queue.size() == 1 ? front : queue.back();
        target.listEvt.emplace_back(text);
        return Decision::Held;
    }
    if (queue.size() >= 2) {
        queue.back().listEvt.emplace_back(text);
        // The front's unplayed texts go ahead of everything the next entry holds.
        std::vector<std::string>& next = queue[1].listEvt;
        // With A and B in front, C in the next entry and D arriving, one entry is left holding A,
        // B, C, D. The front is erased only after its texts have moved.
        next.insert(next.begin(), std::make_move_iterator(front.listEvt.begin()),
                    std::make_move_iterator(front.listEvt.end()));
        queue.erase(queue.begin());
        return Decision::Held;
    }
    // The hold is over but older texts still wait, so the new one queues behind them instead of
    // overtaking.
    if (!front.listEvt.empty()) {
        front.listEvt.emplace_back(text);
        return Decision::Held;
    }
    return Decision::HandleNow;
}

size_t GamePacketHold::makeRoom(std::vector<DELAYEVT>& queue, size_t incomingBytes, std::vector<std::string>& out) {
    size_t texts = 0;
    size_t bytes = 0;
    for (const DELAYEVT& entry : queue) {
        texts += entry.listEvt.size();
        for (const std::string& text : entry.listEvt) bytes += text.size();
    }
    size_t taken = 0;
    // Front entry first: its texts are older than every later entry's.
    for (DELAYEVT& entry : queue) {
        std::vector<std::string>& held = entry.listEvt;
        size_t cut = 0;
        // With 256 texts held, one leaves so that the new one makes 256 again. A text larger than
        // the byte limit by itself empties the queue, and the loop ends there.
        while (cut < held.size() && (texts >= kMaxHeldTexts || bytes + incomingBytes > kMaxHeldBytes)) {
            bytes -= held[cut].size();
            --texts;
            out.push_back(std::move(held[cut]));
            ++cut;
        }
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(cut));
        taken += cut;
    }
    if (taken > 0) queue.front().timeDelay = 0.f;
    return taken;
}

void GamePacketHold::quoteValue(std::string& text, const std::string& pattern) {
    // Signed arithmetic makes a text under ten characters give a negative limit, where size_t
    // would wrap to a huge one.
    const long last = static_cast<long>(text.size()) - 10;  // matches start below this
    if (last <= 0) return;
    const size_t at = text.find(pattern);
    if (at == std::string::npos || static_cast<long>(at) >= last) return;
    // In {"Name":Bob,"x":1} the pattern is at 1 and six long, so start is 8, the B; the comma at
    // 11 ends the value.
    const size_t start = at + pattern.size() + 1;  // after the colon
    if (start >= text.size() || text[start] == '"') return;
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.find('}', start);
    if (end == std::string::npos) return;
    text = text.substr(0, start) + '"' + text.substr(start, end - start) + '"' + text.substr(end);
}

std::string GamePacketHold::repair(std::string text) {
    quoteValue(text, "\"Name\"");
    quoteValue(text, "\"NName\"");
    // The blank right after a comma goes when at least six characters follow
    // the comma; a second blank stays. Found with find, not byte by byte.
    const size_t size = text.size();
    std::string out;
    out.reserve(size);
    size_t from = 0;
    // In "[1, 2, 3]", nine characters long, the comma at 2 loses its blank as 8 < 9, but the one
    // at 5 keeps it.
    for (size_t at = text.find(", "); at != std::string::npos && at + 6 < size; at = text.find(", ", at + 2)) {
        out.append(text, from, at + 1 - from);
        from = at + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}
