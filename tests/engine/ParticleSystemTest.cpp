/*
 * Checks particle systems through whole frames of a live scene: a system is added to the scene,
 * frames are run, and its particle count, positions or draw commands are read back. The random
 * generator is seeded before each test so that emission repeats. Two tests load a particle file,
 * and two use a one-particle system that stays put, so its positions and colours can be worked out
 * by hand. The last test feeds broken texts straight to the parser and looks for the reason in the
 * caught log.
 */
#include "engine/render/ParticleSystem.h"

#include "RenderFixture.h"

#include <string>
#include <vector>

using eng::ParticlePositionType;
using eng::ParticleSystemQuad;
using eng::Vec2;

namespace {

class ParticleSystemTest : public enginetest::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The generator is one shared instance, so without a fixed seed the particles would depend
        // on which tests ran before.
        eng::Random::getInstance().seed(7);
    }
    // One particle at a time that stands still where it was emitted, for ten seconds.
    static ParticleSystemQuad* still(ParticlePositionType type)
    {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(1);
        // At 1000 a second, one 1/60 s frame is due about 16 particles, so the first frame is sure
        // to emit, and the total of one caps that at a single particle.
        system->setEmissionRate(1000);
        system->setLife(10);
        system->setSpeed(0);
        system->setPositionType(type);
        return system;
    }
    std::vector<Vec2> positions(const eng::ParticleSystem* system)
    {
        std::vector<Vec2> found;
        for (int i = 0; i < system->getParticleCount(); ++i)
            found.push_back(system->getParticlePosition(i));
        return found;
    }
};

