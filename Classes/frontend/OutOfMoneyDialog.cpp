/*
 * Asks the home rules which two buttons the warning should offer and shows it through the popup
 * manager, or returns null when they offer nothing. A button's label and callback are both derived
 * from the same MoneyAction, so its text and its effect stay matched.
 */
#include "frontend/OutOfMoneyDialog.h"

#include <functional>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "frontend/HomeRules.h"
#include "platform/StringUtil.h"
#include "platform/ZRPSocketIO.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

namespace {

std::string keyOf(home::MoneyAction action) {
    switch (action) {
        case home::MoneyAction::Shop: return "txt_shop";
        case home::MoneyAction::FreeChip: return "txt_free_chip";
        case home::MoneyAction::Cancel: return "label_cancel";
        default: return "";
    }
}

std::function<void()> actionOf(home::MoneyAction action) {
    switch (action) {
        case home::MoneyAction::Shop: return [] { OutOfMoneyDialog::openShop(); };
        case home::MoneyAction::FreeChip:
            return [] { GameUIManager::getInstance()->addRunningPopup(POPUP_FREE_CHIP); };
        // Cancel ends up here with no callback, so its button carries no action of its own.
        default: return nullptr;
    }
}

}  // namespace

void OutOfMoneyDialog::openShop() {
    const std::string scene = GamePlayManager::getInstance()->getCurrentSceneName();
    // The scene's name goes into the event value: a scene named home gives ClickShop_home.
    ZRPSocketIO::getInstance()->emitSIOCCC("test", StringUtil::formatText("ClickShop_%s", {scene}));
    GameUIManager::getInstance()->addRunningPopup(POPUP_NT);
}

DialogUtil* OutOfMoneyDialog::show() {
    GameConfigManager* config = GameConfigManager::getInstance();
    const home::OutOfMoneyChoice choice =
        home::outOfMoneyChoice(config->isHaveFreeGold, home::paymentChannelOn(config->isPayP));
    if (!choice.show) return nullptr;
    ConfigLoader* texts = ConfigLoader::getInstance();
    return GameUIManager::getInstance()->showWarningDialog(
        texts->CFS("has_mail_out_of_money"), texts->CFS(keyOf(choice.first)), actionOf(choice.first), 1,
        texts->CFS(keyOf(choice.second)), actionOf(choice.second), "", nullptr, 0);
}
