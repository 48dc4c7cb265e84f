/*
 * Turns the level list, a room number and the player's money into what the bet list shows, keeping
 * no state between calls. levelsOfRoom also yields the normal-room count that firstColumn needs,
 * so it runs first when a tab is built.
 */
#include "frontend/LobbyRules.h"

#include "platform/StringUtil.h"

std::vector<LtvData> LobbyRules::levelsOfRoom(const std::vector<LtvData>& all, int room, int32_t* countRoomNormal) {
    std::vector<LtvData> tab;
    int32_t normal = 0;
    for (const LtvData& level : all) {
        if (level.room == room) tab.push_back(level);
        if (level.room == 0) ++normal;
    }
    if (countRoomNormal != nullptr) *countRoomNormal = normal;
    return tab;
}

bool LobbyRules::isRecommended(const LtvData& level, int64_t money) {
    return money >= level.minAgCon && (level.maxAgCon == 0 || money <= level.maxAgCon);
}

int32_t LobbyRules::indexBest(const std::vector<LtvData>& tab, int64_t money, int32_t previous) {
    int32_t best = previous;
    for (size_t i = 0; i < tab.size(); ++i)
        if (isRecommended(tab[i], money)) best = static_cast<int32_t>(i);
    return best;
}

// Rounds up so that an odd last level still takes a column: 5 normal levels fill columns 0 to 2,
// and the VIP tab starts at (5 + 1) / 2 = 3.
int32_t LobbyRules::firstColumn(int room, int32_t countRoomNormal) { return room == 1 ? (countRoomNormal + 1) / 2 : 0; }

int32_t LobbyRules::columnCount(size_t count) { return static_cast<int32_t>((count + 1) / 2); }

LobbyRules::Rgb LobbyRules::columnColour(int32_t column) {
    static const Rgb kPalette[kPaletteSize] = {{144, 68, 0},   {59, 119, 0},  {0, 113, 149}, {121, 98, 0},
                                               {76, 25, 182},  {176, 20, 188}, {24, 60, 221}, {201, 33, 65}};
    int32_t index = column % kPaletteSize;
    // The remainder keeps the sign of column, so -1 stays -1 and becomes 7 here; without this the
    // palette would be read before its start.
    if (index < 0) index += kPaletteSize;
    return kPalette[index];
}

std::string LobbyRules::rangeText(int64_t minAgCon, int64_t maxAgCon) {
    const std::string low = StringUtil::formatMoneyNumber(static_cast<double>(minAgCon));
    if (maxAgCon == 0) return StringUtil::formatText("%s+", {low});
    return StringUtil::formatText("%s - %s", {low, StringUtil::formatMoneyNumber(static_cast<double>(maxAgCon))});
}
