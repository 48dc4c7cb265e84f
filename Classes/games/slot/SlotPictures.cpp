#include "games/slot/SlotPictures.h"

#include <cstdio>
#include <map>
#include <utility>

#include "engine/assets/FileUtils.h"

namespace {
struct Table {
    std::map<std::pair<int, int>, std::string> paths;
    std::string odd;  // the last answer for a symbol not worth an entry
    int lookups = 0;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

const std::string& SlotPictures::symbolPicture(int gameId, int symbol) {
    Table& t = table();
    const auto key = std::make_pair(gameId, symbol);
    const auto hit = t.paths.find(key);
    if (hit != t.paths.end()) return hit->second;
    char name[64];
    std::snprintf(name, sizeof name, "img/game/slot/%d/%d.png", gameId, symbol);
    ++t.lookups;
    // Logs a missing picture once, as a lookup by name would.
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
    // Symbols are 0..12; any other number is not worth a table entry.
    if (symbol >= -1 && symbol <= 64) return t.paths.emplace(key, std::move(full)).first->second;
    t.odd = std::move(full);
    return t.odd;
}

void SlotPictures::reset() {
    table().paths.clear();
    table().lookups = 0;
}

int SlotPictures::lookups() { return table().lookups; }
