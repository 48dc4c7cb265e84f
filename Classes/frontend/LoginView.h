#pragma once
// The login screen: the main button group (Facebook, play now / continue,
// login), the account form (log in or register), the language chooser and
// the permission note of the first start on a device, the hotline, and the
// automatic login of the first login screen of a process. Main thread only.
//
// Registration lower-cases the name and the password (ASCII A-Z) while an
// account login sends them exactly as typed: existing accounts rely on both.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class Label;
class Ref;
namespace ui {
class Button;
class EditBox;
}  // namespace ui
}  // namespace engine

class LoginView : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static LoginView* create();
    bool init() override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // Logs in again by the kind of the last login (once per process) or, for
    // a tapped notification, by the kind stored when the app went away.
    void autoLoginNoti();
    // Shows or refreshes the hotline of the configuration.
    void updateHotline();

    void onPlayNow(engine::Ref* sender);
    void onLogin(engine::Ref* sender);
    void onReg(engine::Ref* sender);
    void onFace(engine::Ref* sender);
    void onClickChooseLanguage(engine::Ref* sender);
    void onOpenForm();
    void onCloseForm();

    engine::TreePtr<engine::Node> nodeLoginButtons;
    engine::TreePtr<engine::Node> nodeLoginForm;
    engine::TreePtr<engine::ui::EditBox> edtUserName;
    engine::TreePtr<engine::ui::EditBox> edtPassword;
    engine::TreePtr<engine::ui::EditBox> edtRePassword;
    engine::TreePtr<engine::Label> lbFormTitle;
    engine::TreePtr<engine::Label> lbHotline;
    std::vector<engine::TreePtr<engine::Label>> listLabelText;
    std::vector<engine::TreePtr<engine::Label>> listLabelPermission;
    std::vector<engine::TreePtr<engine::ui::Button>> listBtnLanguage;
    bool isWaitPlayNow = false;

    // Widgets the scripted player and the tests reach by name as well.
    engine::TreePtr<engine::ui::Button> btnFacebook;
    engine::TreePtr<engine::ui::Button> btnPlayNow;
    engine::TreePtr<engine::ui::Button> btnLoginOpen;
    engine::TreePtr<engine::ui::Button> btnFormLogin;
    engine::TreePtr<engine::ui::Button> btnFormRegister;
    engine::TreePtr<engine::Node> nodeChooser;
    engine::TreePtr<engine::Node> nodePermission;

private:
    LoginView() = default;
    void initChoseLanguage();
    void initForm();
    void initInput();
    void initFormPer();
    void onPermission(bool allow);
    void fillStoredCredentials();
    void setPlaceholders();
    engine::Label* addKeyLabel(engine::Node* parent, const std::string& key, float size,
                               std::vector<engine::TreePtr<engine::Label>>& list);
};
