// The software renderer drawing a 1280 x 720 table scene of 300 nodes to
// pixels: a background picture, a felt layer, 150 cards from an atlas (some
// turned, some tinted), 40 chips, 40 labels, 30 nine-slice panels, shapes, a
// clipped avatar row and a progress ring. Reports milliseconds per frame.

#include <benchmark/benchmark.h>

#include <cstdio>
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

std::string picture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            p[0] = edge ? 30 : r;
            p[1] = edge ? 30 : uint8_t(g + (x * 40) / w);
            p[2] = edge ? 30 : b;
            p[3] = 255;
        }
    std::string out;
    ImageCodec::encodePng(px.data(), w, h, true, out);
    return out;
}

void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Asset files in a temporary folder: a background, a card atlas, a chip, a
// panel and an avatar.
std::string makeAssets() {
    const std::string dir = (std::filesystem::temp_directory_path() / "vevi-bench-render").string();
    write(dir + "/bg.png", picture(1280, 720, 30, 80, 50));
    write(dir + "/chip.png", picture(48, 48, 200, 40, 40));
    write(dir + "/panel.png", picture(60, 60, 60, 60, 120));
    write(dir + "/avatar.png", picture(96, 96, 180, 150, 120));
    write(dir + "/cards.png", picture(512, 256, 240, 240, 230));
    std::string plist =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (int i = 0; i < 8; ++i) {
        plist += "<key>card_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                 std::to_string((i % 4) * 128) + "," + std::to_string((i / 4) * 128) +
                 "},{120,160}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                 "<key>sourceSize</key><string>{120,160}</string></dict>";
    }
    plist += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
             "<string>cards.png</string></dict></dict></plist>";
    write(dir + "/cards.plist", plist);
    return dir;
}

Node* buildScene() {
    Node* root = Node::create();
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
        Sprite* card = Sprite::createWithSpriteFrameName("card_" + std::to_string(i % 8) + ".png");
        card->setPosition(80.f + (i % 25) * 46.f, 140.f + (i / 25) * 80.f);
        card->setScale(0.6f);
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
        avatar->setPosition(50.f + i * 110.f, 50.f);
        add(clip, avatar);
    }
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("avatar.png"));
    ring->setPercentage(70);
    ring->setPosition(1200, 600);
    add(root, ring, 9);
    while (count < 300) {
        LayerColor* dot = LayerColor::create(Color4B(255, 255, 255, 40), 8, 8);
        dot->setPosition(float(count * 37 % 1280), float(count * 53 % 720));
        add(root, dot, 10);
    }
    return root;
}

void BM_RenderTableScene(benchmark::State& state) {
    LogSink::getInstance().setStderrEnabled(false);
    Director::getInstance()->reset();
    FileUtils::getInstance()->setResourceRoot(makeAssets());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
    RefPtr<Node> scene(buildScene());
    Canvas canvas(1280, 720);
    for (auto _ : state) {
        canvas.clear(Color4B(0, 0, 0, 255));
        Renderer::drawNode(scene.get(), canvas);
        benchmark::DoNotOptimize(canvas.getPixel(640, 360));
    }
    state.counters["nodes"] = 300;
    scene.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    Renderer::purgeCaches();
}
BENCHMARK(BM_RenderTableScene)->Unit(benchmark::kMillisecond);

// The same frame read back as RGBA bytes (what a capture encodes).
void BM_RenderTableSceneToPixels(benchmark::State& state) {
    LogSink::getInstance().setStderrEnabled(false);
    Director::getInstance()->reset();
    FileUtils::getInstance()->setResourceRoot(makeAssets());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
    RefPtr<Node> scene(buildScene());
    for (auto _ : state) {
        std::vector<uint8_t> pixels = Renderer::renderToPixels(scene.get(), 1280, 720);
        benchmark::DoNotOptimize(pixels.data());
    }
    scene.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    Renderer::purgeCaches();
}
BENCHMARK(BM_RenderTableSceneToPixels)->Unit(benchmark::kMillisecond);

}  // namespace
