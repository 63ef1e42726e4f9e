/*
 * Checks the ship itself: spawning, thrust and top speed, the arena edge, the camera, energy and
 * flux, warnings, death and a clean start for the next life. Most tests walk a table of cases, set
 * the ship's fields directly, step the world and compare with values worked out from the rules.
 * Those that need movement, drain or warnings first call untilPlaying(), because a spawning ship
 * does not answer yet. All cases of a test share one ship, so each case sets again whatever it
 * depends on.
 */
#include "Hud/HudBar.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "Player/PlayerSmoke.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"
#include "support/TargetEnemy.hpp"

#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/ParticleEntity.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>
#include <vector>

using test::opacityOf;
using test::postedCount;
using test::scaleOf;
using test::velocityOf;

namespace
{
class PlayerShipTest : public test::ArenaFixture
{
protected:
    // Counts the particles alive in the shared impact effect. The spawn test compares the number
    // before and after, so a rise means that a flash was emitted.
    std::size_t impactParticles() const
    {
        return GameGlobals::get()->m_impactParticles->component()->getSystem()->particleCount();
    }
    std::size_t impactBitsParticles() const
    {
        return GameGlobals::get()->m_impactBitsParticles->component()->getSystem()->particleCount();
    }

    void stopShip() { player().components().physics->setVelocity(0.f, 0.f); }

    // Clears the velocity along with the move, so what is read after one step comes from that
    // step's forces alone.
    void placeShip(float x, float y)
    {
        player().components().physics->setPosition(x, y);
        stopShip();
    }
};

TEST_F(PlayerShipTest, TheShipMaterialisesOverOneAndAHalfSecondsThenFlashesAndAnswers)
{
    // Counted from the very start of the spawn, so this test must not call untilPlaying() first.
    // At 60 steps one second has passed, half of the growing second: 0.5 squared is 0.25, giving
    // opacity 0.25 and scale 0.9 * 0.25 + 0.1 = 0.325. At 84 steps it is 0.9 squared, 0.81.
    struct Moment
    {
        int steps; // since the spawn began
        float scale;
        float opacity;
        PlayerState state;
    };
    // Invisible at a tenth of its size for half a second, then growing with the square of the time.
    const Moment moments[] = {
        {15, 0.1f, 0.f, PlayerState::Spawning},
        {60, 0.9f * 0.25f + 0.1f, 0.25f, PlayerState::Spawning},
        {84, 0.9f * 0.81f + 0.1f, 0.81f, PlayerState::Spawning},
        {90, 1.f, 1.f, PlayerState::Playing},
    };
    int done = 0;
    for (const Moment& moment : moments)
    {
        const std::size_t flashBefore = impactParticles();
        // The table holds totals, so only the difference is stepped: 15, then 45, 24 and 6.
        steps(moment.steps - done);
        done = moment.steps;
        SCOPED_TRACE(moment.steps);
        EXPECT_EQ(player().m_state, moment.state);
        EXPECT_NEAR(scaleOf(player()), moment.scale, 1e-3f);
        EXPECT_NEAR(opacityOf(player()), moment.opacity, 1.f / 255.f);
        EXPECT_NEAR(player().m_smoke->m_intensity,
                    moment.state == PlayerState::Playing ? 1.f : moment.opacity, 1e-3f);
        // The materialise flash comes once, with control.
        EXPECT_EQ(impactParticles() > flashBefore, moment.state == PlayerState::Playing);
    }
}

TEST_F(PlayerShipTest, ThrustDampingAndTopSpeedFollowTheStance)
{
    struct Case
    {
        Stance stance;
        float thrust;   // m/s per update
        float damping;  // with no key held
        float topSpeed; // m/s
    };
    // Green's top speed comes to about 28.4 m/s, Red's is 25. Red also gains half as much speed
    // per update and is damped less once the keys are let go.
    const Case cases[] = {
        {Stance::Green, 4.f, 3.f, (160.f / 30.f) * (160.f / 30.f)},
        {Stance::Red, 2.f, 2.f, 25.f},
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.stance));
        player().setStance(c.stance);
        placeShip(0.f, 0.f);
        devices.pressKey(sf::Keyboard::D);
        step();
        EXPECT_NEAR(velocityOf(player()).x, c.thrust, 1e-3f);
        EXPECT_FLOAT_EQ(player().components().physics->getLinearDamping(), 0.f);
        devices.pressKey(sf::Keyboard::S);
        step();
        EXPECT_NEAR(velocityOf(player()).y, c.thrust, 1e-3f) << "W/A/S/D add up";

