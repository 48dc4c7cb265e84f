#pragma once
// The lobby's bet-level rules, apart from its widgets: which levels a room tab
// shows, the recommended level, the column numbering of the two tabs and the
// column palette. Static functions only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/LtvData.h"

class LobbyRules {
public:
    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
    };
    static constexpr int kPaletteSize = 8;

    // The levels of that room in list order, and the count of room-0 levels
    // of the whole list.
    static std::vector<LtvData> levelsOfRoom(const std::vector<LtvData>& all, int room, int32_t* countRoomNormal);
    // Money within [minAgCon, maxAgCon] (no upper bound when maxAgCon is 0).
    static bool isRecommended(const LtvData& level, int64_t money);
    // The index of the last recommended level; previous when none is.
    static int32_t indexBest(const std::vector<LtvData>& tab, int64_t money, int32_t previous);
    // The first column number of a tab: the VIP tab continues after the
    // normal tab's columns of two.
    static int32_t firstColumn(int room, int32_t countRoomNormal);
    // Columns of two levels for count levels.
    static int32_t columnCount(size_t count);
    // The palette colour of a column; numbers past the palette wrap round it.
    static Rgb columnColour(int32_t column);
    // "min - max" in the short money form, or "min+" without an upper bound.
    static std::string rangeText(int64_t minAgCon, int64_t maxAgCon);
};
