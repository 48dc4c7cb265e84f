/*
 * Prepares a player and placeholder pictures for the wallet popups and drives the popups the way a
 * user would. Nodes are looked up by name, tapped or typed into, and the engine is stepped after
 * each action so that its effects are visible when the helper returns. Requests are read from the
 * list of sent ones through a shared position, so each read returns only what is new and also uses
 * it up. Tests therefore read once before an action to drop older requests, and once after it.
 */
#include "WalletTestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ImageBytes.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {
const char* const kPictures[] = {
    "img/bkg_black.png", "img/popups/base/bkg_popup.png", "img/popups/base/bkg_title_popup.png",
    "img/popups/base/btn_close.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_green.png",
    "img/popups/base/btn_orange.png", "img/popups/base/bkg_popup_dark.png", "img/popups/base/bkg_left.png",
    "img/popups/base/bkg_listview.png", "img/popups/shop/tab_normal.png", "img/popups/shop/tab_active.png",
    "img/popups/shop/bkg_item.png", "img/popups/shop/icon_bigchip.png", "img/popups/shop/btn_mess.png",
    "img/popups/shop/btn_call.png", "img/popups/dt/bgItemCashout.png", "img/popups/dt/hisoty.png",
    "img/popups/dt/item.png", "img/popups/profile/bgr_info_id.png", "img/popups/football/bg_state.png",
    "img/popups/football/bg_match.png", "img/popups/football/bg_select.png", "img/popups/football/bg_moneybet.png",
    "img/popups/football/tab_select.png", "img/popups/football/tab_unselect.png",
    "img/popups/football/btn_b1.png", "img/popups/football/btn_b2.png", "img/popups/football/btn_b3.png",
    "img/popups/football/btn_b4.png", "img/popups/football/btn_b5.png", "img/popups/football/btn_b6.png",
    "img/popups/football/blue_circ.png", "img/popups/football/red_circ.png", "img/popups/football/gray_circ.png",
    "img/gamelistnew/bkg_default.jpg", "img/popups/base/bkg_title_popup_full.png",
    "img/gamelistnew/default_avatar.png"};
}  // namespace

// The 4000 chips are the balance the exchange tests measure their limits against. The read
// position starts after the requests already sent, so those of the setup are not reported as new.
WalletEnv::WalletEnv() {
    for (const char* name : kPictures) core().assets().write(name, assettest::makePng(60, 60));
    User* user = GamePlayManager::getInstance()->user;
    user->pid = 77;
    user->ag = 4000;
    user->chipbank = 9000;
    user->vip = 0;
    _seen = sent().size();
}

engine::Node* WalletEnv::find(const std::string& name, engine::Node* root) { return driver().findByName(name, root); }

std::vector<engine::Node*> WalletEnv::findAll(const std::string& name, engine::Node* root) {
    return driver().findAll([&](engine::Node* n) { return n->getName() == name; }, root);
}

void WalletEnv::tap(const std::string& name, engine::Node* root) {
    engine::Node* node = find(name, root);
    ASSERT_NE(node, nullptr) << name;
    tap(node);
}

void WalletEnv::tap(engine::Node* node) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(driver().tap(node));
    driver().step();
}

void WalletEnv::type(const std::string& boxName, const std::string& text, engine::Node* root) {
    auto* box = dynamic_cast<engine::ui::EditBox*>(find(boxName, root));
    ASSERT_NE(box, nullptr) << boxName;
    // The keyboard is opened only if the box is not being edited yet, since the text goes in as
    // keys and not straight into the box.
    if (!box->isEditing()) box->openKeyboard();
    ASSERT_TRUE(driver().typeText(text));
    driver().step();
}

std::vector<std::string> WalletEnv::openDialogs() {
    std::vector<std::string> out;
    for (const auto& dialog : GameUIManager::getInstance()->listDialog)
        if (dialog->getParent() != nullptr) out.push_back(dialog->getMessage());
    return out;
}

void WalletEnv::pressDialog() {
    auto& dialogs = GameUIManager::getInstance()->listDialog;
    ASSERT_FALSE(dialogs.empty());
    // Holds a reference, because closing may take the dialog out of the list while its parent is
    // still to be checked at the end. The button is searched inside this dialog, as others may
    // have one of the same name.
    engine::RefPtr<DialogUtil> dialog = dialogs.back();
    driver().advance(0.5f);  // the open effect
    engine::Node* button = find("dialog_button_1", dialog.get());
    ASSERT_NE(button, nullptr);
    tap(button);
    driver().advance(0.5f);  // the close effect
    EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog stayed";
}

std::vector<std::string> WalletEnv::newRequests() {
    const std::vector<std::string> all = sent();
    // The smaller of both numbers keeps the start inside the list if it has become shorter: with 5
    // seen and 3 left, the result is empty and the position moves back to 3.
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(_seen, all.size())), all.end());
    _seen = all.size();
    return out;
}

void WalletEnv::waitHttp(const std::function<bool()>& done) {
    // Real time has to pass for an HTTP answer, so each frame is followed by a 5 ms sleep, at
    // least 2 s in all. Reaching the cap is not reported; the caller has to check the result.
    for (int i = 0; i < 400 && !done(); ++i) {
        driver().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t countWith(const std::vector<std::string>& requests, const std::string& part) {
    size_t n = 0;
    // Counts requests, not occurrences: a text that holds the part twice adds one.
    for (const std::string& r : requests) n += r.find(part) != std::string::npos ? 1 : 0;
    return n;
}
