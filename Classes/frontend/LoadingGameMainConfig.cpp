// The main client configuration: fills the client configuration record,
// starts the telemetry client and the follow-up downloads, and ends the
// visible start with the login screen or an update notice.
#include <cstdint>
#include <string>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/ConfigDocCheck.h"
#include "frontend/ConfigKeys.h"
#include "frontend/LoadingGame.h"
#include "frontend/LoginView.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"
#include "ui/GameUIManager.h"

namespace {

using Value = rapidjson::Value;

// Present: the member exists and is not null.
bool present(const Value& doc, const std::string& key) {
    const Value* v = JsonUtil::member(doc, key);
    return v != nullptr && !v->IsNull();
}

// This helper and the two below write the field only when the key is present. Dropping a key from
// the document therefore does not reset its setting: the value from an earlier document, or the
// record's initial one, stays in force.
void text(const Value& doc, const char* key, std::string& field) {
    if (present(doc, key)) field = JsonUtil::getString(doc, key);
}
void flag(const Value& doc, const std::string& key, bool& field) {
    if (present(doc, key)) field = JsonUtil::getBool(doc, key);
}
void number(const Value& doc, const char* key, int32_t& field) {
    if (present(doc, key)) field = JsonUtil::getInt(doc, key);
}

// One number comes out for each element, whatever its type, so positions are kept. The int64s and
// flags helpers below work the same way.
std::vector<int32_t> ints(const Value* list) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) out.push_back(JsonUtil::asInt(JsonUtil::at(list, i)));
    return out;
}
std::vector<int64_t> int64s(const Value* list) {
    std::vector<int64_t> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) out.push_back(JsonUtil::asInt64(JsonUtil::at(list, i)));
    return out;
}
std::vector<bool> flags(const Value* list) {
    std::vector<bool> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) out.push_back(JsonUtil::asBool(JsonUtil::at(list, i)));
    return out;
}

// Starts from a fresh ServerIP and assigns its fields without presence checks, so nothing carries
// over from an earlier entry with the same id.
ServerIP serverOf(const Value& v) {
    ServerIP server;
    server.id = JsonUtil::getInt(v, "id");
    server.tx = JsonUtil::getBool(v, "tx");
    server.txlob = JsonUtil::getBool(v, "txlob");
    server.ip = JsonUtil::getString(v, "ip");
    server.vip = ints(JsonUtil::getArray(v, "vip"));
    server.room = int64s(JsonUtil::getArray(v, "room"));
    return server;
}

StoreData storeDataOf(const Value& v) {
    StoreData data;
    data.name = JsonUtil::getString(v, "name");
    data.state = JsonUtil::getBool(v, "state");
    // The three lists are optional: when one is missing or null, it stays as a fresh StoreData has
    // it.
    if (present(v, "p")) data.p = flags(JsonUtil::getArray(v, "p"));
    if (present(v, "pp")) data.pp = ints(JsonUtil::getArray(v, "pp"));
    if (present(v, "pp_mark")) data.pp_mark = ints(JsonUtil::getArray(v, "pp_mark"));
    return data;
}

// Fee percent per level when the document gives 0.
constexpr int32_t kDefaultFees[11] = {9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

}  // namespace

