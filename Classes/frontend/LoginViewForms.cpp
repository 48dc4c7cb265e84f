// The login screen's button group, account form, language chooser and
// permission note.
#include <climits>
#include <exception>

#include "core/ConfigLoader.h"
#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "frontend/LoginView.h"
#include "network/LoginManager.h"
#include "platform/SoundManager.h"
#include "platform/V2Utils.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr const char* kClick = "sounds/click.mp3";
const engine::Color4B kBlue(0, 0, 255, 255);

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
// Reads from the texts that loadLookupData() last loaded. A label keeps the string it was given,
// so it has to be set again after a change of language.
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// Scale9 lets callers stretch the image to a width of their own; they read the height back from
// the button and keep it.
engine::ui::Button* nineSliceButton(const std::string& image, const std::string& name) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    button->setName(name);
    button->setScale9Enabled(true);
    return button;
}

}  // namespace

// The label's name is its text key, and onClickChooseLanguage() uses that name to look the text up
// again. Renaming a label, or leaving it out of the list, would break its translation. The parent
// needs its final size before this call, because the label is centred from the size it has now.
engine::Label* LoginView::addKeyLabel(engine::Node* parent, const std::string& key, float size,
                                      std::vector<engine::TreePtr<engine::Label>>& list) {
    engine::Label* label = engine::Label::createWithTTF(text(key), kFont, size);
    label->setName(key);
    const engine::Size box = parent->getContentSize();
    label->setPosition(engine::Vec2(box.width / 2.f, box.height / 2.f));
    parent->addChild(label, 1);
    list.push_back(label);
    return label;
}

void LoginView::initForm() {
    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
    // Loaded before the buttons are built because it picks the caption of the play button below;
    // autoLoginNoti() relies on it later as well.
    LoginManager::isClickedPlayNow = kv->getBoolForKey("CLICKED_PLAY_NOW", false);
    const engine::Size win = winSize();
    engine::Node* group = nodeLoginButtons;

    engine::ui::Button* fb = nineSliceButton("img/login/btn_fb.png", "btnFacebook");
    // The layout is drawn for a width of 1280 and scales with the screen. At 1280 the button is
    // 620 wide and centred at 1280 - 310 - 50 = 920, so it covers 610 to 1230.
    const float fbWidth = win.width * 620.f / 1280.f;
    fb->setContentSize(engine::Size(fbWidth, fb->getContentSize().height));
    fb->setPosition(engine::Vec2(win.width - fbWidth / 2.f - 50.f, 0.45f * win.height));
    fb->addClickEventListener([this](engine::Ref* sender) { onFace(sender); });
    group->addChild(fb);
    btnFacebook = fb;
    const engine::Size fbSize = fb->getContentSize();
    engine::Label* fbLabel = addKeyLabel(fb, "login_facebook", 40, listLabelText);
    fbLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    if (engine::Sprite* icon = engine::Sprite::create("img/login/icon_fb.png")) {
        icon->setPosition(engine::Vec2(fbSize.width * 0.12f, fbSize.height / 2.f));
        fb->addChild(icon);
    }
    if (engine::Sprite* badge = engine::Sprite::create("img/login/icon_extra_bonus.png")) {
        const engine::Size b = badge->getContentSize();
        // The badge sits in the top right corner and stays a tenth of its width inside the edge:
        // at 100 wide on a 620 wide button it is centred at 560 and ends at 610.
        badge->setPosition(engine::Vec2(fbSize.width - 0.6f * b.width, fbSize.height - b.height / 2.f));
        fb->addChild(badge);
        engine::Label* bonus = addKeyLabel(badge, "txt_extral_bonus", 22, listLabelText);
        bonus->enableOutline(engine::Color4B(111, 19, 11, 255), 2);
    }

    // Two small buttons share the row under the Facebook button. With 620 above, each is 300 wide;
    // their centres are 765 and 1075, so they cover 615 to 915 and 925 to 1225 with a gap of 10.
    const float smallWidth = fbWidth / 2.f - 10.f;
    engine::ui::Button* play = nineSliceButton("img/login/btn_login.png", "btnPlayNow");
    play->setContentSize(engine::Size(smallWidth, play->getContentSize().height));
    // Half of each button's height plus 20 puts the row 20 below the Facebook button.
    const float rowY = fb->getPositionY() - fbSize.height / 2.f - play->getContentSize().height / 2.f - 20.f;
    play->setPosition(engine::Vec2(fb->getPositionX() - smallWidth / 2.f - 5.f, rowY));
    play->addClickEventListener([this](engine::Ref* sender) { onPlayNow(sender); });
    group->addChild(play);
    btnPlayNow = play;
    addKeyLabel(play, LoginManager::isClickedPlayNow ? "txt_continue" : "txt_play_now", 40, listLabelText)
        ->enableOutline(kBlue, 1);

    engine::ui::Button* login = nineSliceButton("img/login/btn_login.png", "btnLoginOpen");
    login->setContentSize(engine::Size(smallWidth, login->getContentSize().height));
    login->setPosition(engine::Vec2(fb->getPositionX() + smallWidth / 2.f + 5.f, rowY));
    login->addClickEventListener([this](engine::Ref*) { onOpenForm(); });
    group->addChild(login);
    btnLoginOpen = login;
    addKeyLabel(login, "login", 40, listLabelText)->enableOutline(kBlue, 1);

    GameConfigManager* config = GameConfigManager::getInstance();
    // The button is hidden and not left out, because the row below takes its position from it.
    if (!config->is_login_fb) fb->setVisible(false);
    if (!config->is_login_guest) {
        play->setVisible(false);
        // Without the guest button, the login button moves to the middle under the Facebook
        // button, from 1075 to 920 in the example above.
        login->setPositionX(fb->getPositionX());
    }
}