        run(3.f);
        // With D and S held, thrust acts on both axes, so one update can add thrust * sqrt(2) on
        // top of the limit: up to about 34.1 m/s in Green and 27.8 in Red.
        const float speed = velocityOf(player()).Length();
        EXPECT_FLOAT_EQ(player().components().physics->getSpeedLimit(), c.topSpeed);
        // The limit applies before this update's thrust is added.
        EXPECT_GE(speed, c.topSpeed - 1e-3f);
        EXPECT_LE(speed, c.topSpeed + c.thrust * std::sqrt(2.f) + 1e-3f);

        devices.releaseKey(sf::Keyboard::D);
        devices.releaseKey(sf::Keyboard::S);
        step();
        EXPECT_FLOAT_EQ(player().components().physics->getLinearDamping(), c.damping);
    }
}

TEST_F(PlayerShipTest, OppositeKeysCancel)
{
    untilPlaying();
    placeShip(0.f, 0.f);
    devices.pressKey(sf::Keyboard::A);
    devices.pressKey(sf::Keyboard::D);
    steps(10);
    EXPECT_FLOAT_EQ(velocityOf(player()).x, 0.f);
}

TEST_F(PlayerShipTest, TheArenaEdgePushesBackHarderTheFurtherTheShipGoes)
{
    struct Case
    {
        sf::Vector2f position;
        b2Vec2 push; // m/s added in one update
    };
    // The push follows 2 * (distance past 6800 / 50) squared + 2, directed back to the centre. At
    // 6900 that is 2 * 2 * 2 + 2 = 10, and at 7000 it is 2 * 4 * 4 + 2 = 34. The edge itself
    // already counts, with the bare 2, while one pixel before it there is none.
    const Case cases[] = {
        {{6799.f, 0.f}, {0.f, 0.f}},
        {{6800.f, 0.f}, {-2.f, 0.f}},
        {{6900.f, 0.f}, {-10.f, 0.f}},             // 2 x 2^2 + 2
        {{0.f, -7000.f}, {0.f, 2.f * 16.f + 2.f}}, // toward the origin from above
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position.x + c.position.y);
        placeShip(c.position.x, c.position.y);
        step();
        EXPECT_NEAR(velocityOf(player()).x, c.push.x, 1e-3f);
        EXPECT_NEAR(velocityOf(player()).y, c.push.y, 1e-3f);
    }
}

TEST_F(PlayerShipTest, TheCameraFollowsATenthOfTheWayAndZoomsOutFasterThanItZoomsIn)
{
    struct Case
    {
        const char* what;
        float zoom;
        bool boss;
        float zoomAfter; // one update later, the ship at rest
    };
    // At rest the zoom aims at 1.8, one more during a boss fight; it closes 1/130 of the gap when zooming
    // in, 1/70 when zooming out.
    const Case cases[] = {
        {"settled", 1.8f, false, 1.8f},
        {"boss arrives", 1.8f, true, 1.8f + 1.f / 70.f},
        {"zoomed out", 3.f, false, 3.f - 1.2f / 130.f},
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        placeShip(1000.f, 0.f);
        // The camera and the boss flag are global, so each case sets them all again. The position
        // holds the negated view centre: a tenth of the way to a ship at 1000 is a centre of 100
        // and a position of -100.
        kb::Camera::position = {0.f, 0.f};
        kb::Camera::setZoom(c.zoom);
        GameGlobals::get()->m_bossActive = c.boss;
        step();
        EXPECT_NEAR(kb::Camera::position.x, -100.f, 0.01f);
        EXPECT_NEAR(kb::Camera::worldView.getCenter().x, 100.f, 0.01f);
        EXPECT_NEAR(kb::Camera::zoom, c.zoomAfter, 1e-4f);
    }
}

