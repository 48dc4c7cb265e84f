#pragma once
// The seat view of the Binh table: the plain seat view with the avatar at
// 90 %, and every money change shown as a stack of money pictures flying
// between the seat and the middle of the table, then the counting label and
// a light over the avatar. The stacks and lights remove themselves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "table/PlayerView.h"

namespace engine {
class SkeletonAnimation;
}

class BinhPlayerView : public PlayerView {
public:
    static BinhPlayerView* create();

    // Shows newMoney - oldMoney; nothing at all for no change.
    void updateMoney(long long newMoney, long long oldMoney, bool effect) override;
    void updatePlayerAvata(std::string name) override;

    static std::vector<int64_t> getListMoney(int64_t change);
    static std::string getMoneyFileName(int64_t amount);
    // The base money display, then the light over the avatar.
    void effectLigtAvatar(long long newMoney, long long oldMoney, bool effect);

    // The tank animations of the seat's last shooting.
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listTank;
    // The offsets and angles of the money pictures (rand() unless set).
    std::function<int()> randomSource;

protected:
    BinhPlayerView() = default;
};
