/*
 * Builds the settings popup and carries out its presses. initView places a left and a right panel
 * in the popup frame, and the two init methods then fill them: account details with log-out and
 * quit on the left, five rows of options plus two link buttons on the right. Handlers keep little
 * state of their own and pass changes to the sound, session and key-value singletons. The language
 * is one stored index, read by currentLanguage and written by onClickSelectLanguage, while
 * dropDown tells whether the language list is open.
 */
#include "progress/SettingView.h"

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"
#include "progress/ProgressUi.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
const engine::Color4B kButtonText(2, 0, 96, 255);

// Looks the key up at the moment of the call. Labels keep the string they were built with, so a
// language change does not reach those already on screen.
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
User* user() { return GamePlayManager::getInstance()->user; }
void click() { SoundManager::playSFX("sounds/click.mp3", false); }
engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

const char* checkboxImage(bool on) {
    return on ? "img/popups/setting/btn_checkbox_on.png" : "img/popups/setting/btn_checkbox_off.png";
}

// Stretches a button image to the given width and keeps the height the image itself has.
// Scale-nine mode is switched on first so that widening draws out the middle of the image and not
// its corners.
engine::ui::Button* nineSliceButton(const std::string& image, float width) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, button->getVirtualRendererSize().height));
    return button;
}

}  // namespace

engine::TreePtr<SettingView> SettingView::instance;

SettingView* SettingView::create(EFFECT_TYPE effect) {
    // While a popup is live it is handed back as it is, and the effect argument has no influence.
    if (instance != nullptr) return instance;
    return createInstance<SettingView>(effect);
}

void SettingView::onRelease() { forgetInstance(this); }

// The result is an index into listLanguage. Until a choice has been stored, the configured
// languageConfig stands in for it.
int SettingView::currentLanguage() {
    return engine::KeyValueStore::getInstance()->getIntegerForKey("language_en", config()->languageConfig);
}

bool SettingView::initView() {
    setName("SettingView");
    if (btnClose != nullptr) btnClose->setName("btnCloseSetting");
    TrackingManager::SendTracking(ClickSetting_Button, "");
    setTitle(text("setting"));
    // The order matters: a name's position here is also its item's tag in the drop-down and the
    // number that gets stored. Reordering the names would change the meaning of choices already
    // saved.
    listLanguage = {"txt_language_en", "txt_language_rodudor"};
    if (bgPopup == nullptr) return false;
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size content = bgContent != nullptr ? bgContent->getContentSize() : frame;
    // The panels are children of bgPopup, so this height is in its coordinates; without a content
    // node the middle of the frame serves instead.
    const float contentCentreY = bgContent != nullptr ? bgContent->getPosition().y : frame.height / 2.f;

    engine::Scale9Sprite* left = progressui::nineSlice("img/popups/base/bkg_popup_dark.png");
    left->setName("leftPanel");
    // Three columns of a third less 20 leave 60 for margins. With content and frame both 900 wide,
    // the left panel is 280 and spans 20 to 300, the right one is 560 and spans 320 to 880, which
    // gives 20 at both edges and 20 between.
    left->setContentSize(engine::Size(content.width / 3.f - 20.f, content.height - 60.f));
    left->setPosition(left->getContentSize().width / 2.f + 20.f, contentCentreY + 25.f);
    bgPopup->addChild(left);
    leftPanel = left;

    engine::Scale9Sprite* right = progressui::nineSlice("img/popups/base/bkg_popup_dark.png");
    right->setName("rightPanel");
    right->setContentSize(engine::Size(left->getContentSize().width * 2.f, left->getContentSize().height));
    right->setPosition(frame.width - 20.f - right->getContentSize().width / 2.f, left->getPosition().y);
    bgPopup->addChild(right);
    rightPanel = right;

    // Both calls read the panel pointers set above and return without building anything when
    // theirs is null, so the assignments have to come first.
    initRightSetting();
    initLeftSetting();
    return true;
}