void LoginView::initInput() {
    const engine::Size win = winSize();
    engine::Node* form = nodeLoginForm;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/login/bkg_form.png");
    const engine::Size panelSize(0.45f * win.width, 0.9f * win.height);
    panel->setContentSize(panelSize);
    // With this anchor the position names the panel's bottom right corner, 40 from the screen's
    // right edge. Everything added to the panel below is placed in the panel's own coordinates.
    panel->setAnchorPoint(engine::Vec2(1.f, 0.f));
    panel->setPosition(engine::Vec2(win.width - 40.f, 0.f));
    form->addChild(panel);

    engine::ui::Button* close = engine::ui::Button::create("img/popups/base/btn_close.png");
    close->setName("btnFormClose");
    close->setAnchorPoint(engine::Vec2(1.f, 1.f));
    close->setPosition(engine::Vec2(panelSize.width, panelSize.height));
    close->addClickEventListener([this](engine::Ref*) { onCloseForm(); });
    panel->addChild(close);

    engine::Label* title = engine::Label::createWithTTF(text("login"), kFont, 50);
    title->setName("login");
    title->enableOutline(kBlue, 2);
    title->setPosition(engine::Vec2(panelSize.width / 2.f, panelSize.height - title->getContentSize().height));
    panel->addChild(title);
    lbFormTitle = title;
    // This title is made without addKeyLabel(), so its key as name and its place in the list are
    // set by hand to keep it translatable.
    listLabelText.push_back(title);

    // The sprite is created only to measure the height of the box image and is not added to the
    // tree. If it is missing or has no height, 60 is used.
    engine::Sprite* probe = engine::Sprite::create("img/popups/base/bkg_popup_dark.png");
    const float boxHeight = probe != nullptr && probe->getContentSize().height > 0.f ? probe->getContentSize().height : 60.f;
    const engine::Size boxSize(0.75f * panelSize.width, boxHeight);
    auto makeBox = [&](const std::string& name, float y, bool masked) {
        engine::ui::EditBox* box = engine::ui::EditBox::create(boxSize, "img/popups/base/bkg_popup_dark.png");
        box->setName(name);
        box->setFont(kFont, 26);
        box->setPlaceholderFont(kFont, 26);
        box->setPlaceholderFontColor(engine::Color3B::WHITE);
        box->setMaxLength(50);
        box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
        box->setInputFlag(masked ? engine::ui::EditBox::InputFlag::PASSWORD : engine::ui::EditBox::InputFlag::SENSITIVE);
        box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
        box->setDelegate(this);
        box->setPosition(engine::Vec2(panelSize.width / 2.f, y));
        panel->addChild(box);
        return box;
    };
    // The rows are 1.1 box heights apart, which leaves a tenth of a box between them. On a 720
    // high screen the panel is 648 high; with boxes of 60 the centres are at 421.2, 355.2 and
    // 289.2.
    const float nameY = 0.65f * panelSize.height;
    edtUserName = makeBox("edtUserName", nameY, false);
    edtPassword = makeBox("edtPassword", nameY - 1.1f * boxHeight, true);
    edtRePassword = makeBox("edtRePassword", nameY - 2.2f * boxHeight, true);
    setPlaceholders();
    fillStoredCredentials();
    // The visibility of this box is the mode of the form: hidden for login, shown for registering.
    // onLogin() and onReg() both decide by it, so nothing else should toggle it for looks alone.
    edtRePassword->setVisible(false);

    engine::ui::Button* loginBtn = nineSliceButton("img/popups/base/btn_blue_dark.png", "btnFormLogin");
    // On a 1280 wide screen the panel is 576 wide and each button 230.4. The centres are then
    // 423.2 for login and 152.8 for register, with 40 between the buttons.
    const float buttonWidth = 0.4f * panelSize.width;
    loginBtn->setContentSize(engine::Size(buttonWidth, loginBtn->getContentSize().height));
    loginBtn->setPosition(engine::Vec2(panelSize.width / 2.f + buttonWidth / 2.f + 20.f, 0.2f * panelSize.height));
    loginBtn->addClickEventListener([this](engine::Ref* sender) { onLogin(sender); });
    panel->addChild(loginBtn);
    btnFormLogin = loginBtn;
    addKeyLabel(loginBtn, "login", 30, listLabelText);
    // When registering is switched off no register button is built and the login button is
    // centred. The form then stays in login mode, because onReg() is the one place that shows the
    // repeat box.
    if (GameConfigManager::getInstance()->is_reg) {
        engine::ui::Button* reg = nineSliceButton("img/popups/base/btn_blue.png", "btnFormRegister");
        reg->setContentSize(loginBtn->getContentSize());
        reg->setPosition(engine::Vec2(panelSize.width / 2.f - buttonWidth / 2.f - 20.f, loginBtn->getPositionY()));
        reg->addClickEventListener([this](engine::Ref* sender) { onReg(sender); });
        panel->addChild(reg);
        btnFormRegister = reg;
        addKeyLabel(reg, "register", 30, listLabelText);
    } else {
        loginBtn->setPositionX(panelSize.width / 2.f);
    }
    // Hidden until onOpenForm() slides it in.
    form->setVisible(false);
}

