/*
 * Builds a profile popup in one pass from the shared user record, then leaves updateMoney to
 * rewrite the two money labels from that same record. Positions are fractions of the popup
 * background, and several blocks hang from the one placed before them. The name and password
 * buttons share one click handler, which reads its mode from the sender's tag and opens an overlay
 * of text fields. The overlay's OK button passes those fields to confirmChange, which checks them
 * and sends a rename, a registration or a password change. Sending does not close the overlay;
 * closeNodeChange and removeNodeChange do that.
 */
#include "progress/ProfileView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "platform/ZRPSocketIO.h"
#include "progress/PopupParts.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"
#include "ui/UiCallLog.h"

namespace {

const engine::Color3B kDarkBlue(2, 0, 96);

void click() { SoundManager::playSFX("sounds/click.mp3"); }
std::string cfs(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
// Looked up at each call and not kept, so a replaced user record is picked up by the next call.
// The callers dereference the result directly, so the popup needs a user record to exist.
User* user() { return GamePlayManager::getInstance()->user; }
GamePlayManager* session() { return GamePlayManager::getInstance(); }
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// ASCII letters lowered; other bytes kept.
std::string lowerAscii(std::string s) {
    // Bytes outside A to Z are left as they are, so multi-byte UTF-8 characters come through
    // whole: "AbC1" becomes "abc1".
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A bar of `percent` of `width` (not limited) from the left edge of `parent`.
void progressBar(engine::Node* parent, float left, float width, float height, int percent) {
    // With a width of 300 and 45 percent the bar is 135 wide.
    const float barWidth = width * static_cast<float>(percent) / 100.f;
    // Zero or negative progress draws no bar, so the nine-slice is not given an empty or negative
    // size.
    if (barWidth <= 0.f) return;
    engine::Scale9Sprite* bar = engine::Scale9Sprite::create("img/popups/profile/progress.png");
    if (bar == nullptr) return;
    // Anchored at its left edge, so a higher percentage makes the bar grow to the right while its
    // start stays put.
    bar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    bar->setContentSize(engine::Size(barWidth, height));
    bar->setPosition(left, height / 2.f);
    parent->addChild(bar);
}

// Centres the button on the right edge of the box, halfway up, so half of it sticks out. Returns
// null when the picture gives no button; a caller that goes on to configure the button has to
// check for that.
engine::ui::Button* iconButton(engine::Node* box, const std::string& file, const std::function<void()>& action) {
    engine::ui::Button* button = engine::ui::Button::create(file);
    if (button == nullptr) return nullptr;
    const engine::Size size = box->getContentSize();
    button->setPosition(engine::Vec2(size.width, size.height / 2.f));
    button->addClickEventListener([action](engine::Ref*) { action(); });
    box->addChild(button);
    return button;
}

}  // namespace

engine::TreePtr<ProfileView> ProfileView::instance;

// When the popup is already open the effect argument has no influence, because nothing new is
// built.
ProfileView* ProfileView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<ProfileView>(effect);
}

// Counterpart of the check in create: while instance is set, create hands that object back, so it
// has to be given up when the popup is released.
void ProfileView::onRelease() { forgetInstance(this); }

// Two separate rules. In a play-now session the name must start with "TE." in either letter case,
// so "te.123" qualifies. In other sessions it takes a Facebook login whose usernameLQ is still
// empty. Taking the first three characters also works on shorter names, which then simply fail the
// comparison.
bool ProfileView::canEditName() {
    const User* u = user();
    if (session()->isPlayNow) return StringUtil::upperStr(u->username.substr(0, 3)) == "TE.";
    return u->usernameLQ.empty() && session()->isLoginFacebook;
}

// The order of the blocks matters: the id box hangs under the avatar, the password button under
// the id box, and the level box may move to where the safe box was placed.
bool ProfileView::initView() {
    setName("ProfileView");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    User* u = user();
    GameConfigManager* config = GameConfigManager::getInstance();
    // Nothing below waits for an answer to this request; the boxes show what the user record holds
    // at this moment.
    SocketSend::getLevelBase(u->levelUser);
    TrackingManager::SendTracking(ClickProfile, "");
    setTitle(cfs("profile"));
    const engine::Size win = window();
    // Must come before W and H are read, since the whole layout is computed from the background
    // size set here.
    setSizeBg(win.width * 0.8f, win.height * 0.82f);
    const float W = bgPopup->getContentSize().width;
    const float H = bgPopup->getContentSize().height;
    engine::Node* frame = bgPopup;

    // The avatar and the id box under it.
    avatar = Avatar::createWithClip("", 0);
    // Starts at the avatar's centre line and drops by half the avatar's height once there is one.
    // If no avatar can be built, the id box still has a line to hang from.
    float avatarBottom = 0.73f * H;
    if (avatar != nullptr) {
        avatar->setPosition(0.5f * W, 0.73f * H);
        avatar->setName("profileAvatar");
        frame->addChild(avatar);
        // 999 is the id that the choice list below sends for the Facebook picture. It has no
        // built-in image, so it is drawn from the avatar URL, as are ids below 1.
        if (u->avatarId >= 1 && u->avatarId != 999)
            GameUIManager::getInstance()->buildAvatarWithID(avatar, u->avatarId);
        else
            GameUIManager::getInstance()->buildAvatar(avatar, u->avatarUrl);
        avatarBottom -= avatar->getContentSize().height / 2.f;
    }
    const engine::Size idSize(0.17f * W, 0.07f * H);
    // The box's top edge sits 10 units under the avatar. For H = 600 and an avatar 160 high, the
    // avatar ends at 438 - 80 = 358, the box is 42 high and its centre lies at 358 - 10 - 21 =
    // 327.
    engine::Scale9Sprite* idBox = popupparts::slice(frame, "img/popups/profile/bgr_info_id.png", idSize,
                                                    engine::Vec2(0.5f * W, avatarBottom - 10.f - idSize.height / 2.f));
    if (idBox != nullptr) {
        engine::Label* id = popupparts::text(std::to_string(u->pid), 25.f);
        id->setPosition(idSize.width / 2.f, idSize.height / 2.f);
        idBox->addChild(id);
    }

    // The five information boxes.
    // As high as the box picture (read from its texture; no sprite is built).
    engine::Texture2D* info = engine::TextureCache::getInstance()->addImage("img/gamelistnew/bg_info.png");
    // The fallback of 50 keeps the rows apart when the picture is missing, because the row spacing
    // below is a multiple of this height. A picture 60 high gives boxes of 72 and rows 122.4
    // apart.
    const float boxH = 1.2f * (info != nullptr ? info->getContentSize().height : 50.f);
    const engine::Size boxSize(0.27f * W, boxH);
    const float nameY = 0.76f * H;
    const float vipY = nameY - 1.7f * boxH;
    const float levelY = vipY - 1.7f * boxH;
    // A missing picture is replaced by an empty nine-slice of the same size and place, so the
    // callers can add their children without a null check. This and the lambdas below capture
    // locals by reference and must not outlive initView.
    auto box = [&](float x, float y) {
        engine::Scale9Sprite* b = popupparts::slice(frame, "img/gamelistnew/bg_info.png", boxSize, engine::Vec2(x, y));
        if (b == nullptr) {
            b = engine::Scale9Sprite::create();
            b->setContentSize(boxSize);
            b->setPosition(x, y);
            frame->addChild(b);
        }
        return b;
    };
    engine::Scale9Sprite* nameBox = box(0.22f * W, nameY);
    lbName = popupparts::text(u->username, 30.f, kDarkBlue);
    lbName->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbName->setPosition(0.05f * boxSize.width, boxSize.height / 2.f);
    lbName->setName("profileName");
    // The text starts at 5 percent of the box and may take up 90, which leaves the same margin on
    // the right.
    StringUtil::cutLabel(lbName, 0.9f * boxSize.width);
    nameBox->addChild(lbName);
    // Passes an empty action because iconButton's listener drops the sender, while
    // onClickChangeName needs it to read the tag. The real listener is added below.
    btnChangeName = iconButton(nameBox, "img/popups/profile/ico_edit.png", [] {});
    if (btnChangeName != nullptr) {
        // Tag 0 selects name mode in onClickChangeName.
        btnChangeName->setTag(0);
        btnChangeName->setName("btnChangeName");
        btnChangeName->addClickEventListener([this](engine::Ref* sender) { onClickChangeName(sender); });
        btnChangeName->setVisible(canEditName());
    }

    // The left quarter holds the level number and the bar runs over the remaining three quarters.
    // In a box 400 wide, 50 percent gives a bar 150 wide, from 100 to 250.
    auto progressBox = [&](float y, const std::string& key, int value, int percent) {
        engine::Scale9Sprite* b = box(0.22f * W, y);
        const engine::Size left(0.25f * boxSize.width, boxSize.height);
        engine::Scale9Sprite* part = popupparts::slice(b, "img/popups/profile/bgr_info_vippoint.png", left,
                                                       engine::Vec2(left.width / 2.f, left.height / 2.f));
        engine::Label* title = popupparts::text(cfs(key) + std::to_string(value), 25.f, kDarkBlue);
        title->setPosition(left.width / 2.f, left.height / 2.f);
        (part != nullptr ? static_cast<engine::Node*>(part) : b)->addChild(title);
        progressBar(b, left.width, boxSize.width - left.width, boxSize.height, percent);
        engine::Label* pct = popupparts::text(std::to_string(percent) + "%", 25.f, kDarkBlue);
        pct->setPosition(0.6f * boxSize.width, boxSize.height / 2.f);
        // The higher order keeps the percentage readable on top of the bar, which is added at the
        // default order.
        b->addChild(pct, 2);
        return b;
    };
    // mvip serves as a percentage here: it sets the bar's length and is printed with a percent
    // sign.
    engine::Scale9Sprite* vipBox = progressBox(vipY, "txt_v", u->vip, u->mvip);
    if (engine::ui::Button* help = iconButton(vipBox, "img/popups/profile/ico_help.png", [] {
            click();
            GameUIManager::getInstance()->addRunningPopup(POPUP_HELP_VIP);
        })) {
        help->setName("btnHelpVip");
        // The setting merely hides the button; the node exists either way and can be found by its
        // name.
        help->setVisible(config->is_helpvip);
    }
    engine::Scale9Sprite* levelBox = progressBox(levelY, "txt_lv", u->levelUser, u->levelPercent);

    // Returns the box together with its amount label: the caller hangs a button on the first and
    // keeps the second for updateMoney.
    auto moneyBox = [&](float y, const std::string& icon, int64_t amount) {
        engine::Scale9Sprite* b = box(0.78f * W, y);
        if (engine::Sprite* i = engine::Sprite::create(icon)) {
            i->setScale(1.3f);
            i->setPosition(0.f, boxSize.height / 2.f);
            b->addChild(i);
        }
        engine::Label* value = popupparts::text(StringUtil::formatNumber(amount, 3), 30.f, kDarkBlue);
        value->setPosition(boxSize.width / 2.f, boxSize.height / 2.f);
        b->addChild(value);
        return std::make_pair(b, value);
    };
    auto money = moneyBox(nameY, "img/gamelistnew/icon_chip.png", u->ag);
    lbMoney = money.second;
    lbMoney->setName("profileMoney");
    iconButton(money.first, "img/popups/profile/ico_add.png", [] {
        click();
        ZRPSocketIO::getInstance()->emitSIOCCC(
            "test", StringUtil::formatText("ClickShop_%s", {GamePlayManager::getInstance()->getCurrentSceneName()}));
        GameUIManager::getInstance()->addRunningPopup(POPUP_NT);
    });
    auto safe = moneyBox(vipY, "img/gamelistnew/icon_safe.png", u->chipbank);
    lbChipBank = safe.second;
    lbChipBank->setName("profileChipBank");
    iconButton(safe.first, "img/popups/profile/ico_add.png", [] {
        click();
        GameUIManager::getInstance()->addRunningPopup(POPUP_KET);
    });
    // Below the configured VIP level the safe box is hidden, not left out, so lbChipBank stays set
    // and updateMoney can go on filling it. The level box takes its place, which turns the
    // remaining four boxes into a two by two grid.
    if (u->vip < config->vsaubanh) {
        safe.first->setVisible(false);
        levelBox->setPosition(safe.first->getPosition());
    }

    // The password button, for logins with a password.
    if (!session()->isLoginFacebook) {
        engine::ui::Button* pass = engine::ui::Button::create("img/popups/base/btn_blue.png");
        if (pass != nullptr) {
            pass->setScale9Enabled(true);
            pass->setContentSize(engine::Size(200.f, pass->getContentSize().height));
            pass->setScale(0.8f);
            // A tag other than 0 puts onClickChangeName into password mode.
            pass->setTag(1);
            pass->setName("btnChangePass");
            const float idBottom = idBox != nullptr ? idBox->getPositionY() - idSize.height / 2.f : avatarBottom;
            // The button is scaled by 0.8, so half its drawn height is 0.4 of its content height;
            // another 4 units separate it from the id box.
            pass->setPosition(engine::Vec2(0.5f * W, idBottom - 0.4f * pass->getContentSize().height - 4.f));
            const engine::Size ps = pass->getContentSize();
            if (engine::Sprite* icon = engine::Sprite::create("img/popups/profile/ic_pass.png")) {
                icon->setPosition(0.2f * ps.width, ps.height / 2.f);
                pass->addChild(icon);
            }
            engine::Label* caption = popupparts::text(cfs("password"), 25.f);
            caption->setPosition(0.6f * ps.width, ps.height / 2.f);
            pass->addChild(caption);
            pass->addClickEventListener([this](engine::Ref* sender) { onClickChangeName(sender); });
            frame->addChild(pass);
        }
    }

    // The avatar choice list.
    const engine::Size panelSize(0.97f * W, 0.36f * H);
    engine::Scale9Sprite* panel = popupparts::slice(frame, "img/popups/base/bkg_popup_dark.png", panelSize,
                                                    engine::Vec2(0.5f * W, 20.f + panelSize.height / 2.f));
    if (panel != nullptr) {
        engine::Label* choose = popupparts::text(cfs("txt_choose_avatar"), 28.f);
        choose->setPosition(panelSize.width / 2.f, 0.85f * panelSize.height);
        panel->addChild(choose);
        engine::ui::ListView* list = engine::ui::ListView::create();
        list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        const engine::Size listSize(0.975f * panelSize.width, 0.7f * panelSize.height);
        list->setContentSize(listSize);
        list->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        list->setPosition(engine::Vec2(panelSize.width / 2.f, 10.f));
        list->setName("listAvatarChoice");
        panel->addChild(list);
        // A Facebook login gets one more item at the end. With 10 built-in avatars the ids run
        // from 1 to 10 and the eleventh item carries 999; for other logins the list stops at 10.
        const int count = GameUIManager::getInstance()->builtinAvatarCount() + (session()->isLoginFacebook ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            const bool facebook = session()->isLoginFacebook && i == count - 1;
            const int id = facebook ? 999 : i + 1;
            engine::ui::Layout* item = engine::ui::Layout::create();
            item->setContentSize(engine::Size(1.2f * listSize.height, listSize.height));
            item->setTouchEnabled(true);
            item->setName("avatarChoice" + std::to_string(id));
            // The tap just sends the chosen id; the large avatar above is not redrawn here. The id
            // is captured by value because the loop variable is gone by then.
            item->addClickEventListener([id](engine::Ref*) {
                click();
                SocketSend::sendAvatar(id);
            });
            if (Avatar* choice = Avatar::createWithClip("", 0)) {
                choice->setScale(0.95f);
                // An item is 1.2 list heights wide, so 0.6 of the height is its middle.
                choice->setPosition(0.6f * listSize.height, listSize.height / 2.f);
                // The item around the avatar handles the tap, so the avatar's own touch handling
                // is switched off.
                choice->setAvtTouchEnabled(false);
                item->addChild(choice);
                if (facebook)
                    GameUIManager::getInstance()->buildAvatar(choice, u->avatarUrl);
                else
                    GameUIManager::getInstance()->buildAvatarWithID(choice, id);
            }
            list->pushBackCustomItem(item);
        }
    }
    return true;
}

// Reads the user record as it stands, so new amounts must be written there before this is called.
void ProfileView::updateMoney() {
    UiCallLog::record("ProfileView::updateMoney()");
    if (lbMoney != nullptr) lbMoney->setString(StringUtil::formatNumber(user()->ag, 3));
    if (lbChipBank != nullptr) lbChipBank->setString(StringUtil::formatNumber(user()->chipbank, 3));
}

// Does nothing when no overlay is open, which lets onClickChangeName call it unconditionally
// before opening a new one.
void ProfileView::closeNodeChange() {
    if (nodeChange != nullptr) nodeChange->removeFromParent();
    nodeChange = nullptr;
}

// After sending a registration or a password change, confirmChange leaves both the overlay and the
// spinner up; this takes down the two together.
void ProfileView::removeNodeChange() {
    UiCallLog::record("ProfileView::removeNodeChange()");
    closeNodeChange();
    GameUIManager::getInstance()->closeProgressLayer();
}

void ProfileView::onClickChangeName(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The cast also gives null for a null sender, so a call without a button ends up in name mode.
    const bool nameMode = node == nullptr || node->getTag() == 0;
    click();
    if (nameMode) TrackingManager::SendTracking(ClickRename, "");
    // A rename needs just the new name. Registering a play-now account takes name, password and
    // repeat; a password change takes old, new and repeat.
    const bool threeBoxes = session()->isPlayNow || !nameMode;
    // A repeated click replaces the open overlay instead of stacking a second one on it.
    closeNodeChange();
    const engine::Size win = window();
    const float W = bgPopup->getContentSize().width;
    const float H = bgPopup->getContentSize().height;

    // A button serves as the backdrop so that it takes the touches meant for the popup underneath.
    // It has no click listener, so a tap beside the panel does not close the overlay.
    engine::ui::Button* backdrop = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png");
    if (backdrop == nullptr) return;
    backdrop->setScale9Enabled(true);
    backdrop->setContentSize(engine::Size(2.f * win.width, 2.f * win.height));
    backdrop->setPosition(engine::Vec2(W / 2.f, H / 2.f));
    backdrop->setName("profileChange");
    bgPopup->addChild(backdrop, 50);
    nodeChange = backdrop;

    const engine::Size panelSize(0.75f * W, (threeBoxes ? 0.75f : 0.45f) * H);
    const engine::Size back = backdrop->getContentSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/popups/base/bkg_popup.png");
    if (panel == nullptr) panel = engine::Scale9Sprite::create();
    panel->setContentSize(panelSize);
    panel->setPosition(back.width / 2.f, back.height / 2.f);
    backdrop->addChild(panel);

    // Holds the fields from top to bottom; confirmChange reads them by that position.
    std::vector<engine::ui::EditBox*> boxes;
    const char* names[3] = {"edtChange1", "edtChange2", "edtChange3"};
    const std::string holders[3] = {nameMode ? cfs("login_name") : cfs("old_pw"),
                                    nameMode ? cfs("password") : cfs("new_pw"), cfs("login_re_pass")};
    const engine::Size boxSize(0.9f * panelSize.width, 80.f);
    // Rows are 80 high and 96 apart. In a panel 450 high the first field is centred at 390, the
    // next ones at 294 and 198, with gaps of 16.
    float y = panelSize.height - 0.75f * boxSize.height;
    for (int i = 0; i < (threeBoxes ? 3 : 1); ++i) {
        engine::ui::EditBox* box = engine::ui::EditBox::create(boxSize, "img/popups/base/bkg_popup_dark.png");
        if (box == nullptr) continue;
        box->setFont("fonts/Zawgyi_One.ttf", 36.f);
        box->setPlaceholderFont("fonts/Zawgyi_One.ttf", 36.f);
        box->setFontColor(engine::Color3B::WHITE);
        if (i == 0) box->setPlaceholderFontColor(engine::Color3B::WHITE);
        box->setPlaceHolder(holders[i]);
        box->setMaxLength(100);
        box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
        box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
        // The name is the one field shown in clear; in password mode the first field is the old
        // password and is masked too.
        if (i > 0 || !nameMode) box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
        // editBoxReturn is empty, so finishing the keyboard input sends nothing; submitting goes
        // through the OK button.
        box->setDelegate(this);
        box->setName(names[i]);
        box->setPosition(engine::Vec2(panelSize.width / 2.f, y));
        panel->addChild(box);
        boxes.push_back(box);
        y -= 1.2f * boxSize.height;
    }
    if (engine::ui::Button* close = engine::ui::Button::create("img/popups/base/btn_close.png")) {
        close->setScale(0.8f);
        close->setPosition(engine::Vec2(panelSize.width, panelSize.height));
        close->setName("btnChangeClose");
        close->addClickEventListener([this](engine::Ref*) { closeNodeChange(); });
        panel->addChild(close);
    }
    if (engine::ui::Button* ok = engine::ui::Button::create("img/popups/base/btn_blue.png")) {
        ok->setScale9Enabled(true);
        ok->setContentSize(engine::Size(win.width * 160.f / 1280.f, ok->getContentSize().height));
        ok->setPosition(engine::Vec2(panelSize.width / 2.f, 0.65f * ok->getContentSize().height));
        ok->setName("btnChangeOk");
        Util::addButtonName(ok, cfs("ok"), 30, "fonts/Zawgyi_One.ttf");
        // The listener keeps copies of plain pointers. The fields are children of the same panel
        // as this button, so they are removed together with it.
        ok->addClickEventListener([this, nameMode, boxes](engine::Ref*) { confirmChange(nameMode, boxes); });
        panel->addChild(ok);
    }
}

// A failed check shows its message and leaves the overlay open, with the entered text in place for
// another try.
void ProfileView::confirmChange(bool nameMode, const std::vector<engine::ui::EditBox*>& boxes) {
    GameUIManager* shell = GameUIManager::getInstance();
    auto fail = [shell](const std::string& key) { shell->showConfirmDialog(cfs(key), false); };
    if (boxes.empty()) return;
    std::string t1 = boxes[0]->getText();
    if (t1.empty()) return fail(nameMode ? "login_empty" : "error_empty");
    GamePlayManager* s = session();
    // The old password goes out lowered, so it is checked lowered: a password
    // set here is kept lowered, whatever letter case the player types.
    if (!nameMode && lowerAscii(t1) != lowerAscii(s->password)) return fail("reg_not_pass");
    // A signed-in player's rename ends here: the name goes out as typed, neither lowered nor
    // followed by a spinner.
    if (nameMode && !s->isPlayNow) {
        SocketSend::sendChangeName(t1);
        return;
    }
    if (boxes.size() < 3) return;
    std::string t2 = boxes[1]->getText();
    const std::string t3 = boxes[2]->getText();
    if (t2.empty() || t3.empty()) return fail("login_empty");
    // Compared before lowering, so "Abc" repeated as "abc" is refused.
    if (t2 != t3) return fail("reg_not_pass");
    // Both go out lowered, so they must differ as sent.
    t1 = lowerAscii(t1);
    t2 = lowerAscii(t2);
    // Changing "Secret" to "secret" is refused, since both are sent as "secret". In name mode the
    // same test keeps the password from equalling the name.
    if (t1 == t2) return fail("enter_new_pass");
    // Shown after the last check, so a refused entry does not leave a spinner behind.
    shell->showProgressLayer(false, 0.f);
    if (nameMode) {
        // The session keeps the pair in the same lowered form that is sent.
        s->userNameReg = t1;
        s->passwordReg = t2;
        SocketSend::sendRegPlayNow(t1, t2);
    } else {
        // Stored beside the current password, not over it: the old-password check above goes on
        // comparing with s->password.
        s->passwordNew = t2;
        SocketSend::sendChangePass(t1, t2);
    }
}
