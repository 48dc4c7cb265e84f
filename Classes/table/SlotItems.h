#pragma once
// Per-slot widget lists of a table (entry k belongs to the seat at slot k):
// clearing one slot across several lists.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "table/BoxBetMoney.h"

namespace slotitems {

template <class T>
void clearOne(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return;
    T* item = list[static_cast<size_t>(slot)].get();
    if (item == nullptr) return;
    if constexpr (std::is_base_of<BoxBetMoney, T>::value) item->setValue(0);
    item->setVisible(false);
}

// Empties and hides the entry at slot of every list.
template <class... Lists>
void clear(int slot, const Lists&... lists) {
    (clearOne(lists, slot), ...);
}

}  // namespace slotitems
