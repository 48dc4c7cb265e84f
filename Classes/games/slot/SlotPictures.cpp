#include "games/slot/SlotPictures.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"

namespace {
// Symbols -1..64 of a game, by symbol + 1; any other number is not worth an
// entry.
constexpr int kFirst = -1;
constexpr int kLast = 64;
struct Entry {
    bool known = false;
    std::string path;
};
struct Table {
    std::map<int, std::vector<Entry>> games;
    int lastGame = 0;
    std::vector<Entry>* last = nullptr;  // games[lastGame]: a machine asks for one game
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
    Entry* entry = nullptr;
    if (symbol >= kFirst && symbol <= kLast) {
        if (t.last == nullptr || t.lastGame != gameId) {
            std::vector<Entry>& entries = t.games[gameId];
            entries.resize(kLast - kFirst + 1);
            t.last = &entries;
            t.lastGame = gameId;
        }
        entry = &(*t.last)[static_cast<size_t>(symbol - kFirst)];
        if (entry->known) return entry->path;
    }
    char name[64];
    std::snprintf(name, sizeof name, "img/game/slot/%d/%d.png", gameId, symbol);
    ++t.lookups;
    // Logs a missing picture once, as a lookup by name would.
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (entry != nullptr) {
        entry->known = true;
        entry->path = std::move(full);
        return entry->path;
    }
    t.odd = std::move(full);
    return t.odd;
}

void SlotPictures::reset() {
    Table& t = table();
    t.games.clear();
    t.last = nullptr;
    t.lookups = 0;
}

int SlotPictures::lookups() { return table().lookups; }
