#pragma once
// Shared set-up of the card, chip, seat-view and table-effect tests: a
// stepped engine with the shell's records fresh, the card sheet's frames
// registered with real sizes, and a plain table screen to open.

#include <string>

#include "../messages/DispatchTestEnv.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

namespace widgettest {

inline GamePlayManager* session() { return GamePlayManager::getInstance(); }
inline engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

// A card face is 100 x 140 in these tests; every glyph 20 x 20.
inline void registerCardFrames(DispatchEnv& env) {
    env.core().assets().write("img/card/sheet.png", assettest::makePng(100, 140));
    auto* cache = engine::SpriteFrameCache::getInstance();
    auto add = [&](const std::string& name, float w, float h) {
        cache->addSpriteFrame(engine::SpriteFrame::create("img/card/sheet.png", engine::Rect(0, 0, w, h)), name);
    };
    add("card_bg.png", 100, 140);
    add("card_back_red1.png", 100, 140);
    for (int n = 1; n <= 13; ++n) add("card_" + std::to_string(n) + ".png", 20, 20);
    for (const char* word : {"bich", "tep", "ro", "co"}) {
        add(std::string("card_") + word + "_small.png", 20, 20);
        add(std::string("card_") + word + ".png", 20, 20);
        for (int n = 11; n <= 13; ++n) add("card_" + std::to_string(n) + "_" + word + ".png", 40, 60);
    }
}

inline bool shows(const engine::Sprite* sprite, const std::string& frame) {
    auto* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return sprite != nullptr && f != nullptr && sprite->isFrameDisplayed(f);
}

// Fills the UI texts (main table) with the given "ConfigClient" members.
inline void loadTexts(DispatchEnv& env, const std::string& members) {
    (void)env;
    engine::KeyValueStore::getInstance()->setStringForKey("config_text_en", "{\"ConfigClient\":{" + members + "}}");
    ConfigLoader::getInstance()->loadLookupData();
}

}  // namespace widgettest
