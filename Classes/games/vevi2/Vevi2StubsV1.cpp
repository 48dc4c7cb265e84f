// Empty bodies of the screen half of the table screen until it lands.
#include "games/vevi2/Vevi2View.h"

// Gives the screen half of the class bodies that do nothing, so that calls to these members link.
// The few that return a value answer with a neutral one: create gives null, isLocalBanker false,
// slotOf -1 for no slot, and the point and text helpers a default-constructed value. Code that
// runs against these bodies therefore has to test the pointer from create before using it.
// setGameConfig does not pass its values on to the base class either. A member function may have
// one definition in a program, so a body here and a working one elsewhere exclude each other.
Vevi2View* Vevi2View::create() { return nullptr; }
Vevi2View::~Vevi2View() = default;
void Vevi2View::initView() {}
void Vevi2View::initTableView() {}
void Vevi2View::initAnimation() {}
void Vevi2View::initNodeBtn() {}
void Vevi2View::setGameConfig(int64_t, int32_t, int32_t) {}
bool Vevi2View::isLocalBanker() const { return false; }
int Vevi2View::slotOf(Player*) const { return -1; }
engine::Vec2 Vevi2View::seatPos(int) const { return {}; }
engine::Vec2 Vevi2View::cardPos(int) const { return {}; }
engine::Vec2 Vevi2View::betPos(int) const { return {}; }
std::string Vevi2View::text(const char*) const { return {}; }
std::string Vevi2View::fmt(const char*, std::initializer_list<StringUtil::FormatArg>) const { return {}; }
void Vevi2View::placeBankerMarks() {}
void Vevi2View::writeJoinLine() {}
void Vevi2View::createListBetBtn() {}
void Vevi2View::updateListBetBtn() {}
void Vevi2View::initNodeSlide() {}
void Vevi2View::updateSlideStatus() {}
void Vevi2View::percentChangedEvent(engine::Ref*, int) {}
void Vevi2View::setCurrentBet(int64_t) {}
void Vevi2View::resetBkgBet(bool) {}
void Vevi2View::showNodeSlide() {}
void Vevi2View::onConfirmSlide() {}
void Vevi2View::setInfoBanher(std::string, long long, int, long long, bool) {}
void Vevi2View::setTimeStart(int, int) {}
void Vevi2View::setStateNotice(int) {}
void Vevi2View::setReadyGame(int) {}
void Vevi2View::beforeStartGame(const rapidjson::Value&) {}
void Vevi2View::handleJtable(const rapidjson::Value&) {}
void Vevi2View::handleLtable(const std::string&, const std::string&, int32_t) {}
void Vevi2View::leave() {}
void Vevi2View::onBackClick(engine::Ref*) {}
void Vevi2View::soldBackGame() {}
void Vevi2View::onDoiBanClick(engine::Ref*) {}
void Vevi2View::showRule() {}
void Vevi2View::hideRule() {}
void Vevi2View::playSound(std::string) {}
void Vevi2View::reconnectGame(const rapidjson::Value&) {}
void Vevi2View::viewTable(const rapidjson::Value&) {}