// Applies the document section by section, and the order counts: the games must be read before the
// servers, is_agency_shop before the payment channels, and the mobile-network rule must come last.
// A document that does not parse leaves before any setting changes, so it also starts no follow-up
// download and shows no notice.
void LoadingGame::handleConfig_3(std::string textIn) {
    engine::logLine("cf3 = ", textIn);
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(textIn, doc)) {
        engine::log("handleConfig_3 parse error");
        return;
    }
    GameConfigManager* c = GameConfigManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* ui = GameUIManager::getInstance();
    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();

    // 2-4
    if (present(doc, "url_p2")) kv->setStringForKey("url_p2", JsonUtil::getString(doc, "url_p2"));
    flag(doc, "checkMobileNetwork", c->checkMobileNetwork);
    if (present(doc, "disablegames")) c->parseDisableGame(JsonUtil::getString(doc, "disablegames"));
    if (present(doc, "dfsbyuser")) c->parseDfsByUser(JsonUtil::getString(doc, "dfsbyuser"));
    flag(doc, "gamenotification", c->gamenotification);
    flag(doc, "isBn", c->isBn);
    text(doc, "publisher", c->publisher);
    // These three are written on every pass without a presence check, unlike the settings around
    // them, so a document that leaves one out still overwrites its stored value.
    kv->setStringForKey("default_version", JsonUtil::getString(doc, "version"));
    kv->setStringForKey("default_bundleID", JsonUtil::getString(doc, "bundleID"));
    kv->setStringForKey("default_os", JsonUtil::getString(doc, "os"));

    // 5 telemetry
    if (present(doc, "u_SIO")) {
        // The address must be in the record before startSIO runs, since that call takes no
        // argument to carry it.
        c->u_SIO = JsonUtil::getString(doc, "u_SIO");
        engine::logLine("------>u_SIO  ", c->u_SIO);
        ZRPSocketIO::getInstance()->startSIO();
    } else {
        engine::log("------>u_SIO  NOT");
    }

    // 6
    c->rank_list.clear();
    // The list is emptied first, so a document without the key leaves no ranks, while the single
    // values below keep what they had.
    if (present(doc, "rank_list")) c->rank_list = ints(JsonUtil::getArray(doc, "rank_list"));
    text(doc, "fanpageID", c->fanpageID);
    text(doc, "groupID", c->groupID);
    number(doc, "count_vp", c->count_vp);
    number(doc, "gameNo", c->gameNo);
    number(doc, "markLevel", c->markLevel_C);
    number(doc, "vip_wellplay", c->vip_wellplay);
    // Of the four payment-page keys, 0 and 2 are switches and 1 and 3 are texts. The order in
    // ConfigKeys must match this use.
    flag(doc, ConfigKeys::paymentPage(0), c->payPageOn);
    if (present(doc, ConfigKeys::paymentPage(1))) c->payPageUrl = JsonUtil::getString(doc, ConfigKeys::paymentPage(1));
    flag(doc, ConfigKeys::paymentPage(2), c->payPageOn2);
    if (present(doc, ConfigKeys::paymentPage(3)))
        c->payPagePrefix = JsonUtil::getString(doc, ConfigKeys::paymentPage(3));

    // 7 tracking host
    if (present(doc, "urlLogGame")) {
        c->urlLogGame = JsonUtil::getString(doc, "urlLogGame");
        sendGet(c->urlLogGame, &LoadingGame::onRequestUrlTrackingEvent, false);
    }

    // 8 games; a first start selects the first listed game
    c->listGame.clear();
    const Value* games = JsonUtil::getArray(doc, "listGame");
    for (size_t i = 0; i < JsonUtil::size(games); ++i) {
        const int32_t id = JsonUtil::asInt(JsonUtil::at(games, i));
        c->listGame.push_back(id);
        // Takes the first id that is not 0: with [0, 12, 15] it becomes 12. Once it is set the
        // test fails, also on later reloads, so a new configuration does not switch the game
        // already selected.
        if (session->curGameId == 0) session->curGameId = id;
    }

    // 9
    number(doc, "time_cc_tx", c->time_cc_tx);
    c->listMiniGame.clear();
    // Without the key a fixed list of eight entries is used; bet_tx below has no such fallback and
    // stays empty.
    if (present(doc, "listMiniGame")) c->listMiniGame = ints(JsonUtil::getArray(doc, "listMiniGame"));
    else c->listMiniGame = {8500, 0, 0, 0, 0, 0, 0, 0};
    c->bet_tx.clear();
    if (present(doc, "bet_tx")) c->bet_tx = int64s(JsonUtil::getArray(doc, "bet_tx"));

    // 10 game servers; an empty list would leave every game unreachable
    if (present(doc, "ip_list")) {
        const Value* servers = JsonUtil::getArray(doc, "ip_list");
        if (JsonUtil::size(servers) == 0) {
            engine::log("ip_list is empty or not a list; the server list is kept");
        } else {
            // Cleared only after the new list is known to have elements, so an unusable "ip_list"
            // leaves the old servers in place.
            c->ip_list.clear();
            for (size_t i = 0; i < JsonUtil::size(servers); ++i) {
                const Value* entry = JsonUtil::at(servers, i);
                if (!entry->IsObject()) continue;
                c->ip_list.push_back(serverOf(*entry));
                // Relies on curGameId, which the games section above may only just have set. If
                // two entries share the id, the later one gives the address; if none matches,
                // curGameIp keeps its earlier value.
                if (c->ip_list.back().id == session->curGameId) session->curGameIp = c->ip_list.back().ip;
            }
        }
    }

    // 11
    flag(doc, "allowPushOffline", c->allowPushOffline);
    // The old notices go on every pass, with or without "delayNoti" in the document, so leaving
    // the key out ends up with an empty list.
    c->listPushNoti.clear();
    const Value* notices = JsonUtil::getArray(doc, "delayNoti");
    for (size_t i = 0; i < JsonUtil::size(notices); ++i) {
        const Value* v = JsonUtil::at(notices, i);
        if (!v->IsObject()) continue;
        PushNotiData notice;
        notice.title = JsonUtil::getString(v, "title");
        notice.time = JsonUtil::getInt(v, "time");
        notice.text = JsonUtil::getString(v, "text");
        notice.ag = JsonUtil::getInt64(v, "ag");
        c->listPushNoti.push_back(notice);
    }

    // 12
    text(doc, "u_rate", c->u_rate);
    text(doc, "version", c->version);
    text(doc, "u_chat_fb", c->u_chat_fb);
    text(doc, "fanpageURL", c->fanpageURL);
    text(doc, "avatar_build", c->avatar_build);
    text(doc, "avatar_fb", c->avatar_fb);
    number(doc, "avatar_count", c->avatar_count);
    number(doc, "avatar_change", c->avatar_change);
    text(doc, "groupURL", c->groupURL);
    flag(doc, "is_bl", c->is_bl);
    // The stored value changes only when the document carries the key, so it survives documents
    // that do not mention it.
    if (present(doc, "is_cx")) {
        c->is_cx = JsonUtil::getBool(doc, "is_cx");
        kv->setBoolForKey("is_cx", c->is_cx);
    }

    // 13 blacklist
    if (present(doc, "u_bl")) {
        c->u_bl = JsonUtil::getString(doc, "u_bl");
        // The request depends on the address alone; the is_bl switch read above does not hold it
        // back.
        sendGet(c->u_bl, &LoadingGame::get_bl_config);
    }

    // 14
    flag(doc, "is_dt", c->is_dt);
    number(doc, "v_dt", c->v_dt);
    text(doc, "u_p", c->u_p);
    text(doc, "u_pp", c->u_pp);
    text(doc, "u_ep", c->u_ep);
    text(doc, "u_e2p_1", c->u_e2p_1);
    text(doc, "u_e2p_2", c->u_e2p_2);
    text(doc, "url_p1", c->url_p1);
    text(doc, "url_p2", c->url_p2);
    text(doc, "url_sharedailybonus", c->url_sharedailybonus);
    text(doc, "url_get_transid", c->url_get_transid);
    text(doc, "url_happy", c->url_happy);
    text(doc, "url_funny", c->url_funny);
    flag(doc, "show_full_webview", c->show_full_webview);
    number(doc, "chat_vip", c->chat_vip);
    number(doc, "chat_game", c->chat_game);
    number(doc, "vipUserMsg", c->vipUserMsg);
    number(doc, "avatar_vip_min", c->avatar_vip_min);
    number(doc, "vip_rename", c->vip_rename);
    flag(doc, "is_reg", c->is_reg);
    flag(doc, "is_login_guest", c->is_login_guest);
    flag(doc, "is_login_fb", c->is_login_fb);
    flag(doc, "rewardShareFbError", c->rewardShareFbError);
    number(doc, "secBgLogout", c->secBgLogout);
    number(doc, "secBgDisReconnect", c->secBgDisReconnect);
    text(doc, "hashTagInviteCode", c->hashTagInviteCode);
    text(doc, "hashTagShareImage", c->hashTagShareImage);
    number(doc, "vdrelvik", c->vdrelvik);
    number(doc, "vsaubanh", c->vsaubanh);
    number(doc, "v_dt", c->v_dt);
    flag(doc, "ismaqt", c->ismaqt);
    flag(doc, "is_verify", c->is_verify);
    flag(doc, "is_bl_fb", c->is_bl_fb);
    flag(doc, "is_helpvip", c->is_helpvip);
    flag(doc, "is_bl_salert", c->is_bl_salert);
    flag(doc, "is_agency_shop", c->is_agency_shop);
    flag(doc, "ismaiv", c->ismaiv);
    flag(doc, "isTx", c->isTx);
    flag(doc, "use_oto", c->use_oto);
    flag(doc, "iap", c->iap);

    // 15 payment channels
    c->listUseP.clear();
    c->listItemPayment.clear();
    engine::log("clear item Pay");
    if (present(doc, "use_p")) {
        // Replaced only when "use_p" is present, while listUseP and listItemPayment have already
        // been emptied. Without the key the loop below rebuilds both from the channel data of an
        // earlier document.
        c->listStoreData.clear();
        const Value* channels = JsonUtil::getArray(doc, "use_p");
        for (size_t i = 0; i < JsonUtil::size(channels); ++i) {
            const Value* v = JsonUtil::at(channels, i);
            if (v->IsObject()) c->listStoreData.push_back(storeDataOf(*v));
        }
    }
    // Adds to both lists at once, so the same index means the same channel in each. A channel that
    // is switched off is added too, with state false.
    auto addChannel = [c](const std::string& name, bool state) {
        c->listUseP.push_back(name);
        c->listItemPayment.push_back(ItemPayment{name, state});
    };
    // Channels are listed in document order. The names do not follow the isUseP index throughout:
    // p1 to p5 use 0 to 4, p7 uses 5 and p6 uses 6, while "i" has its own flag, isP7. The p2 and
    // p6 entries set their switch without being listed. Unknown names are ignored, and a channel
    // missing from the data keeps its earlier switch.
    for (const StoreData& data : c->listStoreData) {
        const std::string& name = data.name;
        if (name == "p1") {
            c->isUseP[0] = data.state;
            addChannel(ConfigKeys::channel(1), c->isUseP[0]);
        } else if (name == "p2") {
            c->isUseP[1] = data.state;
        } else if (name == "p3") {
            c->isUseP[2] = data.state;
            addChannel(ConfigKeys::channel(3), c->isUseP[2]);
        } else if (name == "p4") {
            c->isUseP[3] = data.state;
            addChannel(ConfigKeys::channel(4), c->isUseP[3]);
        } else if (name == "p5") {
            c->isUseP[4] = data.state;
            addChannel(ConfigKeys::channel(5), c->isUseP[4]);
        } else if (name == "p7") {
            c->isUseP[5] = data.state;
            addChannel(ConfigKeys::channel(7), c->isUseP[5]);
        } else if (name == "p6") {
            c->isUseP[6] = data.state;
        } else if (name == "i") {
            c->isP7 = data.state;
            addChannel(ConfigKeys::storeChannel(), c->isP7);
        }
    }
    // This channel has no entry in "use_p"; the is_agency_shop switch alone adds it, after all the
    // others and already on.
    if (c->is_agency_shop) addChannel(ConfigKeys::agencyChannel(), true);
    for (bool& channel : c->isPayP) channel = false;

    // 16; the reload period must be a whole, non-negative number of seconds
    flag(doc, "state_net", c->state_net);
    if (present(doc, "time_loadcf")) {
        const Value* period = JsonUtil::member(doc, "time_loadcf");
        // The JSON type is tested, not just the value: 300 is taken, while 300.5, 300.0 and "300"
        // are not 64-bit integers to RapidJSON and leave the old period. A 0 is accepted.
        if (period->IsInt64() && period->GetInt64() >= 0) c->time_loadcf = period->GetInt64();
        else engine::log("time_loadcf is not a whole number of seconds; kept %lld", static_cast<long long>(c->time_loadcf));
    }
    flag(doc, "state_mob", c->state_mob);
    flag(doc, "p1", c->p1);
    flag(doc, "p2", c->p2);

    // 17
    flag(doc, "gamenotification", c->gamenotificationMail);
    // Written on every pass, so when the key is missing the store receives the record's current
    // value again.
    kv->setBoolForKey("ingametransfer", c->gamenotificationMail);

    // 18 hotline; the last known number survives in the store
    text(doc, "hotline", c->hotline);
    // Uses the record rather than the document, so a document without a hotline writes the number
    // already known instead of an empty text.
    kv->setStringForKey("hotline", c->hotline);
    // The login view may not exist at this point. Its update comes after the record has the new
    // number, so it must stay below the lines above.
    if (ui->loginView != nullptr) ui->loginView->updateHotline();

    // 19, 20
    c->checkStateNet();
    c->resetStateNT();
    flag(doc, "using_logout", c->using_logout);

    // 21 fees; a 0 past the default table stays 0
    if (present(doc, "ket")) {
        const Value* fees = JsonUtil::getArray(JsonUtil::member(doc, "ket"), "fee_drelvik");
        std::vector<int32_t>& list = c->ketDataConfig->listFee;
        // Emptied as soon as "ket" is present, so a "ket" without a fee list leaves no fees at
        // all. Without "ket" the earlier fees stay.
        list.clear();
        for (size_t i = 0; i < JsonUtil::size(fees); ++i) {
            const int32_t fee = JsonUtil::asInt(JsonUtil::at(fees, i));
            // The position picks the default: [0, 5, 0] becomes 9, 5, 8. A 0 in the document
            // therefore cannot make a level free before index 10, where the default itself is 0.
            list.push_back(fee != 0 ? fee : (i < 11 ? kDefaultFees[i] : 0));
        }
    }

    // 22 update notice; its texts are shown as they are, never as formats
    if (JsonUtil::getBool(doc, "status")) {
        // Mode 0 goes straight to the login screen. Modes 1 and 2 tie the first button to the
        // update page, and 1 adds a second button without an action. Mode 3 only shows the
        // message, and 4 ties its button to quitting. Any other mode, like a false "status", shows
        // neither a notice nor the login screen from here.
        const int mode = JsonUtil::getInt(doc, "umode");
        kv->setIntegerForKey("mode", mode);
        const std::string option1 = JsonUtil::getString(doc, "uop1");
        const std::string option2 = JsonUtil::getString(doc, "uop2");
        const std::string message = JsonUtil::getString(doc, "umsg");
        // Kept in a member because the button runs onOption1 after this method has returned, when
        // its local texts are gone.
        linkUpdate = JsonUtil::getString(doc, "utar");
        // The callbacks hold this counted reference, so the loading screen stays alive for as long
        // as a dialog can still call back into it.
        engine::RefPtr<LoadingGame> self(this);
        auto openAndQuit = [self] { self->onOption1(nullptr); };
        // A newer notice takes the place of one still standing.
        if (mode >= 1 && mode <= 4)
            if (DialogUtil* standing = ui->dialogUpdate) standing->removeFromParent();
        // Stays null when no dialog was made, and ui->dialogUpdate is then left as it was.
        DialogUtil* notice = nullptr;
        switch (mode) {
            case 0:
                showLogin();
                break;
            case 1:
                notice = ui->showWarningDialog(message, option1, openAndQuit, 1, option2, nullptr, "", nullptr, -1);
                break;
            case 2:
                notice = ui->showWarningDialog(message, option1, openAndQuit, 0, "", nullptr, "", nullptr, -1);
                break;
            case 3: {
                // The new dialog is found by watching listDialog grow. If the count is unchanged,
                // notice stays null, so an older dialog at the end of the list is not mistaken for
                // the update notice and removed by a later one.
                const size_t before = ui->listDialog.size();
                ui->showConfirmDialog(message, false);
                if (ui->listDialog.size() > before) notice = ui->listDialog.back().get();
                break;
            }
            case 4:
                notice = ui->showWarningDialog(message, option1, [self] { self->onQuit(nullptr); }, 0, "", nullptr,
                                               "", nullptr, -1);
                break;
            default:
                break;
        }
        // The notice stands in place of the login screen until answered.
        if (notice != nullptr) ui->dialogUpdate = notice;
    }

    // 23 follow-up downloads
    sendGet(JsonUtil::getString(doc, "url_chip_in_game"), &LoadingGame::getConfig_4);
    // The text tables are requested only when an address is given. The store, benefit and cash-out
    // requests go out even with an empty one: sendGet refuses it and the handler hears a failed
    // transfer, so the stored copy can still be applied.
    const std::string textEn = JsonUtil::getString(doc, "url_text_en");
    if (!textEn.empty()) sendGet(textEn, &LoadingGame::getConfig_text_en);
    const std::string textOther = JsonUtil::getString(doc, "url_text_rodudor");
    if (!textOther.empty()) sendGet(textOther, &LoadingGame::getConfig_text_other);
    sendGet(JsonUtil::getString(doc, "u_benefit"), &LoadingGame::get_benefit_config);
    sendGet(JsonUtil::getString(doc, "url_dt"), &LoadingGame::get_dt_config);

    // 24 mobile-network rule
    if (c->state_mob && c->state_net) {
        // Must come after the sections above, since it overrides p1, p2, url_happy and url_funny
        // whatever the document said. The test uses the record, so a state_mob or state_net kept
        // from an earlier document counts too. The p1 and p2 flags here are separate from the "p1"
        // and "p2" channels in isUseP, which are not touched.
        c->p1 = false;
        c->p2 = false;
        c->url_happy.clear();
        c->url_funny.clear();
        ui->timeLoadConfig = 0.f;
    }
}
