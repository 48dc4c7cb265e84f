#pragma once
// A two-state box: a background, a cross shown while selected, and their
// disabled pictures; the pressed background shows while the finger is down.
//
// A tap (released inside) reports the touch and click callbacks, then
// toggles the state and reports SELECTED (0) or UNSELECTED (1).
// setSelected never reports. Touch-enabled; its size follows the
// background picture; other pictures are stretched to it.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using CheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Replaces any earlier listener; an empty function removes it.
    void addEventListener(const CheckBoxCallback& callback) { _checkCallback = callback; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getRendererBackground() const { return _background; }
    Scale9Sprite* getRendererFrontCross() const { return _cross; }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    enum Slot { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, SLOT_COUNT };
    void load(Slot slot, const std::string& file, TextureResType type);
    void fit(Scale9Sprite* picture);
    void refreshLook();

    Scale9Sprite* _background = nullptr;
    Scale9Sprite* _backgroundSelected = nullptr;
    Scale9Sprite* _cross = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
    Scale9Sprite* _crossDisabled = nullptr;
    std::string _files[SLOT_COUNT];
    bool _selected = false;
    CheckBoxCallback _checkCallback;
};

}  // namespace engine::ui
