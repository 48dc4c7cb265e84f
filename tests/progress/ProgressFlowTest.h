/*
 * Gives tests a fixture that drives the client end to end: it prepares pictures and texts, logs a
 * player in, delivers server messages and reads back what the client sends. Messages go in through
 * service(); requests come out as frames that awaitService() and drainServices() take from the
 * server and unpack with serviceData(). Both readers step the Director when no frame is there, so
 * waiting also moves the popups on. Call login() before using the home screen, and await requests
 * in the order they are sent, because a frame once taken is gone.
 */
#pragma once
// The progress popups against the fake game server: a logged-in player on
// the home screen, a small text table, pictures with real sizes so the
// popups' buttons take taps, and readers of the service requests sent.
// Waits on the reader thread are bounded polls; game time moves only when
// the Director steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../integration/ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "support/ImageBytes.h"
#include "ui/DialogUtil.h"

class ProgressFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        // The base comes first because it sets up the environment that the pictures are written
        // to. The text table has to be in the store before loadLookupData() is called.
        ClientFlowTest::SetUp();
        writePictures();
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en",
            R"({"ConfigClient":{"txt_lv":"Lv","txt_v":"V","txt_exp":"Exp","txt_get_exp":"Need %s exp","1001":"Vevi",)"
            R"("8044":"Binh","8802":"Pokdeng","txt_admin":"Admin",)" + shownKeys() + "}}");
        ConfigLoader::getInstance()->loadLookupData();
    }
    // Logs in "ann" (id 42) and lands on the home screen.
    void login(const std::string& profileData = R"({\"VIP\":3,\"AG\":5000,\"Username\":\"ann\"})") {
        // The profile is pasted into a JSON string, so its own quotes must arrive already escaped,
        // as in the default argument.
        loginWithProfile(R"({"evt":"0","auth":"tok","data":")" + profileData + "\"}");
        // A failed ASSERT leaves this helper but not the calling test.
        ASSERT_NE(ui->gameListView, nullptr);
        env->driver().advance(0.5f);
    }
    void service(const std::string& json) { deliver(fakeserver::packets::serviceTransport(42, 0, "svc", 0, json)); }

    // The JSON of the next service request holding `part`; "" when none came.
    std::string awaitService(const std::string& part) {
        // At most 100 rounds. A round without a frame moves the game by 0.05 s, so a request that
        // never comes costs about 5 s of game time. Frames that do not match use up a round too
        // and are dropped.
        for (int i = 0; i < 100; ++i) {
            fakeserver::Frame frame;
            if (!server.expectFrame(frame, 20)) {
                env->driver().advance(0.05f);
                continue;
            }
            if (frame.classId != 101) continue;
            const std::string data = serviceData(frame);
            if (data.find(part) != std::string::npos) return data;
        }
        return "";
    }
    // Every service request that arrives within a short wait.
    std::vector<std::string> drainServices() {
        std::vector<std::string> out;
        // Ten rounds also cap the result at ten requests. Quiet rounds step the game, so requests
        // sent by a delayed action can still turn up.
        for (int i = 0; i < 10; ++i) {
            fakeserver::Frame frame;
            if (!server.expectFrame(frame, 30)) {
                env->driver().advance(0.05f);
                continue;
            }
            if (frame.classId == 101) out.push_back(serviceData(frame));
        }
        return out;
    }
    static std::string serviceData(const fakeserver::Frame& frame) {
        fakeserver::Fields f(frame.body);
        int32_t pid = 0, seq = 0;
        int8_t idtype = 0;
        std::string svc, data;
        // The reader moves forward with each call, so the fields must be read in exactly this
        // order. A body that is too short gives "", which looks the same as empty data.
        if (!f.i32(pid) || !f.i32(seq) || !f.str(svc) || !f.i8(idtype) || !f.bytes(data)) return "";
        return data;
    }
    bool tapNamed(const std::string& name, engine::Node* root = nullptr) {
        engine::Node* node = env->driver().findByName(name, root);
        // False means either that no such node exists or that the tap was not taken.
        return node != nullptr && env->driver().tap(node);
    }
    std::vector<std::string> dialogs() const {
        std::vector<std::string> out;
        for (const auto& dialog : GameUIManager::getInstance()->listDialog) out.push_back(dialog->getMessage());
        return out;
    }
    // The text table shows each of these keys as the key itself.
    static std::string shownKeys() {
        // The entries are joined with commas but without a leading or trailing one, because SetUp
        // puts its own comma before them and the closing braces after.
        std::string out;
        for (const char* key : {"login_empty", "error_empty", "reg_not_pass", "enter_new_pass", "change_pass_succes",
                                "error_change_pass", "change_name_success", "ok", "txt_ok", "success_change_ava", "msg_reg_play_now"})
            out += std::string(out.empty() ? "" : ",") + "\"" + key + "\":\"" + key + "\"";
        return out;
    }
    // Marks an expected text as one that comes from the text table, where key and text are equal.
    static std::string shown(const std::string& key) { return key; }
    // Takes the dialogs off the screen (they cover every touch).
    void closeDialogs() {
        // The list is gathered once, before the first dialog is removed.
        for (DialogUtil* dialog : env->driver().findAllOf<DialogUtil>()) dialog->removeFromParent();
    }
    static bool logged(const std::string& text) {
        // Searches every line the sink holds at the moment, so a test that needs a fresh message
        // has to clear the sink first.
        for (const std::string& line : engine::LogSink::getInstance().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Read through the session on each call, so it gives the current user even if the session's
    // pointer has changed.
    User* user() const { return session->user; }

    void writePictures() {
        const auto& a = env->assets();
        struct P {
            const char* path;
            int w, h;
        };
        // A picture's size becomes the touch area of the button made from it, so a new popup
        // button needs an entry here before tests can tap it.
        const P pictures[] = {
            {"img/bkg_black.png", 8, 8},
            {"img/popups/base/bkg_popup.png", 100, 100},
            {"img/popups/base/bkg_title_popup.png", 100, 75},
            {"img/popups/base/btn_close.png", 40, 30},
            {"img/popups/base/bkg_popup_dark.png", 100, 100},
            {"img/popups/base/btn_blue.png", 180, 70},
            {"img/popups/base/icon_back.png", 40, 40},
            {"img/popups/base/dot_on.png", 16, 16},
            {"img/popups/base/dot_off.png", 16, 16},
            {"img/popups/shop/tab_active.png", 120, 50},
            {"img/popups/shop/tab_normal.png", 120, 50},
            {"img/popups/rank/ico_top1.png", 40, 40},
            {"img/popups/rank/ico_top2.png", 40, 40},
            {"img/popups/rank/ico_top3.png", 40, 40},
            {"img/popups/rank/bg_me.png", 60, 60},
            {"img/popups/rank/btn_add_friend.png", 60, 50},
            {"img/popups/rank/btn_added.png", 60, 50},
            {"img/popups/rank/btn_view_more.png", 60, 50},
            {"img/gamelistnew/icon_level.png", 30, 30},
            {"img/gamelistnew/icon_vip.png", 30, 30},
            {"img/gamelistnew/icon_chip.png", 30, 30},
            {"img/gamelistnew/bg_info.png", 100, 40},
            {"img/gamelistnew/btn_topgame.png", 80, 80},
            {"img/gamelistnew/ic_rank_new.png", 80, 80},
            {"img/gamelistnew/btn_vip_budget.png", 80, 80},
            {"img/popups/profile/ico_edit.png", 30, 30},
            {"img/popups/profile/ico_add.png", 30, 30},
            {"img/popups/profile/ico_help.png", 30, 30},
            {"img/popups/setting/line_blue_bgr.png", 100, 2},
            {"img/popups/level/1a.png", 100, 150},
            {"img/popups/level/1b.png", 100, 150},
            {"img/popups/level/2a.png", 100, 150},
            {"img/popups/level/2b.png", 100, 150},
            {"img/popups/level/3a.png", 100, 150},
            {"img/popups/level/lock.png", 30, 30},
            {"img/popups/level/level_exp.png", 100, 20},
            {"img/popups/profile/vip/bgr_vip02.png", 1000, 400},
        };
        for (const P& p : pictures) a.write(p.path, assettest::makePng(p.w, p.h));
    }
};
