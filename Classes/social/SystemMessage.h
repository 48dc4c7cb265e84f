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

    void resetForTests() { *this = SystemMessage(); }

private:
    SystemMessage() = default;
};
