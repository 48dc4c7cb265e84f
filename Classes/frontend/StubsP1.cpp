/*
 * Gives LoginView::updateHotline an empty body, so calling it does nothing.
 */
#include "frontend/LoginView.h"

void LoginView::updateHotline() {}
