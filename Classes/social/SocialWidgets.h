#pragma once
// Small builders the social popups share: texts, nine-slice buttons with a
// title, edit boxes, list views and the click sound. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

namespace social {

std::string text(const std::string& key);
void playClick();
engine::Size window();

// A TTF label of the popups' font.
engine::Label* label(const std::string& text, float size,
                     const engine::Color3B& color = engine::Color3B(255, 255, 255));
// A nine-slice button of image sized `size` (its image size when zero),
// with a centred title when not empty.
engine::ui::Button* button(const std::string& image, const engine::Size& size, const std::string& title,
                           float titleSize, const std::function<void(engine::Ref*)>& onClick);
// An edit box on "img/popups/base/bkg_popup_dark.png".
engine::ui::EditBox* editBox(const engine::Size& size, const std::string& placeholder, bool numeric, int maxLength);
// A vertical list view with bounce.
engine::ui::ListView* listView(const engine::Size& size);
// Names the full-screen layout's back button (the frame's last button) and
// the close button, so scripted runs and tests can reach them.
void nameControls(engine::Node* frame, engine::Node* closeButton, const std::string& name);
// The list's items kept laid out now (tests and pushes read positions).
void layout(engine::ui::ListView* list);

}  // namespace social
