/*
 * Runs particle systems made from property lists and from code, and checks the values read, how
 * long they run and when they leave the scene. particlePlist() writes the files, so a test chooses
 * duration, particle life and texture itself. A system emits for its duration and counts as
 * running until its last particles are gone. It then leaves its parent if auto-remove is set and
 * otherwise stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "NodesFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystemQuad.h"

using engine::ParticleSystem;
using engine::ParticleSystemQuad;

namespace {

// The arguments go into the XML unescaped, so they must not contain characters such as "<" or "&".
// The other values are fixed: 50 particles at most and emitter type 1, which is read back as
// Mode::RADIUS.
std::string particlePlist(const std::string& duration, const std::string& life, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>duration</key><real>" + duration + "</real>"
           "<key>maxParticles</key><integer>50</integer>"
           "<key>particleLifespan</key><real>" + life + "</real>"
           "<key>emitterType</key><integer>1</integer>"
           "<key>startColorRed</key><real>0.5</real>"
           "<key>textureFileName</key><string>" + texture + "</string>"
           "</dict></plist>\n";
}

class ParticleTest : public nodestest::NodesTest {};

TEST_F(ParticleTest, ReadsThePlistAndItsTextureNextToIt) {
    // The texture is named without a folder, so it is found only if the name is resolved against
    // the folder of the plist.
    root.write("particles/spark.plist", particlePlist("0.5", "0.25", "spark.png"));
    root.write("particles/spark.png", nodestest::makePng(8, 8));
    ParticleSystemQuad* system = ParticleSystemQuad::create("particles/spark.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.25f);
    EXPECT_EQ(system->getTotalParticles(), 50);
    // The file gives no rate. It follows from the particle count over the life: 50 / 0.25 = 200
    // per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 200.f);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_FLOAT_EQ(system->getStartColor().r, 0.5f);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), engine::Size(8, 8));

    auto* batch = engine::ParticleBatchNode::createWithTexture(system->getTexture(), 500);
    batch->addChild(system, 10);
    EXPECT_EQ(batch->getTexture(), system->getTexture());
    EXPECT_EQ(batch->getCapacity(), 500);
}

TEST_F(ParticleTest, MissingOrBrokenFilesGiveNullAndOneLogLine) {
    root.write("particles/broken.plist", "<plist><dict><key>duration</key>");
    // Complete, unlike the broken file, but its root is an array where a dictionary is needed.
    root.write("particles/array.plist", "<plist><array><real>1</real></array></plist>");
    for (const std::string name : {"particles/none.plist", "particles/broken.plist", "particles/array.plist"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count below covers just the two create calls, and the
        // second must not log again.
        engine::LogSink::getInstance().clear();
        EXPECT_EQ(ParticleSystemQuad::create(name), nullptr);
        EXPECT_EQ(ParticleSystemQuad::create(name), nullptr);
        EXPECT_EQ(logCount(name), 1u);
    }
    // A missing texture is logged; the system still runs.
    root.write("particles/bare.plist", particlePlist("1", "0", "gone.png"));
    // Also covers a particle life of 0, which must not break the creation although the emission
    // rate is derived from the life.
    ParticleSystemQuad* bare = ParticleSystemQuad::create("particles/bare.plist");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_EQ(logCount("gone.png"), 1u);
}

TEST_F(ParticleTest, AutoRemoveAfterTheDurationAndTheLastParticles) {
    engine::Scene* scene = runScene();
    ParticleSystemQuad* coded = ParticleSystemQuad::createWithDuration(0.5f);
    coded->setAutoRemoveOnFinish(true);
    scene->addChild(coded);
    // 29 steps are one short of the 30 that make 0.5 s, so the system must still be there.
    frames(29);
    EXPECT_TRUE(coded->isActive());
    EXPECT_EQ(coded->getParent(), scene);
    frames(1);  // 0.5 s
    // Checked through the scene, because coded may be freed once it has been removed.
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // From a file the particles out live 0.25 s more.
    root.write("particles/burst.plist", particlePlist("0.5", "0.25", ""));
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    // After 0.5 s emission has stopped, but particles are still out, so the system must not be
    // removed yet.
    frames(30);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    EXPECT_EQ(burst->getParent(), scene);
    // 44 frames in all, about 0.733 s and one short of the 45 that make 0.75 s.
    frames(14);
    EXPECT_EQ(burst->getParent(), scene);
    frames(1);  // 0.75 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, InfiniteDurationRunsUntilStopped) {
    engine::Scene* scene = runScene();
    ParticleSystemQuad* forever = ParticleSystemQuad::create();
    EXPECT_FLOAT_EQ(forever->getDuration(), ParticleSystem::DURATION_INFINITY);
    scene->addChild(forever);
    ParticleSystemQuad* kept = ParticleSystemQuad::createWithDuration(0.1f);
    scene->addChild(kept);
    // Ten seconds, a hundred times the duration of kept.
    frames(600);
    EXPECT_TRUE(forever->isActive());
    EXPECT_FALSE(kept->isActive());
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), scene);  // no auto-remove: it stays

    // A finished system can be started again in place, without adding it to the scene a second
    // time.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    // Set before the stop, so the system removes itself on the next frame. kept has no such flag
    // and remains the only child.
    forever->setAutoRemoveOnFinish(true);
    forever->stopSystem();
    frames(1);  // removed (and freed with the frame's pool)
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), kept);

    // The pointer is given a new system because the old one is gone. A negative duration such as
    // -7 is stored as DURATION_INFINITY.
    forever = ParticleSystemQuad::create();
    forever->setDuration(-7.f);
    EXPECT_FLOAT_EQ(forever->getDuration(), ParticleSystem::DURATION_INFINITY);
}

}  // namespace
