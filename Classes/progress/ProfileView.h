#pragma once
// The own-profile popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
}

class ProfileView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static ProfileView* create(EFFECT_TYPE effect);
    static ProfileView* getInstance() { return instance; }
    void onRelease() override;

    // Refreshes the money figures.
    void updateMoney() override;
    // Removes the change-password node and closes the spinner.
    void removeNodeChange();

    // Texts of the name, money and safe labels.
    engine::TreePtr<engine::Label> nameLabel;  // the player's name, a child
    std::string moneyText;
    std::string safeText;
    bool isEditButtonVisible = true;
    bool hasChangeNode = true;
    engine::TreePtr<engine::Node> avatar;  // the drawn avatar

    static engine::TreePtr<ProfileView> instance;

private:
    friend class BasePopup;  // its factory
    ProfileView() = default;
    bool initView();
};
