#pragma once
// The arithmetic of a Pokdeng round: score codes, badge texts and pictures,
// the deal's timing, card steps and the seat tables as fractions of the
// window. Pure: no node, no engine.

#include <cstddef>

// The points shown for a server score code: 1000s a straight (11), 2000s a
// straight flush (12), 3000s three face cards (13), 4000s three of a kind
// (14), from 5000 the last digit of (code mod 5000), anything else as sent.
int tinhDiem(int code);

namespace PokdengRules {

constexpr int kSlots = 9;
constexpr const char* kDealerName = "SystemDealer";

struct Fraction {
    float fx;
    float fy;
};
// Slot n's seat, card and bet-box points as fractions of the window; (0, 0)
// for a slot outside 0..8.
Fraction seatFraction(int slot);
Fraction cardFraction(int slot);
Fraction betBoxFraction(int slot);

// The text key of a special hand (11..14), nullptr for points.
const char* scoreTextKey(int score);
// A two-card 8 or 9.
bool isPok(int score, int cardCount);
// The pok picture of a pok hand, nullptr for any other hand.
const char* pokPicture(int score, int cardCount);

// The wait before card i of the seat at relative index r of n seats leaves
// the dealer; the house dealer's card of pass i goes after every seat.
float dealDelay(int i, int n, int r);
float dealerDealDelay(int i, int n);
// How long the deal of n seats lasts: 0.2 n + 0.5 s.
float dealDuration(int n);
// The spacing of cards in a hand: card width x f x (window width / 1280) x 0.7.
float step(float cardWidth, float f, float winW);
// x offset of card i of a face-up hand of another player from its seat:
// (i - 1) x spacing, 20 more when the hand has exactly two cards.
float faceUpOffset(int i, int count, float spacing);

// The first of the six bet buttons for stake: the largest level not above it.
int firstBetLevel(long long stake);
// What a bet button of tag bets: Max Bet (tag 100) the smaller of 200 x stake
// and the money, any other tag its level; 0 for a tag outside the levels.
long long betAmount(int tag, long long stake, long long money);
// Shown when the money pays it and it bets at least 1.
bool betShown(long long amount, long long money);

// Emoticon codes "*e1" .. "*e12".
bool isEmoticon(const char* code, std::size_t length);

}  // namespace PokdengRules
