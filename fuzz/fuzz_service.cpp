// Arbitrary bytes as service replies. Byte 0 picks which screens and popups
// are open. Without bit 7 of byte 0 the input is one reply: byte 1 picks the
// mode: the rest of the input as the whole reply text, or as the "data" text
// (and every other member) of a reply of a chosen evt or idevt, so the nested
// texts the handlers parse again get fuzzed too. Modes 56 to 63 hand the
// rest to the notice handler instead, as a pushed "event" message; modes 48
// to 51 to the main configuration's reader (its links, "avatar_count"), and
// modes 52 to 55 split it at newlines into game messages (at most 16) that
// arrive during a result hold on the table (odd modes: a hold that already
// keeps nearly as many as it may).
// With bit 6 of byte 0 (and not bit 7) the reply is replayed as a server may
// repeat it: byte 1 picks a popup, byte 2 is the mode byte; the reply goes
// twice, once more after that popup closed, and once more without its
// balance members.
//
// With bit 7 of byte 0 the input is a session: the rest splits at NUL bytes
// into steps that run one after another on the same screens, dialogs and
// records, a frame boundary after each. A step's first byte k picks it:
//   k % 5 == 0: a reply, the step's next byte being the mode byte above;
//   k % 5 == 1: a reconnect (GameUIManager::reconnectGame), at most two a
//               session; with bit 3 the login then comes back (the home
//               screen replaces the login one);
//   k % 5 == 2: popup (k >> 3) % kPopupCount opens;
//   k % 5 == 3: popup (k >> 4) % kPopupCount closes, or with bit 3 the newest dialog
//               on screen is answered with button (k >> 4) % 3 + 1;
//   k % 5 == 4: (k >> 3) % 8 + 1 frames run.
// With bit 5 of byte 0 as well the session starts with every popup closed.
// So a notice left up across a reconnect and the next reply is in reach.
// Any unchecked RapidJSON read stops the process (RapidJsonConfig.h).
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/DelayEvtQueue.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreePtr.h"
#include "frontend/GameListView.h"
#include "frontend/LoadingGame.h"
#include "frontend/LoginView.h"
#include "frontend/LobbyView.h"
#include "messages/HandleServicePacket.h"
#include "network/GamePacketHold.h"
#include "network/SocketReceive.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "progress/DailyBonus.h"
#include "progress/FreeChipView.h"
#include "progress/OfferView.h"
#include "progress/LevelGameView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/TopgameView.h"
#include "protocol/Packets.h"
#include "scratch_folder.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/HandleParseNoti.h"
#include "social/MailView.h"
#include "social/NotiView.h"
#include "social/SendGift.h"
#include "social/SocialRules.h"
#include "social/SystemMessage.h"
#include "table/GameView.h"
#include "ui/BasePopup.h"
#include "table/Player.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/DTView.h"
#include "wallet/FootballView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace {

namespace fb = com_cubeia_firebase_io_protocol;

const char* const kEvts[] = {
    "10", "13", "openp", "closep", "ltv", "pctable", "uag", "payment_success", "uvip", "promotion_info",
    "promotion_online", "promotion_video", "promotion_video_start", "promotion", "dp", "payPkg", "pigBank",
    "iapResult", "iap_ios", "31", "changepass", "changea", "RUF", "GiftCode", "jackpot", "updatejackpot",
    "jackpotwin", "jackpothistory", "logout", "ulevel", "convertToChip", "cashOut", "useCard", "getgift",
    "cashOutHistory", "rejectCashout", "20", "21", "22", "16", "chatVIP", "getChatWorld", "getChatGame", "salert",
    "SAON", "shareImageFb", "ivp", "messagelist", "messagedetail", "message", "followlist", "follow", "followfind",
    "toprich", "topgamer_new", "LevelBase", "luckyTop", "luckyJoin", "configReward", "luckyPick", "datafootball",
    "betfootball"};
// The "type" of a "datafootball" reply, picked by the mode byte.
const int kFootballTypes[] = {1, 2, 8, 9, 10, 11};
const int kIdevts[] = {100, 200, 201, 202, 300, 301, 302, 303, 304, 400, 500};
const char* const kMembers[] = {"data", "list", "history", "lswin", "pig", "msg", "Msg", "Cmd", "N", "ag", "AG",
                                "G", "status", "T", "U", "act", "error", "signature", "chip", "chipuser"};

