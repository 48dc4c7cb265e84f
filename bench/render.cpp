// The software renderer drawing 1280 x 720 table scenes:
// - 300 nodes: a background picture, a felt layer, 150 cards from an atlas
//   (some turned, some tinted), 40 chips, 40 labels, 30 nine-slice panels,
//   shapes, a clipped avatar row and a progress ring;
// - a full seven-seat table: seven fanned hands of thirteen turned cards,
//   flying chips, a pot, panels, name, money and countdown labels, countdown
//   rings and avatars in clips.
// Reports milliseconds per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Draws two table scenes with the software renderer and times each frame, once into a reused
// Canvas and once through renderToPixels(). Each benchmark first calls setUpAssets(), which writes
// generated PNG files and a plist to a temporary folder and makes it the resource root; only then
// can the scene builders find pictures by name. The 300-node scene stands still, while the
// seven-seat one is moved by stepTable() before each frame. Afterwards the scene is released and
// tearDownAssets() empties the shared caches, so that one benchmark's assets do not stay for the
// next.
std::string picture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            p[0] = edge ? 30 : r;
            // A ramp from left to right adds 0 to 39 to green, so g must stay at 216 or less to
            // fit a byte.
            p[1] = edge ? 30 : uint8_t(g + (x * 40) / w);
            p[2] = edge ? 30 : b;
            p[3] = 255;
        }
    std::string out;
    ImageCodec::encodePng(px.data(), w, h, true, out);
    return out;
}

// Opening with "wb" empties an older file, so a repeated setup rewrites the asset in full. A file
// that cannot be opened is skipped without a message.
void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A card atlas page: 53 cards (52 and a back) of 120 x 160 in 8 columns with
// 4-pixel gutters, every frame inside the page.
constexpr int kCardW = 120, kCardH = 160, kCardCols = 8, kCardCount = 53, kGutter = 4;
constexpr int kPageW = kCardCols * (kCardW + kGutter);
// Rounds the row count up: 53 cards in 8 columns need 7 rows, the last with 5 cards, which gives a
// page of 992 x 1148 pixels.
constexpr int kPageH = ((kCardCount + kCardCols - 1) / kCardCols) * (kCardH + kGutter);

std::string cardPage() {
    // Starts at zero, so the gutters stay fully transparent between the opaque cards.
    std::vector<uint8_t> px(size_t(kPageW) * size_t(kPageH) * 4, 0);
    for (int i = 0; i < kCardCount; ++i) {
        const int ox = (i % kCardCols) * (kCardW + kGutter), oy = (i / kCardCols) * (kCardH + kGutter);
        for (int y = 0; y < kCardH; ++y)
            for (int x = 0; x < kCardW; ++x) {
                uint8_t* p = &px[(size_t(oy + y) * size_t(kPageW) + size_t(ox + x)) * 4];
                const bool edge = x < 3 || y < 3 || x >= kCardW - 3 || y >= kCardH - 3;
                const bool pip = x > 20 && x < 50 && y > 20 && y < 60;
                // The remainders vary the pip colour by card and keep each channel within a byte:
                // red ends at 249, green at 79 and blue at 239. Card 52 gets 84, 52, 132.
                p[0] = edge ? 30 : pip ? uint8_t(60 + (i * 37) % 190) : 240;
                p[1] = edge ? 30 : pip ? uint8_t(20 + (i * 11) % 60) : uint8_t(240 - (x * 40) / kCardW);
                p[2] = edge ? 30 : pip ? uint8_t(40 + (i * 71) % 200) : 230;
                p[3] = 255;
            }
    }
    std::string out;
    ImageCodec::encodePng(px.data(), kPageW, kPageH, true, out);
    return out;
}

