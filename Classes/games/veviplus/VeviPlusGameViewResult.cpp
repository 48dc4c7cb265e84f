// The results and the end of the round.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::onFinish(const rapidjson::Value&) {}
void VeviPlusGameView::onFinishSystem(const std::vector<int>&, long long, int, int) {}
void VeviPlusGameView::setValueResult(int, int, int, int) {}
void VeviPlusGameView::clearTable() {}
void VeviPlusGameView::clearCards() {}
