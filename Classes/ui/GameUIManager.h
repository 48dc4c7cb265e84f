#pragma once
// The long-lived screen controller: owns the app's one scene and the root
// node of the main screens, starts the loading screen and the session tick,
// and is where every subsystem reaches the open screens, dialogs and the
// notification and banner state. Main thread only.
//
// It covers the start and the main screens, the frame step (telemetry
// restart, configuration reload, tapped notifications, the reconnect
// watchdog), reconnect and forced logout, popups by code, dialogs, the toast
// and the spinner, avatars and the picture cache, local notifications, the
// payment flows and the banners. Until each game's own table screen exists,
// every game id opens the table foundation's base screen, and the slot
// screen's money label waits for the slot screen.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "engine/assets/Texture2D.h"
#include "engine/net/HttpRequest.h"
#include "social/NotiView.h"
#include "ui/Avatar.h"
#include "ui/BannerView.h"
#include "messages/FriendData.h"
#include "ui/DialogUtil.h"
#include "ui/PaymentRules.h"
#include "ui/ReconnectWatchdog.h"

class BannerView;
class GameListView;
class LoadingGame;
class LobbyView;
class LoginView;
class ProgressLayer;

namespace engine {
class Scene;
}

class GameUIManager : public engine::Layer {
public:
    static GameUIManager* getInstance();

    // The start, once, from the engine's start callback: the scene, the root
    // node, the loading screen, and 0.1 s later the configuration loading, the
    // frame step and the session tick.
    bool init() override;
    // The frame step.
    void update(float dt) override;

    void showLogin();
    // Replaces the home screen (named "gameListView") and drops the login screen.
    void showGameList();
    // Hides the home screen and opens the table screen of the current game.
    void showGame();
    // The waiting spinner: one at a time, at z-order 111115.
    void showProgressLayer(bool autoHide, float seconds);
    void reconnectGame();
    void forceLogOut(std::string message);
    void backToFormLogin_errorNetwork() {}
    void showConfirmDialog(std::string message, bool high);
    DialogUtil* showWarningDialog(std::string message, std::string firstText, std::function<void()> firstAction,
                                  DIALOG_TYPE type, std::string secondText, std::function<void()> secondAction,
                                  std::string thirdText, std::function<void()> thirdAction, int tag);
    // Schedules the local notifications of a trip to the background.
    void onPushLocalNotification();
    // A tapped notification reported by the Java side: "FREECHIP" or
    // "GIFTCODE" (with its code) is kept for the home screen.
    void onClickNotification(std::string kind, std::string giftCode, bool openNow);
    // Result 1 of a picture share reports the shared screenshot.
    void showResultShareFB(int result);
    // The verified phone number, or "error" / "" for a failed verification.
    void showResultVerifyNumber(std::string phone);
    // Forgets every popup instance when the screens change; the nodes stay
    // with their parents until those go or the popups close.
    void clearAllPopup();
    // Forgets the popup instances that live on a screen (a table closing).
    void forgetPopupsOn(const engine::Node* screen);

    // Popups by code, toast, spinner and money refresh, as the service
    // replies call them.
    void closeProgressLayer();
    // Refreshes every money display; a non-zero amount is shown as the gain.
    void updateMoney(long long amount);
    void showToast(std::string text);
    void addPopupOffer();
    // tab 1: the player-message tab.
    void addPopupMail(int tab);
    void addPopupChatFriend(FriendData friendData);
    void addPopupFriendProfileView(FriendData friendData);
    void addRunningPopup(int popupType);

    // --- popups, dialogs, toast and spinner ---
    // The openers of the popup codes (POPUP_TYPE) and the others. Each
    // replaces an open popup of its class; without its parent screen (the
    // home screen, or the table for the Binh popups) it opens nothing.
    void addPopupKet();
    void addPopupAvatar(int unused);
    void addPopupSetting();
    void addPopupFeedback();
    void addPopupHu();
    void addPopupRank();
    void addPopupInviteFriend();
    void addPopupDt();
    void addPopupNT();
    void addPopupChatWorld();
    void addPopupFreeChip();
    void addPopupFriends();
    void addPopupTop();
    void addPopupCreateTable();
    void addPopupFootBall();
    void addPopupHelpVip();
    void addPopupRankGame();
    void addPopupLevelGame();
    void addPopupMission();
    void addPopupSendGiftFriend(std::string userId);
    // mode 1: the gift-code entry with `text` in its box; else the plain input.
    void addPopupJoinTable(int mode, std::string text);
    void addPopupDailyBonus();
    void addPopupJackPot();
    void addPopupBinhRule();
    // Removes every listed dialog and the invitation dialog.
    void clearAllSysPop();
    // A warning dialog whose last button counts `seconds` down.
    DialogUtil* showWarningDialogHaveDelayTime(std::string message, std::string firstText,
                                               std::function<void()> firstAction, DIALOG_TYPE type,
                                               std::string secondText, std::function<void()> secondAction,
                                               std::string thirdText, std::function<void()> thirdAction, float seconds,
                                               int unused);
    // A warning dialog over the waiting spinner (z-order 111116); null for
    // an empty message.
    DialogUtil* showWarningDialogHigh(std::string message, std::string firstText, std::function<void()> firstAction,
                               DIALOG_TYPE type, std::string secondText, std::function<void()> secondAction,
                               std::string thirdText, std::function<void()> thirdAction);
    // The unread-mail notice (gold first, then the system mail).
    void showDialogNotiMail();
    // The Java side's invite-data hook: nothing to do.
    void updateDataInvite(std::string data);
    // After a configuration reload rebuilt the home screen: reopens the popup
    // of the saved view id (GameConfigManager::viewReload) and ends the
    // reload's hold on popup requests.
    void reloadUIWithConfig();
    // Popup instances forgotten (part of resetForTests).
    void resetPopupState();
    static constexpr int kZToast = 111113;
    static constexpr int kTagToast = 8;
    static constexpr int kZProgress = 111115;
    static constexpr int kZTopmost = 2147483647;

