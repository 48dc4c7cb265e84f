#include "games/binh/rules/BinhRules.h"

BinhCardList::BinhCardList(CardSpan) {}
void BinhCardList::push(const CardValue&, int) {}
void BinhCardList::erase(size_t) {}
void BinhCardList::sortByRank() {}

CardSpan BinhRules::front(CardSpan) { return {}; }
CardSpan BinhRules::middle(CardSpan) { return {}; }
CardSpan BinhRules::back(CardSpan) { return {}; }
BinhRules::MauBinhRank BinhRules::getMauBinhRank(CardSpan) { return HIGH_CARD; }
int BinhRules::checkMauBinh(CardSpan) { return 0; }
BinhRowValues BinhRules::getListCardValue(CardSpan) { return {}; }
int BinhRules::compareRank(CardSpan, CardSpan) { return 0; }
int BinhRules::compareMauThau(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareDoi(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareThu(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareSamCo(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareSanh(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareThung(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareCuLu(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareTuQuy(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareTPS(const BinhRowValues&, const BinhRowValues&) { return 0; }
int BinhRules::compareMauBinh(int, int) { return 0; }
bool BinhRules::isFrontFoul(CardSpan) { return false; }
bool BinhRules::isMiddleFoul(CardSpan) { return false; }
bool BinhRules::rowsRise(CardSpan, CardSpan, CardSpan) { return false; }
BinhRules::ArrangingMarks BinhRules::arrangingMarks(CardSpan) { return {}; }
BinhCardList BinhRules::getTuQuy(BinhCardList&) { return {}; }
BinhCardList BinhRules::getCuLu(BinhCardList&) { return {}; }
BinhCardList BinhRules::getThung(BinhCardList&) { return {}; }
BinhCardList BinhRules::getSanh(BinhCardList&) { return {}; }
BinhCardList BinhRules::getSamCo(BinhCardList&) { return {}; }
BinhCardList BinhRules::getThu(BinhCardList&) { return {}; }
BinhCardList BinhRules::getDoi(BinhCardList&) { return {}; }
BinhCardList BinhRules::getMauThau(BinhCardList&) { return {}; }
BinhRules::KindOrder BinhRules::shuffleBackKinds(std::mt19937&) { return {0, 1, 2, 3, 4, 5, 6}; }
BinhCardList BinhRules::pickBackKind(int, BinhCardList&) { return {}; }
bool BinhRules::autoArrange(CardSpan, const KindOrder&, std::array<int, kHandSize>&) { return false; }
int BinhRules::getChi(int) { return 0; }
int BinhRules::rowStart(int) { return 0; }
int BinhRules::rowEnd(int) { return 0; }
int BinhRules::rowCapacity(int) { return 0; }
size_t BinhRules::getListPickCard(const int*, size_t, int, int, int*) { return 0; }
size_t BinhRules::pickInsertPosition(const int*, size_t, int) { return 0; }
BinhPoint BinhRules::getPositionSortCard(int, float, float, float, float) { return {}; }
BinhPoint BinhRules::getPositionThisPlayerCard(int, BinhPoint, float) { return {}; }
BinhPoint BinhRules::getPositionShowCard(int, BinhPoint, float, float) { return {}; }
int BinhRules::setGocQuay(int) { return 0; }
