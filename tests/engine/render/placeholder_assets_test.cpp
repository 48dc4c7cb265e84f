// The placeholder asset generator: picture sizes by name pattern, the
// catalogue's literals and the rules' patterns, a folder it must not empty,
// and the pack the build wrote (card atlas frames, skeleton animations).

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/render/FontFaces.h"
#include "engine/spine/SkeletonAnimation.h"

namespace {

// Runs the generator as a separate program and inspects the files it leaves, on top of the
// renderer fixture's temporary folders.
class PlaceholderAssetsTest : public rendertest::RenderTest {
protected:
    int runGenerator(const std::string& out, const std::vector<std::string>& args) {
        // The program's path is a macro that must be defined when this test is compiled. Each part
        // is put in single quotes so that spaces survive the shell; an argument must therefore not
        // contain a single quote itself.
        std::string command = std::string("'") + VEVI_PLACEHOLDER_GENERATOR + "' --out '" + out + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " > /dev/null 2>&1";
        // The value is the raw status from std::system, whose encoding depends on the platform.
        // The tests compare it with zero and nothing else.
        return std::system(command.c_str());
    }
    // Size and format of a file of the pack (format UNKNOWN when unreadable).
    struct Probe {
        int width = 0;
        int height = 0;
        engine::Image::Format format = engine::Image::Format::UNKNOWN;
    };
    // A file that cannot be loaded leaves the defaults, 0 x 0 and UNKNOWN, so a missing picture
    // shows up as a plain mismatch in the caller's table.
    Probe probe(const std::string& path) {
        Probe p;
        engine::Image* image = engine::Image::create();
        if (image->initWithImageFile(path)) {
            p.width = image->getWidth();
            p.height = image->getHeight();
            p.format = image->getFormat();
        }
        return p;
    }
};

TEST_F(PlaceholderAssetsTest, PicturesAreSizedByTheirNamePattern) {
    // The lines cover what can happen to a literal. A full path gives a file, and a bare name goes
    // into the folder that a rule assigns to its SLOT_ prefix. A bare name without such a rule
    // gives no file, and neither does a commented-out line.
    root.write("catalogue.cpp",
               "const std::string IMG_AVATAR_FRAME_PNG = \"img/profile/avatar_frame.png\";\n"
               "const std::string SLOT_BTN_SPIN_PNG = \"btn_spin.png\";  // joined to the slot folder\n"
               "const std::string FRAME_CARD_BG_PNG = \"card_bg.png\";   // a frame name: no file\n"
               "// const std::string OLD = \"img/old/gone.png\";\n");
    // Plain lines name files and lines with @ steer the generator. The %s pattern is filled from
    // its @fill list, giving chip_red and chip_blue, while %d gets a run of numbers that includes
    // 0 and 13 but not 14. The @frame lines fill the sheet named by the @atlas line before them.
    root.write("rules.txt",
               "@folder img/slot/7/ SLOT_ png\n"
               "@fill img/chip/chip_%s.png red,blue\n"
               "img/common/btn_ok.png\n"
               "img/home/bg_main.jpg\n"
               "img/card/a_1co.png\n"
               "img/game/ic_star.png\n"
               "img/game/chip_%d.png\n"
               "img/chip/chip_%s.png\n"
               "img/game/plain.png\n"
               "img/bkg_black.png\n"
               "img/gamelistnew/bkg_top.png\n"
               "img/popups/base/bkg_title_popup_full.png\n"
               "img/game/pot.png\n"
               "img/popups/base/btn_close.png\n"
               "img/mathquiz/btn_v.png\n"
               "anim/hero/hero.json\n"
               "@caption img/logo/text/en_1001.png Vevi\n"
               "@atlas img/card/sprites.plist 512\n"
               "@frame 34x40 card_%d.png 1..13\n"
               "@frame 64x64 card_%s.png bich,co\n");
    const std::string out = writable.file("pack");
    // Asserted, because everything below reads files from this run.
    ASSERT_EQ(runGenerator(out, {"--catalogue", root.file("catalogue.cpp"), "--rules", root.file("rules.txt")}), 0);

    using Format = engine::Image::Format;
    struct Case {
        const char* path;
        int width, height;
        Format format;
    };
    // The rules give no sizes for these files, so the sizes must follow from the names. The more
    // particular name wins: btn_ok is 200 x 72 but btn_close is 64 x 64, and bkg_black and bkg_top
    // differ as well. The extension decides the format.
    const std::vector<Case> cases = {
        {"img/common/btn_ok.png", 200, 72, Format::PNG},       {"img/home/bg_main.jpg", 1280, 720, Format::JPEG},
        {"img/card/a_1co.png", 120, 160, Format::PNG},         {"img/game/ic_star.png", 56, 56, Format::PNG},
        {"img/game/chip_0.png", 64, 64, Format::PNG},          {"img/game/chip_13.png", 64, 64, Format::PNG},
        {"img/chip/chip_blue.png", 64, 64, Format::PNG},       {"img/game/plain.png", 96, 96, Format::PNG},
        {"img/profile/avatar_frame.png", 128, 128, Format::PNG}, {"img/slot/7/btn_spin.png", 200, 72, Format::PNG},
        {"img/bkg_black.png", 64, 64, Format::PNG},            {"img/gamelistnew/bkg_top.png", 1280, 96, Format::PNG},
        {"img/popups/base/bkg_title_popup_full.png", 480, 70, Format::PNG},
        {"img/logo/text/en_1001.png", 140, 30, Format::PNG},
        {"img/game/pot.png", 300, 64, Format::PNG},  // ten 36-point digits side by side
        {"img/popups/base/btn_close.png", 64, 64, Format::PNG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Probe p = probe(out + "/" + c.path);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.format, c.format);
    }
    // RGBA of a pixel of a picture of the pack ({-1,...} when it does not decode).
    struct Pixel {
        int r = -1, g = -1, b = -1, a = -1;
    };
    // Keeps decoded pictures by path, because the scans below ask for thousands of single pixels
    // and each picture should be decoded once.
    std::map<std::string, engine::Image*> decoded;
    auto pixelOf = [&](const std::string& path, int x, int y) {
        Pixel p;
        // A reference to the map's own entry, so the assignment below stores the new image in the
        // map.
        engine::Image*& image = decoded[path];
        if (image == nullptr) {
            image = engine::Image::create();
            if (!image->initWithImageFile(out + "/" + path) || !image->decodePixels()) return p;
        }
        // This also catches a picture that failed to load earlier. Its entry is no longer null, so
        // a later call skips the loading and finds no pixels here.
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight() || image->getPixels().empty()) return p;
        // For pixel (48, 48) of a picture 96 wide this is (48 * 96 + 48) * 4 = 18624.
        const size_t at = (size_t(y) * image->getWidth() + size_t(x)) * 4;
        const auto& px = image->getPixels();
        p = Pixel{px[at], px[at + 1], px[at + 2], px[at + 3]};
        return p;
    };
    // A dimming layer and a plain picture are see-through, so neither buries the screen under it.
    const int shade = pixelOf("img/bkg_black.png", 32, 32).a;
    // An unreadable picture gives an alpha of -1 and fails here as well, so the pair of checks
    // also proves that the file decodes.
    EXPECT_GT(shade, 0);
    EXPECT_LT(shade, 255);
    const int plain = pixelOf("img/game/plain.png", 48, 48).a;
    EXPECT_GT(plain, 0);
    EXPECT_LT(plain, 255);
    // Card pictures read as cards: a face on a light ground with its suit in red,
    // rank frames white on clear (the card tints them with the suit's colour),
    // suit frames in the suit's colour on clear.
    const Pixel paper = pixelOf("img/card/a_1co.png", 60, 8);
    // The three channels together must pass 660, an average above 220 each, which leaves the exact
    // shade of the paper open.
    EXPECT_GT(paper.r + paper.g + paper.b, 3 * 220);
    const Pixel heart = pixelOf("img/card/a_1co.png", 72, 104);
    EXPECT_EQ(heart.a, 255);
    EXPECT_GT(heart.r, 180);
    EXPECT_LT(heart.g, 80);
    EXPECT_EQ(pixelOf("img/card/sprites.png", 1, 1).a, 0);  // the ace's corner
    // Counts near-white opaque pixels in the first 34 x 40 frame of the sheet. A count allows for
    // different letter shapes, where a check at one fixed spot would depend on the font.
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 34; ++x) {
            const Pixel p = pixelOf("img/card/sprites.png", x, y);
            if (p.a == 255 && p.r > 240 && p.g > 240 && p.b > 240) ++inked;
        }
    EXPECT_GT(inked, 60);  // the "A"
    // The thirteen rank frames fill the first row, and the suits start at y = 42, which is the
    // frame height of 40 plus a gap of 2. Adding 32 reaches the centre of a 64 x 64 frame.
    // Changing the order or sizes of the @frame rules above moves these points.
    const Pixel spade = pixelOf("img/card/sprites.png", 32, 42 + 32);
    EXPECT_EQ(spade.a, 255);
    EXPECT_LT(spade.r + spade.g + spade.b, 3 * 60);
    // The second suit starts at x = 66, the first one's width of 64 plus the gap of 2.
    const Pixel red = pixelOf("img/card/sprites.png", 66 + 32, 42 + 32);
    EXPECT_EQ(red.a, 255);
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 80);
    EXPECT_EQ(pixelOf("img/card/sprites.png", 66 + 1, 42 + 1).a, 0);
    // A title picture shows its caption alone: clear corners, lettering in the middle.
    EXPECT_EQ(pixelOf("img/logo/text/en_1001.png", 0, 0).a, 0);
    // Looks along the middle row of the 30-high picture and counts opaque pixels, so it does not
    // matter where exactly the letters fall.
    int lettered = 0;
    for (int x = 0; x < 140; ++x)
        if (pixelOf("img/logo/text/en_1001.png", x, 15).a == 255) ++lettered;
    EXPECT_GT(lettered, 10);
    // Pictures whose meaning is their face show it: a white cross on a round
    // close button (its corners clear), a white tick on the quiz's true key.
    EXPECT_EQ(pixelOf("img/popups/base/btn_close.png", 1, 1).a, 0);
    const Pixel cross = pixelOf("img/popups/base/btn_close.png", 32, 32);
    EXPECT_GT(cross.r + cross.g + cross.b, 3 * 230);
    const Pixel ground = pixelOf("img/popups/base/btn_close.png", 32, 8);
    // Eight pixels below the top edge is on the disc but clear of the cross. Red must lead green
    // by more than 60, so a white or grey ground fails.
    EXPECT_GT(ground.r, ground.g + 60);
    // Scans the middle square of a 200 x 72 button: (200 - 72) / 2 = 64, so x runs from 64 to 135.
    // Near-white pixels are counted there as the tick.
    int ticked = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 64; x < 136; ++x) {
            const Pixel p = pixelOf("img/mathquiz/btn_v.png", x, y);
            if (p.r > 240 && p.g > 240 && p.b > 240) ++ticked;
        }
    EXPECT_GT(ticked, 150);
    auto* files = engine::FileUtils::getInstance();
    // Three files that must not exist: the bare frame name, the commented-out path, and a number
    // past the end of the %d run.
    EXPECT_FALSE(files->isFileExist(out + "/card_bg.png"));
    EXPECT_FALSE(files->isFileExist(out + "/img/old/gone.png"));
    EXPECT_FALSE(files->isFileExist(out + "/img/game/chip_14.png"));

    // A rerun empties its own folder first.
    root.write("rules2.txt", "img/only/this.png\n");
    // This run gets no catalogue and one rule, so a picture from the first run can be there only
    // if the folder was not emptied.
    ASSERT_EQ(runGenerator(out, {"--rules", root.file("rules2.txt")}), 0);
    EXPECT_TRUE(files->isFileExist(out + "/img/only/this.png"));
    EXPECT_FALSE(files->isFileExist(out + "/img/common/btn_ok.png"));

    // A folder that is not a pack is left alone.
    root.write("mine/keep.txt", "mine");
    // The generator must report failure and also leave the file in place; a refusal that came
    // after deleting would not do.
    EXPECT_NE(runGenerator(root.file("mine"), {"--rules", root.file("rules2.txt")}), 0);
    EXPECT_TRUE(files->isFileExist(root.file("mine/keep.txt")));
}