TEST_F(PlayerShipTest, EnergyStaysWithinMinusOneAndItsMaximumAndFluxWithinZeroAndItsMaximum)
{
    struct Case
    {
        const char* what;
        // A member function pointer lets one table drive spending, adding and draining through the
        // same loop.
        void (PlayerEntity::*change)(float);
        float amount;
        float energy;
        float flux;
    };
    const Case cases[] = {
        {"spend past empty", &PlayerEntity::spendEnergy, 30000.f, -1.f, 50.f},
        {"spend", &PlayerEntity::spendEnergy, 500.f, 9500.f, 50.f},
        {"add past full", &PlayerEntity::addEnergy, 30000.f, 20000.f, 50.f},
        {"add flux past full", &PlayerEntity::addFlux, 80.f, 10000.f, 100.f},
        {"drain flux past empty", &PlayerEntity::drainFlux, 80.f, 10000.f, 0.f},
        {"negative flux gain", &PlayerEntity::addFlux, -80.f, 10000.f, 0.f},
    };
    // No step runs between setting the fields and reading them, so neither the passive drain nor
    // the flux gain blurs the exact values. Energy stops at -1 rather than 0, while flux stops at
    // 0 even when the gain is negative.
    for (const Case& c : cases)
    {
        player().m_energy = 10000.f;
        player().m_flux = 50.f;
        (player().*c.change)(c.amount);
        EXPECT_FLOAT_EQ(player().m_energy, c.energy) << c.what;
        EXPECT_FLOAT_EQ(player().m_flux, c.flux) << c.what;
    }
}

TEST_F(PlayerShipTest, DamageTakenGrowsWithRedAndFluxAndVanishesInTheFade)
{
    struct Case
    {
        Stance stance;
        float flux;
        bool fading;
        float cost;
    };
    // The flux part grows with the square, 2.56 * (flux / 100) squared: 0.64 at half flux and 2.56
    // at full. Red multiplies the result by 1.5, so a hit of 100 costs 246 in Red at half flux and
    // 356 in Green at full. The fade cancels the cost altogether.
    const Case cases[] = {
        {Stance::Green, 0.f, false, 100.f},
        {Stance::Red, 0.f, false, 150.f},
        {Stance::Red, 50.f, false, (1.f + 0.64f) * 150.f}, // 246
        {Stance::Green, 100.f, false, (1.f + 2.56f) * 100.f},
        {Stance::Red, 50.f, true, 0.f},
    };
    for (const Case& c : cases)
    {
        player().setStance(c.stance);
        player().m_flux = c.flux;
        player().m_energy = 20000.f;
        player().m_fade->m_running = c.fading;
        player().takeDamage(100.f, Harm::GunshipShot);
        EXPECT_NEAR(20000.f - player().m_energy, c.cost, 1e-2f)
            << static_cast<int>(c.stance) << " " << c.flux;
    }
}

TEST_F(PlayerShipTest, TheDamageMultiplierGrowsWithFluxAndRed)
{
    player().m_flux = 50.f;
    EXPECT_FLOAT_EQ(player().getDamageMultiplier(), 1.25f);
    player().setStance(Stance::Red);
    // The stance bonus multiplies the flux bonus instead of adding to it: 1.5625, not 1.5.
    EXPECT_FLOAT_EQ(player().getDamageMultiplier(), 1.25f * 1.25f);
}

TEST_F(PlayerShipTest, PassiveDrainAndFluxGainPerSecond)
{
    struct Case
    {
        Stance stance;
        float flux;
        float drainPerSecond;
    };
    // Red drains 1.5 times as fast as Green. At full flux the ship is 0.06 past the 94 % mark, so
    // the factor is 2470 * 0.0036 + 1 = 9.892 and the drain about 692 a second.
    const Case cases[] = {
        {Stance::Green, 0.f, 70.f},
        {Stance::Red, 0.f, 105.f},
        // Above 94 % flux the drain climbs steeply (flux held at its maximum, so it no longer rises).
        {Stance::Green, 100.f, 70.f * (2470.f * 0.06f * 0.06f + 1.f)},
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        player().setStance(c.stance);
        player().m_energy = 20000.f;
        player().m_flux = c.flux;
        run(1.f);
        EXPECT_NEAR(20000.f - player().m_energy, c.drainPerSecond, c.drainPerSecond * 0.01f);
        EXPECT_NEAR(player().m_flux, std::min(c.flux + 0.65f, 100.f), 0.01f);
    }
}

