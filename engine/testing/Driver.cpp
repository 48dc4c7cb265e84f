/*
 * Runs the engine one frame at a time for a test. Input calls queue an event on the Director's
 * dispatcher, or post a closure to the main-thread queue, and then call step(), so the effect has
 * been delivered when they return. Lookups and dumps share one path: roots() picks the trees,
 * walkTree() visits them and textOf() reads a node's text. Nearly everything touched here is a
 * process-wide singleton, so building or destroying a Driver resets the engine for the whole
 * process.
 */
#include "engine/testing/Driver.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/spine/SkeletonDataCache.h"
#include "engine/ui/EditBox.h"

namespace engine::testing {

namespace {
// Passed to queueAndStep as a plain int, because the header declares that method without knowing
// this file-local enum.
enum Phase { DOWN, MOVE, UP, CANCEL };

// Created on first use and never destroyed, so a getter can be added from any static initialiser
// and still be called during exit. resetEngineState() leaves the list alone: widgets register once
// per process and would not do so again for the next Driver.
std::vector<Driver::TextGetter>& textGetters() {
    static auto* getters = new std::vector<Driver::TextGetter>();
    return *getters;
}

// Children in draw order, parent first.
void walkTree(Node* node, const std::function<bool(Node*, int)>& visit, int depth) {
    // A false from visit skips only this node's subtree; its siblings are still visited.
    if (!visit(node, depth)) return;
    node->sortAllChildren();
    // Iterates over a copy, so a visitor that adds or removes children does not upset the loop.
    // The copy holds plain pointers, so a visitor must not free a node still to be visited.
    std::vector<Node*> children = node->getChildren();
    for (Node* child : children) walkTree(child, visit, depth + 1);
}

// Gives the dynamic type, since typeid is applied to the object and not the pointer; node must not
// be null. An engine::Node reads "Node" and an engine::ui::Button reads "ui::Button", as only the
// leading "engine::" is cut.
std::string typeName(const Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. When it fails the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

// %g keeps six significant digits and drops trailing zeros: pair("pos", 640, 360.5) gives "
// pos=(640,360.5)", while 1234567 would print as 1.23457e+06.
std::string pair(const char* label, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %s=(%g,%g)", label, a, b);
    return buf;
}

std::string number(const char* label, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s=%g", label, v);
    return buf;
}

// The renderer's caches of decoded pictures, transformed copies, labels and
// fonts, with their byte budget back to its default.
void resetRenderCaches() { Renderer::resetCaches(); }

// What one test may leave to the next in the same binary. The Director goes
// first: the scene's sprites let go of their frames and textures.
void resetEngineState() {
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    SkeletonDataCache::getInstance().clear();
    FileUtils::getInstance()->setSearchPaths({});
    AudioEngine::getInstance()->resetForTests();
    resetRenderCaches();
}
}  // namespace

Driver::Driver(Size windowSize, bool createView) {
    Director* d = Director::getInstance();
    resetEngineState();
    // Set before the view is created, since create() is given only a name and no size.
    GLView::setDefaultFrameSize(windowSize);
    if (createView) {
        GLView* view = GLView::create("engine-test");
        view->setDesignResolutionSize(GLView::DEFAULT_DESIGN_WIDTH, GLView::DEFAULT_DESIGN_HEIGHT,
                                      ResolutionPolicy::FIXED_HEIGHT);
        d->setOpenGLView(view);
    }
    Clock::setMillis(EPOCH_MILLIS);
    // Work posted by an earlier test must not run in this one's first frame.
    MainThreadQueue::getInstance().clear();
    LogSink& sink = LogSink::getInstance();
    sink.clear();
    // A capacity the test binary has already chosen is kept.
    if (sink.capacity() == 0) sink.setCapacity(LogSink::kTestCaptureLines);
}

// The queue is cleared after the reset, so anything posted while the scene is torn down is dropped
// as well.
Driver::~Driver() {
    resetEngineState();
    MainThreadQueue::getInstance().clear();
    Clock::useRealTime();
}

Director* Driver::director() const { return Director::getInstance(); }

Scene* Driver::scene() const { return Director::getInstance()->getRunningScene(); }

// Steps no frame itself. The Director has separate calls for the first scene and for a later one,
// hence the branch.
Scene* Driver::runEmptyScene() {
    Scene* s = Scene::create();
    Director* d = Director::getInstance();
    if (d->getRunningScene()) {
        d->replaceScene(s);
    } else {
        d->runWithScene(s);
    }
    return s;
}

// --- time ---

void Driver::step() {
    if (waitForThreads) MainThreadQueue::getInstance().waitForAnnounced(kThreadWaitMillis);
    Director::getInstance()->mainLoop(FRAME);
}

int Driver::advance(float seconds) {
    // NaN and infinity must be stopped here, because lround has no defined result for them.
    if (!std::isfinite(seconds) || seconds <= 0.f) return 0;
    // Rounds to the nearest whole frame, so a short positive time can run nothing: 0.008 s is 0.48
    // and gives 0 frames, 1.01 s is 60.6 and gives 61.
    const long count = std::lround(static_cast<double>(seconds) * 60.0);
    for (long i = 0; i < count; ++i) step();
    return static_cast<int>(count);
}

void Driver::frames(int count) {
    for (int i = 0; i < count; ++i) step();
}

// --- input ---

void Driver::queueAndStep(int phase, const Vec2& point, int touchId) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (phase) {
        case DOWN: dispatcher->queueTouchBegan(touchId, point); break;
        case MOVE: dispatcher->queueTouchMoved(touchId, point); break;
        case UP: dispatcher->queueTouchEnded(touchId, point); break;
        default: dispatcher->queueTouchCancelled(touchId, point); break;
    }
    step();
}

void Driver::tap(const Vec2& point, int touchId) {
    touchDown(point, touchId);
    touchUp(point, touchId);
}

// Maps the content rectangle, which starts at the node's own origin whatever its anchor, and takes
// the middle of the result. An unscaled 100 x 40 node with its lower left corner at world
// (200,300) gives (250,320).
Vec2 Driver::worldCenter(const Node* node) {
    if (node == nullptr) return Vec2::ZERO;
    const Size& size = node->getContentSize();
    const Rect box = node->getNodeToWorldTransform().applyToRect(Rect(0.f, 0.f, size.width, size.height));
    return Vec2(box.getMidX(), box.getMidY());
}

bool Driver::tap(Node* node, int touchId) {
    if (node == nullptr) {
        logOnce("Driver.tap.null", "Driver: tap(nullptr) ignored");
        return false;
    }
    // The point is worked out once, before the first frame, and the node is not read again. The
    // release therefore lands where the press did even if the press moves or removes the node. The
    // true returned below means the touches were sent, not that the node took them.
    tap(worldCenter(node), touchId);
    return true;
}

void Driver::touchDown(const Vec2& point, int touchId) { queueAndStep(DOWN, point, touchId); }
void Driver::touchMove(const Vec2& point, int touchId) { queueAndStep(MOVE, point, touchId); }
void Driver::touchUp(const Vec2& point, int touchId) { queueAndStep(UP, point, touchId); }
void Driver::touchCancel(const Vec2& point, int touchId) { queueAndStep(CANCEL, point, touchId); }

// With 4 frames from (0,0) to (100,0) the moves are at x = 25, 50, 75 and 100, six frames in all
// with the down and the up. With 0 frames the loop, and so the division, never runs and the touch
// goes straight from down to up.
void Driver::drag(const Vec2& from, const Vec2& to, int frames, int touchId) {
    touchDown(from, touchId);
    for (int i = 1; i <= frames; ++i) touchMove(Vec2::lerp(from, to, static_cast<float>(i) / frames), touchId);
    touchUp(to, touchId);
}

void Driver::pressKey(EventKeyboard::KeyCode code) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->queueKeyPressed(code);
    step();
    dispatcher->queueKeyReleased(code);
    step();
}

