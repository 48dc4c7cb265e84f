// The bet bar and the countdowns.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::createListBetBtn() {}
void VeviPlusGameView::updateListBetBtn() {}
void VeviPlusGameView::resetBkgBet(bool) {}
void VeviPlusGameView::setTimeStart(int, int) {}
void VeviPlusGameView::setTurnDealer(int) {}
