#pragma once
// The pure rules of game-message arrival: whether a message is handled at
// once, held in the delayed game-event queue, or dropped, and the repair of a
// message whose "Name" or "NName" value came without quotes. Pure: no engine.
//
// Held messages are never lost: when the front entry's hold is over and a
// later entry exists, the front entry goes, but the texts it still holds move,
// in order, to the head of the next entry. They are bounded as the socket's
// queue is (texts and bytes); past the bound the hold ends early and the
// oldest held texts are handed back to be handled at once, so a table never
// misses a step of its game: it shows its result for less time instead.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/DELAYEVT.h"

class GamePacketHold {
public:
    enum class Decision { HandleNow, Held, Dropped };

    static constexpr size_t kMaxHeldTexts = 256;
    static constexpr size_t kMaxHeldBytes = size_t{64} << 20;

    // Makes room for one more held text of incomingBytes: while the queue
    // holds kMaxHeldTexts texts, or its texts and the new one pass
    // kMaxHeldBytes, the oldest text leaves the queue for out (oldest first)
    // and the front entry's hold ends. Returns how many left.
    static size_t makeRoom(std::vector<DELAYEVT>& queue, size_t incomingBytes, std::vector<std::string>& out);

    // Applies the arrival rules to queue for one message text. tableOpen: a
    // table screen is open. An empty queue gets its first entry first.
    static Decision arrive(std::vector<DELAYEVT>& queue, std::string_view text, bool tableOpen);

    // Puts double quotes around a bare "Name" / "NName" value and removes one
    // blank after each comma (outside the last five characters). A bare value
    // with no comma after it ends at the next '}'; with neither, that pass
    // leaves the text as it was. Never throws.
    static std::string repair(std::string text);

private:
    static void quoteValue(std::string& text, const std::string& pattern);
};
