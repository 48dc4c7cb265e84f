#pragma once
// The home screen with the game list and the table lobby. Built so far: the
// bet-list refresh hook; the screen comes with the front end.

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"

class GameListView : public engine::Layer {
public:
    static GameListView* create();
    bool init() override;

    // Reloads the lobby's bet list after the bet levels changed.
    void updateListBet();
    int getUpdateListBetCount() const { return _updateListBetCount; }

    // Reward and money displays refreshed by the service replies (recorded
    // in UiCallLog until the home screen is built).
    void updateMoney(int kind);
    void updatePromotionInfo();
    // 1 the mail badge, 2 the free-chips badge.
    void updateDotRed(int kind);
    void setTimeGetMoney();
    void effectPromotionDay();
    void initBannerOffer();
    void onPlayNow(engine::Ref* sender);
    // Re-evaluates the banner button (counted until the home screen is built).
    void checkBtnBanner();
    int getCheckBtnBannerCount() const { return _checkBtnBannerCount; }
    // Starts a game from the list (recorded in UiCallLog until built).
    void onSelectGame(engine::Ref* sender, int gameId);

    bool isGameSelected = false;      // the player picked a game
    bool isCountdownStarted = false;  // the free-money countdown runs
    bool isOnlineReward = false;      // an online reward waits
    bool isClaimed = false;           // a free-money claim was granted
    std::string nameText;             // the name label's text
    std::string moneyText;            // the money label's text
    engine::TreePtr<engine::Node> avatar;  // the player's avatar
    // Opens the banner carousel; hidden until its banners are loaded.
    engine::TreePtr<engine::ui::Button> btnBanner;

private:
    GameListView() = default;
    int _updateListBetCount = 0;
    int _checkBtnBannerCount = 0;
};
