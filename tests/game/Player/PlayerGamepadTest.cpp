/*
 * Drives the ship with a scripted gamepad and checks that it obeys the same rules as keyboard and
 * mouse. The fixture waits until the ship can be controlled, fixes the button numbering and plugs
 * in pad 0; the tests then move axes or buttons, step the game and read velocity, bolts, stance
 * and the abilities' running flags. Input counts from the next step on, so a release and a new
 * press need a step between them.
 */
#include "Player/PlayerBullet.hpp"
#include "Player/PlayerCharge.hpp"
#include "Player/PlayerEntity.hpp"
#include "Player/PlayerFade.hpp"
#include "Player/PlayerLash.hpp"
#include "Player/Stance.hpp"
#include "support/ArenaFixture.hpp"
#include "support/PlayerProbes.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/Math.hpp>

#include <cmath>

using sf::Joystick;
using test::velocityOf;

namespace
{
// The Xbox-style numbering of data/controllers.kbl under the Linux driver: these tests script the pad that
// way on every platform (the Windows numbering has tests of its own, GamepadPlatformsTest).
constexpr unsigned ButtonA = 0, ButtonB = 1, ButtonY = 3;

class PlayerGamepadTest : public test::ArenaFixture
{
protected:
    void SetUp() override
    {
        untilPlaying(); // the game loads its platform's layouts
        // Has to come after untilPlaying(), which loads the platform's own layouts and would
        // otherwise replace these. The step after connecting lets the game notice the pad before a
        // test uses it.
        kb::Gamepad::loadLayouts("data/controllers.kbl", "linux");
        devices.connectPad(0);
        step();
    }

    void tilt(Joystick::Axis x, Joystick::Axis y, float px, float py)
    {
        devices.movePadAxis(0, x, px);
        devices.movePadAxis(0, y, py);
    }

    /// Bolts fired while `hold` keeps the trigger (or the mouse button) down for `seconds`.
    int boltsWhileHeld(float seconds)
    {
        int fired = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
        {
            const std::size_t before = countOf<PlayerBullet>();
            // Refilled before each step so that a long hold never stops firing for want of energy.
            // The count goes up by one for each step that ends with more bolts than it began with.
            player().m_energy = player().m_maxEnergy;
            step();
            fired += countOf<PlayerBullet>() > before ? 1 : 0;
        }
        return fired;
    }

