// Seat rotation around the local player, spreading few players over the
// ring, and the seat-position tables.

#include <gtest/gtest.h>

#include <vector>

#include "table/rules/SeatMapping.h"

namespace {

// These ids select the ring, the rotation rule and the seat table in SeatMapping. An id it does
// not know still gets a slot count of 7, so a mistyped value here would be tested as Vevi2's ring
// instead of being rejected.
constexpr int kVevi2 = 1001, kVeviPlus = 1004, kBinh = 8044, kPokdeng = 8802, kBauCua = 8803, kBohn = 8807,
              kShow = 8808, kBoogyi = 8810, kSlot = 8818, kRummy = 8819;

// Collects dynamicIndex for relative indices 0 to seats - 1, so entry r is the slot of the player
// r places after the local one. Vevi2 with three seats gives {0, 3, 4}.
std::vector<int> slotsOf(int gameId, int seats) {
    std::vector<int> s;
    for (int r = 0; r < seats; ++r) s.push_back(SeatMapping::dynamicIndex(gameId, seats, r));
    return s;
}

}  // namespace

TEST(SeatMapping, LocalPlayerIsAlwaysRelativeZero) {
    // Bohn is left out because it does not rotate: with the local player in place 3, relativeIndex
    // returns 3 for that player, not 0. Seat counts run to 9 even for smaller rings such as
    // Binh's, so the rotation must not depend on the ring size.
    for (int game : {kVevi2, kVeviPlus, kBinh, kPokdeng, kBauCua, kShow, kBoogyi, kSlot, kRummy})
        for (int n = 1; n <= 9; ++n)
            for (int me = 0; me < n; ++me) {
                EXPECT_EQ(SeatMapping::relativeIndex(game, me, me, n), 0) << game << " " << n << " " << me;
                EXPECT_EQ(SeatMapping::dynamicIndex(game, n, 0), 0);
                // Every other seat gets a distinct index 1..n-1, in server order round the table.
                std::vector<bool> seen(n, false);
                for (int o = 0; o < n; ++o) {
                    const int r = SeatMapping::relativeIndex(game, o, me, n);
                    // These two must be ASSERTs: r indexes seen below, and a result outside 0..n-1
                    // has to end the test before that access.
                    ASSERT_GE(r, 0);
                    ASSERT_LT(r, n);
                    EXPECT_FALSE(seen[r]);
                    seen[r] = true;
                    // Adding n before the modulo keeps the left side from going negative, since %
                    // keeps the sign in C++. With n = 5, me = 3 and o = 1 it gives (1 - 3 + 5) % 5
                    // = 3.
                    EXPECT_EQ(r, (o - me + n) % n);
                }
            }
}

TEST(SeatMapping, WatchingAndBohnKeepTheServerOrder) {
    for (int o = 0; o < 5; ++o) {
        // A local index of -1 means the viewer has no seat, so there is nothing to rotate around
        // and it must not count as invalid input.
        EXPECT_EQ(SeatMapping::relativeIndex(kVevi2, o, -1, 5), o);
        // Here the local player does sit, in place 3, and the order still stays unrotated.
        EXPECT_EQ(SeatMapping::relativeIndex(kBohn, o, 3, 5), o);
    }
}

