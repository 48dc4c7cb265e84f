#pragma once
// The login screen. Built so far: what its start does to the shared records
// (the session is no longer logged in, mails are dropped, texts reloaded).
// The form and the login flows come with the front end.

#include "engine/scene/Layer.h"

class LoginView : public engine::Layer {
public:
    static LoginView* create();
    bool init() override;

private:
    LoginView() = default;
};
