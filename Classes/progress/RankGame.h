#pragma once
// The periodic "Top Gamer" ranking of one game at a time: the ranked rows,
// the own row pinned to the panel's edge while it is scrolled out of view,
// the countdown to the period end and the game's ranking picture. Arrows
// step through the configured rank list, page dots mark the shown game.
// One instance at a time; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "engine/ui/ScrollView.h"
#include "ui/BasePopup.h"

namespace engine {
class Sprite;
class Texture2D;
namespace ui {
class ListView;
}
}  // namespace engine

class RankGame : public BasePopup {
public:
    // The live instance when there is one, else a new popup kept as it.
    static RankGame* create(EFFECT_TYPE effect);
    static RankGame* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the rows from the shared ranking list.
    void reloadListView();
    // -1 previous game, +1 next game (wrapping).
    void onClick(int step);
    engine::ui::Widget* createLayoutItem(int index);
    void createInfoMe(int rank, std::string name, int level, long long money);
    void onScrollListCustom(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void calculator_time(long long timeEnd);
    void count_time_remain(float dt);
    // The countdown text of a remainder in seconds.
    static std::string remainText(long long seconds);
    // Whole seconds from now to a period end (both in milliseconds); 0 once
    // the period has ended, whatever the figures.
    static int64_t secondsLeft(long long timeEnd, long long now);
    engine::Texture2D* getFileExist(std::string url);
    void downloadAndSaveClient(std::string url, std::function<void()> callback);
    void onFinishLoading(engine::Ref* data);

    engine::TreePtr<engine::ui::Button> btnLeft;
    engine::TreePtr<engine::ui::Button> btnRight;
    std::vector<engine::TreePtr<engine::Sprite>> listDot;
    engine::TreePtr<engine::ui::ListView> listView;
    engine::TreePtr<engine::Label> lbLoading;
    engine::TreePtr<engine::Label> lbTimeRemain;
    engine::TreePtr<engine::Sprite> spBanner;
    engine::TreePtr<engine::Scale9Sprite> bgInfoMe;
    int32_t indexGame = 0;
    int32_t indexMe = -1;
    int64_t timeRemain = 0;

    static engine::TreePtr<RankGame> instance;

private:
    friend class BasePopup;  // its factory
    RankGame() = default;
    bool initView();
    void showTitle(int gameId);
    void requestGame(int gameId);
    void loadPicture();
    // The game whose picture spBanner shows (0 for none).
    int32_t _bannerGame = 0;
    engine::Node* rankMark(int rank, float x, float h);
};
