// The rule panel, built on first use.
#include "games/veviplus/VeviPlusGameView.h"

void VeviPlusGameView::showRule() {}
void VeviPlusGameView::hideRule() {}