// Asset files in a temporary folder: a background, a card atlas, a chip, a
// panel and an avatar.
std::string makeAssets() {
    const std::string dir = (std::filesystem::temp_directory_path() / "vevi-bench-render").string();
    write(dir + "/bg.png", picture(1280, 720, 30, 80, 50));
    write(dir + "/chip.png", picture(48, 48, 200, 40, 40));
    write(dir + "/panel.png", picture(60, 60, 60, 60, 120));
    write(dir + "/avatar.png", picture(96, 96, 180, 150, 120));
    write(dir + "/cards.png", cardPage());
    std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (int i = 0; i < kCardCount; ++i) {
        // The frame rectangle must use the same column and row formula as cardPage(), or sprites
        // would show parts of other cards. Card 9 sits in column 1, row 1, at {124,164}. Offset
        // zero and a source size equal to the frame mean that nothing was trimmed.
        plist += "<key>card_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                 std::to_string((i % kCardCols) * (kCardW + kGutter)) + "," +
                 std::to_string((i / kCardCols) * (kCardH + kGutter)) + "},{" + std::to_string(kCardW) + "," +
                 std::to_string(kCardH) + "}}</string><key>offset</key><string>{0,0}</string>"
                 "<key>rotated</key><false/><key>sourceSize</key><string>{" + std::to_string(kCardW) + "," +
                 std::to_string(kCardH) + "}</string></dict>";
    }
    plist += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
             "<string>cards.png</string><key>size</key><string>{" + std::to_string(kPageW) + "," +
             std::to_string(kPageH) + "}</string></dict></dict></plist>";
    write(dir + "/cards.plist", plist);
    return dir;
}

Node* buildScene() {
    Node* root = Node::create();
    // Starts at 1 for the root. add() counts the nodes it attaches, so the clip's stencil and the
    // sprite inside the progress ring are not included.
    int count = 1;
    auto add = [&](Node* parent, Node* child, int z = 0) {
        if (child) {
            parent->addChild(child, z);
            ++count;
        }
    };
    Sprite* bg = Sprite::create("bg.png");
    bg->setAnchorPoint(Vec2(0, 0));
    add(root, bg, -10);
    add(root, LayerColor::create(Color4B(0, 60, 0, 90), 1280, 720), -5);
    for (int i = 0; i < 150; ++i) {
        // Uses just the first 8 faces, in 6 rows of 25. At scale 0.6 a card is 72 wide but the
        // step is 46, so neighbours overlap and the renderer has to draw covered pixels.
        Sprite* card = Sprite::createWithSpriteFrameName("card_" + std::to_string(i % 8) + ".png");
        card->setPosition(80.f + (i % 25) * 46.f, 140.f + (i / 25) * 80.f);
        card->setScale(0.6f);
        // Turns 30 of the 150 cards, by -20 to 15 degrees in steps of 5; the first test of i % 40
        // at 20 gives an upright one.
        if (i % 5 == 0) card->setRotation(float(i % 40) - 20.f);
        if (i % 7 == 0) card->setColor(Color3B(160, 160, 160));
        add(root, card, i % 3);
    }
    for (int i = 0; i < 40; ++i) {
        Sprite* chip = Sprite::create("chip.png");
        chip->setPosition(300.f + (i % 10) * 60.f, 620.f - (i / 10) * 20.f);
        add(root, chip, 4);
    }
    for (int i = 0; i < 30; ++i) {
        // The inner rectangle leaves a 10-pixel border on each side of the 60-pixel picture, so
        // the nine parts are stretched to 160 x 48.
        Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(0, 0, 60, 60), Rect(10, 10, 40, 40));
        panel->setPreferredSize(Size(160, 48));
        panel->setPosition(100.f + (i % 6) * 200.f, 40.f + (i / 6) * 14.f);
        add(root, panel, 5);
    }
    for (int i = 0; i < 40; ++i) {
        Label* label = Label::createWithSystemFont("Player " + std::to_string(i) + " 1,250,000", "", 18);
        label->setPosition(100.f + (i % 6) * 200.f, 60.f + (i / 6) * 90.f);
        if (i % 4 == 0) label->enableOutline(Color4B::BLACK, 1);
        add(root, label, 6);
    }
    DrawNode* shapes = DrawNode::create();
    for (int i = 0; i < 20; ++i) shapes->drawSolidCircle(Vec2(40.f + i * 60.f, 700.f), 12, 0, 24, Color4F(1, 1, 0, 0.6f));
    add(root, shapes, 7);
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(1000, 100), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(140, 300);
    add(root, clip, 8);
    for (int i = 0; i < 9; ++i) {
        Sprite* avatar = Sprite::create("avatar.png");
        // Relative to the clip at (140, 300), so the first avatar lands at (190, 350) in the
        // scene.
        avatar->setPosition(50.f + i * 110.f, 50.f);
        add(clip, avatar);
    }
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("avatar.png"));
    ring->setPercentage(70);
    ring->setPosition(1200, 600);
    add(root, ring, 9);
    // Tops the scene up to exactly 300 nodes. With the pieces above the count is 275 here, so 25
    // dots follow, the first at (1215, 175). Adding or removing pieces above changes the number of
    // dots, not the total.
    while (count < 300) {
        LayerColor* dot = LayerColor::create(Color4B(255, 255, 255, 40), 8, 8);
        dot->setPosition(float(count * 37 % 1280), float(count * 53 % 720));
        add(root, dot, 10);
    }
    return root;
}