GameListView* home = nullptr;
LobbyView* lobby = nullptr;
GameView* table = nullptr;
engine::Scene* scene = nullptr;
// A session's root of the main screens (GameUIManager::rootNode).
engine::Node* sessionRoot = nullptr;

// The popups, each open at most once (opened only while none of its class is).
// A popup whose instance a reconnect forgot (it stays on the scene until it
// closes) is taken back as the instance instead of being built again; one
// that really closed is built again.
struct Popup {
    BasePopup* (*instance)();
    BasePopup* (*create)();
    void (*adopt)(BasePopup*);
    bool (*is)(engine::Node*);
};
template <class T>
BasePopup* instanceOf() {
    return T::getInstance();
}
template <class T>
bool isOf(engine::Node* node) {
    return typeid(*node) == typeid(T);
}
template <class T>
BasePopup* createOf() {
    return T::create(EFFECT_NONE);
}
template <class T>
BasePopup* createWithFriend() {
    return T::create(FriendData(), EFFECT_NONE);
}
template <class T>
BasePopup* createWithId() {
    return T::create("77", EFFECT_NONE);
}
template <class T>
void adoptOf(BasePopup* view) {
    T::instance = static_cast<T*>(view);
}
#define VEVI_POPUP(T, make) {instanceOf<T>, make<T>, adoptOf<T>, isOf<T>}
const Popup kPopups[] = {
    VEVI_POPUP(KetView, createOf),
    VEVI_POPUP(DTView, createOf),
    VEVI_POPUP(NTView, createOf),
    VEVI_POPUP(MailView, createOf),
    VEVI_POPUP(ChatWorldView, createOf),
    VEVI_POPUP(ChatFriendView, createWithFriend),
    VEVI_POPUP(FriendsView, createOf),
    VEVI_POPUP(FriendsProfileView, createWithFriend),
    VEVI_POPUP(InvitePlayerView, createOf),
    VEVI_POPUP(ProfileView, createOf),
    VEVI_POPUP(FreeChipView, createOf),
    VEVI_POPUP(TopgameView, createOf),
    VEVI_POPUP(RankGame, createOf),
    VEVI_POPUP(SendGift, createWithId),
    VEVI_POPUP(DailyBonus, createOf),
    VEVI_POPUP(OfferView, createOf),
    VEVI_POPUP(LevelGameView, createOf),
    VEVI_POPUP(FootballView, createOf),
};
#undef VEVI_POPUP
constexpr size_t kPopupCount = sizeof kPopups / sizeof kPopups[0];
// The popup of each class this target put on the scene.
engine::TreePtr<BasePopup> opened[kPopupCount];

// adoptForgotten: a forgotten popup of ours becomes the instance again
// (between inputs) rather than being replaced by a new one (a session's step).
void openPopup(size_t which, bool adoptForgotten) {
    const size_t i = which % kPopupCount;
    const Popup& popup = kPopups[i];
    BasePopup* live = popup.instance();
    BasePopup* mine = opened[i];
    if (live != nullptr) {
        // Another of its class opened by a reply: ours would only pile up.
        if (mine != nullptr && mine != live) mine->removeFromParent();
        opened[i] = live;
        return;
    }
    if (adoptForgotten && mine != nullptr && mine->getParent() == scene && !mine->isClosing()) {
        popup.adopt(mine);
        return;
    }
    if (mine != nullptr) mine->removeFromParent();
    if (BasePopup* view = popup.create()) {
        scene->addChild(view);
        opened[i] = view;
    }
}

// Any other popup of these classes left on the scene (one a reconnect forgot
// while another became the instance) closes, so none piles up across inputs.
void closeStrayPopups() {
    BasePopup* live[kPopupCount];
    for (size_t i = 0; i < kPopupCount; ++i) live[i] = kPopups[i].instance();
    for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end())) {
        auto* view = dynamic_cast<BasePopup*>(child);
        if (view == nullptr) continue;
        for (size_t i = 0; i < kPopupCount; ++i) {
            if (!kPopups[i].is(view)) continue;
            if (live[i] != view) view->removeFromParent();
            break;
        }
    }
}

void closePopup(size_t which) {
    BasePopup* view = kPopups[which % kPopupCount].instance();
    if (view != nullptr && view->getParent() != nullptr) view->removeFromParent();
}

