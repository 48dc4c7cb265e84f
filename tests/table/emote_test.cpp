// Emoticons over seats and items thrown between seats, on the engine clock.

#include <gtest/gtest.h>

#include "ChatTestTable.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "table/CommonAction.h"

namespace {

// Texture paths can have a folder in front, so only the end is compared. The length test comes
// first, as the subtraction would wrap around for a text shorter than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class EmoteTest : public ChatTableTest {
protected:
    // Calls the action directly, without a chat message in between.
    void emote(const std::string& sender, const std::string& target, const std::string& code) {
        CommonAction::create()->emoAction(sender, target, code);
    }
    // Gives the first thrown item still in the air, or null once it has landed or if none was
    // thrown.
    engine::Sprite* flying() {
        auto all = named("ThrownItem");
        return all.empty() ? nullptr : dynamic_cast<engine::Sprite*>(all.front());
    }
};

// An emoticon needs no target, so that name stays empty. The checks at 1.95 and 2.05 seconds
// enclose its 2 second life.
TEST_F(EmoteTest, EmoticonOverTheSenderFor2s) {
    seat("a", {200, 300});
    emote("a", "", "*e1");
    ASSERT_EQ(effects().size(), 1u);
    engine::SkeletonAnimation* anim = effects()[0];
    EXPECT_EQ(anim->getName(), "animation/emoticon/1/skeleton.json");
    EXPECT_EQ(anim->getParent(), table);
    EXPECT_EQ(anim->getLocalZOrder(), 200);
    EXPECT_EQ(anim->getPosition(), engine::Vec2(200, 300));
    EXPECT_FLOAT_EQ(anim->getScale(), 1.2f);
    ASSERT_NE(anim->getCurrent(0), nullptr);
    EXPECT_EQ(anim->getCurrent(0)->getAnimationName(), "animation");
    EXPECT_FALSE(anim->getCurrent(0)->getLoop());
    driver().advance(1.95f);
    EXPECT_EQ(effects().size(), 1u);
    driver().advance(0.1f);
    EXPECT_TRUE(effects().empty());
}

// Nothing may appear when the code is unknown, the sender has no seat, or an item has no seated
// target. A chat bubble differs here, as it falls back to the corner.
TEST_F(EmoteTest, UnknownCodesAndMissingSeatsDrawNothing) {
    seat("a", {200, 300});
    seat("b", {900, 300});
    struct Case {
        const char* sender;
        const char* target;
        const char* code;
    } cases[] = {
        {"a", "", "*e13"},         {"a", "", "*e0"},        {"a", "", "*e"},        {"a", "b", "*f6"},
        {"a", "b", "*f"},          {"a", "b", "*x1"},       {"a", "b", "e1"},       {"a", "b", "*f1x"},
        {"a", "b", "*f../../etc"}, {"watcher", "b", "*f1"}, {"watcher", "", "*e1"}, {"a", "watcher", "*f1"},
        {"a", "", "*f1"},          {"", "b", "*f1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " " + c.target + " " + c.code);
        emote(c.sender, c.target, c.code);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(flying(), nullptr);
    }
    // The seats are 700 apart, a flight of one second, so 3 seconds would also reveal an item that
    // starts or lands late.
    driver().advance(3.f);
    EXPECT_TRUE(effects().empty());
    // The table's own music aside, no sound was played.
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT).empty());
}

