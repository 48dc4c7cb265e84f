// The popup base: the view id recorded when a popup closes (in its priority
// order), the close effects and their callback, taps on and around the
// frame, a second close while the first runs, the frame's layout, the money
// labels, the full-screen layout and the tabs, the title a popup gives or
// the placeholder; popup pointers that follow the tree.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "progress/OfferView.h"
#include "progress/ProfileView.h"
#include "progress/SettingView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/MailView.h"
#include "social/SystemMessage.h"
#include "table/GameView.h"
#include "wallet/KetView.h"

namespace {

using E = DispatchEnv;
using namespace popuptest;

struct RestoreCase {
    const char* name;
    std::function<void(E&)> setup;  // opens what stays open
    int view;
};

TEST(PopupBase, ViewRestoredOnCloseByPriority) {
    const std::vector<RestoreCase> cases = {
        {"lobby shown wins over open popups",
         [](E& e) {
             e.openLobby();
             ui()->addPopupAvatar(0);
             ui()->addPopupMail(0);
         },
         1},
        {"hidden lobby does not count",
         [](E& e) {
             e.openLobby()->setVisible(false);
             ui()->addPopupMail(0);
         },
         3},
        {"an open table gives its game id",
         [](E& e) {
             e.openTable();
             session()->curGameId = 8810;
             ui()->addPopupAvatar(0);
         },
         8810},
        {"profile before mail",
         [](E&) {
             ui()->addPopupMail(0);
             ui()->addPopupAvatar(0);
         },
         4},
        {"mail before a friend's profile",
         [](E&) {
             ui()->addPopupFriendProfileView(FriendData());
             ui()->addPopupMail(0);
         },
         3},
        {"friend's profile before friends",
         [](E&) {
             ui()->addPopupFriends();
             ui()->addPopupFriendProfileView(FriendData());
         },
         37},
        {"friends before the safe",
         [](E&) {
             ui()->addPopupKet();
             ui()->addPopupFriends();
         },
         18},
        {"the safe", [](E&) { ui()->addPopupKet(); }, 29},
        {"nothing left: the game list", nullptr, 7},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        E env;
        env.openHome();
        if (c.setup) c.setup(env);
        ui()->addPopupSetting();
        SettingView* closing = SettingView::getInstance();
        ASSERT_NE(closing, nullptr);
        SystemMessage* ticker = SystemMessage::getInstance();
        EXPECT_FLOAT_EQ(ticker->positionY, 720.f - ticker->getHeight() / 2.f);
        EXPECT_FALSE(ticker->isHomePlace);
        closing->onBack({});
        env.core().driver().advance(0.5f);
        EXPECT_EQ(SettingView::getInstance(), nullptr);
        EXPECT_EQ(session()->curView, c.view);
        // Only the game list brings the ticker home.
        EXPECT_EQ(ticker->isHomePlace, c.view == 7);
    }
}

TEST(PopupBase, CloseEffectsThenCallbackReleaseAndRemoval) {
    E env;
    GameListView* home = env.openHome();
    engine::AudioEngine::getInstance()->clearCalls();

    ui()->addPopupKet();  // scale
    engine::TreePtr<KetView> ket = KetView::getInstance();
    env.core().driver().advance(0.5f);
    int calls = 0;
    ket->onBack([&] {
        ++calls;
        EXPECT_EQ(KetView::getInstance(), ket.get());  // released after the callback
    });
    EXPECT_EQ(
        engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/click.mp3"),
        1u);
    env.core().driver().advance(0.35f);
    // While the effect plays the popup stays in the tree with its instance.
    EXPECT_EQ(ket->getParent(), home);
    EXPECT_EQ(KetView::getInstance(), ket.get());
    EXPECT_LT(ket->bgPopup->getScale(), 1.f);
    EXPECT_EQ(calls, 0);
    env.core().driver().advance(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ket, nullptr);
    EXPECT_EQ(KetView::getInstance(), nullptr);

    ui()->addPopupFriends();  // slide: leaves to the left
    FriendsView* friends = FriendsView::getInstance();
    env.core().driver().advance(0.5f);
    friends->onBack({});
    env.core().driver().advance(0.2f);
    EXPECT_LT(FriendsView::getInstance()->bgPopup->getPositionX(), 0.f);
    env.core().driver().advance(0.3f);
    EXPECT_EQ(FriendsView::getInstance(), nullptr);

    ui()->addPopupOffer();  // none: closes at once, callback before onRelease
    engine::TreePtr<OfferView> offer = OfferView::getInstance();
    bool releasedBefore = true;
    offer->onBack([&] { releasedBefore = OfferView::getInstance() == nullptr; });
    EXPECT_FALSE(releasedBefore);
    EXPECT_EQ(offer, nullptr);
    EXPECT_EQ(OfferView::getInstance(), nullptr);
}

TEST(PopupBase, SecondCloseWhileClosingDoesNothing) {
    E env;
    writePictures(env);
    env.openHome();
    ui()->addPopupKet();
    KetView* ket = KetView::getInstance();
    env.core().driver().advance(0.5f);
    int first = 0;
    int second = 0;
    ket->onBack([&] { ++first; });
    ket->onBack([&] { ++second; });
    // A tap on the close button while the effect plays.
    env.core().driver().tap(engine::testing::Driver::worldCenter(ket->btnClose));
    env.core().driver().advance(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_EQ(
        engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/click.mp3"),
        1u);
}

// A popup with nothing but the base's frame (the offer popup draws a page of its own).
class PlainPopup : public BasePopup {
public:
    static PlainPopup* create() {
        auto* popup = new PlainPopup();
        popup->init(EFFECT_NONE);
        popup->autorelease();
        return popup;
    }
};

// Made by the base's factory; its initView gives the title nextTitle (none
// when null).
class TitledPopup : public BasePopup {
public:
    static TitledPopup* create() { return createInstance<TitledPopup>(EFFECT_NONE); }
    static engine::TreePtr<TitledPopup> instance;
    static const char* nextTitle;

private:
    friend class BasePopup;
    bool initView() {
        if (nextTitle != nullptr) setTitle(nextTitle);
        return true;
    }
};
engine::TreePtr<TitledPopup> TitledPopup::instance;
const char* TitledPopup::nextTitle = nullptr;

TEST(PopupBase, TitleFromInitViewElseThePlaceholder) {
    E env;
    writePictures(env);
    GameListView* home = env.openHome();
    const std::pair<const char*, std::string> cases[] = {{nullptr, "Title"}, {"Mail", "Mail"}, {"", ""}};
    for (const auto& c : cases) {
        TitledPopup::nextTitle = c.first;
        engine::TreePtr<TitledPopup> popup = TitledPopup::create();
        ASSERT_NE(popup, nullptr);
        home->addChild(popup.get(), 1);
        EXPECT_EQ(popup->lbTitle->getString(), c.second);
        // Laid out as a label made with that text.
        engine::Label* same = engine::Label::createWithTTF(c.second, "fonts/Zawgyi_One.ttf", 40.f);
        EXPECT_EQ(popup->lbTitle->getContentSize(), same->getContentSize()) << c.second;
        popup->removeFromParent();
    }
    TitledPopup::instance = nullptr;
}

TEST(PopupBase, TapsInsideAreSwallowedAndOutsideClose) {
    E env;
    writePictures(env);
    GameListView* home = env.openHome();
    int below = 0;
    countingButton(home, engine::Vec2(640.f, 360.f), &below);
    int belowCorner = 0;
    countingButton(home, engine::Vec2(40.f, 40.f), &belowCorner);
    engine::TreePtr<BasePopup> offer = PlainPopup::create();
    home->addChild(offer.get(), 1);

    env.core().driver().tap(engine::Vec2(640.f, 360.f));  // on the frame
    env.core().driver().tap(engine::Vec2(150.f, 120.f));  // frame's lower-left part (1024 x 540 wide)
    EXPECT_NE(offer, nullptr);
    EXPECT_EQ(below, 0);

    env.core().driver().tap(engine::Vec2(40.f, 40.f));  // outside the frame
    EXPECT_EQ(offer, nullptr);
    EXPECT_EQ(belowCorner, 0);

    offer = PlainPopup::create();
    home->addChild(offer.get(), 1);
    env.core().driver().tap(offer->btnClose);
    EXPECT_EQ(offer, nullptr);
}

TEST(PopupBase, FrameLayout) {
    E env;
    writePictures(env);
    env.openHome();
    ui()->addPopupOffer();
    BasePopup* popup = OfferView::getInstance();
    // The default frame: 0.8 x 0.75 of the window.
    EXPECT_EQ(popup->bgPopup->getContentSize(), engine::Size(1024.f, 540.f));
    popup->setSizeBg(600.f, 400.f);
    EXPECT_EQ(popup->bgTitle->getContentSize(), engine::Size(600.f, 75.f));
    EXPECT_EQ(popup->bgTitle->getPosition(), engine::Vec2(300.f, 362.5f));
    EXPECT_EQ(popup->bgContent->getContentSize(), engine::Size(600.f, 315.f));
    EXPECT_EQ(popup->bgContent->getPosition(), engine::Vec2(300.f, 162.5f));
    EXPECT_FALSE(popup->bgContent->isVisible());
    EXPECT_EQ(popup->lbTitle->getPosition(), engine::Vec2(300.f, 352.5f));
    EXPECT_EQ(popup->btnClose->getPosition(), engine::Vec2(600.f - 18.f, 400.f - 6.f));
}

TEST(PopupBase, MoneyLabelsFullScreenAndTabs) {
    E env;
    writePictures(env);
    env.openHome();
    User* user = session()->user;
    user->ag = 1234567;
    user->chipbank = 89;
    ui()->addPopupOffer();
    BasePopup* popup = OfferView::getInstance();
    popup->updateMoney();  // no labels yet: nothing to do

    popup->setPopupFull(true, false);
    EXPECT_FALSE(popup->bgTitle->isVisible());
    EXPECT_FALSE(popup->btnClose->isVisible());
    EXPECT_EQ(popup->bgPopup->getContentSize(), engine::Size(1280.f, 720.f));
    ASSERT_NE(popup->lbMoney, nullptr);
    EXPECT_EQ(popup->lbMoney->getString(), "1,234,567");
    EXPECT_FLOAT_EQ(popup->lbTitle->getScale(), 0.75f);
    user->ag = 5;
    engine::Label* bank = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 20.f);
    popup->addChild(bank);
    popup->lbChipbank = bank;
    popup->updateMoney();
    EXPECT_EQ(popup->lbMoney->getString(), "5");
    EXPECT_EQ(bank->getString(), "89");

    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* tab = engine::ui::Button::create("img/popups/shop/tab_normal.png");
        engine::Label* caption = engine::Label::createWithTTF("tab", "fonts/Zawgyi_One.ttf", 20.f);
        tab->addChild(caption);
        popup->addChild(tab);
        popup->listBtnTab.emplace_back(tab);
        popup->listLbTab.emplace_back(caption);
    }
    popup->setButtonHighlight(1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pictureOf(popup->listBtnTab[k]),
                  k == 1 ? "img/popups/shop/tab_active.png" : "img/popups/shop/tab_normal.png");
        EXPECT_EQ(popup->listLbTab[k]->getColor(), k == 1 ? engine::Color3B::WHITE : engine::Color3B(8, 25, 55));
        EXPECT_FLOAT_EQ(popup->listBtnTab[k]->getRotation(), 180.f);
    }
    popup->setButtonHighlight(5);  // outside the tabs: none selected
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pictureOf(popup->listBtnTab[k]), "img/popups/shop/tab_normal.png");
}

TEST(PopupBase, PointersFollowTheTree) {
    E env;
    GameListView* home = env.openHome();
    ui()->addPopupKet();
    ui()->addPopupMail(0);
    ASSERT_NE(KetView::getInstance(), nullptr);
    // The popups go with their screen.
    home->removeFromParent();
    env.core().driver().step();  // the autorelease pool lets the screen go
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_EQ(MailView::getInstance(), nullptr);

    // An old popup that closes after the instances were forgotten and its
    // class reopened leaves the new instance alone.
    home = env.openHome();
    ui()->addPopupKet();
    KetView* old = KetView::getInstance();
    ui()->clearAllPopup();
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_EQ(old->getParent(), home);  // the node stays
    ui()->addPopupKet();
    KetView* fresh = KetView::getInstance();
    ASSERT_NE(fresh, old);
    old->onBack({});
    env.core().driver().advance(0.5f);
    EXPECT_EQ(KetView::getInstance(), fresh);
    EXPECT_EQ(popupsOn(home).size(), 1u);
}

}  // namespace
