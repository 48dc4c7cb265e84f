#pragma once
// The scene-graph node.
//
// Draw order: global z (float), then local z (int), then insertion order.
// Children with negative local z draw before their parent, the rest after it.
// Removing a node with cleanup stops its actions, unschedules its timers and
// removes its event listeners; that is safe from inside the node's own
// callbacks. Without cleanup the node is only paused (onExit) and resumes when
// it is added again. A node takes the Director's scheduler, action manager
// and event dispatcher when it is constructed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class EventListener;
class Scheduler;
class Scene;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);

    // Moves this node under newParent keeping its place on screen (a card
    // from the deck to a seat): no cleanup, so running actions, timers and
    // listeners go on; the position is converted through both parents'
    // transforms so the anchor stays on the same world point (rotation and
    // scale are the node's own and are kept as they are). It goes through the
    // parents' own removeChild and addChild, so a scroll view takes it into
    // its content and a layout or list that places its children places it.
    // When both parents are in the running scene, or neither is, the node
    // gets no exit or enter calls; otherwise it gets the one that matches.
    // TreePtrs to it stay set. False (logged once) for a null parent, one
    // inside this node's own subtree, or a parent that refused it.
    bool moveToParentKeepingPlace(Node* newParent);
    bool moveToParentKeepingPlace(Node* newParent, int localZOrder);

    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    // Moves on whenever a child is added or removed or a child's content size
    // or scale takes another value: while it stands still, the children's
    // boxes (sizes and scales) are as they were.
    uint64_t getChildBoxStamp() const { return _childBoxStamp; }
    size_t getChildrenCount() const { return _children.size(); }
    // First direct child with the tag or name; nullptr when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    // The scene this node is in (walks up); nullptr when detached.
    Scene* getScene() const;

    virtual void reorderChild(Node* child, int localZOrder);
    // Children in draw order (local z, then insertion), sorted lazily.
    void sortAllChildren();

    // --- ordering ---
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    // Arrival number among siblings, the last tie-breaker of draw order.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- identity ---
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retains the object; releases the previous one.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Position as a fraction of the parent's content size, applied now and
    // again whenever the node is added to a parent.
    void setNormalizedPosition(const Vec2& fraction);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // Anchor in points (anchor * content size).
    Vec2 getAnchorPointInPoints() const;
    // When set, the position names the bottom-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both axes are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees; positive turns clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // Local box (0, 0, content size) mapped into the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- look ---
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    // Opacity after the cascade from ancestors that cascade opacity.
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // The opacity this node hands down to child: its displayed opacity when
    // it cascades opacity, else 255.
    virtual uint8_t opacityForChild(const Node* child) const;

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    // Per-frame update() with the given priority (lower runs first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    using TimerCallback = std::function<void(float)>;
    // Every frame.
    void schedule(const TimerCallback& callback, const std::string& key);
    // Every interval seconds (at most once per frame), forever.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    // repeat = how many firings after the first (so repeat + 1 in all);
    // REPEAT_FOREVER for no end. The first firing comes after delay.
    void schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses and resumes the node's actions and timers.
    virtual void pause();
    virtual void resume();

    // --- traversal ---
    // Calls visitor for every node of the subtree in draw order (global z,
    // then local z, then arrival), skipping invisible subtrees when asked.
    // The visitor may change the tree: the nodes are listed first and kept
    // alive until the walk ends.
    static void walkInDrawOrder(Node* root, bool visibleOnly, const std::function<void(Node*)>& visitor);
    // The same order as a list (no references taken).
    static void listInDrawOrder(Node* root, bool visibleOnly, std::vector<Node*>& out);

    std::string getDescription() const;

    // The mark every TreePtr to this node shares: it turns true when the node
    // is removed from its own parent with cleanup, when that parent is
    // destroyed, or when the node is destroyed; holders that come later get a
    // new one. A removal without cleanup leaves it as it is.
    std::shared_ptr<const bool> getTreeMark();

protected:
    Node();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _reorderChildDirty = false;

    int _localZOrder = 0;
    float _globalZOrder = 0.f;
    uint64_t _orderOfArrival = 0;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    float _skewX = 0.f;
    float _skewY = 0.f;

    bool _visible = true;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    // What the parent handed down at the last update.
    uint8_t _inheritedOpacity = 255;
    bool _cascadeOpacityEnabled = false;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeColorEnabled = false;

    bool _running = false;
    // Set by onEnterTransitionDidFinish, cleared by onEnter: a child added to
    // a running parent gets the finish call only when the parent had it.
    bool _transitionFinished = false;
    bool _usingNormalizedPosition = false;
    Vec2 _normalizedPosition;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void leaveTree();
    // Tells the parent's child box stamp.
    void boxChanged();

    std::shared_ptr<bool> _treeMark;
    // The node's scene-graph listeners in registration order, kept here by the
    // event dispatcher. The first (most nodes have one) needs no list.
    friend class EventDispatcher;
    EventListener* _firstListener = nullptr;
    std::vector<EventListener*> _moreListeners;
    uint64_t _childBoxStamp = 0;
    // Set while moveToParentKeepingPlace hands the node from one parent to
    // the other: the tree calls skip its exit and enter calls.
    bool _moving = false;
};

}  // namespace engine
