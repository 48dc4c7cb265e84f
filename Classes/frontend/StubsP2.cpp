// Stand-ins for the lobby's bet list until the lobby screen exists.
#include "frontend/LobbyView.h"

void LobbyView::reloadListBet(int) {}