    // Back to the constructed state, detached from any scene (tests begin
    // from a new process's state after the Director was reset).
    void resetForTests();

    // Pointers into the UI tree (here, in the screens, the popups and any
    // record): a node owned by the tree is held as an engine::TreePtr, which
    // reads null once the node is removed from its own parent with cleanup
    // (removeFromParent, removeAllChildren), that parent is destroyed, or the
    // node is destroyed, so a reconnect, a scene change or a popup's close
    // never leaves one dangling and nobody has to remember to clear it. A
    // removal without cleanup is a move and keeps it. It follows only the
    // node's own parent link, not the screen: a node whose ancestor was taken
    // out but is kept alive still reads live; use isRunning() for "shown".
    // A node that must outlive its place in the tree is held counted
    // (engine::RefPtr), and its holder checks isRunning() before it uses it
    // as shown.

    // --- screens ---
    engine::TreePtr<engine::Node> rootNode;
    LoadingGame* loadingGame = nullptr;  // one counted reference for the process
    engine::TreePtr<LoginView> loginView;
    engine::TreePtr<LobbyView> lobbyView;
    engine::TreePtr<GameListView> gameListView;
    // The open table screen (a GameView of the table foundation), or null.
    engine::TreePtr<engine::Node> gameView;

    // --- dialogs and spinner ---
    // The dialogs on screen, counted; a dialog leaves the list once it has
    // left the scene (checked each frame and at every new dialog).
    std::vector<engine::RefPtr<DialogUtil>> listDialog;
    engine::TreePtr<DialogUtil> dialogInvite;
    engine::TreePtr<DialogUtil> dialogMail;
    // The configuration's update notice while it stands: the login screen
    // leaves it up and sends no automatic login meanwhile.
    engine::TreePtr<DialogUtil> dialogUpdate;
    engine::TreePtr<ProgressLayer> progressLayer;
    float timeOutProgress = 20.f;

    // --- timers and flags ---
    float timeLoadConfig = 0.f;
    bool isLoginError = false;
    bool isJoiningTable = false;
    int32_t countNewMessage = 0;
    bool isShowPopupFirst = true;
    int32_t idClickNotification = -1;
    int32_t idClickNotificationInApp = -1;
    bool isReloadNoti = false;
    // Home-screen state of one login, kept across rebuilds of the home
    // screen and forgotten at the login screen: a game was selected (its bet
    // levels may still start a play-now), the register-name invitation was
    // offered.
    bool isGameSelected = false;
    bool isRenameInvited = false;
    float timeReconnectSIO1 = 0.f;
    float timeReconnectSIO = 0.f;
    // Time a server switch has waited for its login on the new host; past
    // kChangeServerWait the switch counts as failed.
    float timeChangeServer = 0.f;
    static constexpr float kChangeServerWait = 30.f;

    // --- kept here for other subsystems ---
    std::string leavePacketJson;
    std::string sioLoginJson;
    bool isShowFreeChip = false;
    bool isShowGiftCode = false;
    std::string giftCode;
    uint64_t timeStart = 0;  // process start, epoch milliseconds
    // Loaded banner views off the tree, held counted (see the banner block).
    std::vector<engine::RefPtr<BannerView>> listBannerView;
    std::vector<engine::RefPtr<BannerView>> listBannerPopup;
    int32_t countBannerShown = 0;
    int32_t indexBannerList = 0;
    int32_t countBannerCreated = 0;
    int32_t countBannerFailed = 0;

