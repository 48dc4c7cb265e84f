#pragma once
// Test driver: a fresh engine state, exact time and scripted input.
//
// The constructor resets the Director and what one test could leave to the
// next: the sprite-frame, texture and skeleton caches, the file search paths
// (not the resource root or the writable folder), the audio record and the
// renderer's caches. It sets the window (frame) size (the design is 1280 x
// 720 with the fixed-height policy) and, unless told not to, gives the
// Director a view named "engine-test"; it switches the Clock to manual time
// at EPOCH_MILLIS and clears the main-thread queue and the log capture
// (turning one on when nothing has). The destructor resets the same again
// and returns the Clock to real time.
//
// Time: step() is one frame of FRAME seconds (1/60 as a float). advance(s)
// runs round(s x 60) such frames (a negative or non-finite s runs none), so
// advance(0.1) is 6 frames and advance(0.01) is 1. The Director moves the
// manual clock by each frame's dt.
//
// Input is queued as the host would and delivered by the next frame: tap()
// is touchDown + touchUp at one point (two frames); touchDown/touchMove/
// touchUp each queue one phase and step one frame; drag(from, to, frames)
// is a down at from, `frames` moves along the line (the last at to), and an
// up at to. pressKey() is a press and a release (two frames).
//
// Finding: a depth-first walk (parent before children, children in draw
// order) of the running scene (during a transition: the outgoing scene, the
// incoming one, then the transition), or of a given root.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace engine::testing {

class Driver {
public:
    static constexpr float FRAME = 1.f / 60.f;
    // 2024-01-01T00:00:00Z.
    static constexpr int64_t EPOCH_MILLIS = 1704067200000;
    static constexpr int DEFAULT_TOUCH_ID = 0;

    explicit Driver(Size windowSize = Size(1280.f, 720.f), bool createView = true);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Director* director() const;
    // The running scene (nullptr when none).
    Scene* scene() const;
    // Runs a new empty scene (replacing any) and returns it.
    Scene* runEmptyScene();

    // --- time ---
    // One frame. First it waits (up to kThreadWaitMillis) for work a thread
    // announced to the main-thread queue, such as a connect in progress, so
    // that its result lands in the frame after it began, whatever the
    // thread's speed; waitForThreads = false steps without waiting.
    void step();
    static constexpr int kThreadWaitMillis = 10000;
    bool waitForThreads = true;
    // Returns the number of frames run.
    int advance(float seconds);
    void frames(int count);

    // --- input ---
    void tap(const Vec2& point, int touchId = DEFAULT_TOUCH_ID);
    // The centre of the node's bounding box in world space; false (logged
    // once) for a null node.
    bool tap(Node* node, int touchId = DEFAULT_TOUCH_ID);
    void touchDown(const Vec2& point, int touchId = DEFAULT_TOUCH_ID);
    void touchMove(const Vec2& point, int touchId = DEFAULT_TOUCH_ID);
    void touchUp(const Vec2& point, int touchId = DEFAULT_TOUCH_ID);
    void touchCancel(const Vec2& point, int touchId = DEFAULT_TOUCH_ID);
    void drag(const Vec2& from, const Vec2& to, int frames, int touchId = DEFAULT_TOUCH_ID);
    void pressKey(EventKeyboard::KeyCode code);
    void pressBack();
    // The keyboard of the edit box being edited (a tap on a box opens it):
    // typeText delivers text as typed keys, pressReturn the return key,
    // each in the next frame. False (logged once) when no box is editing.
    bool typeText(const std::string& text);
    bool pressReturn();
    // World-space centre of a node's box (what tap(Node*) touches).
    static Vec2 worldCenter(const Node* node);

    // --- finding ---
    Node* findByName(const std::string& name, Node* root = nullptr) const;
    Node* findByTag(int tag, Node* root = nullptr) const;
    // A node whose text (Label::getString, or a registered getter) equals text.
    Node* findByText(const std::string& text, Node* root = nullptr) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& predicate, Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAllOf(Node* root = nullptr) const {
        std::vector<T*> out;
        for (Node* n : findAll([](Node* c) { return dynamic_cast<T*>(c) != nullptr; }, root))
            out.push_back(dynamic_cast<T*>(n));
        return out;
    }
    // Node kinds with text of their own (UI widgets) add a getter: it returns
    // true and fills out when it knows the node.
    using TextGetter = std::function<bool(const Node*, std::string& out)>;
    static void addTextGetter(TextGetter getter);
    // The node's text through Label or the registered getters.
    static bool textOf(const Node* node, std::string& out);

    // One line per node, indented two spaces per depth:
    // "Type name='n' tag=1 pos=(x,y) size=(w,h) visible=1 z=0 gz=0".
    std::string dumpTree(Node* root = nullptr) const;

    // --- log ---
    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    size_t logCount(const std::string& text) const;

private:
    std::vector<Node*> roots(Node* root) const;
    void queueAndStep(int phase, const Vec2& point, int touchId);
};

}  // namespace engine::testing