TEST_F(PlaceholderAssetsTest, TheBuiltPackHoldsTheCardFramesAndOneSecondAnimations) {
    auto* files = engine::FileUtils::getInstance();
    // Replaces the fixture's temporary root with the pack made at build time. TearDown resets
    // FileUtils, so the change ends with this test.
    files->setResourceRoot(VEVI_PLACEHOLDER_ASSETS_DIR);
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("img/card/sprites.plist"));
    // The list grows to 37 names: these 4, then 13 ranks, then for each of 4 suits a normal and a
    // small picture and 3 numbered ones from 11 to 13.
    std::vector<std::string> names = {"card_bg.png", "card_back_red1.png", "card_joker.png", "card_joker_text.png"};
    const std::vector<std::string> suits = {"bich", "tep", "ro", "co"};
    for (int n = 1; n <= 13; ++n) names.push_back("card_" + std::to_string(n) + ".png");
    for (const std::string& s : suits) {
        names.push_back("card_" + s + ".png");
        names.push_back("card_" + s + "_small.png");
        for (int n = 11; n <= 13; ++n) names.push_back("card_" + std::to_string(n) + "_" + s + ".png");
    }
    // Missing frames are reported by name without stopping, so one run lists all the gaps.
    for (const std::string& name : names) EXPECT_TRUE(frames->hasSpriteFrame(name)) << name;
    EXPECT_EQ(frames->getSpriteFrameByName("card_bg.png")->getRect().size, engine::Size(150, 210));
    EXPECT_TRUE(frames->addSpriteFramesWithFile("animation/network/network.plist"));
    EXPECT_TRUE(frames->hasSpriteFrame("network/network_3.png"));

    auto* skeleton = engine::SkeletonAnimation::createWithJsonFile("animation/thang/win.json", "animation/thang/win.atlas");
    ASSERT_NE(skeleton, nullptr);
    // A skeleton that is not null is not enough; it must also not be the default one, which shows
    // that the pack's own files were used.
    EXPECT_FALSE(skeleton->isDefaultSkeleton());
    for (const char* name : {"animation", "normal", "waiting", "start_eng"}) {
        const auto* animation = skeleton->findAnimation(name);
        // Asserted, since the next line reads through the pointer.
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_FLOAT_EQ(animation->duration, 1.f);
    }
    EXPECT_TRUE(files->isFileExist("fonts/Zawgyi_One.ttf"));
}

