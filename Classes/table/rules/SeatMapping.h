#pragma once
// Where seated players sit on a table screen: the seat-position tables of
// every game (fractions of the window), the seat index relative to the local
// player and the spreading of few players over the ring. No engine.
// Every index that comes from the server is checked here; out of range
// gives kInvalid, and the caller logs and ignores it.

#include <cstdint>

class SeatMapping {
public:
    static constexpr int kInvalid = -1;

    struct Point {
        float fx;
        float fy;
    };
    struct Table {
        const Point* points;
        int count;
        const Point& operator[](int i) const { return points[i]; }
    };

    // The tables that one game screen reads besides its seat table.
    enum class Extra {
        CardPosVevi2,
        MarkPosVevi2,
        CardPosBinh,
        CardPosVeviPlus,
        EffectPosVeviPlus,
        BetPosBoogyi,
        CardPosBoogyi,
        CardPosBohn,
        BetPosBohn,
        CardPos2Bohn,
        StartBetPosBohn,
        AcceptBetPosBohn,
    };

    // The seat table of a game (any unknown game gets Vevi2's).
    static Table seatTable(int32_t gameId);
    static Table extraTable(Extra which);
    static int slotCount(int32_t gameId) { return seatTable(gameId).count; }

    // The seat's index relative to the local one (0 for the local seat);
    // localOriginal < 0 means only watching, so the server order is kept.
    // Bohn keeps the server order always.
    static int relativeIndex(int32_t gameId, int original, int localOriginal, int seatCount);

    // The slot of a relative index after spreading, not clamped (the seat
    // index the games key their per-seat widgets by).
    static int dynamicIndex(int32_t gameId, int seatCount, int relative);

    // dynamicIndex, checked against the game's slot count.
    static int checkedSlot(int32_t gameId, int seatCount, int relative);

    // The index into a table of `tableSize` points for a relative index:
    // the spread slot, lowered to the last point when past the end.
    static int positionIndex(int32_t gameId, int seatCount, int relative, int tableSize);

    // The point of `table` for a relative index, clamped to the table;
    // kInvalid input gives the first point.
    static Point position(const Table& table, int32_t gameId, int seatCount, int relative);
};