// Fills the panel from both ends: picture and text lines run down from the top, the two buttons
// stack up from the bottom. Nothing checks that the two groups stay apart, so added lines need
// room in between.
void SettingView::initLeftSetting() {
    engine::Node* panel = leftPanel;
    if (panel == nullptr) return;
    const engine::Size size = panel->getContentSize();
    User* u = user();
    // The y value is the top edge of the next free space, not a centre. In a panel 500 high it
    // starts at 490; a picture 100 high is centred at 440 and leaves y at 390. If no picture can
    // be made, the text lines simply begin at the top.
    float y = size.height - 10.f;
    if (Avatar* picture = Avatar::createWithClip("img/gamelistnew/default_avatar.png", 0)) {
        picture->setName("avatar");
        const float avatarHeight = picture->getContentSize().height;
        picture->setPosition(size.width / 2.f, y - avatarHeight / 2.f);
        panel->addChild(picture);
        avatar = picture;
        GameUIManager* shell = GameUIManager::getInstance();
        // Ids from 1 up select a picture by number, apart from 999. That one, like 0 and negative
        // ids, falls through to the picture address.
        if (u->avatarId >= 1 && u->avatarId != 999)
            shell->buildAvatarWithID(picture, u->avatarId);
        else
            shell->buildAvatar(picture, u->avatarUrl);
        y -= avatarHeight;
    }
    // Captures y by reference, so each call places its label below the previous one and the order
    // of the calls is the order on screen. With y at 390, a label 24 high is centred at 378 and
    // the next starts at 366.
    auto line = [&](const std::string& value, const char* name) {
        engine::Label* label = engine::Label::createWithTTF(value, kFont, 20.f);
        label->setName(name);
        const float h = label->getContentSize().height;
        label->setPosition(size.width / 2.f, y - h / 2.f);
        y -= h;
        panel->addChild(label);
    };
    line(StringUtil::cutString(u->username, 14), "lbName");
    // The cast makes the argument match the %lld in the format, whatever integer type pid has.
    line(StringUtil::formatValues("ID: %lld", {static_cast<long long>(u->pid)}), "lbId");
    line(StringUtil::formatText("DisID:  %s", {config()->disId}), "lbDisId");

    engine::ui::Button* quit = nineSliceButton("img/popups/base/btn_orange.png", size.width * 0.75f);
    quit->setName("btnQuitGame");
    const float buttonHeight = quit->getContentSize().height;
    quit->setPosition(engine::Vec2(size.width / 2.f, 10.f + buttonHeight / 2.f));
    quit->setTitleFontName(kFont);
    quit->setTitleFontSize(28.f);
    quit->setTitleText(text("txt_quit_game"));
    quit->addClickEventListener([this](engine::Ref* sender) { onClickQuitGame(sender); });
    panel->addChild(quit);

    engine::ui::Button* logout = nineSliceButton("img/popups/base/btn_blue.png", size.width * 0.75f);
    logout->setName("btnLogOut");
    // Stacked from the quit button's height: at 60 high, quit is centred at 40 and log-out at 110,
    // which leaves a gap of 10. The gap holds as long as both images are equally high.
    logout->setPosition(engine::Vec2(size.width / 2.f, quit->getPosition().y + buttonHeight + 10.f));
    logout->setTitleFontName(kFont);
    logout->setTitleFontSize(28.f);
    logout->setTitleText(text("txt_logout"));
    logout->addClickEventListener([this](engine::Ref* sender) { onClickLogOut(sender); });
    panel->addChild(logout);
}