// Flight time is distance divided by 700: one second for 700 points, half a second for 350. Each
// case looks 0.05 seconds before and after the landing, so picture, landing effect and sound have
// to change over between the two.
TEST_F(EmoteTest, ItemFliesAt700PointsPerSecondThenLandsWithItsSound) {
    struct Case {
        const char* code;
        float distance;
        const char* picture;
        const char* landing;
        const char* sound;
    } cases[] = {
        {"*f3", 700.f, "img/game/info_user/ic_beer2.png", "animation/nemnhau/beer.json", "sounds/action/beer.mp3"},
        {"*f5", 350.f, "img/game/info_user/ic_hand.png", "animation/nemnhau/hand.json", "sounds/action/rose.mp3"},
        {"*f0", 350.f, "img/game/info_user/ic_bomb.png", "animation/nemnhau/bomb.json", "sounds/action/bom.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case starts with an empty call log and a new table, so sounds and effects of the
        // case before are not counted.
        engine::AudioEngine::getInstance()->clearCalls();
        table->removeFromParent();
        table = env.openTable();
        seat("a", {100, 200});
        seat("b", {100 + c.distance, 200});
        emote("a", "b", c.code);
        engine::Sprite* item = flying();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(endsWith(item->getTexture()->getPath(), c.picture)) << item->getTexture()->getPath();
        EXPECT_EQ(item->getLocalZOrder(), 200);
        const float seconds = c.distance / 700.f;
        driver().advance(seconds - 0.05f);
        EXPECT_NE(flying(), nullptr);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(played(c.sound), 0u);
        driver().advance(0.1f);
        EXPECT_EQ(flying(), nullptr);
        ASSERT_EQ(effects().size(), 1u);
        EXPECT_EQ(effects()[0]->getName(), c.landing);
        EXPECT_EQ(effects()[0]->getPosition(), engine::Vec2(100 + c.distance, 200));
        EXPECT_EQ(played(c.sound), 1u);
        // Now 2.05 seconds after the landing the effect is gone, and the sound has still played
        // just once.
        driver().advance(2.0f);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(played(c.sound), 1u);
    }
}

// A throw at oneself covers no distance, so there is no flight to wait for. Two frames are enough
// for the landing, and the second emoticon does not replace the first.
TEST_F(EmoteTest, SelfThrowLandsAtOnceAndQuickCodesOverlap) {
    seat("a", {300, 300});
    emote("a", "a", "*f2");
    emote("a", "", "*e2");
    emote("a", "", "*e2");
    driver().step();
    driver().step();
    EXPECT_EQ(flying(), nullptr);
    EXPECT_EQ(effects().size(), 3u);  // the rose landing and two emoticons on top of each other
    EXPECT_EQ(played("sounds/action/rose.mp3"), 1u);
}

TEST_F(EmoteTest, SilentWhileEffectsAreOff) {
    seat("a", {300, 300});
    seat("b", {400, 300});
    // The switch is static and outlives this test, so it is turned on again before the checks.
    SoundManager::m_turnOnSFX = false;
    emote("a", "b", "*f1");
    driver().advance(1.f);
    SoundManager::m_turnOnSFX = true;
    // The flight over 100 points takes about 0.14 seconds, so the landing effect is still playing
    // after one second. Only the sound is left out.
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(played("sounds/action/kiss.mp3"), 0u);
}

// The item keeps the target point it was given at the start, so losing the seats does not stop it.
// Losing the table does stop it, because the item and the effects go with the table.
TEST_F(EmoteTest, SeatsLeavingAndScreenTornDownMidFlight) {
    Player* a = seat("a", {100, 200});
    Player* b = seat("b", {800, 200});
    emote("a", "b", "*f4");
    emote("a", "", "*e5");
    // Both seats' views go while the item is in the air and the emoticon plays.
    a->playerView->removeFromParent();
    b->playerView->removeFromParent();
    // The flight over 700 points takes one second, so the item has just landed.
    driver().advance(1.1f);
    EXPECT_EQ(played("sounds/action/water.mp3"), 1u);  // it still lands where it was aimed
    // The screen goes while the landing and the emoticon still play.
    GameUIManager::getInstance()->gameView = nullptr;
    table->removeFromParent();
    table = nullptr;
    driver().advance(3.f);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(played("sounds/action/water.mp3"), 1u);

    // And while an item is still flying: no landing, no sound.
    table = env.openTable();
    seat("a", {100, 200});
    seat("b", {800, 200});
    emote("a", "b", "*f1");
    // Half of the one second flight is over, so the table goes before the landing can start.
    driver().advance(0.5f);
    GameUIManager::getInstance()->gameView = nullptr;
    table->removeFromParent();
    table = nullptr;
    driver().advance(2.f);
    EXPECT_EQ(played("sounds/action/kiss.mp3"), 0u);
    EXPECT_TRUE(effects().empty());
}
