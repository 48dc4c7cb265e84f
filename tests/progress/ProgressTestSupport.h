#pragma once
// Helpers of the reward popup tests: the pictures the popups need to take
// touches, the home screen, and readers of what a popup shows.

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

namespace progresstest {

inline GameUIManager* ui() { return GameUIManager::getInstance(); }
inline User* user() { return GamePlayManager::getInstance()->user; }
inline GameConfigManager* config() { return GameConfigManager::getInstance(); }

inline void writePictures(DispatchEnv& env, const std::vector<std::string>& more = {}) {
    const auto& a = env.core().assets();
    for (const char* p : {"img/bkg_black.png"}) a.write(p, assettest::makePng(8, 8));
    for (const char* p : {"img/popups/base/bkg_popup.png", "img/popups/base/bkg_popup_dark.png"})
        a.write(p, assettest::makePng(100, 100));
    for (const char* p : {"img/popups/base/btn_close.png"}) a.write(p, assettest::makePng(40, 30));
    for (const char* p :
         {"img/popups/base/btn_blue.png", "img/popups/base/btn_orange.png", "img/popups/base/btn_green.png",
          "img/popups/base/btn_blue_dark.png", "img/popups/base/btn_blue_light.png",
          "img/popups/setting/btn_checkbox_on.png", "img/popups/setting/btn_checkbox_off.png",
          "img/gamelistnew/bg_info.png", "img/popups/shop/tab_normal.png", "img/popups/shop/tab_active.png",
          "img/popups/base/bkg_title_popup_full.png"})
        a.write(p, assettest::makePng(160, 60));
    for (const std::string& p : more) a.write(p, assettest::makePng(200, 150));
}

// The home screen, with the shell attached so dialogs and the spinner show.
inline void openHome(DispatchEnv& env) {
    env.attachShell();
    env.openHome();
}

inline engine::Node* named(DispatchEnv& env, const std::string& name, engine::Node* root = nullptr) {
    return env.core().driver().findByName(name, root);
}

inline std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label != nullptr ? label->getString() : "<no label>";
}

// Service requests sent since the log was last cleared that hold `part`.
inline std::vector<std::string> sentWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& json : DispatchEnv::sent())
        if (json.find(part) != std::string::npos) out.push_back(json);
    return out;
}

}  // namespace progresstest