void SettingView::initRightSetting() {
    engine::Node* panel = rightPanel;
    if (panel == nullptr || bgPopup == nullptr) return;
    // Comes before the rows, because the checkbox pictures below are chosen from what SoundManager
    // reports.
    SoundManager::loadsetting();
    const engine::Size size = panel->getContentSize();
    const engine::Size win = windowSize();
    // One configuration flag decides whether the feedback, update, group and fan-page buttons can
    // be seen. They are built either way and merely hidden, so the layout does not depend on it.
    const bool links = config()->is_bl_fb;
    // A fifth of the height less 2 for the gap beneath. In a panel 510 high the rows are 100 high
    // and centred at 460, 358, 256, 154 and 52, so the last one ends 2 above the bottom.
    const float rowHeight = size.height / 5.f - 2.f;

    for (int i = 0; i < 5; ++i) {
        engine::Scale9Sprite* row = progressui::nineSlice("img/bkg_black.png");
        // A row is needed as parent of the title and control even when its background image gives
        // no sprite.
        if (row == nullptr) row = engine::Scale9Sprite::create();
        row->setName("row" + std::to_string(i));
        row->setOpacity(0);
        // The row's own background is invisible; without this the zero opacity would pass down and
        // hide the title, icon and control too.
        row->setCascadeOpacityEnabled(false);
        row->setContentSize(engine::Size(size.width, rowHeight));
        row->setPosition(size.width / 2.f, size.height - (i + 0.5f) * rowHeight - 2.f * i);
        panel->addChild(row, i == 2 ? 10 : 0);  // the language drop-down hangs over the rows below
        if (i < 4) {
            if (engine::Sprite* line = engine::Sprite::create("img/popups/setting/line_blue_bgr.png")) {
                line->setAnchorPoint(engine::Vec2(0.5f, 0.f));
                if (line->getContentSize().width > 0.f) line->setScaleX(size.width / line->getContentSize().width);
                line->setPosition(size.width / 2.f, 0.f);
                row->addChild(line);
            }
        }
        // Indexed by row. The fifth entries of both tables are fillers: the version row composes
        // its own title and takes no icon.
        static const char* const kTitles[] = {"txt_music", "sound", "txt_language", "gop_y", ""};
        static const char* const kIcons[] = {"img/popups/setting/icon_music.png", "img/popups/setting/icon_sound.png",
                                             "img/popups/setting/icon_change_language.png",
                                             "img/popups/setting/icon_feedback.png", ""};
        const std::string title =
            i == 4 ? StringUtil::formatText("%s %s", {text("txt_version"), config()->versionCode}) : text(kTitles[i]);
        engine::Label* label = engine::Label::createWithTTF(title, kFont, 30.f);
        label->setName("lbTitle");
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        if (i < 4) {
            if (engine::Sprite* icon = engine::Sprite::create(kIcons[i])) {
                icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
                icon->setPosition(20.f, rowHeight / 2.f);
                row->addChild(icon);
            }
            label->setPosition(size.width * 0.2f, rowHeight / 2.f);
        } else {
            // The version row has no icon, so its text starts where the icons of the other rows
            // do.
            label->setPosition(20.f, rowHeight / 2.f);
        }
        row->addChild(label);

        engine::ui::Button* control = nullptr;
        if (i == 0 || i == 1) {
            const bool on = i == 0 ? SoundManager::isMusicTurnOn() : SoundManager::isSoundTurnOn();
            control = engine::ui::Button::create(checkboxImage(on));
            control->setName(i == 0 ? "btnMusic" : "btnSound");
            if (i == 0)
                control->addClickEventListener([this](engine::Ref* sender) { onClickMusic(sender); });
            else
                control->addClickEventListener([this](engine::Ref* sender) { onClickSound(sender); });
        } else if (i == 2) {
            control = engine::ui::Button::create("img/gamelistnew/bg_info.png");
            control->setScale9Enabled(true);
            // Widths are given for a window 1280 wide and follow the real one: 250 there, 312.5 at
            // 1600. The height stays at 40.
            control->setContentSize(engine::Size(win.width * 250.f / 1280.f, 40.f));
            control->setName("btnLanguage");
            const engine::Size b = control->getContentSize();
            // Any index other than 0 shows the second name here, unlike the drop-down, which reads
            // listLanguage. A third language would need this choice extended as well.
            engine::Label* current = engine::Label::createWithTTF(
                text(currentLanguage() != 0 ? "txt_language_rodudor" : "txt_language_en"), kFont, 30.f);
            current->setName("lbLanguage");
            current->setTextColor(kButtonText);
            current->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            current->setPosition(b.width * 0.25f, b.height / 2.f);
            control->addChild(current);
            lbLanguage = current;
            if (engine::Scale9Sprite* arrowBox =
                    engine::Scale9Sprite::create("img/popups/profile/bgr_info_vippoint.png")) {
                arrowBox->setContentSize(engine::Size(win.width * 80.f / 1280.f, b.height));
                // Mirrors the box left to right, and the arrow inside it as well, since that is
                // its child. The position still uses the unmirrored width: in a button 250 wide, a
                // box of 80 is centred at 210 and ends flush with the right edge.
                arrowBox->setScaleX(-1.f);
                arrowBox->setPosition(b.width - arrowBox->getContentSize().width / 2.f, b.height / 2.f);
                if (engine::Sprite* arrow = engine::Sprite::create("img/popups/setting/icon_arrow.png")) {
                    arrow->setPosition(arrowBox->getContentSize().width / 2.f, b.height / 2.f);
                    arrowBox->addChild(arrow);
                }
                control->addChild(arrowBox);
            }
            control->addClickEventListener([this](engine::Ref* sender) { onClickChangeLanguage(sender); });
            btnLanguage = control;
        } else {
            control = nineSliceButton("img/popups/base/btn_blue_light.png", win.width * 160.f / 1280.f);
            control->setName(i == 3 ? "btnFeedBack" : "btnUpdate");
            engine::Label* caption = engine::Label::createWithTTF(
                StringUtil::formatText("%s    %s", {text(i == 3 ? "txt_send" : "update"), ">"}), kFont, 24.f);
            caption->setTextColor(kButtonText);
            // Anchored at its right end, so a longer translation grows to the left and the closing
            // sign keeps its place.
            caption->setAnchorPoint(engine::Vec2(1.f, 0.5f));
            caption->setPosition(control->getContentSize().width - 10.f, control->getContentSize().height / 2.f);
            control->addChild(caption);
            if (i == 3)
                control->addClickEventListener([this](engine::Ref* sender) { onClickFeedBack(sender); });
            else
                control->addClickEventListener([this](engine::Ref* sender) { onClickUpdate(sender); });
            control->setVisible(links);
        }
        // Shared by the controls of all five rows: anchored on the right, they line up 20 from the
        // panel's edge however wide they are.
        control->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        control->setPosition(engine::Vec2(size.width - 20.f, rowHeight / 2.f));
        row->addChild(control);
    }

    // The group and fan-page buttons sit on the frame's bottom edge.
    const float centreX = panel->getPosition().x;
    // Places one button on either side of centreX, 20 away from it. With centreX at 600 and a
    // width of 220, the left one spans 360 to 580 and the right one 620 to 840. The button is
    // returned so that the caller can attach its own listener. The captures are references to
    // locals, so the lambda must not outlive this method.
    auto linkButton = [&](const char* image, const char* name, const char* key, const char* icon, bool leftSide) {
        engine::ui::Button* button = nineSliceButton(image, 220.f);
        button->setName(name);
        const engine::Size b = button->getContentSize();
        button->setPosition(
            engine::Vec2(leftSide ? centreX - 20.f - b.width / 2.f : centreX + 20.f + b.width / 2.f, 0.f));
        engine::Label* caption = engine::Label::createWithTTF(text(key), kFont, 30.f);
        caption->setPosition(b.width / 2.f + 10.f, b.height / 2.f);
        button->addChild(caption, 1);  // over the icon
        if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
            sprite->setPosition(sprite->getContentSize().width / 2.f + 10.f, b.height / 2.f);
            button->addChild(sprite);
        }
        button->setVisible(links);
        bgPopup->addChild(button);
        return button;
    };
    linkButton("img/popups/base/btn_green.png", "btnGroup", "txt_group", "img/popups/setting/icon_group.png", true)
        ->addClickEventListener([](engine::Ref*) {
            click();
            V2Utils::onFacebookGroup();
        });
    linkButton("img/popups/base/btn_blue.png", "btnFanpage", "fanpage", "img/popups/setting/icon_fb.png", false)
        ->addClickEventListener([](engine::Ref*) {
            click();
            V2Utils::onFacebookFanpage();
        });
}

