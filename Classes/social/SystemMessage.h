#pragma once
// The system-message ticker over the running scene. Built so far: its queue
// and current command text; the scrolling view comes with lobby messaging.

#include <string>
#include <vector>

class SystemMessage {
public:
    static SystemMessage* getInstance();

    // Appends a text to the ticker's queue.
    void addNoti(std::string text);

    std::vector<std::string> listNoti;
    std::string currentCmd;  // set by "SAON"
    bool isShowing = false;  // a text is on its way across the bar

    // Ends the text on its way: at once (true) or with the bar's fade (false).
    // The bar and its fade come with the scrolling view; both stop it now.
    void hide(bool immediate);

    // Moves the ticker to y over popups, or back to its home place.
    void setYPosition(float y, bool homePlace = false) {
        positionY = y;
        isHomePlace = homePlace;
    }
    // The ticker's height (its bar picture comes with the scrolling view).
    float getHeight() const { return 40.f; }
    float positionY = 0.f;
    bool isHomePlace = true;

    void resetForTests() { *this = SystemMessage(); }

private:
    SystemMessage() = default;
};
