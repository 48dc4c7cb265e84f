#include "social/SystemMessage.h"

SystemMessage* SystemMessage::getInstance() {
    static SystemMessage* ticker = new SystemMessage();
    return ticker;
}

void SystemMessage::addNoti(std::string text) { listNoti.push_back(std::move(text)); }

void SystemMessage::hide(bool /*immediate*/) { isShowing = false; }
