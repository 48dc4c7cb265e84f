// The in-game menus: the table menu sliding in from the left edge and the
// slot machine's shorter one.
#include <string>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/SoundManager.h"
#include "table/GameView.h"

namespace {

// Builds the two in-game menus and slides them in and out at the upper left of the screen. Each
// panel is built on its first opening, kept in its GameView field and reused. buildMenu lists the
// rows from top to bottom, then turns each into an icon with either a check box or a text under a
// tap area. The text rows call GameView's own handlers, while the check boxes read and switch
// SoundManager directly. slideMenu does the movement for both panels.
void playClick() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

// A nine-slice image; an empty one when the picture is missing, so the
// menu keeps its rows and sizes.
engine::Scale9Sprite* nineSlice(const std::string& picture) {
    engine::Scale9Sprite* image = engine::Scale9Sprite::create(picture);
    return image != nullptr ? image : engine::Scale9Sprite::create();
}

// A transparent tap area of the given size.
engine::ui::Button* tapArea(const engine::Size& size) {
    // Returns null when the picture cannot be loaded, so callers test the result before using it.
    // Nine-slice mode lets the picture stretch to the requested size.
    engine::ui::Button* button = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setOpacity(0);
    button->setContentSize(size);
    return button;
}

// Returns a reference, so both names must be strings that outlive the call.
const std::string& boxPicture(bool on) {
    return on ? res::IMG_POPUPS_SETTING_BTN_CHECKBOX_ON_PNG : res::IMG_POPUPS_SETTING_BTN_CHECKBOX_OFF_PNG;
}

engine::ui::Button* soundBox() {
    engine::ui::Button* box = engine::ui::Button::create(boxPicture(SoundManager::isSoundTurnOn()));
    if (box == nullptr) return nullptr;
    box->setName("soundBox");
    // The listener belongs to the box it captures, so the plain pointer lasts as long as the
    // listener does. The click is requested before the switch and so falls under the old setting.
    box->addClickEventListener([box](engine::Ref*) {
        playClick();
        if (!SoundManager::isSoundTurnOn()) {
            box->loadTextureNormal(boxPicture(true));
            SoundManager::setTurnOnSFX();
        } else {
            box->loadTextureNormal(boxPicture(false));
            SoundManager::setTurnOffSFX();
        }
    });
    return box;
}

// Works like soundBox, but turning music on takes two calls. leave() makes only the first of them,
// since it is heading for the home screen.
engine::ui::Button* musicBox() {
    engine::ui::Button* box = engine::ui::Button::create(boxPicture(SoundManager::isMusicTurnOn()));
    if (box == nullptr) return nullptr;
    box->setName("musicBox");
    box->addClickEventListener([box](engine::Ref*) {
        playClick();
        if (SoundManager::isMusicTurnOn()) {
            box->loadTextureNormal(boxPicture(false));
            SoundManager::setTurnOffMusic();
        } else {
            box->loadTextureNormal(boxPicture(true));
            SoundManager::setTurnOnMusic();
            // A table never plays the home screen's music.
            SoundManager::setTurnOnMusicInGame();
        }
    });
    return box;
}

// One menu line. When box is set, it creates the control on the right, and textKey and tap are not
// used; otherwise the row shows the text and calls tap. plainIcon loads the icon as an ordinary
// sprite instead of a nine-slice image.
struct MenuRow {
    std::string name;
    std::string icon;
    std::string textKey;  // empty: a check box on the right
    bool plainIcon;
    std::function<engine::ui::Button*()> box;
    std::function<void(engine::Ref*)> tap;
};

}  // namespace

