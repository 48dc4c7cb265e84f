#pragma once
// The Boogyi table's own overlays: the rule page, the jackpot information
// popup and the jackpot history popup. The table screen keeps the nodes (it
// passes its members in by reference) and calls these from its menu item and
// its two jackpot buttons. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/TreePtr.h"

struct JackpotHistory;

namespace engine {
class Node;
class Scale9Sprite;
namespace ui {
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

// The rule page: the left half of the window, a title and one scrolling
// picture of the rules. Built on the first opening, then shown and hidden.
class BoogyiRulePage {
public:
    // Opens the page on screen (z 400), building it into spriteRule the first time.
    static void showRule(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& spriteRule);
};

// One row of the fixed jackpot table.
struct BoogyiJackpotRow {
    int64_t betLimit;
    const char* share;  // as shown, with a comma as decimal mark
    int64_t maxReward;
};

// The jackpot information popup: a fixed text and a fixed table of seven
// bet limits. Built on the first opening, then shown and hidden.
class BoogyiJackpotPopup {
public:
    static const std::array<BoogyiJackpotRow, 7>& jackpotRows();
    static const char* infoText();
    // Opens the popup on screen (z 400), building it into bgJackpot the first time.
    static void onjackPotClick(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& bgJackpot);
};

// The jackpot history popup: asks the server for a fresh history and shows
// the list stored at this moment, newest (last) first. Built at every
// opening, removed at every closing.
class BoogyiHistoryPopup {
public:
    // Sends the history request and opens a new popup on screen (z 600).
    static void onhistoryClick(engine::Node* screen, engine::TreePtr<engine::Scale9Sprite>& bgHistory,
                               engine::TreePtr<engine::ui::ListView>& scrollHistory);
    // One history row of the given width; n is its 1-based position.
    static engine::ui::Layout* createLayoutItem(const JackpotHistory& record, int n, float rowWidth);
    // "dd-mm-yyyy \nHH:MM:SS" in local time; empty when the time cannot be converted.
    static std::string times(int64_t ms);
};