// Flips the setting, then asks SoundManager again for the picture, so the box shows the state
// actually in force and not an assumed one. A sender that is no button still flips the setting and
// only leaves the picture alone.
void SettingView::onClickMusic(engine::Ref* sender) {
    click();
    if (SoundManager::isMusicTurnOn())
        SoundManager::setTurnOffMusic();
    else
        SoundManager::setTurnOnMusic();
    if (auto* box = dynamic_cast<engine::ui::Button*>(sender))
        box->loadTextureNormal(checkboxImage(SoundManager::isMusicTurnOn()));
}

void SettingView::onClickSound(engine::Ref* sender) {
    // Requested before the switch, while the previous sound setting still applies.
    click();
    if (SoundManager::isSoundTurnOn())
        SoundManager::setTurnOffSFX();
    else
        SoundManager::setTurnOnSFX();
    if (auto* box = dynamic_cast<engine::ui::Button*>(sender))
        box->loadTextureNormal(checkboxImage(SoundManager::isSoundTurnOn()));
}

void SettingView::onClickChangeLanguage(engine::Ref*) {
    click();
    // A non-null dropDown means the list is already open, so a second press builds no second list
    // on top of it.
    if (dropDown != nullptr || btnLanguage == nullptr) return;
    const engine::Size b = btnLanguage->getContentSize();
    const engine::Size win = windowSize();
    const int count = static_cast<int>(listLanguage.size());
    engine::Scale9Sprite* list = progressui::nineSlice("img/popups/base/bkg_popup_dark.png");
    list->setName("dropDownLanguage");
    // One button height per language plus 6 spare. With a button 40 high and two languages the
    // list is 86 high and the items are centred at 66 and 26, which leaves the spare 6 at the
    // bottom.
    list->setContentSize(engine::Size(b.width + 2.f, b.height * count + 6.f));
    // Half its height below the button's origin, so the list's top edge meets the button's bottom
    // edge.
    list->setPosition(b.width / 2.f, -list->getContentSize().height / 2.f);
    btnLanguage->addChild(list, 20);
    dropDown = list;

    engine::ui::Button* catcher = engine::ui::Button::create("img/bkg_black.png");
    catcher->setName("btnCloseDropDown");
    catcher->setScale9Enabled(true);
    catcher->setOpacity(0);
    // Twice the window in both directions and centred on the list, it reaches a full window size
    // to each side and so covers the screen wherever in it the list hangs.
    catcher->setContentSize(engine::Size(win.width * 2.f, win.height * 2.f));
    catcher->setPosition(engine::Vec2(list->getContentSize().width / 2.f, list->getContentSize().height / 2.f));
    catcher->addClickEventListener([this](engine::Ref*) {
        if (dropDown != nullptr) dropDown->removeFromParent();
        dropDown = nullptr;
    });
    // Order -1 puts the catcher beneath the items: a press on a language reaches its item, and one
    // elsewhere closes the list. As a child of the list it disappears together with it.
    list->addChild(catcher, -1);
    const float itemHeight = b.height;
    for (int i = 0; i < count; ++i) {
        engine::ui::Button* item = engine::ui::Button::create("img/bkg_black.png");
        item->setName("itemLanguage" + std::to_string(i));
        item->setScale9Enabled(true);
        item->setOpacity(0);
        item->setContentSize(engine::Size(b.width + 2.f, itemHeight));
        // The tag carries the language index to onClickSelectLanguage, which has nothing else to
        // tell the items apart.
        item->setTag(i);
        item->setPosition(
            engine::Vec2(list->getContentSize().width / 2.f, list->getContentSize().height - (i + 0.5f) * itemHeight));
        engine::Label* label = engine::Label::createWithTTF(text(listLanguage[static_cast<size_t>(i)]), kFont, 30.f);
        label->setPosition(item->getContentSize().width / 2.f, itemHeight / 2.f);
        label->setCascadeOpacityEnabled(false);
        item->addChild(label);
        // The item is an invisible press area; its zero opacity must not reach the label it holds.
        item->setCascadeOpacityEnabled(false);
        item->addClickEventListener([this](engine::Ref* sender) { onClickSelectLanguage(sender); });
        list->addChild(item);
    }
}

