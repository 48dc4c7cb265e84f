/*
 * Fills a temporary asset folder with generated images and skeleton files at relative paths under
 * img and animation. The images come first, through the assettest helpers; then each skeleton gets
 * a short JSON text and an atlas file beside it. The fixture's SetUp calls this before it creates
 * the view, so the files are already in place when the screen is built.
 */
#pragma once
// Pictures with real sizes and skeletons with the animation names the Vevi
// Plus table screen builds from, written into a test's asset folder.

#include <string>
#include <utility>
#include <vector>

#include "support/ImageBytes.h"
#include "support/TempDir.h"

inline void writeVeviPlusAssets(const testsupport::TempDir& assets) {
    assets.write("img/game/vevi2/table.jpg", assettest::makeJpeg(64, 64));
    assets.write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    assets.write("img/game/bkg_thanhbar.png", assettest::makePng(200, 50));
    assets.write("img/game/box_bet_bg.png", assettest::makePng(120, 40));
    assets.write("img/game/boxbet_chip.png", assettest::makePng(30, 30));
    assets.write("img/bkg_black.png", assettest::makePng(8, 8));
    assets.write("img/game/ic_auto_exit.png", assettest::makePng(40, 40));
    for (const char* png :
         {"img/game/icon_tip.png", "img/game/vevi2/bg_result_pos.png", "img/game/pokdeng/bonus.png",
          "img/game/vevi2/vevi8.png", "img/game/vevi2/vevi9.png", "img/game/maubinh/start_time.png",
          "img/game/pokdeng/bg_guide_pok.png", "img/game/vevi2/icChipBet.png", "img/game/vevi2/bg_time_select.png",
          "img/game/vevi2/bord_select.png", "img/game/vevi2/lose.png"})
        assets.write(png, assettest::makePng(60, 40));
    for (const char* button : {"img/popups/base/btn_orange.png", "img/popups/base/btn_brown.png",
                               "img/popups/base/btn_green.png", "img/popups/base/btn_blue.png",
                               "img/popups/base/btn_purple.png"})
        assets.write(button, assettest::makePng(180, 70));

    const std::pair<const char*, std::vector<std::string>> skeletons[] = {
        {"dealer/dealer_vevi", {"normal", "chiabai"}},
        {"start/skeleton", {"start_eng", "start_myr"}},
        {"dealer/skeleton", {"animation"}},
        {"ready_bet/slap", {"waiting"}},
        {"ready_card/slap", {"waiting"}},
        {"hand/hand", {"animation"}},
    };
    for (const auto& [file, names] : skeletons) {
        std::string json = R"({"skeleton":{"width":200,"height":120},"animations":{)";
        // The right-hand parentheses build a std::string first, because two plain literals cannot
        // be joined with +. For the names normal and chiabai the text inside animations becomes
        // "normal":{},"chiabai":{}, so each name exists but holds no timelines.
        for (size_t i = 0; i < names.size(); ++i) json += (i > 0 ? "," : "") + ("\"" + names[i] + "\":{}");
        json += "}}";
        // Both files share this base: hand/hand gives animation/velmarosti/hand/hand.json and the
        // .atlas next to it.
        const std::string base = std::string("animation/velmarosti/") + file;
        assets.write(base + ".json", json);
        assets.write(base + ".atlas", "");
    }
}
