/*
 * Holds configured values next to the effective values computed from them, so the configuration
 * can change without a screen seeing it before the gates are worked out again. Input arrives in
 * the configured, profile and service groups; GameConfigManager::checkStateNet and resetStateNT
 * read those and write the effective group. The initializers matter as much as the fields: they
 * are what the gates work with until an answer arrives, and what a reset puts back. Most members
 * own their contents, but the raw pointers in the lists are copied as plain addresses.
 */
#pragma once
// The fields of the client configuration record, apart from its operations so
// that a record can be put back to its start values in one assignment. See
// GameConfigManager.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LtvData.h"
#include "frontend/BenefitItem.h"
#include "frontend/CardItem.h"
#include "frontend/DTData.h"
#include "frontend/DTInfoA.h"
#include "frontend/ItemPayment.h"
#include "frontend/JackPotItem.h"
#include "frontend/PushNotiData.h"
#include "frontend/ServerIP.h"
#include "frontend/StoreData.h"
#include "messages/CreateTableStruct.h"
#include "messages/FriendData.h"
#include "messages/HistoryDT.h"
#include "messages/JackpotHistory.h"
#include "messages/OfferData.h"
#include "messages/RankingNewData.h"
#include "social/NotiViewData.h"
#include "social/ViewBanner.h"

// Declarations are enough here because the lists hold only pointers to these types; code that
// creates or reads a record needs the full definition.
struct BannerViewData;
struct DataFreeChip;

// Copying this struct copies the addresses in listHistoryDT, not the rows, so two copies must not
// both free them.
struct GameConfigFields {
    // --- device and platform answers ---
    std::string deviceId;
    // Goes out as "disid" in the record made by GamePlayManager::buildRegInfo, together with
    // deviceId, bundleID, versionCode and versionDevice.
    std::string disId;
    std::string bundleID;
    std::string versionCode;
    // While this is empty, getInfoGame sends request 11 to the Java side; once filled, that
    // request is skipped.
    std::string versionDevice;
    int32_t prov1 = 0;
    int32_t prov2 = 0;
    // Either this or stateNet2 being non-zero is enough for checkStateNet to accept the network.
    int32_t stateNet1 = 0;
    int32_t stateNet2 = 0;
    std::string countryCode;
    std::string languageDevice;
    std::string model;
    std::string brand;
    std::string carrier;

    // --- main configuration: texts ---
    std::string publisher;
    std::string fanpageID;
    std::string fanpageURL;
    std::string groupID;
    std::string groupURL;
    std::string avatar_build;
    std::string avatar_fb;
    std::string u_chat_fb;
    std::string u_rate;
    std::string version;
    std::string hotline;
    std::string urlLogGame;
    std::string u_SIO;
    std::string url_p1;
    std::string url_p2;
    std::string url_get_transid;
    std::string url_happy;
    std::string url_funny;
    std::string url_sharedailybonus;
    std::string hashTagInviteCode;
    std::string hashTagShareImage = "#VelmarostiTolvarin#Velmarosti";
    std::string u_p;
    std::string u_pp;
    std::string u_ep;
    std::string u_e2p_1;
    std::string u_e2p_2;
    std::string u_bl;
    std::string content_cx;
    std::string url_img_oto;
    std::string pathImgOto;

    // --- main configuration: numbers ---
    int32_t avatar_count = 0;
    int32_t avatar_change = 0;
    // The lowest markLevel_0 for which isShowP answers true when neither isOpenP nor isCloseP
    // decides. With the start values, 0 against 1000, the answer is false.
    int32_t markLevel_C = 1000;
    int32_t gameNo = 1000;
    int32_t vsaubanh = 11;
    // Copied to vDtShow while the payment gate is open; a closed gate puts 11 there instead.
    int32_t v_dt = 11;
    // The source of vipWellplayShow while the payment gate is open.
    int32_t vdrelvik = 11;
    int32_t time_cc_tx = 6;
    int32_t vipUserMsg = 0;
    // The lowest vip that opens the payment gate in resetStateNT: with 11, a vip of 10 is refused
    // and 11 passes.
    int32_t count_vp = 11;
    int32_t vip_wellplay = 11;
    int32_t chat_vip = 0;
    int32_t chat_game = 0;
    int32_t avatar_vip_min = 0;
    int32_t vip_rename = -1;
    int64_t time_loadcf = 1800;
    int32_t secBgLogout = 60;
    int32_t secBgDisReconnect = 14;
    int64_t agInvite = 500000;
    int64_t agInviteFr = 200000;
    int64_t agShareImg = 0;
    int64_t agVerify = 0;
    int64_t agContactAd = 0;