    // Finds the bolt with the highest serial among those alive, or null if there are none. Its
    // angle shows the latest aim, while older bolts in flight still carry earlier ones.
    PlayerBullet* newestBolt() const
    {
        PlayerBullet* newest = nullptr;
        for (const auto& entity : kb::World::getEntities())
            if (auto* bolt = dynamic_cast<PlayerBullet*>(entity.get()))
                if (!newest || bolt->serial() > newest->serial())
                    newest = bolt;
        return newest;
    }
};

TEST_F(PlayerGamepadTest, TheLeftStickThrustsAsFarAsItIsTiltedAndNeverMoreThanTheKeys)
{
    const float thrust = stanceTraits(player().m_stance).thrust;
    // The half tilt fits a dead zone of 20 with the rest stretched to full range: (60 - 20) / (100
    // - 20) = 0.5. The diagonal is held to length 1, so each axis gets 0.7071, and stick plus key
    // is held to 1 in the same way.
    const struct
    {
        const char* what;
        float stickX, stickY;
        bool keyD;
        float expectX, expectY; // share of the keys' thrust
    } cases[] = {
        {"half tilt", 60.f, 0.f, false, 0.5f, 0.f},
        {"full tilt down", 0.f, 100.f, false, 0.f, 1.f},
        {"diagonal", 100.f, 100.f, false, 0.7071f, 0.7071f},
        {"stick and key together", 100.f, 0.f, true, 1.f, 0.f},
        {"stick against key", -100.f, 0.f, true, 0.f, 0.f},
        {"inside the dead zone", 15.f, -10.f, false, 0.f, 0.f},
        {"key alone", 0.f, 0.f, true, 1.f, 0.f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        tilt(Joystick::X, Joystick::Y, c.stickX, c.stickY);
        if (c.keyD)
            devices.pressKey(sf::Keyboard::D);
        step(); // the input arrives
        // Stopped after the input has arrived, so the velocity read after the next step is exactly
        // one update's thrust and nothing left from the case before.
        player().components().physics->setVelocity(0.f, 0.f);
        step();
        EXPECT_NEAR(velocityOf(player()).x, c.expectX * thrust, 0.01f * thrust);
        EXPECT_NEAR(velocityOf(player()).y, c.expectY * thrust, 0.01f * thrust);
        if (c.keyD)
            devices.releaseKey(sf::Keyboard::D);
    }
}

TEST_F(PlayerGamepadTest, TheCannonAimsAlongTheRightStickKeepsThatAimAtRestAndTheMouseTakesOver)
{
    // With the mouse at angle 0 and the stick pointing to -Pi / 2, the bolt's angle tells which of
    // the two set the aim. The trigger stays pulled to the end, so fresh bolts keep showing the
    // current aim.
    aimAt(player().worldPosition().x + 800.f, player().worldPosition().y); // the mouse sits to the right
    tilt(Joystick::U, Joystick::V, 0.f, -100.f);                           // up
    devices.movePadAxis(0, Joystick::R, 100.f);
    steps(2);
    ASSERT_NE(newestBolt(), nullptr);
    EXPECT_NEAR(newestBolt()->m_angle, -kb::math::Pi / 2.f, 1e-3f);

    tilt(Joystick::U, Joystick::V, 0.f, 0.f);
    run(1.f);
    EXPECT_NEAR(newestBolt()->m_angle, -kb::math::Pi / 2.f, 1e-3f) << "the stick at rest keeps the aim";

    devices.moveMouse({3, 4});
    run(1.f);
    EXPECT_NEAR(newestBolt()->m_angle, 0.f, 0.02f) << "toward the mouse again";
}

TEST_F(PlayerGamepadTest, TheRightTriggerFiresAtTheStancesIntervalLikeTheMouseButton)
{
    aimAt(player().worldPosition().x + 800.f, player().worldPosition().y);
    devices.pressButton(sf::Mouse::Left);
    const int byMouse = boltsWhileHeld(2.f);
    devices.releaseButton(sf::Mouse::Left);
    // The pause lets the firing interval run out, so both counts start with a cannon that is
    // ready.
    run(1.f);
    devices.movePadAxis(0, Joystick::R, 80.f);
    const int byTrigger = boltsWhileHeld(2.f);
    // Guards the comparison below, which two counts of zero would also pass.
    EXPECT_GT(byMouse, 2);
    EXPECT_EQ(byTrigger, byMouse);
}

TEST_F(PlayerGamepadTest, HoldingYChangesTheStanceOnceUntilItIsLetGo)
{
    player().m_flux = 60.f;
    const Stance first = player().m_stance;
    devices.pressPadButton(0, ButtonY);
    // Three seconds is twice the time the later press gets for a full change, so a second change
    // would have had room to start or even finish, bringing the first stance back.
    run(3.f);
    EXPECT_NE(player().m_stance, first) << "one change";
    EXPECT_FALSE(player().m_stanceChanging) << "held on, the latch keeps a second one from starting";

    devices.releasePadButton(0, ButtonY);
    step();
    // Filled up again so that the flux rule can't refuse the second change; the last part lowers
    // it to 1 to provoke just that refusal and its message.
    player().m_flux = 60.f;
    devices.pressPadButton(0, ButtonY);
    run(1.5f);
    EXPECT_EQ(player().m_stance, first) << "a fresh press changes back";

    devices.releasePadButton(0, ButtonY);
    step();
    player().m_flux = 1.f; // under 5 %
    devices.pressPadButton(0, ButtonY);
    step();
    EXPECT_FALSE(player().m_stanceChanging) << "the same flux rule as Space";
    EXPECT_EQ(test::postedCount("Stance change requires flux"), 1);
}

TEST_F(PlayerGamepadTest, TheLeftTriggerChargesAPressLashesAndBHeldFades)
{
    ASSERT_EQ(player().m_stance, Stance::Green);
    aimAt(player().worldPosition().x + 800.f, player().worldPosition().y);
    devices.movePadAxis(0, Joystick::Z, 100.f);
    step();
    EXPECT_TRUE(player().m_charge->m_running);
    // A trigger runs from -100 at rest to 100 fully pulled, so letting go means -100, not 0.
    devices.movePadAxis(0, Joystick::Z, -100.f);
    run(1.f);

    devices.pressPadButton(0, ButtonA);
    step();
    EXPECT_TRUE(player().m_lash->m_running);
    devices.releasePadButton(0, ButtonA);
    run(2.f);

    player().m_flux = 50.f;
    devices.pressPadButton(0, ButtonB);
    steps(2);
    EXPECT_TRUE(player().m_fade->m_running);
    devices.releasePadButton(0, ButtonB);
    step();
    EXPECT_FALSE(player().m_fade->m_running);
}
} // namespace