TEST_F(ParticleSystemTest, ParticleFileEmitsForItsDurationAndAutoRemovesWhenTheLastDies)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create("effects/particles/sparkle.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::RELATIVE);
    EXPECT_EQ(system->getTotalParticles(), 10);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(360, 640);
    scene->addChild(system);

    run(0.25f);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 5); // 20 a second for a quarter of a second
    step();
    const auto commands = commandsOf(system);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, eng::DrawCommand::Kind::Particle);
    EXPECT_EQ(commands[0].image, "effects/particles/spark.png");
    EXPECT_TRUE(commands[0].placeholder); // no such image among the fixtures

    run(0.3f); // past the duration; the last particles are still alive
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0);
    // About 0.57 s have passed by now (0.25 s, one frame, 0.3 s). Auto-removal has to wait for the
    // last particle, not just for the end of emission.
    EXPECT_EQ(system->getParent(), scene);
    run(0.3f);
    // The scene's child count is read, not the system, because removal may have destroyed the
    // system.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly)
{
    auto play = [&](uint32_t seed) {
        // Seeding inside the play puts the generator back to the same start each time; otherwise
        // the second play would carry on where the first left it.
        eng::Random::getInstance().seed(seed);
        ParticleSystemQuad* system = ParticleSystemQuad::create("effects/particles/sparkle.plist");
        scene->addChild(system);
        run(0.4f);
        // Positions are copied out before the system leaves the scene, since it may not outlive
        // the removal.
        auto found = positions(system);
        system->removeFromParent();
        return found;
    };
    const auto first = play(11);
    const auto second = play(11);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]);
    EXPECT_NE(play(12)[0], first[0]);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatEmittedParticlesFollow)
{
    struct Case {
        ParticlePositionType type;
        Vec2 afterParentMoves; // in the system's space
        Vec2 afterSystemMoves;
    };
    // The particle is emitted at world (100, 100). With the parent at (50, 0) the system's origin
    // is at (150, 100), so a FREE particle is seen at (-50, 0); with the system then at (130, 150)
    // the origin is (180, 150), giving (-80, -50). A RELATIVE particle is fixed in the parent's
    // space, so only the system's own move of (30, 50) shows, reversed. A GROUPED one moves with
    // the system.
    const Case cases[] = {
        {ParticlePositionType::FREE, Vec2(-50, 0), Vec2(-80, -50)},
        {ParticlePositionType::RELATIVE, Vec2(0, 0), Vec2(-30, -50)},
        {ParticlePositionType::GROUPED, Vec2(0, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        auto* parent = eng::Node::create();
        scene->addChild(parent);
        ParticleSystemQuad* system = still(c.type);
        system->setPosition(100, 100);
        parent->addChild(system);
        // The particle must be emitted before either node moves. No frame runs after this one, so
        // the positions read below have to follow from the nodes' current places.
        step();
        ASSERT_EQ(system->getParticleCount(), 1);
        parent->setPosition(50, 0);
        EXPECT_TRUE(system->getParticlePosition(0).fuzzyEquals(c.afterParentMoves, 1e-3f));
        system->setPosition(130, 150);
        EXPECT_TRUE(system->getParticlePosition(0).fuzzyEquals(c.afterSystemMoves, 1e-3f));
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ColourGoesFromStartToEndOverALife)
{
    ParticleSystemQuad* system = still(ParticlePositionType::GROUPED);
    // Replaces the ten seconds set by still(), so that half a second is half a life.
    system->setLife(1);
    system->setStartColor(eng::Color4F(1, 0, 0, 1));
    system->setEndColor(eng::Color4F(0, 0, 1, 0));
    system->setStartSize(30);
    system->setEndSize(10);
    scene->addChild(system);
    run(0.5f); // emitted in the first frame and aged by every frame since: half its life
    const auto commands = commandsOf(system);
    ASSERT_EQ(commands.size(), 1u);
    // Halfway from (1, 0, 0, 1) to (0, 0, 1, 0) is 0.5 for red, blue and alpha, or 127.5 of 255.
    // One frame too many or too few would shift these by about 4 and the size by 0.33, so the
    // tolerances catch it.
    EXPECT_NEAR(commands[0].color.r, 128, 1);
    EXPECT_NEAR(commands[0].color.g, 0, 1);
    EXPECT_NEAR(commands[0].color.b, 128, 1);
    EXPECT_NEAR(commands[0].color.a, 128, 1);
    EXPECT_NEAR(commands[0].size.width, 20.f, 0.01f);

    // Stopped, the particle plays out; reset starts emitting again.
    system->stopSystem();
    // The particle is already 0.5 s old, so 0.6 s more takes it past its life of 1 s, and a
    // stopped system emits no successor.
    run(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    step();
    EXPECT_EQ(system->getParticleCount(), 1);
}

TEST_F(ParticleSystemTest, BrokenParticleFilesAreRefusedWithAReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "not JSON"},
        {"\"x\"", "root is not an object"},
        {"{\"totalParticles\": 0}", "\"totalParticles\" must be an integer in range"},
        {"{\"totalParticles\": 2.5}", "\"totalParticles\" must be an integer in range"},
        {"{\"totalParticles\": 1000000}", "\"totalParticles\" must be an integer in range"},
        {"{\"life\": -1}", "\"life\" must be a number"},
        {"{\"speed\": \"fast\"}", "\"speed\" must be a number"},
        {"{\"gravity\": [0]}", "\"gravity\" must be [x, y]"},
        {"{\"startColor\": [1, 1, 1, 2]}", "\"startColor\" must be [r, g, b, a]"},
        {"{\"texture\": 5}", "\"texture\" must be a string"},
        {"{\"positionType\": \"sideways\"}", "\"positionType\" must be free"},
        {"{\"duration\": -0.5}", "\"duration\" must be -1"},
    };
    for (const Case& c : cases) {
        // Several cases share a reason, so a line left from the case before could make this one
        // pass wrongly.
        logLines.clear();
        EXPECT_FALSE(eng::ParticleConfig::parse(c.text, "bad.json")) << c.text;
        EXPECT_TRUE(logged(c.reason)) << c.text << " logged: "
                                      << (logLines.empty() ? "" : logLines.back());
    }
    // Every key is optional: an empty object parses.
    EXPECT_TRUE(eng::ParticleConfig::parse("{}", "empty.json"));
    EXPECT_EQ(ParticleSystemQuad::create("effects/particles/none.plist"), nullptr);
    // The file was asked for as .plist, but the name looked up and logged ends in .json.
    EXPECT_TRUE(logged("effects/particles/none.json: file not found"));
}

} // namespace
