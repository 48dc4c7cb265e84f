#pragma once
// What the Binh table screen shows, as plain values: the money pictures of a
// seat's money change, the row-point and total texts, the row pictures and
// sounds, the special-hand pictures, the tank animation between two seat
// slots, the arranging ring and the face-down shuffle pairs. No engine.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class BinhTableRules {
public:
    // The money series 1, 2, 5, 10, 20, 50, ... not above |change|, largest
    // first; empty for 0.
    static std::vector<int64_t> getListMoney(int64_t change);
    // The short name of an amount: "500", "1k", "200k", "1m", "10m".
    static std::string getMoneyFileName(int64_t amount);
    // The greedy split of |change| into the series, largest first
    // (1,234 gives 1k 200 20 10 2 2).
    static std::vector<int64_t> moneyPictures(int64_t change);

    // A running point total plus a score, held within the int32 range (the
    // server's numbers are not trusted to stay small).
    static int32_t addPoints(int32_t total, int64_t points);

    // "+2", "-1", "0", "+1(+4)", "-2(-3)".
    static std::string rowPointText(int points, int bonus);
    // "+5" for 0 or more, "-3" below.
    static std::string totalText(int total);

    // The row picture word and sound file of a row kind 1..9 ("" outside).
    static const char* kindWord(int kind);
    static const char* kindSound(int kind);
    // The picture of a special hand 10..15 ("" outside).
    static const char* specialFile(int code);

    // The tank animation from one seat slot to another ("" for the same or
    // a slot outside 0..3).
    static const char* tankAnimation(int from, int to);

    // The arranging ring's percentage for n seconds left (a full ring is
    // 60 s), kept within 0..100.
    static float ringPercent(float secondsLeft);
    // Where an arranging countdown starts: the time asked for, but never so
    // low that the automatic submit (at 1 s left) comes at once.
    // An hour at most: the digits are whole seconds of a float countdown.
    static constexpr int kMinCountdown = 2;
    static constexpr int kMaxCountdown = 3600;
    static int countdownStart(int64_t seconds) {
        return static_cast<int>(seconds < kMinCountdown   ? kMinCountdown
                                : seconds > kMaxCountdown ? kMaxCountdown
                                                          : seconds);
    }
    // The start countdown: 0 .. an hour.
    static int startSeconds(int64_t seconds) {
        return static_cast<int>(seconds < 0 ? 0 : seconds > kMaxCountdown ? kMaxCountdown : seconds);
    }

    // The card pairs of one face-down shuffle: 13 indices shuffled, the last
    // 2k dropped for a k of 1..4, the rest paired in order.
    static std::vector<std::pair<int, int>> shufflePairs(std::mt19937& rng);
};
