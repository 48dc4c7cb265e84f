#pragma once
// The settings popup: who is logged in with the log-out and quit buttons on
// the left; music, sound effects, language (with its drop-down), feedback and
// the version with its update link on the right; the group and fan-page
// buttons on the frame's bottom edge. One instance at a time.

#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class Avatar;
namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class Button;
}
}  // namespace engine

class SettingView : public BasePopup {
public:
    // The live instance, or a new popup kept as the live instance.
    static SettingView* create(EFFECT_TYPE effect);
    static SettingView* getInstance() { return instance; }
    void onRelease() override;

    void initRightSetting();
    void initLeftSetting();

    void onClickMusic(engine::Ref* sender);
    void onClickSound(engine::Ref* sender);
    void onClickChangeLanguage(engine::Ref* sender);
    void onClickSelectLanguage(engine::Ref* sender);
    void onClickFeedBack(engine::Ref* sender);
    void onClickUpdate(engine::Ref* sender);
    void onClickLogOut(engine::Ref* sender);
    void onClickQuitGame(engine::Ref* sender);

    // The language stored under "language_en" (default: the configured one).
    static int currentLanguage();

    std::vector<std::string> listLanguage;  // text keys, index = stored value
    engine::TreePtr<engine::Node> leftPanel;
    engine::TreePtr<engine::Node> rightPanel;
    engine::TreePtr<Avatar> avatar;
    engine::TreePtr<engine::ui::Button> btnLanguage;
    engine::TreePtr<engine::Label> lbLanguage;
    engine::TreePtr<engine::Node> dropDown;  // the open language list, or null

    static engine::TreePtr<SettingView> instance;

private:
    friend class BasePopup;  // its factory
    SettingView() = default;
    bool initView();
};