void SettingView::onClickSelectLanguage(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    const int picked = item->getTag();
    // Picking the language already in use does nothing and leaves the list open. The range check
    // protects the listLanguage lookup below; with two languages it lets 0 and 1 through.
    if (picked == currentLanguage() || picked < 0 || picked >= static_cast<int>(listLanguage.size())) return;
    if (lbLanguage != nullptr) lbLanguage->setString(text(listLanguage[static_cast<size_t>(picked)]));
    // Stored before the dialog is answered. Confirming reconnects the game, while cancelling just
    // dismisses the question and the new index remains saved.
    engine::KeyValueStore::getInstance()->setIntegerForKey("language_en", picked);
    GamePlayManager::getInstance()->isChangeLanguage = 1;
    GameUIManager::getInstance()->showWarningDialog(
        text("msg_change_language"), text("ok"), [] { GameUIManager::getInstance()->reconnectGame(); }, 1,
        text("txt_cancel"), [] {}, "", {}, 0);
    if (dropDown != nullptr) dropDown->removeFromParent();
    dropDown = nullptr;
}

void SettingView::onClickFeedBack(engine::Ref*) {
    click();
    V2Utils::openMessageFacebookSupport();
}

void SettingView::onClickUpdate(engine::Ref*) {
    click();
    // The opener takes web and store links only.
    if (!config()->u_rate.empty()) GamePlayManager::getInstance()->openUrl(config()->u_rate);
}

// The order counts here: the current view is set to the login screen before the session is logged
// out. After onRelease, nothing below touches a member of this popup; the session is held in a
// local for that reason, and lines added there should keep to this.
void SettingView::onClickLogOut(engine::Ref*) {
    ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickLogOut");
    GamePlayManager* session = GamePlayManager::getInstance();
    session->setCurView(LOGINVIEW);
    onRelease();
    click();
    // Pending downloads go first, so none lands on what the login screen replaces.
    engine::network::HttpClient::destroyInstance();
    session->logout(true);
}

void SettingView::onClickQuitGame(engine::Ref*) {
    ZRPSocketIO::getInstance()->emitSIOCCC("test", "ClickQuitGame");
    // Both reports are handed over before the director is told to end.
    TrackingManager::SendTracking(ClickSetting_Quit, "");
    click();
    engine::Director::getInstance()->end();
}
