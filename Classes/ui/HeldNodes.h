#pragma once
// Counted references the UI shell keeps to nodes of the tree (avatars,
// dialogs, banner views): a list of them keeps only the nodes that still
// need it, so it never grows past what is on screen or still loading.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace heldnodes {

// Lets go of every entry for which keep(node) is false; keep decides for
// null entries too (it is called with nullptr), so a list may hold a place
// open for a node still being made. The entries let go are released only
// after the list is whole again, so a destructor that looks at the list sees
// it consistent.
template <class T, class Keep>
void retainOnly(std::vector<engine::RefPtr<T>>& list, Keep keep) {
    auto firstDropped = std::stable_partition(list.begin(), list.end(),
                                              [&keep](const engine::RefPtr<T>& held) { return keep(held.get()); });
    if (firstDropped == list.end()) return;
    std::vector<engine::RefPtr<T>> dropped(std::make_move_iterator(firstDropped), std::make_move_iterator(list.end()));
    list.erase(firstDropped, list.end());
}

// Appends `node` unless the list holds it already.
template <class T>
void addOnce(std::vector<engine::RefPtr<T>>& list, T* node) {
    if (node == nullptr) return;
    for (const engine::RefPtr<T>& held : list)
        if (held.get() == node) return;
    list.emplace_back(node);
}

}  // namespace heldnodes