TEST_F(PlayerShipTest, EachWarningIsPostedOncePerCrossing)
{
    untilPlaying();
    struct Step
    {
        float energy;
        float flux;
        int lowEnergy; // posts so far
        int fluxRising;
        int overload;
    };
    // Each line sets energy and flux for one step and gives the totals expected after it. Low
    // energy is posted at 2300, not again at 2000, and once more only after 5000 has lifted the
    // ship above the mark. The last line jumps from 50 to 100 flux and so crosses both flux marks
    // in one step, posting both warnings.
    const Step script[] = {
        {2460.f, 10.f, 0, 0, 0},   {2300.f, 10.f, 1, 0, 0},   {2000.f, 10.f, 1, 0, 0},
        {5000.f, 10.f, 1, 0, 0},   {2300.f, 10.f, 2, 0, 0},   {20000.f, 80.f, 2, 1, 0},
        {20000.f, 100.f, 2, 1, 1}, {20000.f, 100.f, 2, 1, 1}, {20000.f, 50.f, 2, 1, 1},
        {20000.f, 100.f, 2, 2, 2},
    };
    int lowEnergy = 0, fluxRising = 0, overload = 0;
    for (const Step& s : script)
    {
        player().m_energy = s.energy;
        player().m_flux = s.flux;
        step();
        lowEnergy += postedCount("Energy nearly depleted!");
        fluxRising += postedCount("Flux levels rising");
        overload += postedCount("Flux overload!");
        EXPECT_EQ(lowEnergy, s.lowEnergy) << s.energy << " " << s.flux;
        EXPECT_EQ(fluxRising, s.fluxRising) << s.energy << " " << s.flux;
        EXPECT_EQ(overload, s.overload) << s.energy << " " << s.flux;
        // Clear the line so that each count is new posts only.
        GameMessage* line = GameGlobals::get()->m_gameMessage.get();
        line->m_queue.clear();
        line->m_message.clear();
    }
}

TEST_F(PlayerShipTest, EmptyEnergyKillsTheShipWithABlastOnEnemiesWithin1300Pixels)
{
    untilPlaying();
    // The two targets stand one pixel inside and one pixel outside the blast radius, so a small
    // change of the radius shows at once.
    auto* near = spawnAt<test::TargetEnemy>(1299.f, 0.f);
    auto* far = spawnAt<test::TargetEnemy>(0.f, 1301.f);
    step();
    player().spendEnergy(30000.f);
    EXPECT_FLOAT_EQ(player().m_energy, -1.f);
    EXPECT_FALSE(player().m_dead) << "death is decided by the ship's own test";
    // The ship can still move in the step that kills it. Flying up and to the right keeps it from
    // bringing the lower target within reach before the blast, and shows that death stops a moving
    // ship.
    player().components().physics->setVelocity(5.f, -5.f); // away from the far one
    step();
    EXPECT_TRUE(player().m_dead);
    EXPECT_NEAR(near->damageTaken(), 1000.f, 1e-2f);
    EXPECT_FLOAT_EQ(far->damageTaken(), 0.f);
    EXPECT_FLOAT_EQ(opacityOf(player()), 0.f);
    EXPECT_EQ(velocityOf(player()).Length(), 0.f);

    // Dead: held still, no drain, no controls, no second blast.
    devices.pressKey(sf::Keyboard::D);
    // A full second with a key held leaves time for thrust, drain or a second blast to show. The
    // energy must stay at exactly -1 and the near target's damage at 1000.
    run(1.f);
    EXPECT_EQ(velocityOf(player()).Length(), 0.f);
    EXPECT_FLOAT_EQ(player().m_energy, -1.f);
    EXPECT_NEAR(near->damageTaken(), 1000.f, 1e-2f);
}

