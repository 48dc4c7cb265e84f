#pragma once
// The login screen. Built so far: what its start does to the shared records
// (the session is no longer logged in, mails are dropped, texts reloaded).
// The form and the login flows come with the front end.

#include "engine/scene/Layer.h"

class LoginView : public engine::Layer {
public:
    static LoginView* create();
    bool init() override;
    // Logs in again by the login kind stored for a tapped notification
    // (recorded in UiCallLog until the login flows exist).
    void autoLoginNoti();
    // Shows the hotline number of the configuration.
    void updateHotline();

private:
    LoginView() = default;
};
