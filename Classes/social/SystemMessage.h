#pragma once
// The system-message ticker: one bar over every screen that scrolls the
// server's short announcements one after another. One node for the process,
// kept alive by a counted reference and put on the running scene when it
// shows. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class ClippingNode;
class Label;
class Scale9Sprite;
}  // namespace engine

class SystemMessage : public engine::Node {
public:
    static constexpr int kTagBar = 6996;
    static constexpr int kTagWindow = 12111;
    static constexpr float kBarWidth = 780.f;
    static constexpr float kBarHeight = 45.f;

    static SystemMessage* getInstance();

    void initView();
    // Queues a text; shows the head at once when the bar is idle.
    void addNoti(std::string text);
    void showNoti();
    // Ends the text on its way: at once (true), or with the bar's fade and
    // the queue moving on on the home game list (false).
    void hide(bool immediate);
    // The bar at (half the window, y), or at its home place on the game list.
    void setYPosition(float y, bool homePlace = false);
    float getHeight() const { return kBarHeight; }

    std::vector<std::string> listNoti;
    std::string standingText;  // set by "SAON"
    bool isShowing = false;    // a text is on its way across the bar
    float positionY = 0.f;
    bool isHomePlace = true;

    engine::TreePtr<engine::Scale9Sprite> bar;
    engine::TreePtr<engine::Label> label;

    // Back to the start: idle, empty queue, no standing text.
    void resetForTests();

private:
    SystemMessage() = default;
    void attachToScene();
    bool _built = false;
};
