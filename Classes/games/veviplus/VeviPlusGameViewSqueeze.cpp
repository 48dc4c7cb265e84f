// The card squeeze and the drawn card.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::createNodeSelectCard(std::vector<int>, int, int, std::string, int, std::string) {}
void VeviPlusGameView::hideNodeSelectCard(std::string) {}
void VeviPlusGameView::addCardForPlayer(Player*, int, bool, int, int, int, int, std::string, bool) {}
void VeviPlusGameView::addCardForSlide(int) {}
bool VeviPlusGameView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void VeviPlusGameView::onTouchMoved(engine::Touch*, engine::Event*) {}
void VeviPlusGameView::onTouchEnded(engine::Touch*, engine::Event*) {}
void VeviPlusGameView::onTouchCancelled(engine::Touch*, engine::Event*) {}
