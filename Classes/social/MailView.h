#pragma once
// The mailbox popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class MailView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static MailView* create(EFFECT_TYPE effect);
    static MailView* getInstance() { return instance; }
    void onRelease() override;

    // Reloads the current tab (admin mails or player messages).
    void updateListMail();
    // Selects a tab: 0 the admin mails, 1 the player messages.
    void onClickTabPlayer(int tab);
    int getSelectedTab() const { return _tab; }

    static engine::TreePtr<MailView> instance;

private:
    friend class BasePopup;  // its factory
    MailView() = default;
    bool initView();
    int _tab = 0;
};
