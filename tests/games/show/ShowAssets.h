/*
 * Fills the two places the table screen takes its content from. writeShowAssets puts picture and
 * skeleton files into the folder it is given, while loadShowTexts puts one JSON string into the
 * process-wide key-value store and has ConfigLoader load it. Neither call depends on the other,
 * but ShowTest::SetUp makes both before ShowView::create, so that the content is there while the
 * screen is built.
 */
#pragma once
// Pictures with real sizes and skeletons with the animation names the Show
// table screen builds from, and the text table its statuses are matched
// against, written into a test's asset folder and key-value store.

#include <string>
#include <utility>
#include <vector>

#include "core/ConfigLoader.h"
#include "engine/store/KeyValueStore.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

inline void writeShowAssets(const testsupport::TempDir& assets) {
    assets.write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    assets.write("img/game/bkg_thanhbar.png", assettest::makePng(200, 50));
    assets.write("img/game/box_bet_bg.png", assettest::makePng(120, 40));
    assets.write("img/game/boxbet_chip.png", assettest::makePng(30, 30));
    assets.write("img/bkg_black.png", assettest::makePng(8, 8));
    assets.write("img/game/ic_auto_exit.png", assettest::makePng(40, 40));
    // The pictures in this list share one size, 60 by 40. One that has to be told apart by its
    // size needs its own write call, like those above.
    for (const char* png : {"img/game/icon_tip.png",
                            "img/game/girl.png",
                            "img/game/icon_dealer.png",
                            "img/game/pokdeng/ribbon.png",
                            "img/game/vevi2/icChipBet.png",
                            "img/game/maubinh/start_time.png",
                            "img/game/show/ic_call.png",
                            "img/game/show/ic_raise.png",
                            "img/game/show/ic_check.png",
                            "img/game/show/ic_fold.png",
                            "img/game/show/ic_all_in.png",
                            "img/game/show/cb_not.png",
                            "img/game/show/cb_ok.png",
                            "img/game/show/bg_slide.png",
                            "img/game/show/bg_chip.png",
                            "img/game/show/ic_chip.png",
                            "img/game/show/btn_add.png",
                            "img/game/show/btn_sub.png",
                            "img/game/show/narrow.png",
                            "img/game/show/ruleshow.png",
                            "img/popups/base/bkg_popup_dark.png"})
        assets.write(png, assettest::makePng(60, 40));
    assets.write("img/game/show/bg.png", assettest::makePng(300, 600));
    for (const char* button : {"img/popups/base/btn_orange.png", "img/popups/base/btn_red.png",
                               "img/popups/base/btn_blue.png", "img/popups/base/btn_blue_dark.png"})
        assets.write(button, assettest::makePng(180, 70));
    // The paths carry no extension, because the loop below makes two files from each:
    // animation/dealer/skeleton becomes skeleton.json and skeleton.atlas in the same folder.
    const std::pair<const char*, std::vector<std::string>> skeletons[] = {
        {"animation/dealer/skeleton", {"stay", "tip"}},
        {"img/game/show/ready/slap", {"waiting", "ready"}},
        {"img/game/show/btn_confirm/button_confirm", {"animation"}},
    };
    for (const auto& [file, names] : skeletons) {
        std::string json = R"({"skeleton":{"width":200,"height":120},"animations":{)";
        // A comma goes before each name but the first, so "stay" and "tip" give
        // "stay":{},"tip":{}. The inner parentheses build a std::string first; without them two
        // plain literals would be added, which does not compile.
        for (size_t i = 0; i < names.size(); ++i) json += (i > 0 ? "," : "") + ("\"" + names[i] + "\":{}");
        json += "}}";
        assets.write(std::string(file) + ".json", json);
        assets.write(std::string(file) + ".atlas", "");
    }
}

// The action texts of the table, as a downloaded text table has them.
inline void loadShowTexts() {
    // The raw literals join into a single JSON object, so each piece except the last must end in a
    // comma, and the last closes both braces. Texts with %d or %s are format patterns and must
    // keep their placeholders in number and order.
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en",
        R"({"ConfigClient":{"show_lb_call":"Call","show_lb_check":"Check","show_lb_fold":"Fold",)"
        R"("show_lb_raise":"Raise","show_lb_bet":"Bet","show_lb_allin":"All in","show_lb_callany":"Call any",)"
        R"("show_lb_fold_check":"Check/Fold","show_lb_confirm":"OK","show_swap":"Swap","show_lb_cancel":"Keep",)"
        R"("show_tps":"Straight flush","show_culu":"Full house","show_doi":"Pair","show_mauthau":"High card",)"
        R"("show_2doi":"Two pair","vevi2_you_win":"You won %d","vevi2_you_jointable":"Welcome to a table of %d",)"
        R"("txt_noti_join_show":"%s sits at %s with %s","txt_join_pok":"%s joined",)"
        R"("minidice_sign_leave_table":"Leaving after the game","minidice_unsign_leave_table":"Staying"}})");
    // Comes after the store is filled, so that the load has the new table to read.
    ConfigLoader::getInstance()->loadLookupData();
}