// A session that starts with every popup closed takes them off the scene
// without cleanup (their timers and actions pause) and forgets them as
// instances, so they are not destroyed and built again for every such input.
// They stay parked from one such session to the next and come back, as they
// were, before any other input (taking them off and putting them back with
// nothing in between would change nothing).
engine::RefPtr<BasePopup> parked[kPopupCount];
bool anyParked = false;

void parkPopups() {
    for (size_t i = 0; i < kPopupCount; ++i) {
        BasePopup* view = kPopups[i].instance();
        if (view == nullptr) continue;
        if (view != opened[i] || view->getParent() != scene || view->isClosing()) {
            closePopup(i);
            continue;
        }
        parked[i] = view;
        anyParked = true;
        view->removeFromParentAndCleanup(false);
        kPopups[i].adopt(nullptr);
    }
}

// Whether the session made a popup of class i that replaces the parked one:
// still the instance, or forgotten by a reconnect (and so taken back).
bool replacesParked(size_t i) {
    BasePopup* mine = opened[i];
    return kPopups[i].instance() != nullptr ||
           (mine != nullptr && mine != parked[i].get() && mine->getParent() == scene && !mine->isClosing());
}

// A parked popup returns unless the session opened another of its class
// (still the instance, or forgotten by a reconnect and so taken back); then
// it goes as a closed one does (its timers, actions and listeners, which may
// hold it, with it).
void unparkPopups() {
    anyParked = false;
    for (size_t i = 0; i < kPopupCount; ++i) {
        if (!parked[i]) continue;
        const bool replaced = replacesParked(i);
        engine::RefPtr<BasePopup> view;
        view.swap(parked[i]);
        if (replaced) {
            view->cleanup();
            continue;
        }
        scene->addChild(view.get());
        kPopups[i].adopt(view.get());
        opened[i] = view.get();
    }
}

// The popups as every input but a closed session starts with them: the
// parked ones back, the closed ones built again, no other of their classes.
void restorePopups() {
    unparkPopups();
    for (size_t i = 0; i < kPopupCount; ++i) openPopup(i, true);
    closeStrayPopups();
}

// The end of a closed session: what restorePopups and then parkPopups would
// leave, without putting back and taking off again the popups that stay.
void reparkPopups() {
    // A class to build again is built with the others back, as it would be.
    for (size_t i = 0; i < kPopupCount; ++i) {
        if (!parked[i] && !replacesParked(i)) {
            restorePopups();
            parkPopups();
            return;
        }
    }
    for (size_t i = 0; i < kPopupCount; ++i) {
        if (parked[i] && !replacesParked(i)) {
            opened[i] = parked[i].get();
            continue;
        }
        engine::RefPtr<BasePopup> view;
        view.swap(parked[i]);
        if (view) view->cleanup();
        openPopup(i, true);
    }
    closeStrayPopups();
    parkPopups();
}

// The main configuration document, read as the loading screen reads it
// (the downloads it asks for wait while many are outstanding).
void configDocument(const std::string& text) {
    static LoadingGame* loading = [] {
        LoadingGame* made = LoadingGame::create();
        made->retain();
        return made;
    }();
    GameUIManager* shell = GameUIManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    const int32_t avatars = config->avatar_count;
    if (engine::network::HttpClient::getInstance()->getPendingCount() < 32) loading->handleConfig_3(text);
    loading->chainRunning = false;
    // The count the avatar downloads and the chooser take, for this input
    // only: every later login screen would fetch that many avatars.
    shell->builtinAvatarCount();
    config->avatar_count = avatars;
    // The update notice goes: its buttons end the program.
    if (DialogUtil* notice = shell->dialogUpdate) notice->removeFromParent();
    shell->dialogUpdate = nullptr;
    if (shell->loginView != nullptr) {
        shell->loginView->removeFromParent();
        shell->loginView = nullptr;
    }
}

// Game messages, one per line (the first kMaxHeldLines), held by a result
// hold; the queue starts empty again afterwards. longHold: the hold already
// keeps all but one of the most it may (short bets), so the next arrivals
// pass the bound without a long input to parse. Past the bound every line
// costs a scan of the hold and a message handled early: more lines only
// repeat that path, and the fuzzer's hit counts would otherwise draw its
// inputs towards hundreds of them.
constexpr size_t kMaxHeldLines = 16;
void heldGameMessages(const std::string& text, bool longHold) {
    static SocketReceive receiver;
    std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
    DelayEvtQueue::hold(queue, 5.f);
    if (longHold)
        queue.front().listEvt.assign(GamePacketHold::kMaxHeldTexts - 1, R"({"evt":"bm","M":1})");
    size_t lines = 0;
    for (size_t start = 0; start <= text.size() && lines < kMaxHeldLines; ++lines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        fb::GameTransportPacket packet;
        packet.gamedata.assign(text.begin() + static_cast<std::ptrdiff_t>(start),
                               text.begin() + static_cast<std::ptrdiff_t>(end));
        receiver.handlePacket(&packet);
        start = end + 1;
    }
    DelayEvtQueue::reset(queue);
}