TEST(SeatMapping, SpreadsFewPlayersOverTheRing) {
    struct Case {
        int game, seats;
        // Holds exactly one slot per seat. The spread is not always contiguous: in Pokdeng with
        // five seats, relative 4 goes to slot 7 and slot 6 stays empty.
        std::vector<int> slots;  // by relative index
    } cases[] = {
        {kVevi2, 1, {0}},
        {kVevi2, 2, {0, 3}},
        {kVevi2, 3, {0, 3, 4}},
        {kVevi2, 4, {0, 2, 4, 5}},
        {kVevi2, 5, {0, 2, 4, 5, 6}},
        {kVevi2, 6, {0, 1, 2, 3, 4, 5}},
        {kVevi2, 7, {0, 1, 2, 3, 4, 5, 6}},
        {kBohn, 3, {0, 3, 4}},
        {kBohn, 5, {0, 2, 4, 5, 6}},
        {kPokdeng, 2, {0, 4}},
        {kPokdeng, 3, {0, 4, 5}},
        {kPokdeng, 4, {0, 2, 4, 5}},
        {kPokdeng, 5, {0, 2, 4, 5, 7}},
        {kPokdeng, 6, {0, 1, 2, 3, 4, 5}},
        {kPokdeng, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {kVeviPlus, 3, {0, 4, 5}},
        {kBauCua, 5, {0, 2, 4, 5, 7}},
        {kBinh, 2, {0, 2}},
        {kBinh, 3, {0, 1, 2}},
        {kBinh, 4, {0, 1, 2, 3}},
        {kShow, 2, {0, 2}},
        {kShow, 3, {0, 2, 3}},
        {kShow, 4, {0, 1, 2, 3}},
        {kShow, 5, {0, 1, 2, 3, 4}},
        {kBoogyi, 3, {0, 2, 3}},
        {kRummy, 2, {0, 2}},
        {kRummy, 5, {0, 1, 2, 3, 4}},
        {kSlot, 2, {0, 4}},
    };
    // Comparing whole vectors checks the order and the length as well as the slots used.
    for (const auto& t : cases) EXPECT_EQ(slotsOf(t.game, t.seats), t.slots) << t.game << " with " << t.seats;
}

TEST(SeatMapping, SlotsStayInsideEveryGamesRing) {
    // For every seat count a game can hold, every slot indexes its seat table.
    struct Game {
        int id, slots;
    } games[] = {{kVevi2, 7}, {kVeviPlus, 9}, {kBinh, 4},  {kPokdeng, 9}, {kBauCua, 9},
                 {kBohn, 7},  {kShow, 5},     {kBoogyi, 5}, {kRummy, 5}};
    for (const Game& g : games) {
        EXPECT_EQ(SeatMapping::slotCount(g.id), g.slots);
        // The ring size is the largest seat count tried, so the last pass fills every slot.
        for (int n = 1; n <= g.slots; ++n)
            for (int r = 0; r < n; ++r) {
                const int slot = SeatMapping::checkedSlot(g.id, n, r);
                EXPECT_GE(slot, 0) << g.id << " " << n << " " << r;
                EXPECT_LT(slot, g.slots);
            }
        // One seat too many: the last one has no slot.
        EXPECT_EQ(SeatMapping::checkedSlot(g.id, g.slots + 1, g.slots), SeatMapping::kInvalid) << g.id;
    }
    // The slot machine's ring has a single place, although dynamicIndex spreads two seats to slots
    // 0 and 4. Positions for it therefore rely on clamping to the table.
    EXPECT_EQ(SeatMapping::slotCount(kSlot), 1);
    EXPECT_EQ(SeatMapping::slotCount(4242), 7);  // unknown games use Vevi2's ring
}

TEST(SeatMapping, OutOfRangeInputGivesTheInvalidMarker) {
    const int bad = SeatMapping::kInvalid;
    EXPECT_EQ(SeatMapping::relativeIndex(kVevi2, 99, 0, 5), bad);
    EXPECT_EQ(SeatMapping::relativeIndex(kVevi2, -1, 0, 5), bad);
    // The local index is checked too: 5 is one past the last of five seats. Of the values outside
    // the range, -1 is accepted, as watching.
    EXPECT_EQ(SeatMapping::relativeIndex(kVevi2, 0, 5, 5), bad);
    EXPECT_EQ(SeatMapping::relativeIndex(kVevi2, 0, 0, 0), bad);
    // Bohn returns the server index unchanged, but still only after a range check.
    EXPECT_EQ(SeatMapping::relativeIndex(kBohn, 7, 0, 5), bad);
    EXPECT_EQ(SeatMapping::dynamicIndex(kVevi2, 5, 5), bad);
    EXPECT_EQ(SeatMapping::dynamicIndex(kVevi2, 5, -2), bad);
    // With no seats even relative 0, otherwise slot 0, has no place.
    EXPECT_EQ(SeatMapping::dynamicIndex(kVevi2, 0, 0), bad);
    EXPECT_EQ(SeatMapping::checkedSlot(kVevi2, 99, 50), bad);
    // An empty table has no last point to clamp to, so the result is the invalid marker and not an
    // index.
    EXPECT_EQ(SeatMapping::positionIndex(kVevi2, 3, 1, 0), bad);
}

TEST(SeatMapping, PositionsClampToTheTable) {
    const SeatMapping::Table vevi2 = SeatMapping::seatTable(kVevi2);
    // Vevi2, three seats, the local player in server place 1.
    const int me = 1;
    // Place 2 becomes (2 - 1 + 3) % 3 = 1 and place 0 wraps round to (0 - 1 + 3) % 3 = 2.
    const int next = SeatMapping::relativeIndex(kVevi2, 2, me, 3), after = SeatMapping::relativeIndex(kVevi2, 0, me, 3);
    SeatMapping::Point p = SeatMapping::position(vevi2, kVevi2, 3, 0);
    EXPECT_FLOAT_EQ(p.fx, 0.457f);
    EXPECT_FLOAT_EQ(p.fy, 0.28f);
    // Relative 1 of three is spread to slot 3, so the point comes from entry 3 of the table, not
    // entry 1.
    p = SeatMapping::position(vevi2, kVevi2, 3, next);
    EXPECT_FLOAT_EQ(p.fx, 0.301f);
    EXPECT_FLOAT_EQ(p.fy, 0.89f);
    // Relative 2 lands in slot 4.
    p = SeatMapping::position(vevi2, kVevi2, 3, after);
    EXPECT_FLOAT_EQ(p.fx, 0.704f);
    // Pokdeng, two seats: slot 4.
    p = SeatMapping::position(SeatMapping::seatTable(kPokdeng), kPokdeng, 2, 1);
    EXPECT_FLOAT_EQ(p.fx, 0.26f);
    EXPECT_FLOAT_EQ(p.fy, 0.88f);
    // Binh, two seats: opposite.
    p = SeatMapping::position(SeatMapping::seatTable(kBinh), kBinh, 2, 1);
    EXPECT_FLOAT_EQ(p.fy, 0.825f);
    // Vevi Plus, three seats: relative 2 at slot 5.
    p = SeatMapping::position(SeatMapping::seatTable(kVeviPlus), kVeviPlus, 3, 2);
    EXPECT_FLOAT_EQ(p.fx, 0.69f);
    // The slot machine has one place: everyone sits in the top-right corner.
    for (int n = 1; n <= 4; ++n)
        for (int r = 0; r < n; ++r) {
            // For two seats, relative 1 has slot 4, past the end of a table with one point, so it
            // is clamped to index 0.
            p = SeatMapping::position(SeatMapping::seatTable(kSlot), kSlot, n, r);
            EXPECT_FLOAT_EQ(p.fx, 1.0f);
            EXPECT_FLOAT_EQ(p.fy, 1.0f);
        }
    // A ring shorter than the slot: the last point.
    EXPECT_EQ(SeatMapping::positionIndex(kPokdeng, 5, 4, 5), 4);
    // Relative 4 of five has slot 7. It fits in nine points and stays as it is, while the
    // five-point ring above cuts it to 4.
    EXPECT_EQ(SeatMapping::positionIndex(kPokdeng, 5, 4, 9), 7);
}

// Checks only the length and the two end points of each table, so a wrong entry in the middle
// passes here. The position test above covers a few of those.
TEST(SeatMapping, PositionTables) {
    struct Case {
        SeatMapping::Table table;
        int count;
        SeatMapping::Point first, last;
    } cases[] = {
        {SeatMapping::seatTable(kVevi2), 7, {0.457f, 0.28f}, {0.915f, 0.412f}},
        {SeatMapping::seatTable(kVeviPlus), 9, {0.42f, 0.28f}, {0.89f, 0.28f}},
        {SeatMapping::seatTable(kBinh), 4, {0.36f, 0.18f}, {0.12f, 0.36f}},
        {SeatMapping::seatTable(kPokdeng), 9, {0.38f, 0.27f}, {0.81f, 0.28f}},
        {SeatMapping::seatTable(kBauCua), 9, {0.3f, 0.14f}, {0.935f, 0.38f}},
        {SeatMapping::seatTable(kBohn), 7, {0.5f, 0.275f}, {0.927f, 0.329f}},
        {SeatMapping::seatTable(kShow), 5, {0.36f, 0.22f}, {0.925f, 0.42f}},
        {SeatMapping::seatTable(kBoogyi), 5, {0.36f, 0.251f}, {0.92f, 0.42f}},
        {SeatMapping::seatTable(kSlot), 1, {1.0f, 1.0f}, {1.0f, 1.0f}},
        {SeatMapping::seatTable(kRummy), 5, {0.15f, 0.075f}, {0.885f, 0.5f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPosVevi2), 7, {0.6f, 0.19f}, {0.905f, 0.359f}},
        {SeatMapping::extraTable(SeatMapping::Extra::MarkPosVevi2), 7, {0.458f, 0.42f}, {0.794f, 0.395f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPosBinh), 4, {0.52f, 0.1f}, {0.12f, 0.5f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPosVeviPlus), 9, {0.57f, 0.1f}, {0.86f, 0.19f}},
        {SeatMapping::extraTable(SeatMapping::Extra::EffectPosVeviPlus), 9, {0.42f, 0.41f}, {0.76f, 0.3f}},
        {SeatMapping::extraTable(SeatMapping::Extra::BetPosBoogyi), 5, {0.36f, 0.44f}, {0.78f, 0.32f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPosBoogyi), 5, {0.5f, 0.1f}, {0.78f, 0.32f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPosBohn), 7, {0.5f, 0.275f}, {0.927f, 0.329f}},
        {SeatMapping::extraTable(SeatMapping::Extra::BetPosBohn), 7, {0.454f, 0.408f}, {0.742f, 0.383f}},
        {SeatMapping::extraTable(SeatMapping::Extra::CardPos2Bohn), 7, {0.0f, 0.0f}, {0.881f, 0.294f}},
        {SeatMapping::extraTable(SeatMapping::Extra::StartBetPosBohn), 7, {0.0f, 0.0f}, {0.833f, 0.306f}},
        {SeatMapping::extraTable(SeatMapping::Extra::AcceptBetPosBohn), 7, {0.0f, 0.0f}, {0.765f, 0.442f}},
    };
    for (const auto& t : cases) {
        // The count has to match before the loop goes on, because the last entry is read at
        // t.count - 1 and a shorter table would be read past its end.
        ASSERT_EQ(t.table.count, t.count);
        EXPECT_FLOAT_EQ(t.table[0].fx, t.first.fx);
        EXPECT_FLOAT_EQ(t.table[0].fy, t.first.fy);
        EXPECT_FLOAT_EQ(t.table[t.count - 1].fx, t.last.fx);
        EXPECT_FLOAT_EQ(t.table[t.count - 1].fy, t.last.fy);
    }
}
