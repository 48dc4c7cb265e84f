#pragma once
// A plain pointer to a node that reads null once the node has left its
// parent (removed, moved, or its parent destroyed) or has been destroyed.
//
// It holds no reference: the tree alone decides how long the node lives, and
// the node's destructor still runs when the tree lets it go. Set it to a node
// that is in the tree or about to be added to it; a node removed and added
// elsewhere must be set again (moveToParentKeepingPlace keeps it). Copies watch the same node. Main thread only.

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

    // The node while it stays where it was set; null after it left.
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