void Driver::pressBack() { pressKey(EventKeyboard::KeyCode::KEY_BACK); }

bool Driver::typeText(const std::string& text) {
    if (ui::EditBox::getEditingBox() == nullptr) {
        logOnce("Driver.typeText.noBox", "Driver: typeText with no edit box being edited ignored");
        return false;
    }
    // The host's keyboard input arrives through the main-thread queue.
    MainThreadQueue::getInstance().post([text] {
        // Looked up again because the closure runs later, inside the frame, when editing may have
        // ended; the text is then dropped although typeText returns true.
        if (ui::EditBox* box = ui::EditBox::getEditingBox()) box->insertText(text);
    });
    step();
    return true;
}

// Follows typeText: checked now for the return value, and again when the closure runs.
bool Driver::pressReturn() {
    if (ui::EditBox::getEditingBox() == nullptr) {
        logOnce("Driver.pressReturn.noBox", "Driver: pressReturn with no edit box being edited ignored");
        return false;
    }
    MainThreadQueue::getInstance().post([] {
        if (ui::EditBox* box = ui::EditBox::getEditingBox()) box->pressReturn();
    });
    step();
    return true;
}

// --- finding ---

std::vector<Node*> Driver::roots(Node* root) const {
    // A given root is searched alone, whether or not it belongs to the running scene.
    if (root) return {root};
    Scene* running = scene();
    if (running == nullptr) return {};
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        std::vector<Node*> out;
        // The outgoing scene can be absent and is then left out, as walkTree dereferences its
        // roots.
        if (transition->getOutScene()) out.push_back(transition->getOutScene());
        out.push_back(transition->getInScene());
        out.push_back(transition);
        return out;
    }
    return {running};
}

