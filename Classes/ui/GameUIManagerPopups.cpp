// The UI shell's popups by code and their openers, the configuration
// reload's reopening, dialogs, the unread-mail notice, the toast and the
// waiting spinner.
#include <map>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "frontend/CreateTable.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "games/binh/BinhJackPotView.h"
#include "games/binh/BinhRuleView.h"
#include "progress/DailyBonus.h"
#include "progress/FeedBackView.h"
#include "progress/FreeChipView.h"
#include "progress/HelpVip.h"
#include "progress/InviteFriend.h"
#include "progress/LevelGameView.h"
#include "progress/MissionView.h"
#include "progress/OfferView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/SettingView.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "social/SendGift.h"
#include "table/InfoUserView.h"
#include "ui/GameUIManager.h"
#include "ui/HeldNodes.h"
#include "ui/ProgressLayer.h"
#include "wallet/DTView.h"
#include "wallet/FootballView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// The ids passed here are the keys of the table in reloadUIWithConfig. An id without a row there,
// such as 28 or 35, is not reopened by a reload.
void recordView(int viewId) { GamePlayManager::getInstance()->setCurView(viewId); }

// Takes the live popup of a class out of its screen and forgets it.
template <class T>
void dropInstance() {
    // Both steps are needed: the first takes the old popup off the screen, the second keeps later
    // code from finding it through the static pointer.
    if (T* old = T::instance) old->removeFromParent();
    T::instance = nullptr;
}

// For openers that record no id or have recorded it themselves. It cannot be 0, which
// addPopupFriendProfileView records as an id.
constexpr int kNoView = -1;

// Records the view id (unless kNoView), replaces the live popup of the class
// with a new one made by `make` and adds it to `parent` at z. Without a
// parent nothing is opened and nothing changes.
template <class T, class Make>
T* openPopup(engine::Node* parent, int z, int viewId, Make make) {
    if (parent == nullptr) return nullptr;
    // Recorded before the popup is made, so the id stays recorded even when `make` returns null.
    if (viewId != kNoView) recordView(viewId);
    // The old popup must go before `make` runs: afterwards the pointer could already name the new
    // one. This helper never sets T::instance, so the class has to do that itself for a later drop
    // to find the popup.
    dropInstance<T>();
    T* popup = make();
    // Null from `make` adds nothing and is passed on, so callers that use the popup must test it.
    if (popup != nullptr) parent->addChild(popup, z);
    return popup;
}

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

}  // namespace

namespace {

// Every popup's live instance, one call of f each.
template <class F>
void forEachPopupInstance(F&& f) {
    // A new popup class needs a line here, or clearAllPopup and forgetPopupsOn will leave its
    // pointer set. `f` receives the static itself, not a copy, and can therefore clear it.
    f(SettingView::instance);
    f(ChatFriendView::instance);
    f(ChatWorldView::instance);
    f(CreateTable::instance);
    f(DailyBonus::instance);
    f(FreeChipView::instance);
    f(FriendsView::instance);
    f(FriendsProfileView::instance);
    f(InfoUserView::instance);
    f(InvitePlayerView::instance);
    f(JoinTable::instance);
    f(KetView::instance);
    f(MailView::instance);
    f(NTView::instance);
    f(SendGift::instance);
    f(TopgameView::instance);
    f(DTView::instance);
    f(ProfileView::instance);
    f(InviteFriend::instance);
    f(FootballView::instance);
    f(OfferView::instance);
    f(HelpVip::instance);
    f(RankGame::instance);
    f(BinhRuleView::instance);
    f(BinhJackPotView::instance);
    f(LevelGameView::instance);
    f(MissionView::instance);
    f(FeedBackView::instance);
}

// Walks up the parents, counting the node itself as inside. A null node gives false, so classes
// without a live popup pass through unchanged.
bool isInside(const engine::Node* node, const engine::Node* screen) {
    for (; node != nullptr; node = node->getParent())
        if (node == screen) return true;
    return false;
}

}  // namespace

// Clears the pointers only and removes no node from the screen. Code that wants a popup gone from
// view uses dropInstance instead.
void GameUIManager::clearAllPopup() {
    forEachPopupInstance([](auto& instance) { instance = nullptr; });
}

// Like clearAllPopup, but limited to popups below `screen`. A popup on another parent, such as an
// NTView opened over the table while the home screen goes, keeps its pointer.
void GameUIManager::forgetPopupsOn(const engine::Node* screen) {
    if (screen == nullptr) return;
    forEachPopupInstance([screen](auto& instance) {
        if (isInside(instance.get(), screen)) instance = nullptr;
    });
}

