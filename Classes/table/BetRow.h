#pragma once
// The row of bet buttons at the foot of the Vevi tables: wide nine-slice
// buttons with a bold white caption, laid out from the left with the Max Bet
// button at the right edge.

#include <string>

#include "engine/base/Types.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace BetRow {

constexpr int kMaxBetTag = 100;
constexpr const char* kBrown = "img/popups/base/btn_brown.png";
constexpr const char* kGreen = "img/popups/base/btn_green.png";

// A button of picture stretched to width with caption; null when the
// picture cannot be loaded.
engine::ui::Button* makeButton(const std::string& picture, float width, const std::string& caption);
// The button width on a window of winW: 200 / 1280 of it.
float buttonWidth(float winW);
// Where button j of the row lies (the Max Bet button at the right edge).
engine::Vec2 place(int j, bool maxBet, float winW, engine::Size button);

}  // namespace BetRow
