// The chip payments between the seats and the dealer.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::payMoreChipForDealer(std::string, long long) {}
void VeviPlusGameView::payMoreChipForPlayer(std::string, long long) {}
