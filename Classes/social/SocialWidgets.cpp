/*
 * Builds preconfigured labels, buttons, edit boxes and list views, so the popups share one font
 * and setup. The builders hand back new nodes that have no parent yet; the caller adds them to its
 * tree. label, button and editBox can return null, which the caller has to test. nameControls and
 * layout work on nodes that already exist and accept null.
 */
#include "social/SocialWidgets.h"

#include "core/ConfigLoader.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "platform/SoundManager.h"

namespace social {

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

void playClick() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Label* label(const std::string& text, float size, const engine::Color3B& color) {
    engine::Label* l = engine::Label::createWithTTF(text, res::FONTS_ZAWGYI_ONE_TTF, size);
    if (l != nullptr) l->setColor(color);
    return l;
}

engine::ui::Button* button(const std::string& image, const engine::Size& size, const std::string& title,
                           float titleSize, const std::function<void(engine::Ref*)>& onClick) {
    // One image serves the normal, pressed and disabled states.
    engine::ui::Button* b = engine::ui::Button::create(image, image, image);
    if (b == nullptr) return nullptr;
    // Both sides must be positive to stretch the image; Size(200, 0) leaves it at its own size.
    if (size.width > 0.f && size.height > 0.f) {
        b->setScale9Enabled(true);
        b->setContentSize(size);
    }
    if (!title.empty()) {
        b->setTitleFontName(res::FONTS_ZAWGYI_ONE_TTF);
        b->setTitleFontSize(titleSize);
        b->setTitleText(title);
    }
    // An empty function is not registered, so a button may be built first and given its handler
    // later.
    if (onClick) b->addClickEventListener(onClick);
    return b;
}

engine::ui::EditBox* editBox(const engine::Size& size, const std::string& placeholder, bool numeric, int maxLength) {
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    engine::ui::EditBox* box = engine::ui::EditBox::create(size, bg);
    if (box == nullptr) return nullptr;
    box->setFont(res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    box->setFontColor(engine::Color3B(255, 255, 255));
    box->setPlaceholderFont(res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    box->setPlaceHolder(placeholder);
    box->setInputMode(numeric ? engine::ui::EditBox::InputMode::NUMERIC : engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // A maxLength of 0 or less leaves the box's own limit in place.
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

engine::ui::ListView* listView(const engine::Size& size) {
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setContentSize(size);
    return list;
}

// With the name "Gift" the close button becomes "btnCloseGift" and the back button "btnBackGift".
// The close button is named even when frame is null.
void nameControls(engine::Node* frame, engine::Node* closeButton, const std::string& name) {
    if (closeButton != nullptr) closeButton->setName("btnClose" + name);
    if (frame == nullptr) return;
    // Walks backwards and stops at the first button that is not closeButton, so the last one in
    // child order gets the name. Only direct children are looked at, not buttons nested deeper.
    const auto& children = frame->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (dynamic_cast<engine::ui::Button*>(*it) != nullptr && *it != closeButton) {
            (*it)->setName("btnBack" + name);
            return;
        }
    }
}

void layout(engine::ui::ListView* list) {
    if (list != nullptr) list->forceDoLayout();
}

}  // namespace social