// Glyph index of each character of text in the face (0: the font has none).
std::vector<unsigned long> glyphsOf(cairo_font_face_t* face, const char* text) {
    cairo_matrix_t size, identity;
    // The size of 20 is needed to make a scaled font but has no bearing on the result, because
    // glyph indices do not change with size.
    cairo_matrix_init_scale(&size, 20, 20);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    // Passing in a null array makes cairo allocate one, which is why it is released with
    // cairo_glyph_free below.
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    std::vector<unsigned long> out;
    // The length of -1 means the text ends at its zero byte. If the conversion fails, the result
    // stays empty, and the caller treats that as an error.
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text, -1, &glyphs, &count, nullptr, nullptr, nullptr) ==
        CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < count; ++i) out.push_back(glyphs[i].index);
    }
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    return out;
}

bool myanmarFontInstalled() {
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=my"));
    // Fontconfig expects both substitution steps on a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Matching returns the closest font, even one that lacks the requested language. The answer is
    // therefore taken from the font's character set below and not from the match itself.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcCharSet* chars = nullptr;
    // Needs one Myanmar letter, U+1000, and a Latin one in the same font, because the test draws
    // both scripts with a single face. The character set belongs to the match, so it is read
    // before the match is destroyed.
    const bool has = match && FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                     FcCharSetHasChar(chars, 0x1000) && FcCharSetHasChar(chars, 'A');
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return has;
}

