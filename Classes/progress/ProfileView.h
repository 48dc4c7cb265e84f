#pragma once
// The signed-in player's own profile: avatar, id, name, VIP and level with
// their progress, money and the chip safe; the avatar choice list; and the
// change overlay for a rename, a new password or the registration of a
// play-now account. One instance at a time; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "ui/Avatar.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
namespace ui {
class EditBox;
}
}  // namespace engine

class ProfileView : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    // The live instance when there is one, else a new popup kept as it.
    static ProfileView* create(EFFECT_TYPE effect);
    static ProfileView* getInstance() { return instance; }
    void onRelease() override;

    // Opens the change overlay: name mode without a sender or with tag 0,
    // password mode otherwise.
    void onClickChangeName(engine::Ref* sender);
    // lbMoney and lbChipBank from the user record.
    void updateMoney() override;
    // Removes the change overlay and closes the spinner.
    void removeNodeChange();
    // Removes the change overlay only.
    void closeNodeChange();
    void editBoxReturn(engine::ui::EditBox*) override {}

    // Whether the name-edit button is shown for this account.
    static bool canEditName();

    engine::TreePtr<engine::ui::Button> nodeChange;
    engine::TreePtr<engine::Label> lbChipBank;
    engine::TreePtr<Avatar> avatar;
    engine::TreePtr<engine::Label> lbName;
    engine::TreePtr<engine::ui::Button> btnChangeName;

    static engine::TreePtr<ProfileView> instance;

private:
    friend class BasePopup;  // its factory
    ProfileView() = default;
    bool initView();
    void confirmChange(bool nameMode, const std::vector<engine::ui::EditBox*>& boxes);
};