// Creates a panel, adds it to this screen and returns it for the caller to keep; calling it again
// would add a second one. The slot menu has three rows and the table menu six, and they share the
// panel height equally: with H at 720, the table menu is 460.8 high and each row 76.8.
engine::Scale9Sprite* GameView::buildMenu(bool slot) {
    const float W = _window.width;
    const float H = _window.height;
    const engine::Size panelSize = slot ? engine::Size(307.2f, 0.35f * H) : engine::Size(0.24f * W, 0.64f * H);
    engine::Scale9Sprite* panel = nineSlice(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    panel->setContentSize(panelSize);
    panel->setName(slot ? "groupMenuSlot" : "groupMenu");

    std::vector<MenuRow> rows;  // top to bottom
    rows.push_back({"back", res::IMG_GAME_MENU_GROUP_BTN_LEAVE_TABLE_PNG, "menu_back", false, nullptr,
                    [this](engine::Ref* sender) { onBackClick(sender); }});
    if (!slot) {
        rows.push_back({"invite", res::IMG_GAME_MENU_GROUP_BTN_INVITE_TABLE_PNG, "menu_invite", false, nullptr,
                        [this](engine::Ref* sender) { onInviteClick(sender); }});
        rows.push_back({"change", res::IMG_GAME_MENU_GROUP_BTN_CHANGE_TABLE_PNG, "change_table", false, nullptr,
                        [this](engine::Ref* sender) { onDoiBanClick(sender); }});
    }
    rows.push_back({"sound", res::IMG_GAME_MENU_GROUP_VOICE_PNG, "", true, &soundBox, nullptr});
    rows.push_back({"music", res::IMG_GAME_MENU_GROUP_MUSIC_PNG, "", true, &musicBox, nullptr});
    if (!slot)
        rows.push_back({"rules", res::IMG_GAME_MENU_GROUP_BTN_GUIDE_PNG, "menu_rule", false, nullptr,
                        [this](engine::Ref*) { onClickRule(); }});

    const int count = static_cast<int>(rows.size());
    const engine::Size rowSize(panelSize.width, panelSize.height / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        const MenuRow& r = rows[static_cast<size_t>(i)];
        // Rows are listed from the top but y grows upwards, so the index is turned round. With six
        // rows, the first gets k = 5 and its centre at 5/6 + 1/12 = 11/12 of the height; the last
        // gets k = 0 and 1/12.
        const int k = count - 1 - i;
        engine::Scale9Sprite* row = nineSlice(res::IMG_BKG_BLACK_PNG);
        row->setContentSize(rowSize);
        row->setOpacity(0);
        row->setName("menuRow_" + r.name);
        row->setPosition(0.5f * panelSize.width,
                         (static_cast<float>(k) / count + 1.f / (2.f * count)) * panelSize.height);
        panel->addChild(row);
        engine::Node* icon = nullptr;
        if (r.plainIcon)
            icon = engine::Sprite::create(r.icon);
        else if (engine::Scale9Sprite* image = engine::Scale9Sprite::create(r.icon))
            icon = image;
        if (icon != nullptr) {
            icon->setPosition(0.2f * rowSize.width, 0.5f * rowSize.height);
            row->addChild(icon);
        }
        const engine::Vec2 right(0.65f * rowSize.width, 0.5f * rowSize.height);
        if (r.box) {
            if (engine::ui::Button* box = r.box()) {
                box->setPosition(right);
                row->addChild(box);
            }
            // A check box row gets no text and no row-wide tap area, so only the box itself
            // reacts.
            continue;
        }
        if (engine::Label* label = engine::Label::createWithTTF(ConfigLoader::getInstance()->CFS(r.textKey),
                                                                res::FONTS_ZAWGYI_ONE_TTF, 30.f)) {
            label->setPosition(right);
            row->addChild(label);
        }
        if (engine::ui::Button* area = tapArea(rowSize)) {
            area->setName("menuTap_" + r.name);
            area->setPosition(engine::Vec2(0.5f * rowSize.width, 0.5f * rowSize.height));
            area->addClickEventListener(r.tap);
            row->addChild(area);
            // Only the table menu has this row, so building the slot menu leaves btnChangeTable as
            // it was.
            if (r.name == "change") btnChangeTable = area;
        }
    }

    // Covers the screen behind the panel; a tap there closes the menu.
    if (engine::ui::Button* close = tapArea(engine::Size(2.f * W, 2.f * H))) {
        close->setName("menuClose");
        close->setPosition(engine::Vec2(W / 2.f, H / 2.f));
        close->addClickEventListener([this, slot](engine::Ref*) {
            if (slot)
                hideGroupMenuSlot();
            else
                hideGroupMenu();
        });
        // As a child of the panel the cover moves and hides with it; order -1 puts it behind the
        // rows, so their buttons get the taps first.
        panel->addChild(close, -1);
    }
    addChild(panel, 300);
    return panel;
}

// Positions refer to the panel's centre. A panel 307.2 wide rests at x = 153.6, touching the left
// edge, and waits at x = -307.2, fully outside; its top stays level with the top of the screen.
void GameView::slideMenu(engine::Scale9Sprite* panel, bool in) {
    const engine::Size size = panel->getContentSize();
    const float H = _window.height;
    const engine::Vec2 outside(-size.width, H - size.height / 2.f);
    // Ends a slide still running. Without this, the Hide at the end of a closing slide could hide
    // a panel that was just reopened.
    panel->stopAllActions();
    if (in) {
        panel->setVisible(true);
        panel->setPosition(outside);
        panel->runAction(engine::MoveTo::create(0.2f, engine::Vec2(size.width / 2.f, H - size.height / 2.f)));
        return;
    }
    // Hide comes after the move so the slide stays visible. It is also needed for input: the
    // closing cover is two screens wide and would still lie over the table once the panel is
    // outside.
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, outside), engine::Hide::create()));
}

void GameView::showGroupMenu() {
    playClick();
    if (groupMenu == nullptr) groupMenu = buildMenu(false);
    slideMenu(groupMenu, true);
}

// The back, change and invite handlers call this without knowing whether the menu was ever opened,
// hence the null test.
void GameView::hideGroupMenu() {
    if (groupMenu != nullptr) slideMenu(groupMenu, false);
}

void GameView::showGroupMenuSlot() {
    playClick();
    if (groupMenuSlot == nullptr) groupMenuSlot = buildMenu(true);
    slideMenu(groupMenuSlot, true);
}

// Called by the closing cover of the slot panel and by onBackClick for game 8818.
void GameView::hideGroupMenuSlot() {
    if (groupMenuSlot != nullptr) slideMenu(groupMenuSlot, false);
}

void GameView::onClickRule() {
    playClick();
    showRule();
    hideGroupMenu();
}
