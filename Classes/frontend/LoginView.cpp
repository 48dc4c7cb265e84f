/*
 * Builds the login screen and turns each way of logging in into session fields, stored values and
 * a call to the network or platform layer. init() first resets what an earlier session left
 * behind, then builds the widgets, and ends with autoLoginNoti(), which can repeat a login by
 * calling the same handlers as the buttons. Those handlers leave the kind of login under
 * LAST_LOGIN_TYPE, and the account handlers also keep the name and password in CredentialStore;
 * autoLoginNoti() reads both back. The session, shell and configuration are shared singletons, so
 * the order of the steps in init() matters.
 */
#include "frontend/LoginView.h"

#include <exception>

#include "core/ConfigLoader.h"
#include "core/CredentialStore.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ViewId.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "frontend/HomeRules.h"
#include "network/LoginManager.h"
#include "platform/JavaCall.h"
#include "platform/NodeBackground.h"
#include "platform/SoundManager.h"
#include "platform/TrackingManager.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"
#include "social/SystemMessage.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kClick = "sounds/click.mp3";
constexpr int kTagNoticeView = 111114;
// These numbers are written to the key-value store and compared again on a later start, so
// renumbering them would change the meaning of values already on devices.
constexpr int kLoginGuest = 1;
constexpr int kLoginAccount = 2;
constexpr int kLoginFacebook = 3;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

