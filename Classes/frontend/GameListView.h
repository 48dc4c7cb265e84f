#pragma once
// The home screen: the top bar (avatar, level, name, money, safe money and
// the function buttons), the bottom bar, the world-chat button, the game
// tiles (Vevi2, the most played game, a scrolling row of the others), the
// offer banner, the online-gift countdown and the badges. Game selection
// either selects the game on the server in use or switches server; the
// lobby of a game is shown inside the screen (lobbyNode) in place of the
// home content (mainNode). Main thread only; the destructor clears
// GameUIManager::gameListView.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"

class Avatar;
namespace engine {
class Label;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

// The sort record of the game list.
struct _zoder_list_game {
    int32_t gameId = 0;
    int32_t countPlayed = 0;
};

class GameListView : public engine::Layer {
public:
    static GameListView* create();
    bool init() override;
    ~GameListView() override;

    // --- creation ---
    void createAllButton();
    void initTopBotUi();
    void initTopGameList();
    void initBotGameList();
    void initList();
    void pushToListGame(engine::ui::Button* button, engine::Node* animation, bool flag);

    // --- offers, online gift, badges, after-table checks ---
    void initBannerOffer();
    void updateTimeBannerOffer(float dt);
    void updateBannerOffer(float dt);
    static std::string toTimeFormat1(int64_t nowMs, uint64_t endMs);
    // 0 both badges, 1 the mail badge, 2 the free-chips animation.
    void updateDotRed(int kind);
    void updatePromotionInfo();
    void setTimeGetMoney();
    void countDownTime(float dt);
    void onClickClock();
    // Resends a pending change of table, or reloads the lobby's bet list.
    void updateListBet();
    int getUpdateListBetCount() const { return _updateListBetCount; }
    void showPopupWhenLostAllChip();

    // --- selection and navigation ---
    void onSelectGame(engine::Ref* sender, int gameId);
    // Hidden while a table is open; shown again when it closes.
    void setVisible(bool visible) override;
    void onLobby();
    void onGameList();
    void initListBet() {}
    void onPlayNow(engine::Ref* sender);
    void updateMoney(int kind);
    void effectPromotionDay();
    // Shows or hides the banner button; retries once a second (bounded).
    void checkBtnBanner();
    int getCheckBtnBannerCount() const { return _checkBtnBannerCount; }
    void onClickAvata(engine::Ref* sender);
    void onSetting(engine::Ref* sender);
    void onKet(engine::Ref* sender);
    void onRankNew(engine::Ref* sender);
    void onMail(engine::Ref* sender);
    void onSlotPoker(engine::Ref* sender);
    void onMessage(engine::Ref* sender);
    void onFriend(engine::Ref* sender);
    void onShowMission(engine::Ref* sender);
    void onTop(engine::Ref* sender);
    void onAddGold(engine::Ref* sender);
    void onFreeChip(engine::Ref* sender);
    void onVipPoint(engine::Ref* sender);

    using ButtonPtr = engine::TreePtr<engine::ui::Button>;
    using LabelPtr = engine::TreePtr<engine::Label>;
    using BoxPtr = engine::TreePtr<engine::Scale9Sprite>;
    ButtonPtr btnGiftCode, btnClock, btnMission, btnShop, btnKet, btnTopGame, btnFriend, btnFreeChip, btnMail,
        btnSetting, btnChat, btnBannerOffer, btnRankNew, btnSlotPoker, btnVipPoint, btnDt;
    // Opens the banner carousel; hidden until its banners are loaded.
    ButtonPtr btnBanner;
    LabelPtr lbBanner, lbGiftCode, lbClock, lbMission, lbKet, lbTopGame, lbFriend, lbFreeChip, lbMail, lbSetting,
        lbChat, lbRankNew, lbDt;
    BoxPtr bgName, bgMoney, bgSafe, bgLevel, bgBottomBar, bgTopBar;
    engine::TreePtr<engine::Sprite> iconLevel, iconChip, iconSafe, imgModel;
    engine::TreePtr<Avatar> avatar;
    LabelPtr lbName, lbMoney, lbSafe, lbLevel;
    engine::TreePtr<engine::Node> lobbyNode;
    engine::TreePtr<engine::ui::ListView> listViewGame;
    float posXNextGame = 0.f;
    int32_t countLobbyShown = 0;
    engine::TreePtr<engine::ui::Layout> layoutGameList;
    engine::TreePtr<engine::ui::Layout> layoutRowGame;
    engine::TreePtr<engine::Node> mainNode;
    engine::TreePtr<engine::Node> nodeBannerOffer;
    bool isOnlineGiftTaken = false;    // a collected online gift is being shown
    bool isWaitPromotionInfo = false;  // a collect is unanswered
    bool isOnlineReward = false;       // an online reward waits
    bool isGameSelected = false;
    engine::TreePtr<engine::Sprite> spMailBadge;
    LabelPtr lbTimeBannerOffer;
    engine::TreePtr<engine::SkeletonAnimation> animFreeChip;
    engine::TreePtr<engine::SkeletonAnimation> animSlotPoker;
    LabelPtr lbTimeSlotPoker;
    // Seconds between banner-button checks, and the most retries in a row.
    static constexpr int kBannerRetryLimit = 30;

private:
    GameListView() = default;
    void startUpCheck();
    void showRenameInvitation();
    engine::ui::Button* makeTile(int gameId, float namePictureY);
    int _updateListBetCount = 0;
    int _checkBtnBannerCount = 0;
    int _bannerRetries = 0;
};

// Geometry of the Vevi2 tile, from initList to pushToListGame.
extern float PosYBigGame;
extern float SizeHBigGame;
extern float SizeWBigGame;
