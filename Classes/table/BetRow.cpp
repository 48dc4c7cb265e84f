/*
 * Builds the bet buttons and works out their width and centre points; adding and positioning them
 * is left to the caller.
 */
#include "table/BetRow.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "platform/Util.h"

namespace BetRow {

engine::ui::Button* makeButton(const std::string& picture, float width, const std::string& caption) {
    engine::ui::Button* button = engine::ui::Button::create(picture);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, button->getContentSize().height));
    if (engine::Label* label = Util::addButtonName(button, caption, 30, "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE))
        label->enableBold();
    return button;
}

float buttonWidth(float winW) { return 200.f / 1280.f * winW; }

// On a 1280 window with buttons 200 wide, j = 1 is centred at x = 320 and Max Bet at 1170. Buttons
// 0 to 4 fit, the last ending at 1050 where Max Bet begins at 1070; j = 5 would overlap it.
engine::Vec2 place(int j, bool maxBet, float winW, engine::Size button) {
    const float x = maxBet ? winW - button.width / 2.f - 10.f
                           : button.width / 2.f + 10.f + static_cast<float>(j) * 1.05f * button.width;
    return engine::Vec2(x, button.height / 2.f);
}

}  // namespace BetRow