    // --- avatars, picture caches, payment flows, banners and notices ---
    // Avatars: fill from a URL (one character: built-in avatar 1) or from a
    // built-in id; built-in textures stay in memory, downloads in numbered
    // files named in the key-value store under their URL.
    void buildAvatar(Avatar* avatar, std::string url);
    void buildAvatarWithID(Avatar* avatar, int avatarId);
    engine::Texture2D* getTextureAvatarWithId(int id);
    bool checkAvatarExist(int id);
    void downloadAvatarSaveClient(int id, std::function<void()> done = nullptr);
    void getListAvatarSaveClient();
    // Deletes the downloaded avatars and the ranking pictures past their
    // bound (ImageCacheNames::namesToPrune), once per login screen.
    void prunePictureCaches();
    // The configuration's built-in avatar count, within 0 and
    // ImageCacheNames::kMaxBuiltinAvatars; a cut is logged.
    int builtinAvatarCount();
    void downloadAndSave(std::string url, std::function<void()> done = nullptr);
    engine::Texture2D* getFileExist(std::string url);
    // Cache file of an image URL: with the writable folder / the name alone.
    std::string getFilePathSaveImg(std::string url);
    std::string createPathImg(std::string url);
    std::map<std::string, engine::RefPtr<engine::Texture2D>> mapTextureAvatar;
    std::vector<engine::RefPtr<engine::network::HttpRequest>> listRequestDownload;
    // Avatars filled from a URL, held while they are on screen (a download
    // in flight holds its own avatar).
    std::vector<engine::RefPtr<Avatar>> listAvatar;

    // Payment: the operator chooser, the web payment page, the phone payment
    // with its one-time password, and the phone-number verification answer.
    void showPopup(std::string price);
    void resetProvSomoso(int provider, std::string key);
    void onClickBtn(std::string key, std::string price, std::string payType);
    void openWebViewNew(std::string url);
    void showInputText(std::string price);
    void showOTP(std::string txid);
    // The one ending of every payment answer, the shell's and the top-up
    // popup's: closes the spinner the request opened (`spinner`, null when it
    // opened none or that one is gone) if it is still the one up, runs
    // `popupPart` only while the popup that asked is live, sends "uag" once
    // paid (not on the login screen) and shows the message.
    void endPaymentAnswer(const PaymentRules::Outcome& outcome, const ProgressLayer* spinner, bool popupIsLive,
                          const std::function<void()>& popupPart);
    std::string pricePopup;
    static constexpr int kZPayment = 2147483647;

    // Banners from the telemetry "banner" message: popup banners one after
    // another, carousel banners loaded for the home screen's banner button.
    // Views are held counted here while they load or wait off the tree.
    void handleBannerSIO(const rapidjson::Value& data);
    void showBanner(bool skip);
    void createBannerFull();
    void showAllBannerView();
    void showAllNotiView();
    bool checkBannerExist(std::string name);
    void downloadBannerSaveClient(std::string name, int n, int k, std::function<void()> callback);
    // Banner views while their pictures load or while they are on screen.
    std::vector<engine::RefPtr<BannerView>> listBannerCreated;
    int32_t indexBannerPopup = 0;
    bool isShowingBanner = false;
    bool isShowBannerList = false;
    // Raised when a message replaces a chain's records: views made for an
    // earlier message settle without showing or moving their chain.
    int32_t bannerPopupGeneration = 0;
    int32_t bannerListGeneration = 0;
    bool isShowingNoti = false;
    std::vector<std::string> listBannerIdSent;
    std::vector<int32_t> listBannerViewSent;
    std::vector<int32_t> listBannerClickSent;
    std::vector<engine::RefPtr<NotiView>> listNotiView;
    // Every notice view built so far (the notice queue takes them when ready).
    std::vector<engine::RefPtr<NotiView>> listNotiViewShown;
    static constexpr int kZBanner = 2147483646;
    static constexpr int kTagBanner = 111114;
    // Back to the constructed state of this block (from resetForTests).
    void resetMediaState();

    // The high z-orders of the running scene.
    static constexpr int kZDialog = 111114;
    static constexpr int kZDialogHigh = 111116;

    // --- screens, frame step, watchdog and notifications ---
    // The reconnect watchdog: once per frame from the frame step while the
    // no-packet timer runs (no login screen, no spinner, timer not stopped).
    // A failed read of the connection counts as a timer past the last window.
    void checkReconnect();
    // The tries that bring a lost session back: started by reconnectGame(),
    // stepped every frame while the app is in the foreground, ended by a
    // login answer, a logout, a refused login, no game host to try, or the
    // player's "stop waiting" on the spinner's warning.
    void stepReconnectRetry(float dt);
    void stopReconnectRetry();
    // Every login answer, accepted or refused, ends the tries.
    void onLoginAnswered();
    ReconnectRetry reconnectRetry;
    // The no-packet time of the last network check in the toast window
    // (negative: none in this window).
    float lastNetworkCheck = -1.f;
    // Numbers the local notifications scheduled in this process.
    static int32_t countLocalNoti;
    // The network icon on the running scene.
    static constexpr int kTagNetworkIcon = 31;
    static constexpr int kZNetworkIcon = 1000000;

    // Whether the node is part of the running scene's tree.
    static bool isOnScreen(const engine::Node* node);
    // The held lists let go of the nodes that no longer need them (each
    // frame, and as entries are added).
    void dropAvatarsOffScreen();
    void dropDialogsOffScreen();
    void dropSettledBannerViews();

private:
    GameUIManager();
    void holdDialog(DialogUtil* dialog);
    void startAfterDelay();
    void startReconnectTries();
    // Acts on a tapped notification's kind: the login screen logs in again,
    // the home screen opens the free chips (1) or the gift-code input (2).
    void openTappedNotification(int kind);
    engine::TreePtr<engine::Scene> _scene;
};
