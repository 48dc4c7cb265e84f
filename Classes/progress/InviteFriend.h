#pragma once
// The referral popup: the player's code (the own id), the rewards of the
// inviter and the invited friend, and the code handed to the phone's Facebook
// share or a text message. Two pages are built; it opens on the share-code
// page with the tab bar hidden. One instance at a time.

#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
}  // namespace engine

class InviteFriend : public BasePopup {
public:
    // The live instance, or a new popup kept as the live instance.
    static InviteFriend* create(EFFECT_TYPE effect);
    static InviteFriend* getInstance() { return instance; }
    void onRelease() override;

    void initTab();
    void initContent();
    void onClickTab(engine::Ref* sender);

    engine::TreePtr<engine::Node> nodeTab;
    std::vector<engine::TreePtr<engine::ui::Button>> listTab;
    std::vector<engine::TreePtr<engine::Node>> listContent;

    static engine::TreePtr<InviteFriend> instance;

private:
    friend class BasePopup;  // its factory
    InviteFriend() = default;
    bool initView();
};