// Placeholders belong to the boxes and are not in listLabelText, so onClickChooseLanguage() has to
// call this as well. The null checks cover a form whose building was cut short by an exception.
void LoginView::setPlaceholders() {
    if (edtUserName != nullptr) edtUserName->setPlaceHolder(text("login_name"));
    if (edtPassword != nullptr) edtPassword->setPlaceHolder(text("password"));
    if (edtRePassword != nullptr) edtRePassword->setPlaceHolder(text("login_re_pass"));
}

void LoginView::onOpenForm() {
    engine::Node* form = nodeLoginForm;
    engine::Node* buttons = nodeLoginButtons;
    // A closing slide still running on the form ends by hiding it, which would make a form opened
    // meanwhile disappear, so the tap is ignored.
    if (form == nullptr || buttons == nullptr || form->getNumberOfRunningActions() > 0) return;
    SoundManager::playSFX(kClick);
    // Opening starts in login mode with the stored account, even if the form was closed while
    // registering.
    if (edtRePassword != nullptr) edtRePassword->setVisible(false);
    fillStoredCredentials();
    const float w = winSize().width;
    form->setVisible(true);
    // The form starts one screen width to the right and moves to 0 while the buttons go the other
    // way. Both take 0.2 seconds, and the buttons are hidden only after their move so that the
    // slide can be seen.
    form->setPosition(engine::Vec2(w, 0.f));
    buttons->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(w, 0.f)),
                                                engine::Hide::create()));
    form->runAction(engine::MoveTo::create(0.2f, engine::Vec2::ZERO));
}

