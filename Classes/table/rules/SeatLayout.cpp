/*
 * Freezes who sits where: hold works out a slot for each relative index and records the names, and
 * until release the lookups and join answer from that record. A name leads to a relative index,
 * and the index to a slot. join extends both lists when it opens a free slot, but reuses the index
 * when it replaces a leaver.
 */
#include "table/rules/SeatLayout.h"

#include <algorithm>

#include "table/rules/SeatMapping.h"

void SeatLayout::hold(int32_t gameId, int seatCount, const std::vector<Seat>& seats) {
    // Set before seats are added: relativeOf answers kInvalid while nothing is held, and the
    // filter below needs it to drop repeated names.
    _held = true;
    _gameId = gameId;
    _seatCount = seatCount;
    _slots.clear();
    for (int r = 0; r < seatCount; ++r) _slots.push_back(SeatMapping::dynamicIndex(gameId, seatCount, r));
    _seats.clear();
    for (const Seat& seat : seats) {
        if (seat.relative < 0 || seat.relative >= seatCount || relativeOf(seat.name) != SeatMapping::kInvalid) continue;
        _seats.push_back(seat);
    }
}

void SeatLayout::release() {
    _held = false;
    _seats.clear();
    _slots.clear();
    _seatCount = 0;
}

int SeatLayout::relativeOf(const std::string& name) const {
    if (!_held) return SeatMapping::kInvalid;
    for (const Seat& seat : _seats)
        if (seat.name == name) return seat.relative;
    return SeatMapping::kInvalid;
}

int SeatLayout::slotOfRelative(int relative) const {
    if (!_held || relative < 0 || static_cast<size_t>(relative) >= _slots.size()) return SeatMapping::kInvalid;
    return _slots[static_cast<size_t>(relative)];
}

int SeatLayout::join(const std::string& name, const std::vector<std::string>& seated, std::string* leaver) {
    if (leaver != nullptr) leaver->clear();
    if (!_held) return SeatMapping::kInvalid;
    const int known = relativeOf(name);
    if (known != SeatMapping::kInvalid) return known;
    const int slots = SeatMapping::slotCount(_gameId);
    const auto taken = [&](int slot) {
        for (const Seat& seat : _seats)
            if (slotOfRelative(seat.relative) == slot) return true;
        return false;
    };
    int slot = SeatMapping::kInvalid;
    // Starts past slot 0, the place of relative index 0. With slots 0 and 2 held by two seats, a
    // newcomer gets slot 1 and relative index 2.
    for (int s = 1; s < slots && slot == SeatMapping::kInvalid; ++s)
        if (!taken(s)) slot = s;
    if (slot == SeatMapping::kInvalid) {
        // A full table: the place of a seat that left goes to the newcomer.
        // The local seat is always seated; a watcher's first place is just
        // another player's, free once he has left.
        for (auto it = _seats.begin(); it != _seats.end(); ++it) {
            if (std::find(seated.begin(), seated.end(), it->name) != seated.end()) continue;
            // Index and name are copied before erase invalidates the iterator.
            const int relative = it->relative;
            if (leaver != nullptr) *leaver = it->name;
            _seats.erase(it);
            _seats.push_back({name, relative});
            return relative;
        }
        return SeatMapping::kInvalid;
    }
    const int relative = static_cast<int>(_slots.size());
    _slots.push_back(slot);
    _seats.push_back({name, relative});
    return relative;
}
