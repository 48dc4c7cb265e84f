#pragma once
// Small helpers of the popup, dialog and spinner tests: the pictures the
// frames and buttons need to take touches, and readers of what is shown.

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "core/GamePlayManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/ImageBytes.h"
#include "ui/BasePopup.h"
#include "ui/GameUIManager.h"

namespace popuptest {

inline GameUIManager* ui() { return GameUIManager::getInstance(); }
inline GamePlayManager* session() { return GamePlayManager::getInstance(); }
inline engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

// Pictures with real sizes, so buttons and frames take touches.
inline void writePictures(DispatchEnv& env) {
    const auto& assets = env.core().assets();
    assets.write("img/bkg_black.png", assettest::makePng(8, 8));
    assets.write("img/popups/base/bkg_popup.png", assettest::makePng(100, 100));
    assets.write("img/popups/base/bkg_title_popup.png", assettest::makePng(100, 75));
    assets.write("img/popups/base/btn_close.png", assettest::makePng(40, 30));
    assets.write("img/popups/base/bkg_popup_dark.png", assettest::makePng(100, 100));
    assets.write("img/popups/base/btn_blue.png", assettest::makePng(180, 70));
    assets.write("img/popups/base/btn_orange.png", assettest::makePng(180, 70));
    assets.write("img/popups/base/btn_green.png", assettest::makePng(180, 70));
    assets.write("img/popups/shop/tab_active.png", assettest::makePng(120, 50));
    assets.write("img/popups/shop/tab_normal.png", assettest::makePng(120, 50));
    assets.write("img/gamelistnew/bkg_default.jpg", assettest::makeJpeg(1280, 720));
}

inline std::string pictureOf(engine::ui::Button* button) {
    return button != nullptr && button->getRendererNormal() != nullptr ? button->getRendererNormal()->getResourceName()
                                                                       : std::string();
}

inline std::string titleOf(BasePopup* popup) { return popup->lbTitle != nullptr ? popup->lbTitle->getString() : ""; }

// Popups that are children of a node.
inline std::vector<BasePopup*> popupsOn(engine::Node* parent) {
    std::vector<BasePopup*> out;
    if (parent == nullptr) return out;
    for (engine::Node* child : parent->getChildren())
        if (auto* popup = dynamic_cast<BasePopup*>(child)) out.push_back(popup);
    return out;
}

// A button that counts its clicks, to see whether touches get through.
inline engine::ui::Button* countingButton(engine::Node* parent, const engine::Vec2& at, int* clicks) {
    engine::ui::Button* button = engine::ui::Button::create("img/bkg_black.png");
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(100.f, 100.f));
    button->setPosition(at);
    button->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
    parent->addChild(button);
    return button;
}

}  // namespace popuptest
