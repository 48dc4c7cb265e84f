#pragma once
// One equation of the arithmetic quiz, drawn from a random source. Pure: no
// engine, so the drawing rules are tested on their own.

#include <functional>
#include <string>

struct QuizQuestion {
    int a = 0;
    int b = 0;
    bool subtraction = false;
    int result = 0;       // the true result
    int shownResult = 0;  // what the equation shows
    int isTrue = 0;       // 1 when shownResult == result

    // The text shown: "a + b = r" or "a - b = r".
    std::string text() const;

    // Draws an equation for the score; `next` returns non-negative numbers
    // (rand() in the game). Operands: 1..9 up to a score of 15, 10..99 up to
    // 50, then 100..999. A subtraction never goes below zero, and a wrong
    // equation never shows the true result.
    static QuizQuestion draw(int score, const std::function<int()>& next);
};
