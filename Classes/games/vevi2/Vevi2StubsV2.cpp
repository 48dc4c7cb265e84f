// Empty bodies of the hand half of the table screen until it lands.
#include "games/vevi2/Vevi2View.h"

// Gives the hand half of the class bodies that take their arguments and drop them, so the deal,
// draw, result and payout calls link but change no state. The callback handed to scheduleRetry is
// not stored or run, so no caller can wait for it. onTouchBegan answers false, which leaves the
// touch unclaimed, and the three other touch handlers do nothing. A member function may have one
// definition in a program, so a working body has to replace its line here.
void Vevi2View::startGame(const rapidjson::Value&, int, int, std::string) {}
void Vevi2View::showCards(std::string) {}
void Vevi2View::datCuoc(std::string, long long, bool) {}
void Vevi2View::setOptionBanher(int, bool, bool, bool) {}
void Vevi2View::veviVevi(Player*, int, int, const std::vector<int>&) {}
void Vevi2View::addPlayerVevi(std::string, int, int, const rapidjson::Value&) {}
void Vevi2View::setupBoc(int, const rapidjson::Value&) {}
void Vevi2View::setTurnReceiveCard(std::string, int) {}
void Vevi2View::bocBai(std::string, int, int, int, std::string) {}
void Vevi2View::scheduleRetry(int, uint32_t, int, std::function<void(int)>) {}
void Vevi2View::check3Card(const rapidjson::Value&) {}
void Vevi2View::setValueResult(int, int, int, int, std::string) {}
void Vevi2View::setWinLose(int, bool) {}
void Vevi2View::showBigestCard(Player*) {}
void Vevi2View::onFinish(const rapidjson::Value&, long long) {}
void Vevi2View::payChipToBanh() {}
void Vevi2View::createNodeSelectCard(std::vector<int>, int, int, std::string, int, std::string) {}
void Vevi2View::hideNodeSelectCard(std::string) {}
void Vevi2View::addCardForSlide(int) {}
void Vevi2View::createVectorCardForPlayer(std::string, std::vector<int>, int, int, std::string, bool) {}
void Vevi2View::addCardForPlayer(Player*, int, bool, int, int, int, int, std::string, bool) {}
bool Vevi2View::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void Vevi2View::onTouchMoved(engine::Touch*, engine::Event*) {}
void Vevi2View::onTouchEnded(engine::Touch*, engine::Event*) {}
void Vevi2View::onTouchCancelled(engine::Touch*, engine::Event*) {}
