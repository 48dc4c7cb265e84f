#pragma once
// The card squeeze of the Vevi tables: a full-screen overlay that shows the
// local player's cards large, the last one under a covering card that the
// player slides away with a finger, a pointing-hand hint, a countdown badge
// and the draw, no-draw and finish buttons. One squeeze for both tables;
// what differs (which table controls lock, what the buttons send, what the
// banker sees) is the table's, through the hooks.
//
// A plain member of its table screen; the overlay is a child of the screen,
// so every action of the squeeze ends with the screen. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "table/Card.h"

class GameView;

namespace engine {
class Node;
class Scale9Sprite;
class SkeletonAnimation;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class CardSqueeze {
public:
    struct Hooks {
        // The button taps and the end of the countdown (each only while open).
        std::function<void()> onDraw;
        std::function<void()> onNotDraw;
        std::function<void()> onFinish;
        std::function<void()> onTimeUp;
        // The covering card has just been pushed out of its box.
        std::function<void()> onUncovered;
        // A move of a touch that began on a squeeze closed since: the table
        // cards show the local hand and its result.
        std::function<void()> onMovedAfterClose;
    };
    // The button labels.
    struct Labels {
        std::string draw;
        std::string notDraw;
        std::string finish;
    };
    // The buttons' node names (scripts and tests find buttons by name): a
    // table whose own controls carry the plain names gives the squeeze's
    // buttons names of their own.
    struct Names {
        std::string draw = "btnDraw";
        std::string notDraw = "btnNotDraw";
        std::string finish = "btnFinish";
    };

    explicit CardSqueeze(int seconds) : timeSelectCard(seconds) {}
    CardSqueeze(const CardSqueeze&) = delete;
    CardSqueeze& operator=(const CardSqueeze&) = delete;

    Hooks hooks;
    Names names;

    // Opens the overlay on table (z 1300) for codes (two or three; else
    // nothing opens and false is returned) with seconds on the countdown.
    // A player-info popup and the table's invitation popup close first.
    bool open(GameView* table, const std::vector<int>& codes, int seconds, const Labels& labels);
    // Removes the overlay and everything that points into it; a second
    // close finds nothing to do.
    void close();
    bool isOpen() const { return nodeSelectCard.get() != nullptr; }
    // The drawn card comes in under the covering card; code is appended to
    // codes (the table's hand).
    void addCard(std::vector<int>& codes, int code);

    // Touch handling. A touch is claimed only when it begins on the covering
    // card of the open squeeze, and moves only the squeeze it began on.
    bool touchBegan(engine::Vec2 location);
    void touchMoved(engine::Vec2 delta, int codeCount);
    void touchEnded(int codeCount);

    // Every seat's avatar takes taps, or not.
    static void lockAvatars(GameView* table, bool locked);

    // The overlay and its parts (null while closed).
    engine::TreePtr<engine::Node> nodeSelectCard;
    engine::TreePtr<engine::Scale9Sprite> bgTimeSelect;
    engine::TreePtr<Card> cardTop;
    // The large cards, the covering card last until a drawn card arrives.
    std::vector<engine::RefPtr<Card>> listCardSelect;
    engine::TreePtr<engine::SkeletonAnimation> handAnimation;
    engine::TreePtr<engine::ui::Button> btnDraw;
    engine::TreePtr<engine::ui::Button> btnNotDraw;
    engine::TreePtr<engine::ui::Button> btnFinish;
    // Seconds left on the countdown.
    int32_t timeSelectCard;
    // The covering card still covers a card (it slides back when released).
    bool isSlideCard = false;
    // The covering card has been pushed out of its box.
    bool isOpenCard = false;
    // Where the touch began, then the covering card's place during the drag.
    engine::Vec2 posTouchBegan;

private:
    // The squeeze on screen, and the one the held touch began on.
    uint32_t _serial = 0;
    uint32_t _touchSerial = 0;
};
