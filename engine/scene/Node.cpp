/*
 * Keeps a tree in which each parent holds a reference to its children, and pushes displayed
 * opacity and colour down it whenever a value or a link changes. Additions end in insertChild and
 * removals in detachChild, which also make the enter and exit calls; a destructor unlinks its
 * children directly. The _running flag ties these to the scheduler and action manager: what is
 * started while it is false starts paused, and onEnter resumes it. Child order is settled late,
 * with a dirty flag that sortAllChildren clears during a draw-order listing. Transforms are not
 * stored but built from the current fields on each request.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Arrival numbers are global so that every reorder lands after all earlier ones.
uint64_t g_nextArrival = 1;

constexpr float kPi = 3.14159265358979323846f;

constexpr size_t kFirstChildRoom = 4;

// The product is computed as int, so 255 * 255 does not overflow, and the division drops the
// fraction: 200 scaled by 128 is 25600 / 255, which gives 100. Scaling by 255 leaves the value
// unchanged.
uint8_t scaleByte(uint8_t value, uint8_t by) { return static_cast<uint8_t>(value * by / 255); }

Color3B scaleColor(const Color3B& c, const Color3B& by) {
    return {scaleByte(c.r, by.r), scaleByte(c.g, by.g), scaleByte(c.b, by.b)};
}

// Holds references to a list of nodes for the length of a callback walk.
// A few children (the usual case) are copied without an allocation.
class Keep {
public:
    // The size is fixed here, so later changes to the source list do not affect the walk. Up to 16
    // nodes go into the inline array; 17 or more go into the vector.
    explicit Keep(const std::vector<Node*>& nodes) : _size(nodes.size()) {
        if (_size <= kInline) {
            // Copied and retained in one pass (no block copy: under the
            // address sanitizer that is a checked library call per walk).
            Node* const* from = nodes.data();
            for (size_t i = 0; i < _size; ++i) {
                Node* n = from[i];
                n->retain();
                _inline[i] = n;
            }
            _begin = _inline;
        } else {
            _more = nodes;
            _begin = _more.data();
            // The loop goes through begin() and end(), so _begin must already point at the copied
            // list.
            for (Node* n : *this) n->retain();
        }
    }
    // A node whose other references were dropped during the walk is let go here, once the
    // callbacks are over.
    ~Keep() {
        for (Node* n : *this) n->release();
    }
    // _begin may point into this object's own _inline array, so a member-wise copy would point
    // into the source object and release its nodes a second time.
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;
    const Keep& nodes() const { return *this; }
    Node* const* begin() const { return _begin; }
    Node* const* end() const { return _begin + _size; }

private:
    static constexpr size_t kInline = 16;
    size_t _size;
    // Left uninitialised; the first _size entries are filled when the list fits, and none are when
    // _more is used.
    Node* _inline[kInline];
    std::vector<Node*> _more;
    Node* const* _begin = nullptr;
};
}  // namespace

Node::Node() {
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    _eventDispatcher = director->getEventDispatcher();
}

// Runs no exit or cleanup callbacks on the children; it cuts the links and drops the references
// that insertChild took.
Node::~Node() {
    leaveTree();
    for (Node* child : _children) {
        // A child that someone else still holds outlives this node, so its parent pointer has to
        // be cleared before the release.
        child->_parent = nullptr;
        child->leaveTree();
        child->release();
    }
    _children.clear();
    if (_userObject) _userObject->release();
    _userObject = nullptr;
    // Whatever still names this node goes with it (pause marks included, so a
    // later node at the same address starts clean).
    _actionManager->removeAllActionsFromTarget(this);
    _actionManager->resumeTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _scheduler->resumeTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
}

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // Reached after init() succeeded; a node that failed was deleted directly and is not handed to
    // autorelease.
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        logOnce("Node.addChild.null", "Node: addChild(nullptr) ignored");
        return;
    }
    if (child->_parent != nullptr) {
        logOnce("Node.addChild.hasParent", "Node: addChild of a node that already has a parent ignored");
        return;
    }
    // A node that already has a parent was turned away above, so what this walk can still catch is
    // the node itself or the root of its own tree. Linking either would make a loop, and the walks
    // up through _parent would not end.
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n == child) {
            logOnce("Node.addChild.cycle", "Node: addChild of the node itself or an ancestor ignored");
            return;
        }
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so the child's onEnter already sees its tag.
    if (child) child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->_name = name;
    addChild(child, localZOrder);
}

// Expects a child that addChild has checked. The parent link, order, position and inherited look
// are all settled before onEnter runs, so the callback sees the child in its final place.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    ++_childBoxStamp;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextArrival++;
    // Room for a few at once: most parents get several children one by one,
    // and each growth of the list is an allocation.
    if (_children.capacity() == 0) _children.reserve(kFirstChildRoom);
    _children.push_back(child);
    // The child stays at the end of the list until the next sortAllChildren, whatever its z, so
    // getChildren() need not be in draw order before then.
    _reorderChildDirty = true;
    // The fraction can be turned into points now that there is a parent whose size can be read.
    if (child->_usingNormalizedPosition) child->setNormalizedPosition(child->_normalizedPosition);
    child->updateDisplayedOpacity(opacityForChild(child));
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // A child being handed over by moveToParentKeepingPlace is skipped, since that method makes
    // the matching calls itself once the move is over.
    if (_running && !child->_moving) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

// The exit and cleanup calls come first, while the child still has its parent; the unlinking
// follows. The index is a hint that is checked again after the callbacks.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The child keeps a reference of its own while it leaves, so its exit
    // callbacks run on a live object even when they drop other references.
    child->retain();
    if (_running && !child->_moving) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may have changed the list: find the child again.
    if (index >= _children.size() || _children[index] != child) {
        // If a callback has already removed the child, index ends up equal to the list size and
        // the unlinking below is skipped, so the tree's reference is not released twice.
        auto it = std::find(_children.begin(), _children.end(), child);
        index = it == _children.end() ? _children.size() : static_cast<size_t>(it - _children.begin());
    }
    if (index < _children.size()) {
        _children.erase(_children.begin() + static_cast<long>(index));
        child->_parent = nullptr;
        ++_childBoxStamp;
        // Only a removal for good ends the pointers held to it: one without
        // cleanup is a move (a title handed to a button, an item re-added).
        if (cleanup) child->leaveTree();
        // With no parent nothing scales the child any more. A child of opacity 200 shown at 100
        // under a parent handing down 128 shows 200 again.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        // Drops the tree's reference from insertChild; the release after the block pairs with the
        // retain at the top, and the child may be destroyed there.
        child->release();
    }
    child->release();
}

bool Node::moveToParentKeepingPlace(Node* newParent) { return moveToParentKeepingPlace(newParent, _localZOrder); }

// Reads the world point before unlinking, removes the node without cleanup, then converts the
// point into the new parent's space. With unrotated, unscaled parents whose origins are at (100,
// 0) and (300, 0), a node at (50, 0) has world point (150, 0) and is placed at (-150, 0).
bool Node::moveToParentKeepingPlace(Node* newParent, int localZOrder) {
    if (newParent == nullptr) {
        logOnce("Node.moveToParent.null", "Node: moveToParentKeepingPlace(nullptr) ignored");
        return false;
    }
    for (const Node* n = newParent; n != nullptr; n = n->_parent) {
        if (n == this) {
            logOnce("Node.moveToParent.cycle",
                    "Node: moveToParentKeepingPlace into the node itself or its subtree ignored");
            return false;
        }
    }
    Node* oldParent = _parent;
    if (oldParent == newParent) {
        // Under the same parent there is nothing to convert: the move becomes a reorder, which
        // still puts the node after its siblings of equal z.
        oldParent->reorderChild(this, localZOrder);
        return true;
    }
    const Vec2 world = oldParent ? oldParent->convertToWorldSpace(_position) : _position;
    retain();  // the old parent's reference goes before the new one is taken
    // A running node bound for a parent that is not running exits here, while it is still under
    // its old parent.
    if (_running && !newParent->_running) {
        onExitTransitionDidStart();
        onExit();
        if (_parent != oldParent) {
            // An exit callback moved or removed the node meanwhile; that stands.
            release();
            return false;
        }
    }
    // Both parents' own add and remove run (a scroll view's inner container,
    // a layout's pass, a menu's selection); the flag keeps the node running
    // between them.
    _moving = true;
    if (oldParent) oldParent->removeChild(this, false);
    Vec2 placed;
    // A parent that is still set means the old one did not let the node go; the add is then
    // skipped and the result is false.
    if (_parent == nullptr) {
        placed = newParent->convertToNodeSpace(world);
        // Placed before the add so that a parent which lays out its children can override it.
        // setPosition also switches off a normalized position, which insertChild would otherwise
        // apply over the converted point.
        setPosition(placed);
        newParent->addChild(this, localZOrder);
    }
    _moving = false;
    const bool moved = _parent != nullptr && _parent != oldParent;
    if (moved) {
        // A container that put the node under an inner node of its own gets
        // the place converted again; one that laid the node out itself (a
        // linear layout, a list) has the last word.
        if (_parent != newParent && _position == placed) setPosition(_parent->convertToNodeSpace(world));
    } else {
        logOnce("Node.moveToParent.refused", "Node: moveToParentKeepingPlace refused by a parent");
    }
    // The calls that match where the node is now.
    const bool shown = _parent != nullptr && _parent->_running;
    if (shown && !_running) {
        onEnter();
        if (_parent->_transitionFinished) onEnterTransitionDidFinish();
    } else if (!shown && _running) {
        // Covers a node that was let go by its running parent but then refused by the new one: it
        // is still marked running and now has no parent.
        onExitTransitionDidStart();
        onExit();
    }
    release();
    return moved;
}

namespace {
// Tree marks come and go with the nodes that pointers watch: their blocks
// (all of one size) are kept for the next ones instead of going back to the
// heap. The last reference to a mark may drop on any thread.
class MarkBlocks {
public:
    // Hands out a kept block when the size matches the recorded one. Otherwise it allocates after
    // the lock is released, so threads do not wait on each other for the heap.
    void* take(size_t size) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (size == _size && !_free.empty()) {
                void* block = _free.back();
                _free.pop_back();
                return block;
            }
        }
        return ::operator new(size);
    }
    void give(void* block, size_t size) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The first block given back fixes the size that is kept. Until then _size is 0 and
            // each take goes to the heap; blocks of another size, or beyond 4096 kept, are freed.
            if (_size == 0) _size = size;
            if (size == _size && _free.size() < kKept) {
                _free.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    static constexpr size_t kKept = 4096;
    std::mutex _mutex;
    size_t _size = 0;
    std::vector<void*> _free;
};

// Never destroyed: marks held by static objects may go after it would have.
MarkBlocks& markBlocks() {
    static MarkBlocks* blocks = new MarkBlocks();
    return *blocks;
}

// std::allocate_shared rebinds this to its own internal type, which holds the reference counts and
// the bool together, so the block size is that type's and not sizeof(bool).
template <class T>
struct MarkAllocator {
    using value_type = T;
    MarkAllocator() = default;
    template <class U>
    MarkAllocator(const MarkAllocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(markBlocks().take(n * sizeof(T))); }
    void deallocate(T* block, size_t n) { markBlocks().give(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const MarkAllocator<U>&) const {
        // The allocator has no state and all instances share one pool, so a block taken through
        // one may be given back through another.
        return true;
    }
    template <class U>
    bool operator!=(const MarkAllocator<U>&) const {
        return false;
    }
};
}  // namespace

// Created on first request, so a node that nobody watches has no mark. False means that the node
// has not left since this mark was made.
std::shared_ptr<const bool> Node::getTreeMark() {
    if (!_treeMark) _treeMark = std::allocate_shared<bool>(MarkAllocator<bool>(), false);
    return _treeMark;
}

void Node::leaveTree() {
    // Without a mark there is no holder to tell. Otherwise the holders see true on the mark they
    // share, and dropping it here makes the next getTreeMark start a fresh one at false.
    if (!_treeMark) return;
    *_treeMark = true;
    _treeMark.reset();
}

// A node that is not a direct child is left alone, so a repeated removal does nothing.
void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Takes away the first match; further children with the same tag stay.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) removeChild(child, cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Nodes without a name hold an empty string, so an empty search would otherwise return the
    // first unnamed child.
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    // The walk starts at the node itself, so a scene returns itself.
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // A new number is given even when z stays the same, which moves the child behind its equals in
    // the order. With A numbered 1 and B numbered 2, both at z 0, reordering A to 0 gives it 3 and
    // the order becomes B, A.
    child->_orderOfArrival = g_nextArrival++;
    _reorderChildDirty = true;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // Sorts _children in place, so do not call this while iterating over that list. Arrival
    // numbers differ between siblings, so no two compare equal and an unstable sort still gives
    // one fixed order.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// --- ordering ---

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent has to mark its list for sorting. Without a parent the value is just stored,
        // and addChild(child) uses it later.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setGlobalZOrder(float z) {
    // A NaN compares false with everything, which would break the ordering that the sort in
    // listInDrawOrder relies on.
    if (std::isnan(z)) {
        logOnce("Node.setGlobalZOrder.nan", "Node: a NaN global z order is taken as 0");
        z = 0.f;
    }
    _globalZOrder = z;
}

void Node::setUserObject(Ref* object) {
    if (object == _userObject) return;
    // The new object is retained before the old one is released, and the old one goes last, so a
    // destructor run by that release finds the field already updated.
    if (object) object->retain();
    Ref* old = _userObject;
    _userObject = object;
    if (old) old->release();
}

// --- geometry ---

void Node::setPosition(const Vec2& position) {
    _position = position;
    // An explicit position replaces the fractional one, so a later addChild keeps these points.
    _usingNormalizedPosition = false;
}

// With a parent of 400 x 200, a fraction of (0.5, 0.25) gives (200, 50). Without a parent the
// fraction is stored and insertChild applies it. A later change of the parent's size does not
// apply it again.
void Node::setNormalizedPosition(const Vec2& fraction) {
    if (_parent) {
        const Size& ps = _parent->getContentSize();
        setPosition(Vec2(fraction.x * ps.width, fraction.y * ps.height));
    }
    _normalizedPosition = fraction;
    // Set after setPosition, which clears this flag.
    _usingNormalizedPosition = true;
}

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

namespace {
// Exact: a NaN on either side counts as a change.
bool changes(float from, float to) { return !(from == to); }
}  // namespace

// Called for size and scale changes, not for position, rotation or skew. It reaches the direct
// parent and goes no further up.
void Node::boxChanged() {
    if (_parent != nullptr) ++_parent->_childBoxStamp;
}

void Node::setContentSize(const Size& size) {
    if (changes(_contentSize.width, size.width) || changes(_contentSize.height, size.height)) boxChanged();
    _contentSize = size;
}

// The qualified call bypasses overrides of the two-argument form, so a subclass that needs to see
// each scale change has to override this one too.
void Node::setScale(float scale) { Node::setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (changes(_scaleX, scaleX) || changes(_scaleY, scaleY)) boxChanged();
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) {
    if (changes(_scaleX, scaleX)) boxChanged();
    _scaleX = scaleX;
}

void Node::setScaleY(float scaleY) {
    if (changes(_scaleY, scaleY)) boxChanged();
    _scaleY = scaleY;
}
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setSkewX(float degrees) { _skewX = degrees; }
void Node::setSkewY(float degrees) { _skewY = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // parent = translate(position) * rotate(clockwise) * skew * scale * translate(-anchor)
    const Vec2 ap = getAnchorPointInPoints();
    // Positive degrees turn clockwise, hence the minus sign on b. At 90 degrees and scale 1, a and
    // d are about 0, b is -1 and c is 1.
    const float radians = _rotation * kPi / 180.f;
    const float cr = std::cos(radians);
    const float sr = std::sin(radians);
    AffineTransform rotScale;
    rotScale.a = cr * _scaleX;
    rotScale.b = -sr * _scaleX;
    rotScale.c = sr * _scaleY;
    rotScale.d = cr * _scaleY;
    // Most of the extra work is avoided for a node without skew, since the four products above
    // already combine rotation and scale.
    if (_skewX != 0.f || _skewY != 0.f) {
        AffineTransform skew;
        skew.c = std::tan(_skewX * kPi / 180.f);
        skew.b = std::tan(_skewY * kPi / 180.f);
        AffineTransform rot{cr, -sr, sr, cr, 0.f, 0.f};
        AffineTransform scale{_scaleX, 0.f, 0.f, _scaleY, 0.f, 0.f};
        rotScale = rot.concat(skew.concat(scale));
    }
    Vec2 origin = _position;
    // Adding the anchor offset makes the position name the unrotated, unscaled corner, while
    // rotation and scale still turn about the anchor. For size 100 x 50, anchor (0.5, 0.5) and
    // position (10, 10), the corner lands at (10, 10) instead of (-40, -15).
    if (_ignoreAnchorPointForPosition) origin += ap;
    AffineTransform t = rotScale;
    const Vec2 shifted = rotScale.apply(-ap);
    t.tx = origin.x + shifted.x;
    t.ty = origin.y + shifted.y;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. The chain is rebuilt on each call, at a cost that grows with depth.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // A world point that lies on the node's anchor comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size; children that reach outside it are not counted.
    return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, _contentSize.width, _contentSize.height));
}

// --- look ---

void Node::setVisible(bool visible) { _visible = visible; }

bool Node::isVisibleInTree() const {
    // Visibility is not pushed down like opacity: hiding a parent leaves the children's own flags
    // alone, so it has to be looked up through the ancestors.
    for (const Node* n = this; n != nullptr; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // The parent is asked through the virtual opacityForChild, so a subclass can hand different
    // children different values.
    updateDisplayedOpacity(_parent != nullptr ? _parent->opacityForChild(this) : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _inheritedOpacity = parentOpacity;
    _displayedOpacity = scaleByte(_realOpacity, parentOpacity);
    // The recursion stops at a node that does not cascade: its children were given 255 and do not
    // depend on its displayed value.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(opacityForChild(child));
    }
}

uint8_t Node::opacityForChild(const Node*) const { return _cascadeOpacityEnabled ? _displayedOpacity : 255; }

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    // Runs in both directions: switching on hands down the displayed opacity, switching off hands
    // down 255, so the children return to their own values.
    for (Node* child : _children) child->updateDisplayedOpacity(opacityForChild(child));
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    // A parent that does not cascade colour counts as white, the same value insertChild and
    // detachChild use when there is nothing to inherit.
    updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = scaleColor(_realColor, parentColor);
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- life cycle ---
// Each walk takes a copy of the children (kept alive), since callbacks may
// add or remove nodes; a child that left meanwhile is skipped. A node without
// children (most of a tree) takes none.

void Node::onEnter() {
    _transitionFinished = false;
    // Set before resume and the walk, so that actions and timers started from the children's
    // callbacks are not paused. A child added during the walk is entered by insertChild and is not
    // in the copy, so it is not entered twice here.
    _running = true;
    resume();
    if (_children.empty()) return;
    Keep keep(_children);
    for (Node* child : keep.nodes())
        if (child->_parent == this && _running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so a child added from one of the callbacks gets its finish call from
    // insertChild.
    _transitionFinished = true;
    if (_children.empty()) return;
    Keep keep(_children);
    for (Node* child : keep.nodes())
        if (child->_parent == this && _running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    if (_children.empty()) return;
    Keep keep(_children);
    for (Node* child : keep.nodes())
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Off the tree the node's own schedule and runAction calls start paused
    // (!_running), so only what it has now needs pausing: no pause mark is
    // made for each node of a subtree that leaves.
    _scheduler->pauseScheduled(this);
    _actionManager->pauseRunning(this);
    // Cleared before the children exit, so a child added from their callbacks is not entered, and
    // actions or timers this node starts then begin paused.
    _running = false;
    if (_children.empty()) return;
    Keep keep(_children);
    for (Node* child : keep.nodes())
        if (child->_parent == this && child->_running) child->onExit();
}

// Leaves the tree links as they are; detachChild does the unlinking afterwards. Children in the
// copy are cleaned up even if they leave this node meanwhile.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    if (_children.empty()) return;
    Keep keep(_children);
    for (Node* child : keep.nodes()) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logOnce("Node.runAction.null", "Node: runAction(nullptr) ignored");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and the resume in onEnter starts
    // it.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { _actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) {
    if (tag == Action::INVALID_TAG) {
        logOnce("Node.stopActionByTag.invalid", "Node: stopActionByTag with the invalid tag ignored");
        return;
    }
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (tag == Action::INVALID_TAG) {
        logOnce("Node.stopAllActionsByTag.invalid", "Node: stopAllActionsByTag with the invalid tag ignored");
        return;
    }
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node without a reference; the destructor unschedules
    // the target, so the entry does not outlive the node.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

void Node::update(float dt) { (void)dt; }

void Node::schedule(const TimerCallback& callback, const std::string& key) {
    _scheduler->schedule(callback, this, 0.f, REPEAT_FOREVER, 0.f, !_running, key);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    _scheduler->schedule(callback, this, interval, REPEAT_FOREVER, 0.f, !_running, key);
}

void Node::schedule(const TimerCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // A repeat count of 0 means one firing, after the delay.
    _scheduler->schedule(callback, this, 0.f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { _scheduler->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(key, this); }

// Acts on this node alone; its children keep running.
void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

// onEnter calls this too, so a pause made while the node was off the tree ends when it enters.
void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// --- traversal ---

namespace {
// A hidden node cuts off its whole subtree when visibleOnly is set. The sort has to come first,
// since the split at z 0 relies on it: children at -1, 0 and 2 are listed as -1, the node, 0, 2,
// each with its own subtree in place.
void collectInTreeOrder(Node* node, bool visibleOnly, std::vector<Node*>& out) {
    if (visibleOnly && !node->isVisible()) return;
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInTreeOrder(children[i], visibleOnly, out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInTreeOrder(children[i], visibleOnly, out);
}
}  // namespace

// Replaces whatever out held. The pointers are bare, so a caller that may change the tree while
// using them needs references of its own, as walkInDrawOrder takes.
void Node::listInDrawOrder(Node* root, bool visibleOnly, std::vector<Node*>& out) {
    out.clear();
    if (root == nullptr) return;
    collectInTreeOrder(root, visibleOnly, out);
    // Global z splits the tree order into layers; within a layer tree order holds.
    const float first = out.empty() ? 0.f : out.front()->getGlobalZOrder();
    bool mixed = false;
    for (const Node* n : out) {
        if (n->getGlobalZOrder() != first) {
            mixed = true;
            break;
        }
    }
    if (mixed) {
        // The sort must be stable to keep tree order among equal values: A, B, C with global z 0,
        // 1, 0 become A, C, B. When all values are equal it is skipped.
        std::stable_sort(out.begin(), out.end(),
                         [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    }
}

void Node::walkInDrawOrder(Node* root, bool visibleOnly, const std::function<void(Node*)>& visitor) {
    if (!visitor) return;
    std::vector<Node*> order;
    listInDrawOrder(root, visibleOnly, order);
    Keep keep(order);
    // The list is fixed by now: a node detached during the walk is still visited, and one added
    // during it is not.
    for (Node* n : keep.nodes()) visitor(n);
}

std::string Node::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<Node | Tag = %d", _tag);
    std::string out = buf;
    // Appended outside the fixed buffer, so a long name is not cut. Tag 3 and name hero give
    // "<Node | Tag = 3, Name = hero>".
    if (!_name.empty()) out += ", Name = " + _name;
    out += ">";
    return out;
}

}  // namespace engine
