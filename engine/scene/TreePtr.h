#pragma once
// A plain pointer to a node that reads null once the node is gone from its
// own parent for good: removed from it with cleanup (removeFromParent,
// removeAllChildren), that parent destroyed, or the node itself destroyed.
//
// A removal without cleanup is a move and keeps it: the node is alive and is
// expected back in a tree (a label handed to a button as its title, a menu
// item's picture, a list item re-added, moveToParentKeepingPlace). It follows
// only the node's own parent link: while an ancestor is taken out and kept
// alive it still reads the node, so "still on screen" is isRunning().
//
// It holds no reference: the tree alone decides how long the node lives, and
// the node's destructor still runs when the tree lets it go. Set it to a node
// that is in the tree or about to be added to it; once it reads null it stays
// null, even if the node is added again (set it again then). Copies watch the
// same node. Main thread only.

#include <cstddef>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

template <class T>
class TreePtr {
public:
    TreePtr() = default;
    TreePtr(std::nullptr_t) {}       // NOLINT: implicit by design
    TreePtr(T* node) { set(node); }  // NOLINT: implicit by design

    TreePtr& operator=(std::nullptr_t) {
        _node = nullptr;
        _left.reset();
        return *this;
    }
    TreePtr& operator=(T* node) {
        set(node);
        return *this;
    }

    // The node until it was removed for good (see above); null after.
    T* get() const { return _node != nullptr && !*_left ? _node : nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads as the plain pointer it replaces
    T* operator->() const { return get(); }

private:
    void set(T* node) {
        _node = node;
        _left = node != nullptr ? static_cast<Node*>(node)->getTreeMark() : nullptr;
    }

    T* _node = nullptr;
    std::shared_ptr<const bool> _left;
};

}  // namespace engine