void dispatch(const rapidjson::Value& reply) {
    HandleServicePacket::handle(reply);
    HandleServicePacket::handleId(reply);
}

bool isNoticeMode(uint8_t mode) { return mode >= 56 && mode < 64; }

// One reply: mode picks the whole text or one evt or idevt with the text in
// one member, as a text or (when it parses) as the JSON value itself. False
// when there is nothing to dispatch.
bool makeReply(uint8_t mode, const uint8_t* data, size_t size, rapidjson::Document& doc) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (mode < 64) return JsonUtil::parse(text, doc);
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
    if (kind < sizeof kEvts / sizeof kEvts[0] && std::string(kEvts[kind]) == "datafootball")
        doc.AddMember("type", kFootballTypes[(mode >> 5) % (sizeof kFootballTypes / sizeof kFootballTypes[0])], a);
    return true;
}

void reply(uint8_t mode, const uint8_t* data, size_t size) {
    if (isNoticeMode(mode)) {
        HandleParseNoti::handle(std::string(reinterpret_cast<const char*>(data), size));
        return;
    }
    if (mode >= 48 && mode < 52) {
        configDocument(std::string(reinterpret_cast<const char*>(data), size));
        return;
    }
    if (mode >= 52 && mode < 56) {
        heldGameMessages(std::string(reinterpret_cast<const char*>(data), size), mode & 1);
        return;
    }
    rapidjson::Document doc;
    if (makeReply(mode, data, size, doc)) dispatch(doc);
}

// The members that carry a balance in some reply.
const char* const kBalanceMembers[] = {"ag", "AG", "Ag", "G", "chip", "chipuser", "chipbank", "money", "M"};

// One reply as the server may repeat it: twice, late (after popup `popup`
// closed), and without its balance members. The closed popup is only taken
// off the scene (its timers and actions pause) and comes back afterwards, as
// a parked one does, so the input does not build it again; when the late
// reply opened another of its class, that one stays instead.
void replayReply(uint8_t popup, uint8_t mode, const uint8_t* data, size_t size) {
    if (isNoticeMode(mode)) {
        for (int i = 0; i < 2; ++i) reply(mode, data, size);
        return;
    }
    rapidjson::Document doc;
    if (!makeReply(mode, data, size, doc)) return;
    dispatch(doc);
    dispatch(doc);
    const size_t i = popup % kPopupCount;
    engine::RefPtr<BasePopup> closed(kPopups[i].instance());
    if (closed && closed->getParent() == scene && !closed->isClosing()) {
        closed->removeFromParentAndCleanup(false);
        kPopups[i].adopt(nullptr);
    } else {
        closed = nullptr;
        closePopup(i);
    }
    dispatch(doc);
    if (closed) {
        if (kPopups[i].instance() != nullptr) {
            closed->cleanup();
        } else {
            scene->addChild(closed.get());
            kPopups[i].adopt(closed.get());
            opened[i] = closed.get();
        }
    }
    if (!doc.IsObject()) return;
    for (const char* member : kBalanceMembers)
        while (doc.RemoveMember(member)) {
        }
    dispatch(doc);
}

// The newest dialog still on screen, or null.
DialogUtil* newestDialog() {
    auto& dialogs = GameUIManager::getInstance()->listDialog;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if ((*it)->getParent() != nullptr) return it->get();
    return nullptr;
}

// Each reconnect builds the login screen (and the home screen) again: a
// third one in a session only repeats the second, at the cost of a dozen
// other steps.
constexpr int kMaxReconnectsPerSession = 2;
int reconnectsLeft = 0;