// Matches come in draw order, and the search goes on below a match, so nested matches are all
// returned. An empty predicate finds nothing instead of throwing when called.
std::vector<Node*> Driver::findAll(const std::function<bool(Node*)>& predicate, Node* root) const {
    std::vector<Node*> out;
    if (!predicate) return out;
    for (Node* r : roots(root)) {
        walkTree(
            r,
            [&](Node* n, int) {
                if (predicate(n)) out.push_back(n);
                return true;
            },
            0);
    }
    return out;
}

namespace {
Node* findFirst(const std::vector<Node*>& roots, const std::function<bool(Node*)>& predicate) {
    Node* found = nullptr;
    for (Node* r : roots) {
        walkTree(
            r,
            [&](Node* n, int) {
                // Returning false prunes only one subtree, so once something is found each
                // remaining sibling is turned away here without asking the predicate again.
                if (found) return false;
                if (predicate(n)) found = n;
                return found == nullptr;
            },
            0);
        if (found) break;
    }
    return found;
}
}  // namespace

// When several nodes share the name the first in walk order wins; during a transition that favours
// the outgoing scene.
Node* Driver::findByName(const std::string& name, Node* root) const {
    return findFirst(roots(root), [&](Node* n) { return n->getName() == name; });
}

Node* Driver::findByTag(int tag, Node* root) const {
    return findFirst(roots(root), [&](Node* n) { return n->getTag() == tag; });
}

// Empty getters are refused because textOf calls every entry without a check.
void Driver::addTextGetter(TextGetter getter) {
    if (getter) textGetters().push_back(std::move(getter));
}

// Labels answer directly; other nodes go to the getters in the order they were added, and the
// first that returns true wins. After a false, out holds nothing to rely on.
bool Driver::textOf(const Node* node, std::string& out) {
    if (node == nullptr) return false;
    if (auto* label = dynamic_cast<const Label*>(node)) {
        out = label->getString();
        return true;
    }
    for (const TextGetter& getter : textGetters()) {
        if (getter(node, out)) return true;
    }
    return false;
}

// The match is exact, and a node without text never matches, not even for "". Since parents are
// visited first, a widget reporting its title is returned ahead of a label below it.
Node* Driver::findByText(const std::string& text, Node* root) const {
    return findFirst(roots(root), [&](Node* n) {
        std::string value;
        return textOf(n, value) && value == text;
    });
}

// Each root starts again at depth 0, so during a transition the scenes appear as separate
// unindented trees.
std::string Driver::dumpTree(Node* root) const {
    std::string out;
    for (Node* r : roots(root)) {
        walkTree(
            r,
            [&](Node* n, int depth) {
                out.append(static_cast<size_t>(depth) * 2, ' ');
                out += typeName(n);
                out += " name='" + n->getName() + "'";
                out += " tag=" + std::to_string(n->getTag());
                out += pair("pos", n->getPositionX(), n->getPositionY());
                out += pair("size", n->getContentSize().width, n->getContentSize().height);
                out += " visible=" + std::to_string(n->isVisible() ? 1 : 0);
                out += " z=" + std::to_string(n->getLocalZOrder());
                out += number("gz", n->getGlobalZOrder());
                std::string text;
                // Only nodes with text get this last field. The text is written unescaped, so a
                // line break in it also breaks the line of the dump.
                if (textOf(n, text)) out += " text='" + text + "'";
                out += '\n';
                return true;
            },
            0);
    }
    return out;
}

// --- log ---

std::vector<std::string> Driver::logLines() const { return LogSink::getInstance().lines(); }

// Reads the process-wide capture the constructor cleared; the destructor does not clear it.
bool Driver::logContains(const std::string& text) const { return LogSink::getInstance().contains(text); }

size_t Driver::logCount(const std::string& text) const { return LogSink::getInstance().count(text); }

}  // namespace engine::testing
