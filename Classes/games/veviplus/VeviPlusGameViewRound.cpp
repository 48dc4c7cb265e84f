// The bet phase, the deal, the draws and the pok reveal.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::beforeStartGame(const rapidjson::Value&) {}
void VeviPlusGameView::datCuoc(std::string, long long) {}
void VeviPlusGameView::startGame(const rapidjson::Value&, int, int) {}
void VeviPlusGameView::showCards(std::string) {}
void VeviPlusGameView::bocBai(std::string, int, int, int) {}
void VeviPlusGameView::pokDeng(Player*, int, int, std::vector<int>) {}
void VeviPlusGameView::addPlayerVevi(std::string, int, int, const rapidjson::Value&) {}
void VeviPlusGameView::setTurnReceiveCard() {}
