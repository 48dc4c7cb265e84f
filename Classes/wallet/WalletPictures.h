#pragma once
// A picture of the wallet popups as a nine-slice sprite that keeps its own
// size unless that exceeds `limit` in a direction, where it is cut down to
// the limit: a panel picture drawn larger than the place it sits in would
// cover its neighbours. A missing file gives an empty node of the limit's
// size (never null).

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class WalletPictures {
public:
    static engine::Node* fitted(const std::string& image, const engine::Size& limit);
    // The size a picture of `own` size takes within `limit`.
    static engine::Size fit(const engine::Size& own, const engine::Size& limit);
};
