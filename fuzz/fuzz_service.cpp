// Arbitrary bytes as a service reply. Byte 0 picks which screens and popups
// are open; byte 1 picks the mode: the rest of the input as the whole reply
// text, or as the "data" text (and every other member) of a reply of a
// chosen evt or idevt, so the nested texts the handlers parse again get
// fuzzed too. Any unchecked RapidJSON read stops the process
// (RapidJsonConfig.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "messages/HandleServicePacket.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "progress/FreeChipView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/DTView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace {

const char* const kEvts[] = {
    "10", "13", "openp", "closep", "ltv", "pctable", "uag", "payment_success", "uvip", "promotion_info",
    "promotion_online", "promotion_video", "promotion_video_start", "promotion", "dp", "payPkg", "pigBank",
    "iapResult", "iap_ios", "31", "changepass", "changea", "RUF", "GiftCode", "jackpot", "updatejackpot",
    "jackpotwin", "jackpothistory", "logout", "ulevel", "convertToChip", "cashOut", "useCard", "getgift",
    "cashOutHistory", "rejectCashout", "20", "21", "22", "16", "chatVIP", "getChatWorld", "getChatGame", "salert",
    "SAON", "shareImageFb", "ivp", "messagelist", "messagedetail", "message", "followlist", "follow", "followfind",
    "toprich", "topgamer_new", "LevelBase", "luckyTop", "luckyJoin", "configReward", "luckyPick"};
const int kIdevts[] = {100, 200, 201, 202, 300, 301, 302, 303, 304, 400, 500};
const char* const kMembers[] = {"data", "list", "history", "lswin", "pig", "msg", "Msg", "Cmd", "N", "ag", "AG",
                                "G", "status", "T", "U", "act", "error", "signature", "chip", "chipuser"};

GameListView* home = nullptr;
LobbyView* lobby = nullptr;
GameView* table = nullptr;
engine::Scene* scene = nullptr;

void openPopups(engine::Node* parent) {
    parent->addChild(KetView::create(EFFECT_NONE));
    parent->addChild(DTView::create(EFFECT_NONE));
    parent->addChild(NTView::create(EFFECT_NONE));
    parent->addChild(MailView::create(EFFECT_NONE));
    parent->addChild(ChatWorldView::create(EFFECT_NONE));
    parent->addChild(ChatFriendView::create(FriendData(), EFFECT_NONE));
    parent->addChild(FriendsView::create(EFFECT_NONE));
    parent->addChild(FriendsProfileView::create(FriendData(), EFFECT_NONE));
    parent->addChild(InvitePlayerView::create(EFFECT_NONE));
    parent->addChild(ProfileView::create(EFFECT_NONE));
    parent->addChild(FreeChipView::create(EFFECT_NONE));
    parent->addChild(TopgameView::create(EFFECT_NONE));
    parent->addChild(RankGame::create(EFFECT_NONE));
}

void dispatch(const rapidjson::Value& reply) {
    HandleServicePacket::handle(reply);
    HandleServicePacket::handleId(reply);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/vevi-fuzz-XXXXXX";
    if (mkdtemp(folder) != nullptr) engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::LogSink::getInstance().setStderrEnabled(false);
    // Commands to the Java side are dropped: no JVM is started.
    JavaCall::setCommandSink([](const std::string&) {});
    engine::LogSink::getInstance().setCapacity(1000);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    home = GameListView::create();
    home->retain();
    lobby = LobbyView::create();
    lobby->retain();
    table = GameView::create();
    table->retain();
    Player* me = Player::create();
    me->name = "ann";
    table->addPlayer(me);
    table->myPlayer = me;
    openPopups(scene);
    GamePlayManager::getInstance()->user->username = "ann";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    GameUIManager* shell = GameUIManager::getInstance();
    const uint8_t screens = data[0];
    shell->gameListView = (screens & 1) ? home : nullptr;
    shell->lobbyView = (screens & 2) ? lobby : nullptr;
    shell->gameView = (screens & 4) ? table : nullptr;
    GamePlayManager::getInstance()->curView = (screens & 8) ? 1 : 7;
    GamePlayManager::getInstance()->curGameId = (screens & 16) ? 8044 : 1001;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    const uint8_t mode = data[1];
    if (mode < 64) {
        rapidjson::Document doc;
        if (JsonUtil::parse(text, doc)) dispatch(doc);
    } else {
        // One evt or idevt, with the text in one member, as a text or (when
        // it parses) as the JSON value itself.
        rapidjson::Document doc;
        doc.SetObject();
        auto& a = doc.GetAllocator();
        const size_t kinds = sizeof kEvts / sizeof kEvts[0] + sizeof kIdevts / sizeof kIdevts[0];
        const size_t kind = mode % kinds;
        if (kind < sizeof kEvts / sizeof kEvts[0])
            doc.AddMember("evt", rapidjson::StringRef(kEvts[kind]), a);
        else
            doc.AddMember("idevt", kIdevts[kind - sizeof kEvts / sizeof kEvts[0]], a);
        const char* member = kMembers[(mode >> 2) % (sizeof kMembers / sizeof kMembers[0])];
        rapidjson::Document parsed;
        rapidjson::Value value;
        if ((mode & 2) && JsonUtil::parse(text, parsed))
            value.CopyFrom(parsed, a);
        else
            value.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
        doc.AddMember(rapidjson::StringRef(member), value, a);
        if (mode & 1) doc.AddMember("status", true, a);
        dispatch(doc);
    }

    // Keep the process small: drop the dialogs and calls of this input.
    for (auto& dialog : shell->listDialog) dialog->removeFromParent();
    shell->listDialog.clear();
    shell->dialogMail = nullptr;
    UiCallLog::clear();
    return 0;
}