void step(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const uint8_t k = data[0];
    GameUIManager* shell = GameUIManager::getInstance();
    switch (k % 5) {
        case 0:
            if (size >= 2) reply(data[1], data + 2, size - 2);
            break;
        case 1:
            if (reconnectsLeft == 0) break;
            --reconnectsLeft;
            shell->reconnectGame();
            if (k & 8) shell->showGameList();
            break;
        case 2: openPopup(k >> 3, false); break;
        case 3:
            if (k & 8) {
                if (DialogUtil* dialog = newestDialog()) {
                    engine::RefPtr<DialogUtil> hold(dialog);
                    switch ((k >> 4) % 3) {
                        case 0: dialog->onBtn1Click(nullptr); break;
                        case 1: dialog->onBtn2Click(nullptr); break;
                        default: dialog->onBtn3Click(nullptr); break;
                    }
                }
            } else {
                closePopup(k >> 4);
            }
            break;
        default:
            for (int i = (k >> 3) % 8 + 1; i > 0; --i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
            break;
    }
    // Replies and taps arrive between frames.
    engine::AutoreleasePool::getInstance().clear();
}

// What a session left in flight ends within it: the downloads a rebuilt home
// screen started get their (failed) answers and the timers of removed screens
// go at a frame's end. Otherwise each such input would end with more blocks
// allocated than freed, and the fuzzer would scan the whole heap for leaks
// after it.
void settle() {
    engine::network::HttpClient* http = engine::network::HttpClient::getInstance();
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    for (int i = 0; i < 1000 && http->getPendingCount() > 0; ++i) {
        if (queue.runPending() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    engine::Director::getInstance()->mainLoop(1.f / 60.f);
}

void session(bool popupsClosed, const uint8_t* data, size_t size) {
    GameUIManager* shell = GameUIManager::getInstance();
    shell->rootNode = sessionRoot;
    if (popupsClosed) parkPopups();
    reconnectsLeft = kMaxReconnectsPerSession;
    size_t start = 0;
    int steps = 0;
    for (size_t i = 0; i <= size && steps < 32; ++i) {
        if (i == size || data[i] == 0) {
            step(data + start, i - start);
            start = i + 1;
            ++steps;
        }
    }
    // Back to the state outside a session.
    sessionRoot->removeAllChildren();
    settle();
    shell->rootNode = nullptr;
    shell->loginView = nullptr;
    shell->gameListView = nullptr;
    shell->lobbyView = nullptr;
    shell->gameView = nullptr;
    GamePlayManager::getInstance()->isReconnected = false;
    GamePlayManager::getInstance()->isUserLogout = false;
}

// What an input, or putting its popups back, left queued goes.
void dropLeftovers() {
    GameUIManager* shell = GameUIManager::getInstance();
    // The avatar downloads the rows queued one after another would pile up
    // across inputs (no answer comes within one).
    shell->listRequestDownload.clear();
    shell->listAvatar.clear();
    UiCallLog::clear();
    // The audio backend's record of what played would grow with every input,
    // and so would its effects (one stays active until it is stopped).
    engine::AudioEngine::getInstance()->stopAllEffects();
    engine::AudioEngine::getInstance()->clearCalls();
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory: the settings store's commits and the file lookups of each
    // input cost no disk work.
    if (const char* made = fuzzsupport::makeScratchFolder()) {
        // A text table without texts: every key reads as its "missing" text,
        // so the notices and dialogs that need a text do open.
        const std::string root(made);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(root);
        files->setResourceRoot(root + "/assets");
        mkdir((root + "/assets").c_str(), 0700);
        mkdir((root + "/assets/config").c_str(), 0700);
        if (FILE* table = std::fopen((root + "/assets/" + res::CONFIG_TEXT_EN_JSON).c_str(), "w")) {
            std::fputs("{\"ConfigClient\":{}}", table);
            std::fclose(table);
        }
        // The catalogue's pictures, fonts and sounds, so building a screen or
        // popup finds its files (a missing one is looked up in every search
        // path again on every use). The fonts and sounds are only looked up.
        static const unsigned char kPng[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08"
            "\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\xf8\x4f\x00\x30\x8c\x0c"
            "\x05\x00\x84\xb5\xff\x01\x74\x42\xd9\x80\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        const auto endsWith = [](const std::string& name, const char* tail) {
            const size_t n = std::strlen(tail);
            return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
        };
        for (const std::string* entry : res::catalogue()) {
            const bool picture = endsWith(*entry, ".png") || endsWith(*entry, ".jpg");
            if (!picture && !endsWith(*entry, ".ttf") && !endsWith(*entry, ".mp3")) continue;
            const std::filesystem::path file = std::filesystem::path(root) / "assets" / *entry;
            std::error_code error;
            std::filesystem::create_directories(file.parent_path(), error);
            if (FILE* out = std::fopen(file.c_str(), "wb")) {
                if (picture) std::fwrite(kPng, 1, sizeof kPng - 1, out);
                std::fclose(out);
            }
        }
        ConfigLoader::getInstance()->loadLookupData();
    }
    // The log keeps one line: an input then frees the lines it adds, so the
    // fuzzer's leak check has nothing to look at.
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    // Commands to the Java side are dropped: no JVM is started.
    JavaCall::setCommandSink([](const std::string&) {});
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    sessionRoot = engine::Node::create();
    scene->addChild(sessionRoot);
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
    for (size_t i = 0; i < kPopupCount; ++i) openPopup(i, true);
    GamePlayManager::getInstance()->user->username = "ann";
    // Notices are handled and shown; the pictures "pic" and "btn" are cached,
    // and names that are no http(s) link are never fetched.
    GameConfigManager* config = GameConfigManager::getInstance();
    config->gamenotification = true;
    config->isBn = true;
    config->is_bl_salert = true;
    GameUIManager::getInstance()->isReloadNoti = true;
    static const unsigned char kPng[] = {
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 40, 0, 0, 0, 20, 8, 6, 0, 0, 0};
    for (const char* url : {"pic", "btn"})
        engine::FileUtils::getInstance()->writeDataToFile(std::string(reinterpret_cast<const char*>(kPng), sizeof kPng),
                                                          engine::FileUtils::getInstance()->getWritablePath() +
                                                              SocialRules::noticePictureName(url));
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    GameUIManager* shell = GameUIManager::getInstance();
    const uint8_t screens = data[0];
    const bool closedSession = (screens & 128) && (screens & 32);
    // The popups the closed sessions before left parked come back first, as
    // they would have at the end of the last one.
    if (anyParked && !closedSession) {
        restorePopups();
        dropLeftovers();
    }
    shell->gameListView = (screens & 1) ? home : nullptr;
    shell->lobbyView = (screens & 2) ? lobby : nullptr;
    shell->gameView = (screens & 4) ? table : nullptr;
    GamePlayManager::getInstance()->curView = (screens & 8) ? 1 : 7;
    GamePlayManager::getInstance()->curGameId = (screens & 16) ? 8044 : 1001;

    const size_t replayHead = std::min<size_t>(size, 3);
    if (screens & 128)
        session(closedSession, data + 1, size - 1);
    else if (screens & 64)
        replayReply(data[1], size >= 3 ? data[2] : 0, data + replayHead, size - replayHead);
    else
        reply(data[1], data + 2, size - 2);

    // Keep the process small and each input on the same start: drop the
    // dialogs and calls of this input and reopen the popups it closed (after
    // a closed session they stay parked until an input wants them open).
    for (auto& dialog : shell->listDialog)
        if (dialog->getParent() != nullptr) dialog->removeFromParent();
    shell->listDialog.clear();
    // The toast of this input goes too, and so does the home screen's daily
    // bonus effect (each removes itself after a while, but no frame runs
    // between single replies).
    if (engine::Node* toast = scene->getChildByTag(GameUIManager::kTagToast)) toast->removeFromParent();
    while (engine::Node* effect = home->getChildByName("animPromotionDay")) effect->removeFromParent();
    shell->dialogMail = nullptr;
    shell->dialogInvite = nullptr;
    // Notice views and the ticker's queue start again with the next input,
    // and so do the dialogs a reconnect let go of (they stay on the scene).
    for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end())) {
        if (auto* notice = dynamic_cast<NotiView*>(child)) notice->removeThis();
        else if (dynamic_cast<DialogUtil*>(child) != nullptr) child->removeFromParent();
    }
    shell->listNotiView.clear();
    shell->listNotiViewShown.clear();
    shell->isShowingNoti = false;
    NotiView::instance = nullptr;
    SystemMessage::getInstance()->resetForTests();
    // The stores the popups rebuild from: rows built at every reopening
    // would otherwise grow with every input that appended to them.
    DataPopupManager* store = DataPopupManager::getInstance();
    store->listMail.clear();
    store->listMailUser.clear();
    store->listChatWorld.clear();
    store->listChatVip.clear();
    store->listChatGame.clear();
    GameConfigManager::getInstance()->listFriendData.clear();
    GameConfigManager::getInstance()->listNotiViewData.clear();
    if (closedSession)
        reparkPopups();
    else
        restorePopups();
    dropLeftovers();
    return 0;
}
