#pragma once
// The banner carousel: the loaded carousel banner views shown one at a time
// in the banner box, with page dots, arrows, swipes and a close button per
// banner; it carries out the button actions and reports "view" and "click"
// once per position and message. It borrows the views of the UI shell and
// leaves them there when it closes. At most one exists. Main thread only.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"
#include "ui/BannerView.h"

class BannerViewManager : public engine::Layer {
public:
    // The carousel, or the existing one.
    static BannerViewManager* create();
    static BannerViewManager* getInstance() { return instance; }
    void onRelease();

    void onClickArrow(bool toPrevious);
    void onClickButton(engine::Ref* sender);
    void onClose();
    // 0 "view", 1 "click".
    void checkSendTracking(int kind);
    void onExit() override;

    std::vector<engine::RefPtr<BannerView>> listBanner;
    int curIndex = 0;
    BannerRecord curData;
    engine::ui::Button* btnBg = nullptr;      // own child
    std::vector<engine::Sprite*> listDot;     // children of the dot bar
    std::vector<engine::TreePtr<engine::Node>> listAdded;  // what the carousel added to the views
    engine::ui::Button* arrowLeft = nullptr;  // own child
    engine::ui::Button* arrowRight = nullptr; // own child
    engine::Node* dotBar = nullptr;           // own child
    float touchStartX = 0.f;
    bool isTouchInBanner = false;

    static engine::TreePtr<BannerViewManager> instance;

protected:
    BannerViewManager() = default;

private:
    bool build();
    bool anyViewRunsAction() const;
    bool _closing = false;
};
