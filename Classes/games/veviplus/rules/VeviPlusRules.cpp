/*
 * Folds a server score into a small display code by range: 5018 gives 18, then 8.
 */
#include "games/veviplus/rules/VeviPlusRules.h"

int tinhDiem2(int score) {
    if (score >= 1000 && score < 2000) return 11;
    if (score >= 2000 && score < 3000) return 12;
    if (score >= 3000 && score < 4000) return 13;
    if (score >= 4000 && score < 5000) return 14;
    if (score >= 5000) return (score % 5000) % 10;
    return score;
}
