// The layout a table holds while a round runs: seats keep their slots, a
// newcomer takes a free one, a leaver's stays reserved.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "table/rules/SeatLayout.h"
#include "table/rules/SeatMapping.h"

namespace {

constexpr int kVevi2 = 1001, kBinh = 8044, kPokdeng = 8802;

SeatLayout heldOf(int gameId, const std::vector<std::string>& names) {
    std::vector<SeatLayout::Seat> seats;
    for (size_t i = 0; i < names.size(); ++i) seats.push_back({names[i], static_cast<int>(i)});
    SeatLayout layout;
    layout.hold(gameId, static_cast<int>(names.size()), seats);
    return layout;
}

}  // namespace

TEST(SeatLayout, HeldSeatsKeepTheSpreadSlotsOfTheirCount) {
    SeatLayout layout = heldOf(kVevi2, {"me", "a", "b"});
    EXPECT_TRUE(layout.held());
    EXPECT_EQ(layout.slotOf("me"), 0);
    EXPECT_EQ(layout.slotOf("a"), 3);
    EXPECT_EQ(layout.slotOf("b"), 4);
    EXPECT_EQ(layout.relativeOf("b"), 2);
    EXPECT_EQ(layout.slotOf("nobody"), SeatMapping::kInvalid);
    layout.release();
    EXPECT_FALSE(layout.held());
    EXPECT_EQ(layout.slotOf("a"), SeatMapping::kInvalid);
    EXPECT_EQ(layout.join("c", {"me", "a", "b", "c"}), SeatMapping::kInvalid);
}

TEST(SeatLayout, NewcomersTakeFreeSlotsAndALeaversSlotStaysReserved) {
    // Vevi2 with two seats uses slots 0 and 3; "a" leaves, two seats join.
    SeatLayout layout = heldOf(kVevi2, {"me", "a"});
    const int c = layout.join("c", {"me", "c"});
    const int d = layout.join("d", {"me", "c", "d"});
    EXPECT_EQ(layout.slotOfRelative(c), 1);
    EXPECT_EQ(layout.slotOfRelative(d), 2);
    EXPECT_EQ(layout.slotOf("a"), 3) << "reserved for the cards it left";
    // A known name is not placed twice; a leaver back in the round has its place.
    EXPECT_EQ(layout.join("c", {"me", "c", "d"}), c);
    EXPECT_EQ(layout.join("a", {"me", "a", "c", "d"}), 1);
    EXPECT_EQ(layout.slotOf("a"), 3);
}

TEST(SeatLayout, AFullTableGivesTheNewcomerTheSlotOfASeatThatLeft) {
    // Binh has four places, all taken; "b" left.
    SeatLayout layout = heldOf(kBinh, {"me", "a", "b", "c"});
    const int e = layout.join("e", {"me", "a", "c", "e"});
    EXPECT_EQ(layout.slotOfRelative(e), 2);
    EXPECT_EQ(layout.slotOf("e"), 2);
    EXPECT_EQ(layout.slotOf("b"), SeatMapping::kInvalid);
    // No slot left at all: none is invented.
    EXPECT_EQ(layout.join("f", {"me", "a", "c", "e", "f"}), SeatMapping::kInvalid);
}

TEST(SeatLayout, EverySlotHoldsOneSeatWhateverJoins) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("s" + std::to_string(i));
        SeatLayout layout = heldOf(kPokdeng, names);
        std::vector<std::string> seated = names;
        for (int j = 0; j < 12; ++j) {
            const std::string name = "j" + std::to_string(j);
            seated.push_back(name);
            layout.join(name, seated);
        }
        std::set<int> slots;
        for (const SeatLayout::Seat& seat : layout.seats()) {
            const int slot = layout.slotOfRelative(seat.relative);
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, SeatMapping::slotCount(kPokdeng));
            EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " given twice";
        }
        EXPECT_EQ(slots.size(), static_cast<size_t>(SeatMapping::slotCount(kPokdeng)));
    }
}
