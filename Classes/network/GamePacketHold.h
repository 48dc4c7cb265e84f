#pragma once
// The pure rules of game-message arrival: whether a message is handled at
// once, held in the delayed game-event queue, or dropped, and the repair of a
// message whose "Name" or "NName" value came without quotes. Pure: no engine.
//
// Held messages are never lost: when the front entry's hold is over and a
// later entry exists, the front entry goes, but the texts it still holds move,
// in order, to the head of the next entry.

#include <string>
#include <string_view>
#include <vector>

#include "core/DELAYEVT.h"

class GamePacketHold {
public:
    enum class Decision { HandleNow, Held, Dropped };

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