    // --- main configuration: flags ---
    bool is_cx = false;
    bool is_bl = false;
    bool is_verify = false;
    bool is_bl_fb = false;
    bool is_helpvip = false;
    bool is_bl_salert = false;
    bool is_agency_shop = false;
    bool is_dt = false;
    bool ismaqt = false;
    bool ismaiv = false;
    bool use_oto = false;
    bool using_logout = true;
    bool checkMobileNetwork = true;
    bool p1 = false;
    bool p2 = false;
    bool gamenotification = false;
    bool gamenotificationMail = false;
    bool isBn = true;
    // Turns the network condition on. When false, checkStateNet returns at once and resetStateNT
    // goes by vip alone.
    bool state_net = true;
    bool state_mob = false;
    bool show_full_webview = false;
    bool rewardShareFbError = true;
    bool isTx = false;
    bool is_login_guest = true;
    bool is_login_fb = true;
    bool is_reg = false;
    bool allowPushOffline = false;
    bool iap = true;  // the store purchase is offered
    // Index 0 is "p1" and index 6 is "p7". resetStateNT copies this array entry by entry into
    // isPayP, so both sizes and the loop bound there must change together.
    bool isUseP[7] = {false, false, false, false, false, false, false};  // channels "p1" .. "p7"
    bool isP7 = false;                                                   // the "i" entry (store purchase)
    // The payment page's settings (member names: ConfigKeys).
    bool payPageOn = false;
    std::string payPageUrl;
    bool payPageOn2 = false;
    std::string payPagePrefix;

    // --- main configuration: lists ---
    std::vector<int32_t> listGame;
    std::vector<int32_t> listMiniGame;
    std::vector<int64_t> bet_tx;
    // Kept apart from disableGamesByUser so that parsing one list leaves the other alone;
    // isDisableGame treats a game found in either as disabled.
    std::vector<int32_t> disableGames;
    std::vector<int32_t> disableGamesByUser;
    std::vector<int32_t> rank_list;
    std::vector<ServerIP> ip_list;
    std::vector<PushNotiData> listPushNoti;
    std::vector<StoreData> listStoreData;
    std::vector<std::string> listUseP;
    // When the payment gate closes, resetStateNT sets state to false on each row whose name is not
    // "iap"; an open gate leaves the rows as they are.
    std::vector<ItemPayment> listItemPayment;
    std::vector<std::string> bl_list;
    // Five separate lists, with valid indexes 0 to 4.
    std::vector<CardItem> listCardItem[5];
    std::vector<BenefitItem> listBenefitItem;
    std::vector<BenefitItem> listBenefitContact;
    std::vector<JackPotItem> listJackPotItem;
    std::vector<int64_t> limit_oto;
    std::vector<int32_t> arr_limit_oto;
    std::vector<std::string> listBenefitText;
    std::vector<DTData> listDTData;
    std::vector<DTInfoA> listDTInfoA;

    // --- login profile values ---
    int32_t markLevel_0 = 0;
    int32_t countGameNo = 0;
    float lq0 = 0.f;
    float co = 0.f;
    float co0 = 0.f;
    float lqsms = 0.f;
    float lqiap = 0.f;
    float lqother = 0.f;
    float blq1 = 0.f;
    float blq3 = 0.f;
    float blq5 = 0.f;
    float blq7 = 0.f;
    float avg7 = 0.f;
    int32_t group = 0;
    std::string phoneNumber;