// May be called without a spinner showing. Clearing the pointer is what lets showProgressLayer add
// a new one.
void GameUIManager::closeProgressLayer() {
    engine::log("dong cai xoay xoay o day");
    if (ProgressLayer* spinner = progressLayer) {
        // Done while the spinner is still in the tree, before its removal.
        spinner->dropWarning();
        spinner->removeFromParent();
    }
    progressLayer = nullptr;
}

// One toast at a time, centred in the visible area. It needs no timer or pointer here: the action
// removes it, and the tag lets the next toast find it.
void GameUIManager::showToast(std::string message) {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    // The previous toast goes first, so it disappears even if the new one then cannot be created.
    scene->removeChildByTag(kTagToast);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    engine::Label* label = engine::Label::createWithTTF(message, res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    if (background == nullptr || label == nullptr) return;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // Must come before the size is read, because wrapping changes it. On a visible width of 1280 a
    // line is at most 896 wide, and the background, 1.2 times the label, at most about 1075.
    label->setMaxLineWidth(win.width * 0.7f);
    const engine::Size size = label->getContentSize();
    background->setContentSize(engine::Size(size.width * 1.2f, size.height * 1.2f));
    label->setPosition(background->getContentSize().width / 2.f, background->getContentSize().height / 2.f);
    background->addChild(label);
    background->setName("toast");
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(origin.x + win.width / 2.f, origin.y + win.height / 2.f);
    // Rises 50 units in 1.5 seconds and then takes itself off the scene; without the second action
    // it would stay there until the next toast.
    background->runAction(
        engine::Sequence::create(engine::MoveBy::create(1.5f, engine::Vec2(0.f, 50.f)), engine::RemoveSelf::create()));
    scene->addChild(background, kZToast, kTagToast);
}

// Typical opener: parent, z order, view id and a function that creates the popup. With no home
// screen the parent is null and openPopup does nothing.
void GameUIManager::addPopupOffer() {
    openPopup<OfferView>(gameListView, 1, 22, [] { return OfferView::create(EFFECT_NONE); });
}

// Tab 1 is selected after the view has been added; any other value leaves the view on the tab it
// starts with.
void GameUIManager::addPopupMail(int tab) {
    MailView* mail = openPopup<MailView>(gameListView, 1, 3, [] { return MailView::create(EFFECT_SLIDE); });
    if (mail != nullptr && tab == 1) mail->onClickTabPlayer(1);
}

// Removes the old view before recording 28, the reverse of openPopup's order, so whatever the
// removal does to the current view, 28 is written after it. openPopup then gets kNoView so the id
// is not recorded twice.
void GameUIManager::addPopupChatFriend(FriendData friendData) {
    if (gameListView == nullptr) return;
    dropInstance<ChatFriendView>();
    recordView(28);
    // Capturing by reference is fine here because openPopup calls the function before it returns.
    openPopup<ChatFriendView>(gameListView, 1, kNoView,
                              [&friendData] { return ChatFriendView::create(friendData, EFFECT_SCALE); });
}

// Records 0 before the old profile is removed and 37 after it, so 37 is the id that remains. It
// goes on the home screen at kZTopmost, unlike the chat view at 1.
void GameUIManager::addPopupFriendProfileView(FriendData friendData) {
    if (gameListView == nullptr) return;
    recordView(0);
    dropInstance<FriendsProfileView>();
    recordView(37);
    openPopup<FriendsProfileView>(gameListView, kZTopmost, kNoView,
                                  [&friendData] { return FriendsProfileView::create(friendData, EFFECT_SLIDE); });
}

// Entry point by popup code, with checks the single openers lack: nothing opens during a
// configuration reload, over the login screen, or with neither a home screen nor a session.
void GameUIManager::addRunningPopup(int popupType) {
    // Requests are dropped silently while the flag is set. reloadUIWithConfig gets past this
    // because it calls the openers directly.
    if (GameConfigManager::getInstance()->isReloadUI) return;
    // A dialog or banner kept over a reconnect may still ask: the home screen
    // is never built over the login screen or without a session.
    if (loginView != nullptr || (gameListView == nullptr && !GamePlayManager::getInstance()->isLogin)) {
        engine::log("addRunningPopup: no home screen, popup %d not opened", popupType);
        return;
    }
    if (gameListView == nullptr) {
        // Asks for the home screen and ends there: the requested popup is not opened by this call
        // and has to be asked for again.
        showGameList();
        return;
    }
    switch (popupType) {
        case POPUP_KET:
            addPopupKet();
            break;
        case POPUP_AVATAR:
            addPopupAvatar(0);
            break;
        case POPUP_SETTING:
            addPopupSetting();
            break;
        case POPUP_FEEDBACK:
            addPopupFeedback();
            break;
        case POPUP_MAIL:
            addPopupMail(0);
            break;
        case POPUP_HU:
            addPopupHu();
            break;
        case POPUP_RANK:
            addPopupRank();
            break;
        case POPUP_INVITE_FRIEND:
            addPopupInviteFriend();
            break;
        case POPUP_DT:
            addPopupDt();
            break;
        case POPUP_NT:
            addPopupNT();
            break;
        case POPUP_CHAT_WORLD:
            addPopupChatWorld();
            break;
        case POPUP_FREE_CHIP:
            addPopupFreeChip();
            break;
        case POPUP_FRIENDS:
            addPopupFriends();
            break;
        case POPUP_TOP:
            addPopupTop();
            break;
        case POPUP_CREATE_TABLE:
            addPopupCreateTable();
            break;
        case POPUP_FOOTBALL:
            addPopupFootBall();
            break;
        case POPUP_OFFER:
            addPopupOffer();
            break;
        case POPUP_HELP_VIP:
            addPopupHelpVip();
            break;
        case POPUP_RANK_GAME:
            addPopupRankGame();
            break;
        // Accepted without opening anything; listed so they do not reach the unknown-code message
        // below.
        case 19:
        case 21:
            break;
        case POPUP_LEVEL_GAME:
            addPopupLevelGame();
            break;
        case POPUP_MISSION:
            addPopupMission();
            break;
        default:
            engine::log("addRunningPopup: unknown popup code %d", popupType);
            break;
    }
}

// --- openers ---

void GameUIManager::addPopupKet() {
    openPopup<KetView>(gameListView, 10, 29, [] { return KetView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupAvatar(int) {
    openPopup<ProfileView>(gameListView, 1, 4, [] { return ProfileView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupSetting() {
    openPopup<SettingView>(gameListView, 9, 13, [] { return SettingView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupFeedback() {
    openPopup<FeedBackView>(gameListView, 20, 8, [] { return FeedBackView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupHu() { recordView(12); }

void GameUIManager::addPopupRank() { recordView(14); }

void GameUIManager::addPopupInviteFriend() {
    openPopup<InviteFriend>(gameListView, 9, 17, [] { return InviteFriend::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupDt() {
    openPopup<DTView>(gameListView, 1, 16, [] { return DTView::create(EFFECT_SLIDE); });
}

// The only opener with a choice of parent. With neither a table nor a home screen the parent is
// null and nothing is opened or recorded.
void GameUIManager::addPopupNT() {
    // Over an open table at the top, else over the home screen.
    engine::Node* table = gameView;
    engine::Node* parent = table != nullptr ? table : static_cast<engine::Node*>(gameListView);
    openPopup<NTView>(parent, table != nullptr ? kZTopmost : 10, 2, [] { return NTView::create(EFFECT_SLIDE); });
}

void GameUIManager::addPopupChatWorld() {
    openPopup<ChatWorldView>(gameListView, 1, 19, [] { return ChatWorldView::create(EFFECT_SLIDE); });
}

void GameUIManager::addPopupFreeChip() {
    openPopup<FreeChipView>(gameListView, 1, 15, [] { return FreeChipView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupFriends() {
    openPopup<FriendsView>(gameListView, 1, 18, [] { return FriendsView::create(EFFECT_SLIDE); });
}

void GameUIManager::addPopupTop() {
    openPopup<TopgameView>(gameListView, 1, 20, [] { return TopgameView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupCreateTable() {
    openPopup<CreateTable>(gameListView, 1, 21, [] { return CreateTable::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupFootBall() {
    openPopup<FootballView>(gameListView, 1, 1003, [] { return FootballView::create(EFFECT_NONE); });
}

void GameUIManager::addPopupHelpVip() {
    openPopup<HelpVip>(gameListView, 10, 23, [] { return HelpVip::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupRankGame() {
    openPopup<RankGame>(gameListView, 10, 24, [] { return RankGame::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupLevelGame() {
    openPopup<LevelGameView>(gameListView, 9, 26, [] { return LevelGameView::create(EFFECT_SCALE); });
}

// Records no view id, so the current view stays what it was and a reload does not bring this popup
// back.
void GameUIManager::addPopupMission() {
    openPopup<MissionView>(gameListView, 9, kNoView, [] { return MissionView::create(EFFECT_SLIDE); });
}

// Same order as addPopupChatFriend: the old view goes first, then 35 is recorded. The popup needs
// a user id, which the reload table could not supply.
void GameUIManager::addPopupSendGiftFriend(std::string userId) {
    if (gameListView == nullptr) return;
    dropInstance<SendGift>();
    recordView(35);
    openPopup<SendGift>(gameListView, 15, kNoView, [&userId] { return SendGift::create(userId, EFFECT_SCALE); });
}

// Mode 1 turns the join popup into the gift-code form and records view 36. In any other mode no id
// is recorded and `text` is ignored.
void GameUIManager::addPopupJoinTable(int mode, std::string text) {
    JoinTable* popup = openPopup<JoinTable>(gameListView, 9, kNoView, [] { return JoinTable::create(EFFECT_SCALE); });
    if (popup == nullptr || mode != 1) return;
    recordView(36);
    popup->setInfoGift();
    // A code waiting from a notification is never replaced by an empty one.
    if (engine::ui::EditBox* box = popup->edtCode)
        if (!text.empty()) box->setText(text);
}

void GameUIManager::addPopupDailyBonus() {
    openPopup<DailyBonus>(gameListView, 9, kNoView, [] { return DailyBonus::create(EFFECT_SCALE); });
}

// Belongs to the table, not the home screen: without a game view nothing opens. The same holds for
// addPopupBinhRule.
void GameUIManager::addPopupJackPot() {
    openPopup<BinhJackPotView>(gameView, kZTopmost, 34, [] { return BinhJackPotView::create(EFFECT_SCALE); });
}

void GameUIManager::addPopupBinhRule() {
    openPopup<BinhRuleView>(gameView, kZTopmost, 31, [] { return BinhRuleView::create(EFFECT_SCALE); });
}

// Looks up the view to restore and runs its opener. The table is built once; its functions capture
// nothing and get the manager as argument, which is what lets them be stored as plain function
// pointers.
void GameUIManager::reloadUIWithConfig() {
    using Opener = void (*)(GameUIManager*);
    // The popups a configuration reload reopens, by the view id they record.
    static const std::map<int, Opener> reopen = {
        {2, [](GameUIManager* ui) { ui->addPopupNT(); }},
        {3, [](GameUIManager* ui) { ui->addPopupMail(0); }},
        {4, [](GameUIManager* ui) { ui->addPopupAvatar(0); }},
        {8, [](GameUIManager* ui) { ui->addPopupFeedback(); }},
        {12, [](GameUIManager* ui) { ui->addPopupHu(); }},
        {13, [](GameUIManager* ui) { ui->addPopupSetting(); }},
        {14, [](GameUIManager* ui) { ui->addPopupRank(); }},
        {15, [](GameUIManager* ui) { ui->addPopupFreeChip(); }},
        {16, [](GameUIManager* ui) { ui->addPopupDt(); }},
        {17, [](GameUIManager* ui) { ui->addPopupInviteFriend(); }},
        {18, [](GameUIManager* ui) { ui->addPopupFriends(); }},
        {19, [](GameUIManager* ui) { ui->addPopupChatWorld(); }},
        {20, [](GameUIManager* ui) { ui->addPopupTop(); }},
        {21, [](GameUIManager* ui) { ui->addPopupCreateTable(); }},
        {22, [](GameUIManager* ui) { ui->addPopupOffer(); }},
        {23, [](GameUIManager* ui) { ui->addPopupHelpVip(); }},
        {24, [](GameUIManager* ui) { ui->addPopupRankGame(); }},
        {26, [](GameUIManager* ui) { ui->addPopupLevelGame(); }},
        {29, [](GameUIManager* ui) { ui->addPopupKet(); }},
        {1003, [](GameUIManager* ui) { ui->addPopupFootBall(); }},
    };
    GameConfigManager* config = GameConfigManager::getInstance();
    const auto opener = reopen.find(config->viewReload);
    // A view id without a row reopens nothing, but the reload still ends normally below. Mail
    // comes back on its first tab, as its row passes 0.
    if (opener != reopen.end()) opener->second(this);
    engine::log("on reload ui - view: %d", config->viewReload);
    // Cleared last, and on every path; while it is set, addRunningPopup refuses all requests.
    config->isReloadUI = false;
}

// For popups, resetting means forgetting the pointers; no node is removed.
void GameUIManager::resetPopupState() { clearAllPopup(); }

// --- dialogs ---

void GameUIManager::holdDialog(DialogUtil* dialog) {
    // Pruning on each new dialog keeps closed ones from piling up in the list. Callers add the
    // dialog to the scene first, since one that is off screen would be dropped by the next
    // pruning.
    dropDialogsOffScreen();
    heldnodes::addOnce(listDialog, dialog);
}

// Dialogs are not taken out of the list at the moment they close; they leave it here, once they
// are no longer on screen.
void GameUIManager::dropDialogsOffScreen() {
    heldnodes::retainOnly(listDialog, [](DialogUtil* dialog) { return isOnScreen(dialog); });
}

// Removes the held dialogs and the invitation, except for the update notice. The invitation has
// its own pointer and is handled separately from the list.
void GameUIManager::clearAllSysPop() {
    // The update notice stays until it is answered.
    DialogUtil* notice = dialogUpdate;
    // The loop only detaches nodes and leaves the list itself alone; it is emptied afterwards. A
    // dialog that has already left the tree is skipped.
    for (auto& dialog : listDialog)
        if (dialog.get() != notice && dialog->getParent() != nullptr) dialog->removeFromParent();
    listDialog.clear();
    // Put back after clearing so that the list goes on holding the notice.
    if (notice != nullptr) listDialog.emplace_back(notice);
    if (DialogUtil* invite = dialogInvite) invite->removeFromParent();
    dialogInvite = nullptr;
}

namespace {

// Builds a dialog without showing it; each caller chooses the z order, adds it and passes it to
// holdDialog. An empty message gives null, which is why callers may pass a blank text to show
// nothing.
DialogUtil* makeDialog(const std::string& message, DIALOG_TYPE type, const std::string& firstText,
                       std::function<void()> firstAction, const std::string& secondText,
                       std::function<void()> secondAction, const std::string& thirdText,
                       std::function<void()> thirdAction) {
    // Testing the scene here lets the callers use runningScene() directly once they have a dialog.
    if (message.empty() || runningScene() == nullptr) return nullptr;
    DialogUtil* dialog = DialogUtil::create();
    if (dialog == nullptr) return nullptr;
    dialog->setMessage(message);
    dialog->setType(type, firstText, secondText, thirdText);
    dialog->setCallBack1(std::move(firstAction));
    dialog->setCallBack2(std::move(secondAction));
    dialog->setCallBack3(std::move(thirdAction));
    return dialog;
}

}  // namespace

// A single confirm button without an action. `high` chooses the upper dialog layer, the one
// showWarningDialogHigh uses.
void GameUIManager::showConfirmDialog(std::string message, bool high) {
    DialogUtil* dialog = makeDialog(message, 0, ConfigLoader::getInstance()->CFS("poker_confirm"), {}, "", {}, "", {});
    if (dialog == nullptr) return;
    runningScene()->addChild(dialog, high ? kZDialogHigh : kZDialog);
    holdDialog(dialog);
}

// Returns null when nothing was shown, so callers that keep the dialog must test it. `tag` is set
// on the node in the scene.
DialogUtil* GameUIManager::showWarningDialog(std::string message, std::string firstText,
                                             std::function<void()> firstAction, DIALOG_TYPE type,
                                             std::string secondText, std::function<void()> secondAction,
                                             std::string thirdText, std::function<void()> thirdAction, int tag) {
    DialogUtil* dialog = makeDialog(message, type, firstText, std::move(firstAction), secondText,
                                    std::move(secondAction), thirdText, std::move(thirdAction));
    if (dialog == nullptr) return nullptr;
    runningScene()->addChild(dialog, kZDialog, tag);
    holdDialog(dialog);
    return dialog;
}

// As showWarningDialog, but with a countdown and without a tag on the node.
DialogUtil* GameUIManager::showWarningDialogHaveDelayTime(std::string message, std::string firstText,
                                                          std::function<void()> firstAction, DIALOG_TYPE type,
                                                          std::string secondText, std::function<void()> secondAction,
                                                          std::string thirdText, std::function<void()> thirdAction,
                                                          float seconds, int) {
    DialogUtil* dialog = makeDialog(message, type, firstText, std::move(firstAction), secondText,
                                    std::move(secondAction), thirdText, std::move(thirdAction));
    if (dialog == nullptr) return nullptr;
    // Whole seconds only, fractions are cut: 9.8 becomes 9. Set before the dialog enters the
    // scene.
    dialog->setTimeCountDown(static_cast<int>(seconds), type);
    runningScene()->addChild(dialog, kZDialog);
    holdDialog(dialog);
    return dialog;
}

// Differs from showWarningDialog only in its layer, kZDialogHigh, and in taking no tag.
DialogUtil* GameUIManager::showWarningDialogHigh(std::string message, std::string firstText,
                                                 std::function<void()> firstAction, DIALOG_TYPE type,
                                                 std::string secondText, std::function<void()> secondAction,
                                                 std::string thirdText, std::function<void()> thirdAction) {
    DialogUtil* dialog = makeDialog(message, type, firstText, std::move(firstAction), secondText,
                                    std::move(secondAction), thirdText, std::move(thirdAction));
    if (dialog == nullptr) return nullptr;
    runningScene()->addChild(dialog, kZDialogHigh);
    holdDialog(dialog);
    return dialog;
}

// Offers at most one notice at a time. Gold comes first, and the system mail notice follows only
// if gold is declined; without gold the system notice is shown directly. isShowMailNoti marks the
// notice as answered and stops further ones.
void GameUIManager::showDialogNotiMail() {
    GameConfigManager* config = GameConfigManager::getInstance();
    if (!config->gamenotificationMail || config->isShowMailNoti) return;
    User* user = GamePlayManager::getInstance()->user;
    // The count is read when the button is pressed, not when the notice appears. With no system
    // mail but two new messages, the mail view opens on tab 1.
    auto openMail = [this, user] {
        if (user->countMailSystem > 0)
            addRunningPopup(POPUP_MAIL);
        else
            addPopupMail(1);
    };
    // False while a table is open, so the system notice does not appear during a game. The gold
    // notice has no such condition.
    auto hasSystemMail = [this, user] {
        return (user->countMailSystem > 0 || countNewMessage > 0) && gameView == nullptr;
    };

    // Either reason is enough: gold mail waiting, or the free-gold flag in the config.
    if (user->countMailGold > 0 || config->isHaveFreeGold) {
        // Only the gold notice is kept in dialogMail; the system notices are shown without storing
        // their pointer.
        dialogMail = showWarningDialog(
            text("has_mail_show_gold"), text("ok"),
            [this, config] {
                addRunningPopup(POPUP_FREE_CHIP);
                config->isShowMailNoti = true;
            },
            1, text("label_cancel"),
            // Declined gold: the system notice follows, and neither of its
            // buttons marks the notice answered, so the gold notice is offered
            // again by the next home screen.
            [this, openMail, hasSystemMail] {
                // Checked when gold is declined, so mail that arrived or was read while the notice
                // stood open is taken into account.
                if (!hasSystemMail()) return;
                showWarningDialog(
                    text("has_mail_show_system"), text("ok"),
                    [this, openMail] {
                        openMail();
                        isShowPopupFirst = false;
                    },
                    1, text("label_cancel"), [this] { isShowPopupFirst = false; }, "", {}, 0);
            },
            "", {}, 0);
        return;
    }
    // Reached only without gold. Nothing is marked as answered here, so the check runs again on
    // the next call.
    if (!hasSystemMail()) return;
    showWarningDialog(
        text("has_mail_show_system"), text("ok"),
        [openMail, config] {
            // Unlike the notice that follows declined gold, both buttons here mark it as answered,
            // and isShowPopupFirst is left alone.
            openMail();
            config->isShowMailNoti = true;
        },
        1, text("label_cancel"), [config] { config->isShowMailNoti = true; }, "", {}, 0);
}

void GameUIManager::updateDataInvite(std::string) {}

// --- spinner ---

void GameUIManager::showProgressLayer(bool autoHide, float seconds) {
    engine::log("show cai xoay xoay o day");
    // One spinner at a time: a second call keeps the first, with its own hide time, and ignores
    // the new arguments.
    if (progressLayer != nullptr) return;
    engine::Scene* scene = runningScene();
    ProgressLayer* spinner = ProgressLayer::create();
    // On this exit progressLayer stays null, so a later call can try again.
    if (scene == nullptr || spinner == nullptr) return;
    // Set before the spinner enters the scene, so it already has its hide time when it appears.
    spinner->setAutoHide(autoHide, seconds);
    scene->addChild(spinner, kZProgress);
    // closeProgressLayer finds the spinner through this pointer, and endPaymentAnswer compares it
    // with the spinner it was given.
    progressLayer = spinner;
}
