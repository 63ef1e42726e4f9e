/*
 * Spawns sixty explosions one after another on the same ship and steps the world until each is
 * gone, checking its place, starting scale, growth and ending on the way. The scale is sampled
 * before a step and compared after it, and the tally of sequences is judged once all sixty have
 * played.
 */
#include "Effects/ExplosionEffect.hpp"
#include "support/ArenaFixture.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Transform.hpp>

namespace
{
class ExplosionEffectTest : public test::ArenaFixture
{
};

TEST_F(ExplosionEffectTest, PlaysOneOfTwoSequencesGrowsFromFrameFiftyAndEndsWithItsSequence)
{
    auto* ship = spawnAt<test::TargetEnemy>(700.f, -300.f);
    step();
    int slower = 0;
    const int explosions = 60;
    for (int i = 0; i < explosions; ++i)
    {
        auto* boom = kb::World::spawn<ExplosionEffect>(*ship);
        boom->setRandomScale(1.1f, 1.6f);
        const kb::EntityRef<ExplosionEffect> ref(boom);
        const kb::Transform& place = *boom->getComponent<kb::Transform>();
        EXPECT_EQ(place.m_position, sf::Vector2f(700.f, -300.f));
        EXPECT_GE(place.m_scale.x, 1.1f);
        EXPECT_LE(place.m_scale.x, 1.6f);
        const std::string sequence = boom->getComponent<kb::Animation>()->getCurrent();
        slower += sequence == "explode_slower";

        float scaleAtFifty = 0.f;
        int updates = 0;
        // The cap of 300 updates turns an effect that never ends into a failed assertion instead
        // of a hang.
        while (ref.get() && !ref->isDestroyed() && updates < 300)
        {
            const float scale = place.m_scale.x;
            step();
            ++updates;
            // The step may have removed the effect, and place refers into it, so nothing below may
            // run then.
            if (!ref.get())
                break;
            // The sequence moves on before the explosion's own update in the same step.
            if (ref->getComponent<kb::Animation>()->getFrame() < ExplosionEffect::GrowthFrame)
            {
                EXPECT_FLOAT_EQ(place.m_scale.x, scale) << "no growth before frame 50";
            }
            else if (scaleAtFifty == 0.f)
            {
                // Zero means no growth seen yet, so only the first update at or past frame 50 is
                // checked.
                scaleAtFifty = scale;
                EXPECT_GT(place.m_scale.x, scale) << "growing from frame 50";
            }
        }
        ASSERT_TRUE(ref.get() == nullptr || ref->isDestroyed()) << sequence << " never ended";
        EXPECT_GT(scaleAtFifty, 0.f);
        step();
    }
    // One in three, drawn from {0, 1, 2}.
    EXPECT_GT(slower, explosions / 6);
    // About 20 of 60 are expected, and the two bounds accept 11 to 29.
    EXPECT_LT(slower, explosions / 2);
}
} // namespace