    // --- service message values ---
    bool isOpenP = false;
    bool isCloseP = false;
    bool isChangeAvaFb = true;
    int64_t chipPigBanh = -1;
    int64_t chipTotalPig = -1;
    std::vector<CreateTableStruct> listCreateTable;
    // Built together with listLtvData by handleLtvData: entry i of both lists comes from the same
    // bet level, so neither should be sorted or trimmed alone.
    std::vector<CreateTableStruct> listCreateTableLtv;
    std::vector<OfferData> listOfferData;
    std::vector<JackpotHistory> listHistoryJackpot;
    std::vector<RankingNewData> listRankingNewData;
    std::vector<FriendData> listFriendData;
    std::vector<ViewBanner> listViewBanner;
    // Delete the rows before clearing or replacing this vector, as the destructor and
    // resetForTests do; the vector frees only the pointers.
    std::vector<HistoryDT*> listHistoryDT;  // owned
    // Reward state, one value per key of "promotion_info" and its relatives.
    struct PromotionInfo {
        int64_t P = 0;
        int64_t A = 0;
        int64_t UV = 0;
        int64_t O = 0;  // also written from "G"
        int64_t V = 0;
        int64_t C = 0;
        int32_t T = 0;
        int64_t VC = 0;
        int64_t VM = 0;
        int64_t OC = 0;
        int64_t OM = 0;
        int64_t NV = 0;
        int64_t NO = 0;
        int64_t NIV = 0;
        int64_t InviteMark = 0;
        int32_t InviteNum = 0;
    } promotionInfo;
    int32_t number_of_show_banner = 0;
    bool isShowOffer = true;
    bool isShowInvite = true;
    // DataPopupManager::addMailGold sets this when a gold mail is added; removing the mails there
    // does not clear it.
    bool isHaveFreeGold = false;
    std::string productIdIAP;
    bool isShowWebViewPay = false;
    std::string urlWebViewPay;

    // --- effective feature values ---
    bool isStateNetOk = false;
    // The gate's result; the other effective values below follow it when resetStateNT runs.
    bool isShowPay = false;
    bool isPayP[7] = {false, false, false, false, false, false, false};
    // 11 is also the value that a failed network check or a closed gate puts back.
    int32_t vipWellplayShow = 11;
    int32_t vDtShow = 11;
    bool isShowMaqt = false;
    bool isShowMaiv = false;
    bool isShowDt = false;

    // --- client state ---
    int64_t timeEnterBg = 0;
    bool isEnterBackground = false;
    // Set by GamePlayManager::logout but not by forceLogout.
    bool isReconnectAfterBg = false;
    bool isBuyOffer = false;
    bool isShowNetwork = false;
    bool isReloadUI = false;
    int32_t viewReload = 0;
    bool isDownloadingConfig = false;
    bool isLoginViewShown = false;
    bool isShowMailNoti = false;
    bool isBannerOnList = false;
    std::vector<std::string> listItemPopup;
    std::vector<bool> listItemPopupEnable;
    std::vector<NotiViewData> listNotiViewData;
    std::vector<std::shared_ptr<BannerViewData>> listBannerPopup;
    // Emptied by resetBanners on both logout paths; a record lives on while another holder shares
    // it.
    std::vector<std::shared_ptr<BannerViewData>> listBannerList;
    std::vector<DataFreeChip*> listDataFreeChip;
    std::vector<std::string> listNotiIdShown;
    int32_t languageConfig = 0;
    int32_t index_in_arr_offer = 0;
    int32_t promotionTimeLeft = 0;
    // "promotion_online" went out in this online-gift wait cycle; kept here so
    // that a rebuilt home screen does not ask again (cleared by promotion info).
    bool onlineGiftAsked = false;
    int32_t roomVipLevel = 11;
    int64_t roomMoneyHigh = 10000000;
    // Replaced as a whole by handleLtvData, and left empty when the text is not a JSON array.
    std::vector<LtvData> listLtvData;

};