// One seat of the full table: a panel, an avatar in a rectangular clip, name,
// money and countdown labels, a countdown ring, a fanned hand of thirteen
// cards and a bet.
struct Table {
    // Holds the reference that keeps the whole tree alive.
    RefPtr<Node> root;
    // These and the labels below are plain pointers to nodes in the tree under root, so they must
    // not be used after root is released.
    std::vector<Sprite*> flying;
    std::vector<Label*> countdowns;
};

void addSeat(Node* root, Table& table, int seat, float cx, float cy) {
    const bool own = seat == 0;
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(0, 0, 60, 60), Rect(10, 10, 40, 40));
    panel->setPreferredSize(Size(150, 56));
    panel->setPosition(cx, cy - 70);
    root->addChild(panel, 5);
    DrawNode* stencil = DrawNode::create();
    // The 80-pixel stencil is smaller than the 96-pixel avatar, so the clip really cuts pixels
    // away.
    stencil->drawSolidRect(Vec2(-40, -40), Vec2(40, 40), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(cx - 110, cy - 40);
    root->addChild(clip, 5);
    Sprite* avatar = Sprite::create("avatar.png");
    clip->addChild(avatar);
    Label* name = Label::createWithSystemFont("Player " + std::to_string(seat + 1), "", 16);
    name->setPosition(cx, cy - 58);
    root->addChild(name, 6);
    Label* money = Label::createWithSystemFont(std::to_string(1250000 + seat * 37000), "", 16);
    money->setTextColor(Color4B(255, 220, 80, 255));
    money->setPosition(cx, cy - 82);
    root->addChild(money, 6);
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("avatar.png"));
    ring->setType(ProgressTimer::Type::RADIAL);
    ring->setPercentage(35.f + seat * 9.f);
    ring->setScale(0.5f);
    ring->setPosition(cx + 100, cy - 40);
    root->addChild(ring, 6);
    Label* countdown = Label::createWithSystemFont("15", "", 24);
    countdown->enableOutline(Color4B::BLACK, 2);
    countdown->setPosition(cx + 100, cy - 40);
    root->addChild(countdown, 7);
    table.countdowns.push_back(countdown);
    const float scale = own ? 0.8f : 0.5f;
    // Seats 0 to 3 use up the 52 faces and seats 4 to 6 repeat the hands of seats 0 to 2; the
    // remainder never reaches 52, the back.
    for (int k = 0; k < 13; ++k) {
        Sprite* card = Sprite::createWithSpriteFrameName("card_" + std::to_string((seat * 13 + k) % 52) + ".png");
        card->setAnchorPoint(Vec2(0.5f, 0.f));
        card->setScale(scale);
        // Runs from -36 to 36 degrees, with card 6 upright at the seat's centre. The anchor at the
        // bottom middle makes the cards turn about their lower edge, which opens the fan.
        card->setRotation(-36.f + k * 6.f);
        card->setPosition(cx + (k - 6) * (own ? 14.f : 6.f), cy);
        root->addChild(card, 3);
    }
    for (int k = 0; k < 3; ++k) {
        Sprite* chip = Sprite::create("chip.png");
        chip->setScale(0.6f);
        chip->setPosition(cx + 70, cy + 80 + k * 4.f);
        root->addChild(chip, 4);
    }
}

