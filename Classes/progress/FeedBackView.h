#pragma once
// A free-text message to the game's administrators: one large text box and
// a send button; the message goes out as service request "15" and the popup
// closes. One instance at a time; main thread only.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class EditBox;
}

class FeedBackView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FeedBackView* create(EFFECT_TYPE effect);
    static FeedBackView* getInstance() { return instance; }
    void onRelease() override;

    // Sends the typed text (an empty one is refused with a dialog).
    void onSend();

    engine::TreePtr<engine::ui::EditBox> edtFeedback;

    static engine::TreePtr<FeedBackView> instance;

private:
    friend class BasePopup;  // its factory
    FeedBackView() = default;
    bool initView();
};
