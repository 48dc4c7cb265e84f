#pragma once
// The friend list. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class FriendsView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FriendsView* create(EFFECT_TYPE effect);
    static FriendsView* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the friend list.
    void initListFriendLand();

    static engine::TreePtr<FriendsView> instance;

private:
    friend class BasePopup;  // its factory
    FriendsView() = default;
    bool initView();
};