Table buildTable() {
    Table table;
    Node* root = Node::create();
    table.root = root;
    Sprite* bg = Sprite::create("bg.png");
    bg->setAnchorPoint(Vec2(0, 0));
    root->addChild(bg, -10);
    DrawNode* felt = DrawNode::create();
    std::vector<Vec2> oval;
    for (int k = 0; k < 96; ++k) {
        // k stops at 95, so the last point does not repeat the first. k = 24 is a quarter turn and
        // gives about (640, 620).
        const float t = float(k) / 96.f * 6.2831853f;
        oval.emplace_back(640.f + 520.f * std::cos(t), 370.f + 250.f * std::sin(t));
    }
    felt->drawPolygon(oval, Color4F(0.05f, 0.35f, 0.15f, 1), 6, Color4F(0.35f, 0.2f, 0.1f, 1));
    root->addChild(felt, -5);
    const float seats[7][2] = {{640, 130}, {250, 200}, {150, 420}, {400, 600}, {880, 600}, {1130, 420}, {1030, 200}};
    for (int seat = 0; seat < 7; ++seat) addSeat(root, table, seat, seats[seat][0], seats[seat][1]);
    for (int k = 0; k < 6; ++k) {
        Sprite* back = Sprite::createWithSpriteFrameName("card_52.png");
        back->setScale(0.5f);
        back->setPosition(600.f + k * 1.5f, 380.f + k * 1.5f);
        root->addChild(back, 2);
    }
    for (int k = 0; k < 24; ++k) {
        Sprite* chip = Sprite::create("chip.png");
        chip->setScale(0.6f);
        chip->setPosition(690.f + (k % 6) * 22.f, 360.f + (k / 6) * 5.f);
        root->addChild(chip, 4);
    }
    Label* pot = Label::createWithSystemFont("Pot 12,500,000", "", 20);
    pot->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
    pot->setPosition(640, 440);
    root->addChild(pot, 6);
    // These chips get no position here; stepTable() must run before the first draw to place them.
    for (int k = 0; k < 14; ++k) {
        Sprite* chip = Sprite::create("chip.png");
        chip->setScale(0.6f);
        root->addChild(chip, 8);
        table.flying.push_back(chip);
    }
    return table;
}

// Moves the flying chips from the seats to the pot and ticks the countdowns
// once a second (60 frames), as a running table does.
void stepTable(Table& table, int frame) {
    for (size_t k = 0; k < table.flying.size(); ++k) {
        // Each chip repeats its flight every 40 frames, and the 17 per chip staggers them. At
        // frame 0 chip 1 has t = 17 / 120, about 0.14, and is near (391, 207) on its way from
        // (340, 180) to (700, 370). t stays below 1, so a chip jumps back just before the pot.
        const float t = float((frame * 3 + int(k) * 17) % 120) / 120.f;
        const float sx = 200.f + float(k % 7) * 140.f, sy = k % 2 ? 180.f : 560.f;
        table.flying[k]->setPosition(sx + (700.f - sx) * t, sy + (370.f - sy) * t);
    }
    if (frame % 60 == 0) {
        // Counts from 15 at frame 0 to 0 at frame 900 and starts again at frame 960. Between these
        // steps the labels keep their text.
        const std::string text = std::to_string(15 - (frame / 60) % 16);
        for (Label* label : table.countdowns) label->setString(text);
    }
}