void LoginView::onCloseForm() {
    engine::Node* form = nodeLoginForm;
    engine::Node* buttons = nodeLoginButtons;
    if (form == nullptr || buttons == nullptr) return;
    SoundManager::playSFX(kClick);
    const float w = winSize().width;
    // onOpenForm() left the buttons hidden and off to the right, so they must be made visible
    // before they slide back.
    buttons->setVisible(true);
    buttons->setPosition(engine::Vec2(w, 0.f));
    form->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(w, 0.f)),
                                             engine::Hide::create()));
    buttons->runAction(engine::MoveTo::create(0.2f, engine::Vec2::ZERO));
}

void LoginView::initChoseLanguage() {
    const engine::Size win = winSize();
    engine::Scale9Sprite* cover = engine::Scale9Sprite::create("img/gamelistnew/bkg_default.jpg");
    cover->setName("nodeChooser");
    cover->setContentSize(win);
    cover->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    // The highest z-order puts the chooser above the login widgets, which are already built
    // underneath.
    addChild(cover, INT_MAX);
    nodeChooser = cover;
    engine::Scale9Sprite* band = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
    // The band is twice as wide as the screen, so its ends lie outside: at 1280 it runs from -640
    // to 1920. Its middle is still the middle of the screen, so children are placed from
    // bandSize.width / 2.
    const engine::Size bandSize(2.f * win.width, 0.5f * win.height);
    band->setContentSize(bandSize);
    band->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    cover->addChild(band);

    engine::Label* title = engine::Label::createWithTTF(text("txt_language"), kFont, 40);
    title->setName("txt_language");
    title->setTextColor(engine::Color4B(2, 0, 96, 255));
    title->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    title->setPosition(engine::Vec2(bandSize.width / 2.f, bandSize.height - 10.f));
    band->addChild(title);
    listLabelText.push_back(title);

    const char* images[2] = {"img/login/btn_lang_en.png", "img/login/btn_lang_mym.png"};
    const char* keys[2] = {"txt_language_en", "txt_language_rodudor"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* button = engine::ui::Button::create(images[i]);
        button->setName("btnLanguage" + std::to_string(i));
        // The index becomes the language number that onClickChooseLanguage() stores, so the order
        // of both arrays is part of the saved format.
        button->setTag(i);
        const float bw = button->getContentSize().width;
        // The buttons stand 1.5 button widths to either side of the middle, which leaves two
        // widths free between them.
        button->setPosition(engine::Vec2(bandSize.width / 2.f + (i == 0 ? -1.5f : 1.5f) * bw, bandSize.height / 2.f));
        button->addClickEventListener([this](engine::Ref* sender) { onClickChooseLanguage(sender); });
        band->addChild(button);
        engine::Label* label = engine::Label::createWithTTF(text(keys[i]), kFont, 30);
        label->setName(keys[i]);
        // A negative y puts the caption below the button, with its top edge on the button's lower
        // edge.
        label->setPosition(engine::Vec2(button->getContentSize().width / 2.f, -label->getContentSize().height / 2.f));
        button->addChild(label);
        listLabelText.push_back(label);
        button->setScale(0.f);
        // The buttons start at scale 0 and grow one after the other: the first waits 1 + 0.2 + 0.4
        // = 1.6 seconds, the second 1.8.
        button->runAction(engine::Sequence::create(engine::DelayTime::create(1.f + (i + 1) * 0.2f + 0.4f),
                                                   engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1.f))));
        listBtnLanguage.push_back(button);
    }
}

