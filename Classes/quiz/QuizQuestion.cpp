/*
 * Draws one sum or difference whose operands grow with the score, and falsifies the shown result
 * when the first number drawn is even.
 */
#include "quiz/QuizQuestion.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

std::string QuizQuestion::text() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, subtraction ? "%d - %d = %d" : "%d + %d = %d", a, b, shownResult);
    return buffer;
}

QuizQuestion QuizQuestion::draw(int score, const std::function<int()>& next) {
    QuizQuestion q;
    q.isTrue = next() % 2;
    q.subtraction = next() % 2 == 1;
    int n = 9, m = 1;
    if (score > 50) {
        n = 900;
        m = 100;
    } else if (score > 15) {
        n = 90;
        m = 10;
    }
    q.a = next() % n + m;
    q.b = next() % n + m;
    if (q.subtraction && q.a < q.b) std::swap(q.a, q.b);
    q.result = q.subtraction ? q.a - q.b : q.a + q.b;
    q.shownResult = q.result;
    if (q.isTrue == 0) {
        const int kind = next() % 2;
        int offset = 0;
        if (score <= 15)
            offset = next() % 5 + 1;
        else if (score <= 50)
            offset = (next() % 10 + 1) * 10;
        else
            offset = (next() % 20 + 1) * 10;
        // The absolute value keeps the shown number from going negative, but it can land on the
        // true result again: a result of 2 with an offset of 4 gives 2, which the next line turns
        // into 3.
        q.shownResult = kind == 1 ? std::abs(q.result - offset) : q.result + offset;
        if (q.shownResult == q.result) q.shownResult = q.result + 1;
    }
    return q;
}
