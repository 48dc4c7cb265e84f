#pragma once
// The arithmetic of a Bau Cua round: gate ids and indices, the winning gates
// of three dice, the bet broadcast's lists, the split of an amount into
// chips, the chooser's chip kinds and the countdown. Pure: no node, no engine.

#include <cstdint>
#include <string>
#include <vector>

namespace BauCuaRules {

constexpr int kGates = 21;
// The gate id (1..21) of each gate index (0..20), in index order.
const std::vector<int>& gateIds();
// The index of a gate id; -1 for an id outside 1..21.
int gateIndexOfId(int id);
// The two faces of a pair gate id 7..21 (lexicographic: 7 = 1-2 .. 21 = 5-6);
// {f, f} for a single id 1..6; {0, 0} outside.
std::pair<int, int> facesOfId(int id);
// A die face 1..6.
bool validFace(int face);
// The winning gate indices of three dice: singles, then pairs, each once.
// Empty when a face is outside 1..6.
std::vector<int> winningGates(int d1, int d2, int d3);

// A ";" list: "4;7" -> 4, 7; "4;" -> 4; "" -> none; ";4" -> "", 4.
std::vector<std::string> splitList(const std::string& text);
// One player's broadcast bets that can be shown: entries pairing a known
// gate id with a positive amount; the lists are paired up to the shorter one.
struct Bet {
    int gateIndex;
    int64_t amount;
};
std::vector<Bet> pairBets(const std::string& num, const std::string& amounts, int* skipped = nullptr);
// The same on the lists already split.
std::vector<Bet> pairBets(const std::vector<std::string>& ids, const std::vector<std::string>& amounts,
                          int* skipped = nullptr);

// Chip values of kinds 1..14.
const std::vector<int64_t>& chipValues();
// The chips of an amount, largest first: (value, kind). The rest of 100 or
// less ends the split as one chip of kind 1.
std::vector<std::pair<int64_t, int>> splitChips(int64_t amount);
// The first of the chooser's four typed kinds for money.
int firstChooserKind(int64_t money);

// One countdown tick: seconds left after taking off the time spent in the
// background and one second, never below 0. `shown` is what the clock shows.
struct Tick {
    int left;
    bool running;  // false: the clock hides
};
Tick countdownTick(int left, int64_t backgroundSeconds);

}  // namespace BauCuaRules