TEST_F(PlaceholderAssetsTest, ThePackFontDrawsLatinAndMyanmarWhenSuchAFontIsInstalled) {
    // The outcome depends on the fonts of the machine, so without a suitable one the test is
    // skipped and not failed.
    if (!myanmarFontInstalled()) GTEST_SKIP() << "no installed font with Myanmar (scripts/setup.sh installs one)";
    engine::FileUtils::getInstance()->setResourceRoot(VEVI_PLACEHOLDER_ASSETS_DIR);
    auto& faces = engine::FontFaces::getInstance();
    cairo_font_face_t* face = faces.faceForFile("fonts/Zawgyi_One.ttf");
    // Makes sure the face really comes from the pack's file before its glyphs are judged.
    ASSERT_TRUE(faces.isFileLoaded("fonts/Zawgyi_One.ttf"));
    // "Time:" in Latin and in Myanmar letters, as the offers' clock reads.
    for (const char* text : {"Time: 0", "\u1021\u1001\u103A\u102D\u1014\u1039"}) {
        const std::vector<unsigned long> glyphs = glyphsOf(face, text);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(glyphs.empty()) << text;
        for (unsigned long g : glyphs) EXPECT_NE(g, 0u) << text;
    }
    // The font cache is a singleton that the fixture does not clear by name, so the pack's face is
    // dropped here before other tests run.
    faces.clear();
}

}  // namespace
