/*
 * A scene node that draws a frame, a caption and an add button for one group of Rummy cards.
 * LogicManager classifies the cards, and the resulting kind picks both the frame picture and the
 * caption. The node keeps two inputs apart: the list given to setInfoTypeCard drives what is
 * drawn, while the stored vectorCard serves getTypeCardRummy. The child nodes are made once in
 * build, before create returns the box.
 */
#include "games/rummy/BoxGroup.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "games/rummy/Card_India.h"
#include "table/LogicManager.h"

namespace {
const char* const kRed = "img/game/rummy/group_red.png";
const char* const kGreen = "img/game/rummy/group_green.png";
const char* const kYellow = "img/game/rummy/group_yellow.png";
}  // namespace

// A box that fails to set up is deleted directly, because it has not yet been handed to the
// autorelease pool.
BoxGroup* BoxGroup::create() {
    auto* box = new BoxGroup();
    if (!box->init() || !box->build()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool BoxGroup::build() {
    bkg = engine::Scale9Sprite::create(kRed);
    // An empty sprite stands in when the picture cannot be loaded, so the other methods can use
    // bkg without a null check.
    if (bkg == nullptr) bkg = engine::Scale9Sprite::create();
    bkg->setName("rummy.box.frame");
    framePictureName = kRed;
    addChild(bkg);
    lbInfo = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 30);
    lbInfo->setName("rummy.box.kind");
    lbInfo->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    lbInfo->setPosition(engine::Vec2(0.f, 15.f));
    addChild(lbInfo, 1);
    btnAdd = engine::ui::Button::create("img/game/rummy/btn_add.png");
    btnAdd->setName("rummy.box.add");
    const float frameH = bkg->getContentSize().height;
    // Worked out once from the frame's initial height: a frame 200 high and a button 40 high give
    // y = 50 + 20 = 70.
    btnAdd->setPosition(engine::Vec2(0.f, 0.25f * frameH + 0.5f * btnAdd->getContentSize().height));
    btnAdd->setVisible(false);
    // The listener is looked up at the click, so it can be set or replaced after the box is built;
    // an empty one makes the click do nothing.
    btnAdd->addClickEventListener([this](engine::Ref*) {
        if (listenerBtnAdd) listenerBtnAdd();
    });
    addChild(btnAdd, 2);
    return true;
}

const char* BoxGroup::framePicture(int kind, bool isEnoughSequence) {
    switch (kind) {
        case 1:
        case 3:
            return kGreen;
        case 2:
            return isEnoughSequence ? kGreen : kYellow;
        default:
            return kRed;
    }
}

void BoxGroup::setInfoTypeCard(const std::vector<Card_India*>& cards, bool isEnoughSequence) {
    typeCard = LogicManager::getTypeCardRummy(cards);
    // The size is saved and put back around the picture change, so a new colour does not alter the
    // size the frame was given.
    const engine::Size size = bkg->getContentSize();
    framePictureName = framePicture(typeCard, isEnoughSequence);
    bkg->setTexture(framePictureName);
    bkg->setContentSize(size);
    // The kind in words over the frame, so a player can read it: a run of
    // jokers alone is named as jokers.
    const bool jokersOnly = !cards.empty() && std::all_of(cards.begin(), cards.end(), [](const Card_India* c) {
        // all_of is true for an empty list, which is why emptiness is tested apart. A null entry
        // counts as not a joker.
        return c != nullptr && c->isJoker();
    });
    // A kind outside 1..3 has no key, and the caption is then cleared so that no earlier text
    // remains.
    const char* key = typeCard == 1 ? "rummy_pure" : typeCard == 2 ? "rummy_set"
                      : typeCard == 3 ? (jokersOnly ? "rummy_joker" : "rummy_impure")
                                      : nullptr;
    lbInfo->setString(key != nullptr ? ConfigLoader::getInstance()->CFS(key) : std::string());
}

// Classifies vectorCard afresh at each call and leaves typeCard and the frame as they are.
int BoxGroup::getTypeCardRummy() const { return LogicManager::getTypeCardRummy(vectorCard); }

void BoxGroup::setVisibleButtonAdd(bool show) { btnAdd->setVisible(show); }

// The node takes the same size as its frame, so measuring either gives the same result.
void BoxGroup::setBkgContentSize(const engine::Size& size) {
    bkg->setContentSize(size);
    setContentSize(size);
}

engine::Size BoxGroup::getBkgContentSize() const { return bkg->getContentSize(); }
