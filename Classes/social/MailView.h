#pragma once
// The mailbox popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class MailView : public engine::Layer {
public:
    // The live popup, or a new one.
    static MailView* create(EFFECT_TYPE effect);
    static MailView* getInstance() { return instance; }
    bool init() override;

    // Reloads the current tab (admin mails or player messages).
    void updateListMail();

    static engine::TreePtr<MailView> instance;

private:
    MailView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
