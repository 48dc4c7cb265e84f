#pragma once
// The numbered analytics events for the analytics service of the Java side
// ("ANDROID_" and the type's name; a name ending in "_" gets the current game
// id). Each type goes out at most once per process run; the per-game types
// also remember the game ids they were reported for. Main thread only.

#include <map>
#include <string>
#include <vector>

enum TRACKING_TYPE {
    AppLauncher,
    RegisterClick,
    RegisterFail,
    RegisterSuccess,
    LoginClick,
    LoginSuccess,
    LoginFail,
    LoginPlayNowClick,
    LoginPlayNowFail,
    LoginPlayNowSuccess,
    ContinueClick,
    ContinueFail,
    ContinueSuccess,
    FacebookClick,
    FacebookFail,
    FacebookSuccess,
    UserActive,
    ClickPlayGame_,
    JoinTable_,
    PlayGame_,
    ClickChatWorld,
    ClickTopRick,
    ClickProfile,
    ClickRename,
    ClickLevel,
    ClickBank,
    ClickFriend,
    ClickShareFB,
    ClickShareMesFriend,
    ClickShareLine,
    ClickMailBox,
    ClickFreeChip,
    ClickVideo,
    ClickInvite,
    ClickFeedback,
    ClickCode,
    ClickUrl,
    ClickDt,
    ClickSetting_Button,
    ClickSetting_Group,
    ClickSetting_Fanpage,
    ClickSetting_Quit,
    TRACKING_CLICK_PAYMENT_BUTTON,
    TRACKING_CLICK_PAYMENT_IAP,
    TRACKING_CLICK_PAYMENT_IAP_ITEM,
    IAP_Cancel,
    IAP_Success,
    IAP_Fail,
    ClickPC,
    ClickPS,
    ClickPCI,
    PCS,
    PCF,
    ClickPSI,
    ClickBack_,
    ClickCreateInTable_,
    ClickChangeTable_,
    ClickGuide_,
    KickNotEnoughChip_,
    ClickPlayNow,
    ClickPlayNowSuccess,
    ClickPlayNowFail,
    ClickPlayNow_,
    ClickPlayNowSuccess_,
    ClickPlayNowFail_,
    ClickCreateTable,
    CreateTableSuccess,
    CreateTableFail,
    ClickCreateTable_,
    CreateTableSuccess_,
    CreateTableFail_,
    ClickOffer,
    ClickHelpVip,
    ClickRankGame,
    ClickNapBannerOffer,
    ClickCloseBannerOffer,
};

class TrackingManager {
public:
    // Number of named types (0 to 75).
    static constexpr int kTypeCount = 76;
    // Send switches made by the first SendTracking (one more than types).
    static constexpr int kSwitchCount = 77;

    // One analytics event through the bridge; msg is an error text, an item
    // id or a banner id depending on the type, often empty.
    static void SendTracking(TRACKING_TYPE type, std::string msg);
    // The type's name; "" outside 0 to 75.
    static std::string toStringTrackingType(TRACKING_TYPE type);
    // byGame false: whether the type's switch is still on (true before the
    // first SendTracking: nothing has been reported yet). byGame true:
    // whether key is new for the current game id (and records it).
    static bool isTracking(TRACKING_TYPE type, bool byGame, std::string key);

    // Back to a new process's tables.
    static void resetForTests();

    static std::vector<bool> listBoolTracking;
    static std::map<std::string, std::vector<int>> listGameIDWithKey;
};
