#pragma once
// The seat layout a table holds while a round runs: each seat keeps the slot
// (and the relative index) it had when the round began, so whatever the round
// placed beside a seat stays beside it. A seat that joins meanwhile takes a
// free slot; a seat that leaves keeps its slot reserved (its cards may still
// lie there) until the layout is let go at the round's end. No engine.

#include <cstdint>
#include <string>
#include <vector>

class SeatLayout {
public:
    struct Seat {
        std::string name;
        int relative;
    };

    bool held() const { return _held; }
    // Holds the places of seats (each with its relative index) for a table of
    // seatCount seats of gameId. A held layout is replaced.
    void hold(int32_t gameId, int seatCount, const std::vector<Seat>& seats);
    void release();

    // The held relative index of name; SeatMapping::kInvalid when not held.
    int relativeOf(const std::string& name) const;
    // The slot of a held relative index; kInvalid when there is none.
    int slotOfRelative(int relative) const;
    int slotOf(const std::string& name) const { return slotOfRelative(relativeOf(name)); }

    // A seat that joins while the layout is held: its old place when it held
    // one, else the lowest free slot past the local one; failing that, the
    // slot of a seat that left (none of `seated`). Returns its relative index,
    // kInvalid when the table has no slot left. When the place was a
    // leaver's, *leaver (if given) is his name, else it is emptied.
    int join(const std::string& name, const std::vector<std::string>& seated, std::string* leaver = nullptr);

    const std::vector<Seat>& seats() const { return _seats; }

private:
    bool _held = false;
    int32_t _gameId = 0;
    int _seatCount = 0;
    std::vector<Seat> _seats;
    // Slot of each relative index (the spread ones, then the joiners').
    std::vector<int> _slots;
};