// VEVI_BENCH_RENDER_PNG=<folder> keeps the last frame of each scene there.
void keepFrame(const Canvas& canvas, const char* name) {
    const char* dir = std::getenv("VEVI_BENCH_RENDER_PNG");
    // An empty value counts as unset.
    if (dir && *dir) canvas.saveToFile(std::string(dir) + "/" + name + ".png");
}

void setUpAssets() {
    LogSink::getInstance().setStderrEnabled(false);
    Director::getInstance()->reset();
    // Must come before the plist is loaded, because "cards.plist" is looked up by its relative
    // name.
    FileUtils::getInstance()->setResourceRoot(makeAssets());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
}

void tearDownAssets() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    Renderer::purgeCaches();
}

void BM_RenderTableScene(benchmark::State& state) {
    setUpAssets();
    RefPtr<Node> scene(buildScene());
    Canvas canvas(1280, 720);
    for (auto _ : state) {
        // The canvas is reused, so without clearing, the translucent layers would blend over the
        // previous frame.
        canvas.clear(Color4B(0, 0, 0, 255));
        Renderer::drawNode(scene.get(), canvas);
        benchmark::DoNotOptimize(canvas.getPixel(640, 360));
    }
    keepFrame(canvas, "table_300");
    // A written constant that has to match the total buildScene() fills up to.
    state.counters["nodes"] = 300;
    scene.reset();
    tearDownAssets();
}
BENCHMARK(BM_RenderTableScene)->Unit(benchmark::kMillisecond);

// The same frame read back as RGBA bytes (what a capture encodes).
void BM_RenderTableSceneToPixels(benchmark::State& state) {
    setUpAssets();
    RefPtr<Node> scene(buildScene());
    for (auto _ : state) {
        // The pixel vector is created and freed in each iteration, so its allocation is part of
        // the time.
        std::vector<uint8_t> pixels = Renderer::renderToPixels(scene.get(), 1280, 720);
        benchmark::DoNotOptimize(pixels.data());
    }
    scene.reset();
    tearDownAssets();
}
BENCHMARK(BM_RenderTableSceneToPixels)->Unit(benchmark::kMillisecond);

// The full seven-seat table, its chips flying and countdowns ticking.
void BM_RenderSevenSeatTable(benchmark::State& state) {
    setUpAssets();
    Table table = buildTable();
    Canvas canvas(1280, 720);
    // Starts at 0 on each call, so each run replays the same movement from the beginning.
    int frame = 0;
    for (auto _ : state) {
        stepTable(table, frame++);
        canvas.clear(Color4B(0, 0, 0, 255));
        Renderer::drawNode(table.root.get(), canvas);
        benchmark::DoNotOptimize(canvas.getPixel(640, 360));
    }
    keepFrame(canvas, "seven_seats");
    // Drops the root and the plain pointers into its tree together, before the caches are emptied.
    table = Table();
    tearDownAssets();
}
BENCHMARK(BM_RenderSevenSeatTable)->Unit(benchmark::kMillisecond);

void BM_RenderSevenSeatTableToPixels(benchmark::State& state) {
    setUpAssets();
    Table table = buildTable();
    int frame = 0;
    for (auto _ : state) {
        // Moving the table is timed along with drawing it, as in the Canvas version, so the two
        // results stay comparable.
        stepTable(table, frame++);
        std::vector<uint8_t> pixels = Renderer::renderToPixels(table.root.get(), 1280, 720);
        benchmark::DoNotOptimize(pixels.data());
    }
    table = Table();
    tearDownAssets();
}
BENCHMARK(BM_RenderSevenSeatTableToPixels)->Unit(benchmark::kMillisecond);

}  // namespace