// If init() fails the object is deleted by hand, because it has not been handed to autorelease
// yet; the caller then gets null.
LoginView* LoginView::create() {
    auto* screen = new LoginView();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool LoginView::init() {
    if (!engine::Layer::init()) return false;
    setName("loginView");
    ConfigLoader* texts = ConfigLoader::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* shell = GameUIManager::getInstance();
    texts->loadLookupData();

    // The outer flag lives in the configuration object, so this block runs for the first login
    // screen of a process only. "firstOpenGame" reads false while nothing is stored: that start
    // writes true and gets the language chooser, and later starts go straight to the SIM check.
    bool buildChooser = false;
    if (!config->isLoginViewShown) {
        config->isLoginViewShown = true;
        if (store()->getBoolForKey("firstOpenGame", false)) {
            V2Utils::sendCheck2Sim();
        } else {
            store()->setBoolForKey("firstOpenGame", true);
            buildChooser = true;
        }
    }

    // The old session's state is cleared before anything below can start a login; autoLoginNoti()
    // at the end may do so before init() returns.
    shell->lobbyView = nullptr;
    session->isLogin = false;
    session->setCurView(LOGINVIEW);
    // The notice hangs on the running scene and not on this view, and there may be no running
    // scene yet.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (engine::Node* notice = scene->getChildByTag(kTagNoticeView)) notice->removeFromParent();
    if (session->isChangeLanguage != 0) {
        texts->loadLookupData();
        session->isChangeLanguage = 0;
    }
    config->isShowMailNoti = false;
    shell->isShowPopupFirst = true;

    NodeBackground* background = NodeBackground::create("img/gamelistnew/bkg_default.jpg");
    if (background != nullptr) {
        addChild(background, -1);
        if (engine::Sprite* model = engine::Sprite::create("img/login/model.png")) {
            model->setAnchorPoint(engine::Vec2::ZERO);
            model->setPosition(engine::Vec2::ZERO);
            background->addChild(model);
        }
    }

    engine::Node* buttons = engine::Node::create();
    buttons->setName("nodeLoginButtons");
    addChild(buttons);
    // Both container nodes are stored before the build steps, since initForm() and initInput()
    // take their parents from these fields.
    nodeLoginButtons = buttons;
    engine::Node* form = engine::Node::create();
    form->setName("nodeLoginForm");
    addChild(form);
    nodeLoginForm = form;
    // The two build steps are guarded one by one, so a failure in the button group still leaves
    // the account form, and the reverse. Widgets can therefore be null later on, which is why the
    // handlers test them.
    try {
        initForm();
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
    try {
        initInput();
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
    if (buildChooser) initChoseLanguage();

    DataPopupManager::getInstance()->clearAllData();
    shell->clearAllSysPop();
    // The stored number replaces the one in the configuration, and it has to be in place before
    // updateHotline(), which shows nothing for an empty string.
    config->hotline = store()->getStringForKey("hotline", "");
    updateHotline();

    SoundManager::stopBackgroundMusic();
    TrackingManager::SendTracking(AppLauncher, "");
    shell->prunePictureCaches();
    shell->getListAvatarSaveClient();
    SystemMessage::getInstance()->hide(true);
    JavaCall::getInfoClickNotification();
    // Read before autoLoginNoti(), which looks for 1 or 2; the default of -1 matches neither.
    shell->idClickNotification = store()->getIntegerForKey("idClickNotification", -1);
    autoLoginNoti();
    return true;
}

// Finishing the input on the keyboard submits nothing; the form is sent by its buttons.
void LoginView::editBoxReturn(engine::ui::EditBox*) {}

// A value that is not stored leaves its box as it is, so text already typed stays there.
void LoginView::fillStoredCredentials() {
    const std::string name = CredentialStore::getCredential("userAcc");
    const std::string pass = CredentialStore::getCredential("userPass");
    if (!name.empty() && edtUserName != nullptr) edtUserName->setText(name);
    if (!pass.empty() && edtPassword != nullptr) edtPassword->setText(pass);
}

void LoginView::onPlayNow(engine::Ref*) {
    if (isWaitPlayNow) return;
    isWaitPlayNow = true;
    // The reset is scheduled outside the try block, so an exception below cannot leave the button
    // locked. Further calls within the 5 seconds return at once, whether they come from the
    // button, the permission note or the automatic login.
    runAction(engine::Sequence::create(engine::DelayTime::create(5.f),
                                       engine::CallFunc::create([this] { isWaitPlayNow = false; })));
    try {
        SoundManager::playSFX(kClick);
        GameUIManager::getInstance()->showProgressLayer(false, 20.f);
        GamePlayManager* session = GamePlayManager::getInstance();
        session->isLoginFacebook = false;
        session->isPlayNow = true;
        if (GameConfigManager::getInstance()->deviceId.empty()) V2Utils::getDeviceID();
        store()->setIntegerForKey("LAST_LOGIN_TYPE", kLoginGuest);
        LoginManager::playNow();
        ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickLogin_Continue");
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
}

void LoginView::onLogin(engine::Ref*) {
    try {
        SoundManager::playSFX(kClick);
        // A visible repeat box means the form is in register mode. The first press then only
        // switches back to login mode and sends nothing; a second press logs in.
        if (edtRePassword != nullptr && edtRePassword->isVisible()) {
            edtRePassword->setVisible(false);
            fillStoredCredentials();
            return;
        }
        // A missing box counts as empty and ends in the "login_empty" dialog.
        const std::string name = edtUserName != nullptr ? edtUserName->getText() : std::string();
        const std::string pass = edtPassword != nullptr ? edtPassword->getText() : std::string();
        GameUIManager* shell = GameUIManager::getInstance();
        if (name.empty() || pass.empty()) {
            shell->showConfirmDialog(ConfigLoader::getInstance()->CFS("login_empty"), false);
            return;
        }
        // Written after the check for empty input, so an incomplete form does not change the kind
        // that the next start repeats. It is written before the login call, so it records the
        // attempt and not its success.
        store()->setIntegerForKey("LAST_LOGIN_TYPE", kLoginAccount);
        shell->showProgressLayer(true, 20.f);
        GamePlayManager* session = GamePlayManager::getInstance();
        // As typed: accounts made before registration lowered its inputs log in with capitals.
        session->userName = name;
        session->password = pass;
        CredentialStore::setCredential("userAcc", name);
        CredentialStore::setCredential("userPass", pass);
        session->isLoginFacebook = false;
        session->isPlayNow = false;
        TrackingManager::SendTracking(LoginClick, "");
        LoginManager::loginGame(session->curGameIp);
        ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickLogin_WithID");
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
}

void LoginView::onReg(engine::Ref*) {
    try {
        SoundManager::playSFX(kClick);
        if (edtRePassword == nullptr || edtUserName == nullptr || edtPassword == nullptr) return;
        // The first press turns the login form into the register form and clears the boxes,
        // because they may hold the stored account. Only a press with the repeat box showing goes
        // on to register.
        if (!edtRePassword->isVisible()) {
            edtUserName->setText("");
            edtPassword->setText("");
            edtRePassword->setText("");
            edtRePassword->setVisible(true);
            return;
        }
        const std::string name = edtUserName->getText();
        const std::string pass = edtPassword->getText();
        const std::string again = edtRePassword->getText();
        GameUIManager* shell = GameUIManager::getInstance();
        ConfigLoader* texts = ConfigLoader::getInstance();
        if (name.empty() || pass.empty() || again.empty()) {
            shell->showConfirmDialog(texts->CFS("login_empty"), false);
            return;
        }
        // Compared as typed, before lowering: "Abc" and "abc" are refused, although both would be
        // sent as "abc".
        if (pass != again) {
            shell->showConfirmDialog(texts->CFS("reg_not_pass"), false);
            return;
        }
        shell->showProgressLayer(true, 20.f);
        GamePlayManager* session = GamePlayManager::getInstance();
        session->userName = home::asciiLower(name);
        session->password = home::asciiLower(pass);
        // The lowered forms are stored, so a later account login fills in exactly what was
        // registered. Typing "Bob" here stores "bob".
        CredentialStore::setCredential("userAcc", session->userName);
        CredentialStore::setCredential("userPass", session->password);
        session->isLoginFacebook = false;
        session->isPlayNow = false;
        store()->setIntegerForKey("LAST_LOGIN_TYPE", kLoginAccount);
        LoginManager::regGame();
        TrackingManager::SendTracking(RegisterClick, "");
        ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickLogin_Register");
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
}

void LoginView::onFace(engine::Ref*) {
    try {
        SoundManager::playSFX(kClick);
        store()->setIntegerForKey("LAST_LOGIN_TYPE", kLoginFacebook);
        V2Utils::onFacebookLogin(0);
        GamePlayManager::getInstance()->isPlayNow = false;
        ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickLogin_Facebook");
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
}

void LoginView::autoLoginNoti() {
    GameUIManager* shell = GameUIManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    // Closed first, because the handlers called below may open a progress layer of their own.
    if (shell->progressLayer != nullptr) shell->closeProgressLayer();
    if (shell->dialogUpdate != nullptr) {
        engine::log("auto login held: an update notice stands");
        return;
    }
    // -2 stands for no login and matches none of the kinds below.
    int kind = -2;
    if (GameConfigManager::getInstance()->allowPushOffline &&
        (shell->idClickNotification == 1 || shell->idClickNotification == 2)) {
        // A tapped notification leaves lastLoginType untouched, so if it is still -1, a later
        // login screen can take the other branch.
        kind = store()->getIntegerForKey("AUTO_LOGIN_NOTI", -2);
    } else if (session->lastLoginType == -1) {
        // -1 means not read yet. With 2 stored, the first screen gets kind 2; the next one finds
        // lastLoginType at 2, skips this branch and keeps -2. With nothing stored it becomes -2,
        // which also stops a second read.
        session->lastLoginType = store()->getIntegerForKey("LAST_LOGIN_TYPE", -2);
        kind = session->lastLoginType;
    }
    engine::log("auto login kind %d", kind);
    if (kind == kLoginAccount) {
        const std::string name = CredentialStore::getCredential("userAcc");
        const std::string pass = CredentialStore::getCredential("userPass");
        if (!name.empty() && !pass.empty()) {
            // onLogin() would only switch modes while the repeat box shows, so it is hidden first.
            // The name and password sent are those in the boxes, which initInput() filled from the
            // same store.
            if (edtRePassword != nullptr) edtRePassword->setVisible(false);
            onLogin(nullptr);
        }
    } else if (kind == kLoginFacebook) {
        onFace(nullptr);
    } else if (kind == kLoginGuest) {
        // A guest login is repeated only if the flag that initForm() loaded from CLICKED_PLAY_NOW
        // is set.
        if (LoginManager::isClickedPlayNow) onPlayNow(nullptr);
    }
}

void LoginView::updateHotline() {
    const std::string& hotline = GameConfigManager::getInstance()->hotline;
    if (hotline.empty()) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (lbHotline != nullptr) {
        lbHotline->setString(hotline);
        const engine::Size size = lbHotline->getContentSize();
        // The centre sits 0.55 of the text's width from the right edge, which leaves a margin of
        // 0.05: a 200 wide text on a 1280 wide screen is centred at 1170 and ends at 1270.
        lbHotline->setPosition(engine::Vec2(win.width - size.width * 0.55f, size.height / 2.f));
        return;
    }
    engine::Label* label = engine::Label::createWithTTF(hotline, "fonts/Zawgyi_One.ttf", 30);
    if (label == nullptr) return;
    label->setName("lbHotline");
    const engine::Size size = label->getContentSize();
    label->setPosition(engine::Vec2(win.width - size.width * 0.55f, size.height / 2.f));
    addChild(label, 1);
    lbHotline = label;
    engine::ui::Button* area = engine::ui::Button::create("img/bkg_black.png");
    if (area == nullptr) return;
    area->setName("btnHotline");
    area->setScale9Enabled(true);
    area->setContentSize(engine::Size(size.width * 1.2f, size.height * 1.2f));
    // An invisible button, a fifth larger than the text and one layer above it, takes the taps for
    // the label.
    area->setOpacity(0);
    area->setPosition(label->getPosition());
    area->addClickEventListener([](engine::Ref*) {
        SoundManager::playSFX(kClick);
        // The number is read at the moment of the tap, so a hotline changed since then is the one
        // that gets called.
        V2Utils::onCall(GameConfigManager::getInstance()->hotline);
    });
    addChild(area, 2);
}
