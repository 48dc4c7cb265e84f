#pragma once
// The table's invitation popup: the players the server offers for the
// table's stake, invited one at a time. The popup owns its records; a player
// already listed is not listed twice. One instance at a time. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/InviteData.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class ListView;
}

class InvitePlayerView : public BasePopup {
public:
    static InvitePlayerView* create(EFFECT_TYPE effect);
    static InvitePlayerView* getInstance() { return instance; }
    void onRelease() override;

    // Appends a copy of a listed player unless one with the same id is
    // listed already; true when appended.
    bool addInvite(const InviteData& record);
    // Rebuilds the rows: one per record not yet invited.
    void reloadData();
    void onInvite(int32_t playerId);
    void onRefresh(engine::Ref* sender);
    void onInviteAll();

    std::vector<std::unique_ptr<InviteData>> listInvite;
    engine::TreePtr<engine::ui::ListView> listViewInvite;

    static engine::TreePtr<InvitePlayerView> instance;

private:
    friend class BasePopup;  // its factory
    InvitePlayerView() = default;
    bool initView();
};
