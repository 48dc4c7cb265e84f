#pragma once
// The frame under one meld group of the local Rummy hand: its colour tells
// the group's meld kind; its add button moves the selected cards into it.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class Card_India;
namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class BoxGroup : public engine::Node {
public:
    static BoxGroup* create();

    // typeCard := the group's meld kind; the frame takes its colour (a set
    // is yellow until the hand holds enough sequences).
    void setInfoTypeCard(const std::vector<Card_India*>& cards, bool isEnoughSequence);
    int getTypeCardRummy() const;
    void setVectorCard(const std::vector<Card_India*>& cards) { vectorCard = cards; }
    void setListenerBtnAdd(std::function<void()> callback) { listenerBtnAdd = std::move(callback); }
    void setVisibleButtonAdd(bool show);
    void setBkgContentSize(const engine::Size& size);
    engine::Size getBkgContentSize() const;

    // The frame picture of a meld kind.
    static const char* framePicture(int typeCard, bool isEnoughSequence);

    engine::Scale9Sprite* bkg = nullptr;
    engine::Label* lbInfo = nullptr;
    engine::ui::Button* btnAdd = nullptr;
    // Not owned: the screen holds the cards; refreshed at every redraw.
    std::vector<Card_India*> vectorCard;
    int typeCard = 0;
    // The frame's current picture.
    std::string framePictureName;
    std::function<void()> listenerBtnAdd;

protected:
    BoxGroup() = default;
    bool build();
};
