#pragma once
// Pictures with real sizes and skeletons with the animation names the Binh
// table screen builds from, written into a test's asset folder.

#include <string>
#include <utility>
#include <vector>

#include "support/ImageBytes.h"
#include "support/TempDir.h"

inline void writeBinhAssets(const testsupport::TempDir& assets) {
    assets.write("img/game/maubinh/bg_binh.jpg", assettest::makeJpeg(64, 64));
    assets.write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    assets.write("img/game/bkg_thanhbar.png", assettest::makePng(200, 50));
    assets.write("img/bkg_black.png", assettest::makePng(8, 8));
    assets.write("img/game/ic_auto_exit.png", assettest::makePng(40, 40));
    assets.write("img/game/boogyi/btn_jackpot.png", assettest::makePng(240, 60));
    assets.write("img/game/maubinh/black_mask.png", assettest::makePng(16, 16));
    assets.write("img/game/maubinh/clock.png", assettest::makePng(90, 90));
    // The same 100 x 140 as the card frames the fixture registers, so border and card match in
    // size.
    assets.write("img/game/maubinh/border_card.png", assettest::makePng(100, 140));
    assets.write("img/game/maubinh/bg_score.png", assettest::makePng(120, 36));
    for (const char* png :
         {"img/game/maubinh/start_time.png", "img/game/maubinh/change_stack.png", "img/game/maubinh/icon_v.png",
          "img/game/maubinh/icon_x.png", "img/game/maubinh/binh_lung.png", "img/game/maubinh/icon_bom.png",
          "img/game/maubinh/text/ready.png", "img/game/maubinh/text/arranging.png"})
        assets.write(png, assettest::makePng(60, 40));
    // Nine hand names with two endings make eighteen files, from high_card_1.png to
    // straight_flush_2.png. The trailing underscore belongs to the name, as the ending is simply
    // appended.
    for (const char* word : {"high_card_", "pair_", "two_pairs_", "three_of_a_kind_", "straight_", "flush_",
                             "full_house_", "four_of_a_kind_", "straight_flush_"})
        for (const char* v : {"1", "2"})
            assets.write(std::string("img/game/maubinh/text/") + word + v + ".png", assettest::makePng(80, 30));
    for (const char* special : {"three_flushes", "three_straight", "six_pairs", "same_color", "dragon", "grand_dragon"})
        assets.write(std::string("img/game/maubinh/text/special/") + special + ".png", assettest::makePng(200, 60));
    for (const char* money :
         {"1",   "2",    "5",    "10",   "20", "50", "100", "200", "500", "1k",  "2k",   "5k",   "10k", "20k",
          "50k", "100k", "200k", "500k", "1m", "2m", "5m",  "10m", "20m", "50m", "100m", "200m", "500m"})
        assets.write(std::string("img/game/maubinh/money/") + money + ".png", assettest::makePng(40, 20));
    for (const char* button :
         {"img/popups/base/btn_orange.png", "img/popups/base/btn_green.png", "img/popups/base/btn_blue.png"})
        assets.write(button, assettest::makePng(180, 70));

    // Path below animation/maubinh without its extension, then the animations the file must offer.
    // A name the screen plays has to be listed here, or the skeleton won't contain it.
    const std::pair<const char*, std::vector<std::string>> skeletons[] = {
        {"start_game/batdau", {"animation"}},
        {"sobai/skeleton", {"compare"}},
        {"3la_flash/skeleton", {"animation"}},
        {"5la_flash/skeleton", {"animation"}},
        {"declare/skeleton", {"animation"}},
        {"special/skeleton", {"win"}},
        {"sap_ca_lang/skeleton", {"animation"}},
        {"xetank/tank", {"A1", "A2", "A3", "D4", "D5", "D6"}},
        {"bom/bomb", {"animation"}},
        {"win/skeleton", {"animation"}},
    };
    for (const auto& [file, names] : skeletons) {
        // Builds just a size and a set of empty animations. The tank row gives
        // "animations":{"A1":{},"A2":{},"A3":{},"D4":{},"D5":{},"D6":{}}.
        std::string json = R"({"skeleton":{"width":200,"height":120},"animations":{)";
        // The comma goes before the second and later names, which keeps the JSON valid for one
        // name as well as for six.
        for (size_t i = 0; i < names.size(); ++i) json += (i > 0 ? "," : "") + ("\"" + names[i] + "\":{}");
        json += "}}";
        const std::string base = std::string("animation/maubinh/") + file;
        assets.write(base + ".json", json);
        // The atlas shares the skeleton's base name and is empty: the file exists but describes no
        // picture regions.
        assets.write(base + ".atlas", "");
    }
}