void LoginView::onClickChooseLanguage(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr) return;
    const int language = button->getTag();
    // The choice is recorded before the texts are reloaded, and the reload comes before any text
    // is looked up below. The change flag makes the next login screen load the texts once more.
    engine::KeyValueStore::getInstance()->setIntegerForKey("language_en", language);
    GameConfigManager::getInstance()->languageConfig = language;
    GamePlayManager::getInstance()->isChangeLanguage = 1;
    ConfigLoader::getInstance()->loadLookupData();
    // The permission note is built while the chooser is still up, and after the reload, so its
    // labels start out in the chosen language.
    initFormPer();
    // Each label carries its key as its name, so one loop can translate them all, whatever widget
    // they sit on. Entries that have become null are skipped.
    for (auto& label : listLabelText)
        if (label != nullptr) label->setString(text(label->getName()));
    for (auto& label : listLabelPermission)
        if (label != nullptr) label->setString(text(label->getName()));
    setPlaceholders();
    // The list is emptied before its buttons leave the tree. The pressed button is a child of the
    // chooser, so it must not be used after the removal.
    listBtnLanguage.clear();
    if (engine::Node* chooser = nodeChooser) chooser->removeFromParent();
}

void LoginView::initFormPer() {
    const engine::Size win = winSize();
    engine::Scale9Sprite* dim = engine::Scale9Sprite::create("img/bkg_black.png");
    dim->setName("nodePermission");
    dim->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    addChild(dim, INT_MAX);
    nodePermission = dim;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
    const engine::Size panelSize(0.7f * win.width, 0.7f * win.height);
    panel->setContentSize(panelSize);
    // The panel's position counts from the corner of its parent, which keeps the size of its
    // image, so the centre comes from the parent and not from the window.
    panel->setPosition(engine::Vec2(dim->getContentSize().width / 2.f, dim->getContentSize().height / 2.f));
    dim->addChild(panel);

    engine::Label* note = engine::Label::createWithTTF(text("note_permission"), kFont, 30);
    note->setName("note_permission");
    note->setAnchorPoint(engine::Vec2(0.f, 1.f));
    // Long text wraps within the panel, and the top left anchor makes extra lines grow downwards
    // from a fixed first line.
    note->setMaxLineWidth(0.97f * panelSize.width);
    note->setPosition(engine::Vec2(20.f, panelSize.height - 50.f));
    panel->addChild(note);
    listLabelPermission.push_back(note);

    auto makeButton = [&](const std::string& name, const std::string& key, const engine::Color4B& colour) {
        engine::ui::Button* button = nineSliceButton("img/popups/base/btn_blue.png", name);
        // The width is set before addKeyLabel(), which centres the caption from the size the
        // button has at that time.
        button->setContentSize(engine::Size(120.f, button->getContentSize().height));
        button->setOpacity(0);
        panel->addChild(button);
        engine::Label* label = addKeyLabel(button, key, 30, listLabelPermission);
        label->setTextColor(colour);
        return button;
    };
    engine::ui::Button* allow = makeButton("btnAllow", "txt_allow", engine::Color4B(73, 171, 252, 255));
    // With a width of 120, a centre 70 from the edge leaves a margin of 10. On a 1280 wide screen
    // the panel is 896 wide: this button covers 766 to 886, and the deny button, 120 further left,
    // covers 646 to 766.
    allow->setPosition(engine::Vec2(panelSize.width - 70.f, 0.7f * allow->getContentSize().height));
    allow->addClickEventListener([this](engine::Ref*) { onPermission(true); });
    engine::ui::Button* deny = makeButton("btnDeny", "txt_deny", engine::Color4B::WHITE);
    deny->setPosition(engine::Vec2(allow->getPositionX() - 120.f, allow->getPositionY()));
    deny->addClickEventListener([this](engine::Ref*) { onPermission(false); });
}

// Either answer leads on to a guest login; it only decides which SIM check is sent first. The note
// is taken down before that login starts, and its labels leave the list before they leave the
// tree.
void LoginView::onPermission(bool allow) {
    if (allow)
        V2Utils::sendCheck2Sim();
    else
        V2Utils::sendCheck1Sim();
    listLabelPermission.clear();
    if (engine::Node* note = nodePermission) note->removeFromParent();
    onPlayNow(nullptr);
}
