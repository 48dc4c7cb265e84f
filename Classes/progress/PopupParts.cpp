/*
 * Creates and places the nodes at once, so callers get them ready to use; showContent also changes
 * the popup it is given, keeping bgContent pointed at the panel now on the frame.
 */
#include "progress/PopupParts.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/BasePopup.h"

namespace popupparts {

engine::Label* text(const std::string& s, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(s, "fonts/Zawgyi_One.ttf", size);
    label->setColor(colour);
    return label;
}

engine::Scale9Sprite* showContent(BasePopup* popup, const std::string& file, const engine::Size& size,
                                  const engine::Vec2& at) {
    // Without a frame there is nothing to attach to, so the old panel stays and the caller gets
    // null.
    if (popup->bgPopup == nullptr) return nullptr;
    if (popup->bgContent != nullptr) popup->bgContent->removeFromParent();
    popup->bgContent = nullptr;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(file);
    // A missing picture still gives an empty panel of the right size, so content can be added to
    // it.
    if (panel == nullptr) panel = engine::Scale9Sprite::create();
    panel->setContentSize(size);
    panel->setPosition(at);
    popup->bgPopup->addChild(panel);
    popup->bgContent = panel;
    return panel;
}

engine::Scale9Sprite* slice(engine::Node* parent, const std::string& file, const engine::Size& size,
                            const engine::Vec2& at) {
    engine::Scale9Sprite* s = engine::Scale9Sprite::create(file);
    if (s == nullptr) return nullptr;
    s->setContentSize(size);
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

}  // namespace popupparts
