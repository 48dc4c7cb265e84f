#pragma once
// The long-lived screen controller: owns the app's one scene and the root
// node of the main screens, starts the loading screen and the session tick,
// and is where every subsystem reaches the open screens, dialogs and the
// notification and banner state. Main thread only.
//
// Built so far: the start, the login screen switch, reconnect, the warning
// and confirm dialogs, and the telemetry restart and configuration reload of
// the frame step. The rest of the UI shell completes it in place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "messages/FriendData.h"
#include "ui/DialogUtil.h"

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
    // The waiting spinner (recorded in UiCallLog until the UI shell builds it).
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

    // Popups by code, toast, spinner, money refresh and avatars, as the
    // service replies call them. Stand-ins until the UI shell builds them:
    // each records its call in UiCallLog.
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
    void buildAvatar(engine::Node* avatar, std::string url);
    void buildAvatarWithID(engine::Node* avatar, int avatarId);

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
    // Every dialog opened, counted until a reconnect empties the list.
    std::vector<engine::RefPtr<DialogUtil>> listDialog;
    engine::TreePtr<DialogUtil> dialogInvite;
    engine::TreePtr<DialogUtil> dialogMail;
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
    float timeReconnectSIO1 = 0.f;
    float timeReconnectSIO = 0.f;

    // --- kept here for other subsystems ---
    std::string leavePacketJson;
    std::string sioLoginJson;
    bool isShowFreeChip = false;
    bool isShowGiftCode = false;
    std::string giftCode;
    uint64_t timeStart = 0;  // process start, epoch milliseconds
    // Banner views waiting off the tree; counted references once the banner
    // views exist (nothing can fill them before).
    std::vector<BannerView*> listBannerView;
    std::vector<BannerView*> listBannerPopup;
    int32_t countBannerShown = 0;
    int32_t indexBannerList = 0;
    int32_t countBannerCreated = 0;
    int32_t countBannerFailed = 0;

    // The high z-orders of the running scene.
    static constexpr int kZDialog = 111114;
    static constexpr int kZDialogHigh = 111116;

private:
    GameUIManager();
    void startAfterDelay();
    engine::TreePtr<engine::Scene> _scene;
};
