#pragma once
// Hand kinds and Rummy melds on the cards of a table. Each call reads the
// cards' faces (by the current game's rank convention) and asks the plain
// rules in table/rules; see HandRules and MeldRules for what each answers.
// The tests never change the caller's order; the sorts work in place.

#include <vector>

#include "table/rules/CardValue.h"

class Card;
class Card_India;

class LogicManager {
public:
    static void sortVector(std::vector<Card*>& cards, bool byRank);
    static void sortVector(std::vector<int>& values);

    static bool checkDoi(const std::vector<Card*>& cards);
    static bool checkThu(const std::vector<Card*>& cards);
    static bool checkXam(const std::vector<Card*>& cards);
    static bool checkSanh(const std::vector<Card*>& cards, int n);
    static bool checkThung(const std::vector<Card*>& cards, int n);
    static bool checkCulu(const std::vector<Card*>& cards);
    static bool checkTuQuy(const std::vector<Card*>& cards);
    static bool checkThungPhaSanh(const std::vector<Card*>& cards, int n);

    static bool checkBinhDragon(const std::vector<Card*>& cards);
    static bool checkBinhGrandDragon(const std::vector<Card*>& cards);
    static bool checkBinhSameColor(const std::vector<Card*>& cards);
    static bool checkBinhSixPairs(const std::vector<Card*>& cards);
    static bool checkBinhThreeStraights(const std::vector<Card*>& front, const std::vector<Card*>& middle,
                                        const std::vector<Card*>& back);
    static bool checkBinhThreeFlushes(const std::vector<Card*>& front, const std::vector<Card*>& middle,
                                      const std::vector<Card*>& back);

    static bool checkKing(const std::vector<Card*>& cards);
    static bool checkBulay(const std::vector<Card*>& cards);
    static bool checkBoogyi(const std::vector<Card*>& three, const std::vector<Card*>& two);
    static bool checkBaiTinhDiem(const std::vector<Card*>& three, const std::vector<Card*>& two);

    // Rummy.
    static bool ComparisionTalaForS(Card_India* a, Card_India* b);
    static bool ComparisionTalaForN(Card_India* a, Card_India* b);
    static bool ComparisionTalaForN_2(Card_India* a, Card_India* b);
    static int getTypeCardRummy(const std::vector<Card_India*>& cards);
    static bool checkJoker(const std::vector<Card_India*>& cards);
    static bool checkPure_Xam(const std::vector<Card_India*>& cards);
    static bool checkPure_TPS(const std::vector<Card_India*>& cards);
    static bool checkImpure(const std::vector<Card_India*>& cards);
    static bool checkSet(const std::vector<Card_India*>& cards);
    static bool checkDoubleEat(const std::vector<Card_India*>& cards);
    static int getScore(const std::vector<Card_India*>& cards);
    static int checkListGetScore(const std::vector<std::vector<Card_India*>>& groups, bool& valid, int minSequences);
    static void sortImpure(std::vector<Card_India*>& cards, bool aceLow);

    // The plain values of one card: its face by the current game (a null
    // card has none).
    static CardValue valueOf(const Card* card);
    static CardValue valueOf(const Card_India* card);
};
