#pragma once
// One banner: its downloaded picture scaled into the banner box, with its
// action buttons placed on the picture. A popup banner has a backdrop and a
// close button and carries out its actions; a carousel member is shown and
// driven by the carousel. The UI shell holds every view counted while its
// downloads can answer. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"
#include "ui/BannerViewData.h"

class BannerView : public engine::Node {
public:
    static BannerView* create(BannerRecord record, bool isOnList);

    void onClose(engine::Ref* sender);
    void onClickButton(engine::Ref* sender);
    // 1 close, 2 click, 3 click that drops the waiting popups.
    void logEventSuggestBanner(int kind);

    // kind 1 a button picture, 2 the banner picture.
    void downloadAndSave(std::string url, int kind, std::string name, std::function<void()> callback);
    void createTexture(std::string url, std::string name, int kind);
    engine::Texture2D* getFileExist(std::string url);
    void onFinishLoadBackground(engine::Texture2D* texture);
    void onFinishLoadButton(engine::Texture2D* texture, const std::string& name);
    void update(float dt) override;
    void onExit() override;

    // The button's record (user data of the button).
    static BannerButtonData* buttonRecord(engine::Ref* sender);
    // What a button does beyond closing: open its link, web view, top-up
    // popup, end the app. Shared with the carousel.
    static void openLink(const std::string& url);

    BannerRecord bannerData;
    bool isOnList = false;
    bool isShowGameView = false;
    float scaleX = 1.f;
    float scaleY = 1.f;
    bool isLaidOut = false;
    bool hasFailed = false;
    // The chain's generation when the view was made (see GameUIManager).
    int32_t generation = 0;
    // Into the view's own tree: each reads null once its node is gone, so a
    // picture answering after the close touches nothing.
    engine::TreePtr<engine::Sprite> spriteBg;                 // own child
    engine::TreePtr<engine::ui::Button> btnClose;             // own child; popups only
    std::vector<engine::TreePtr<engine::ui::Button>> listBtn; // children of spriteBg
    engine::TreePtr<engine::Sprite> spriteBtn;                // the last button picture
    // Button pictures that arrived, by button index (the carousel copies them).
    std::vector<engine::RefPtr<engine::Texture2D>> buttonTextures;

protected:
    BannerView() = default;

private:
    bool initWith(BannerRecord record, bool onList);
    void fail();
    bool isOfCurrentMessage() const;
    void leaveScreen();
    bool _checkTable = false;
    bool _closing = false;
};