TEST_F(PlayerShipTest, BulletsHurtTheShipExceptDuringTheFadeAndAfterDeath)
{
    struct Case
    {
        const char* what;
        bool fading;
        bool dead;
        float cost;
        bool bulletSurvives;
    };
    const Case cases[] = {
        {"plain hit", false, false, 100.f, false},
        {"fading", true, false, 0.f, true},
        {"dead", false, true, 0.f, true},
    };
    untilPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        placeShip(0.f, 0.f);
        player().m_energy = 10000.f;
        player().m_flux = 0.f;
        player().m_dead = c.dead;
        auto* shooter = spawnAt<test::TargetEnemy>(400.f, 0.f);
        auto* bullet = kb::World::spawn<test::ProbeBullet>(100.f);
        // Fired from 400 pixels to the right at angle Pi, straight back at the ship in the origin.
        // At that distance the shooter also stays outside the 250 pixels that the fade's own
        // pulses reach.
        shooter->fireBullet(bullet, kb::math::Pi, 60.f, 30.f);
        // A bullet that hits is gone from the world, so its survival is read through this
        // reference and not through the raw pointer.
        const kb::EntityRef<test::ProbeBullet> shot(bullet);
        if (c.fading)
            devices.pressKey(sf::Keyboard::LShift);
        player().m_flux = c.fading ? 50.f : 0.f;
        const float before = player().m_energy;
        // Half a second: the living ship loses 70 * 30 / 60 = 35 energy to the drain, which is
        // added to the expected cost below. The fade uses flux instead, and 50 is plenty for that
        // time.
        steps(30);
        // Neither the passive drain nor the fade's own cost counts here: only what the bullet took.
        const float drained = c.dead ? 0.f : 70.f * 30.f / 60.f;
        EXPECT_NEAR(before - player().m_energy, c.cost + drained, 1.f);
        EXPECT_EQ(shot.get() != nullptr, c.bulletSurvives);
        devices.releaseKey(sf::Keyboard::LShift);
        // A bullet that passed through is still flying and could strike in the next case, so it is
        // removed along with the shooter before the ship is made vulnerable again.
        if (shot.get())
            shot->destroy();
        shooter->destroy();
        player().m_dead = false;
        run(1.f);
    }
}
TEST_F(PlayerShipTest, ANewLifeTakesNothingFromTheGameBefore)
{
    untilPlaying();
    // A lash under way and smoke in the air when the game ends, then half a minute behind the menu.
    player().components().physics->setVelocity(100.f, 0.f);
    run(0.5f);
    tapKey(sf::Keyboard::E);
    ASSERT_TRUE(player().m_lash->m_running);
    // Reset comes before the ship is switched off, and the lash and smoke must be cleared right
    // then, not at the next update, since the ship is inactive for the half minute that follows.
    player().reset();
    player().setActive(false);
    EXPECT_FALSE(player().m_lash->m_running);
    EXPECT_EQ(player().m_lash->m_intensity, 0.f);
    EXPECT_EQ(player().m_smoke->getComponent<kb::ParticleComponent>()->getSystem()->particleCount(), 0u);
    run(30.f);

    player().beginSpawn();
    step();
    // The two bars are listed by hand beside the ship's children and the ship itself, so that
    // everything that stood idle with it is checked.
    std::vector<const kb::Entity*> companions{player().m_energyBar.get(), player().m_fluxBar.get()};
    for (const kb::Entity* child : kb::World::getChildren(&player()))
        companions.push_back(child);
    companions.push_back(&player());
    // An ordinary step lasts 1/60 s, about 0.0167. An entity whose clock had run on behind the
    // menu would report some 30 seconds here and make its effects leap ahead.
    for (const kb::Entity* entity : companions)
        EXPECT_LT(entity->m_deltaSeconds, 0.02f) << "a step spans the time the ship stood idle";
    EXPECT_LT(impactBitsParticles(), 10u) << "no lash trail poured out over the new game";
}
} // namespace
