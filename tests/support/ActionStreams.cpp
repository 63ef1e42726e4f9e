#include "support/ActionStreams.hpp"

#include "Replay/ReplayFile.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace test
{
namespace
{
// Numbers made from the generator's raw output alone: the standard distributions differ between
// libraries.
class Dice
{
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    float uniform(float begin, float end)
    {
        return begin + (end - begin) * static_cast<float>(m_engine() >> 8) / 16777216.f;
    }
    int pick(int count) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(count)); }
    bool chance(float perStep) { return uniform(0.f, 1.f) < perStep; }
    /// Steps until an event that comes on average every `seconds`.
    int stepsWithin(float seconds) { return 1 + static_cast<int>(uniform(0.3f, 1.7f) * seconds * 60.f); }

private:
    std::mt19937 m_engine;
};

// A button pressed now and then, for one step (a press) or for a while (a hold).
class Button
{
public:
    /// Up for `upSeconds` on average, then down for `downSeconds` on average.
    Button(float upSeconds, float downSeconds) : m_up(upSeconds), m_down(downSeconds) {}

    bool hold(Dice& dice)
    {
        if (--m_wait <= 0)
        {
            m_isDown = !m_isDown;
            m_wait = dice.stepsWithin(m_isDown ? m_down : m_up);
        }
        return m_isDown;
    }
    /// True in the one step it happens.
    bool press(Dice& dice)
    {
        if (--m_wait > 0)
            return false;
        m_wait = dice.stepsWithin(m_up);
        return true;
    }

private:
    float m_up, m_down;
    bool m_isDown = false;
    int m_wait = 1;
};

// The ship under thrust, with the game's drag, kept in the arena.
struct Ship
{
    sf::Vector2f position{0.f, 0.f};
    sf::Vector2f velocity{0.f, 0.f};
    sf::Vector2f camera{0.f, 0.f};

    void step(sf::Vector2f thrust)
    {
        velocity = (velocity + thrust * 0.45f) * 0.96f;
        position += velocity;
        for (float* axis : {&position.x, &position.y})
            *axis = std::clamp(*axis, -1400.f, 1400.f);
        camera += (position - camera) * 0.1f;
    }
};

// The mouse in screen pixels from the window's middle: rests, then sweeps to a new point.
class Mouse
{
public:
    void step(Dice& dice)
    {
        if (--m_wait <= 0)
        {
            m_moving = !m_moving;
            m_wait = dice.stepsWithin(0.6f);
            m_target = {dice.uniform(-900.f, 900.f), dice.uniform(-500.f, 500.f)};
        }
        if (!m_moving)
            return;
        const sf::Vector2f toTarget = m_target - sf::Vector2f(m_pixel);
        m_pixel += sf::Vector2i(std::lround(toTarget.x * 0.12f + dice.uniform(-2.f, 2.f)),
                                std::lround(toTarget.y * 0.12f + dice.uniform(-2.f, 2.f)));
    }

    /// Where it points in the play field, as the input's world position gives it: whole units.
    sf::Vector2f world(const Ship& ship) const
    {
        const sf::Vector2f field = ship.camera + sf::Vector2f(m_pixel) * 1.5f;
        return {std::trunc(field.x), std::trunc(field.y)};
    }

private:
    sf::Vector2i m_pixel{200, -100};
    sf::Vector2f m_target;
    bool m_moving = false;
    int m_wait = 30;
};

class Buttons
{
public:
    void step(Dice& dice, StepActions& actions)
    {
        actions.fire = m_fire.hold(dice);
        actions.fade = m_fade.hold(dice);
        actions.stance = m_stance.hold(dice);
        actions.charge = m_charge.press(dice);
        actions.lash = m_lash.press(dice);
        actions.pause = m_pause.press(dice);
    }

private:
    Button m_fire{0.4f, 2.5f}, m_fade{8.f, 0.5f}, m_stance{12.f, 0.2f};
    Button m_charge{3.f, 0.f}, m_lash{4.f, 0.f}, m_pause{300.f, 0.f};
};

float thrustKey(Dice& dice, float now)
{
    // Mostly moving: a key is let go a third of the time.
    const float keys[] = {-1.f, 1.f, 0.f};
    const float next = keys[dice.pick(3)];
    return next == now ? keys[(dice.pick(2) + (next == 0.f ? 0 : 2)) % 3] : next;
}
} // namespace

std::vector<StepActions> busyMouseRun(std::uint32_t steps, std::uint32_t seed)
{
    Dice dice(seed);
    Ship ship;
    Mouse mouse;
    Buttons buttons;
    StepActions actions;
    std::vector<StepActions> run;
    run.reserve(steps);
    for (std::uint32_t step = 0; step < steps; ++step)
    {
        // Each axis changes about one and a half times a second.
        for (float* axis : {&actions.thrust.x, &actions.thrust.y})
            if (dice.chance(1.5f / 60.f))
                *axis = thrustKey(dice, *axis);
        // Opposite keys held together cancel out, but still ask for thrust.
        if (dice.chance(0.5f / 60.f))
            actions.thrustAsked = !actions.thrustAsked;
        actions.thrustAsked = actions.thrustAsked || actions.thrust != sf::Vector2f();
        ship.step(actions.thrust);
        mouse.step(dice);
        const sf::Vector2f to = mouse.world(ship);
        actions.aim = std::atan2(to.y - ship.position.y, to.x - ship.position.x);
        buttons.step(dice, actions);
        run.push_back(actions);
    }
    return run;
}

std::vector<StepActions> busyPadRun(std::uint32_t steps, std::uint32_t seed)
{
    Dice dice(seed);
    Ship ship;
    Buttons buttons;
    StepActions actions;
    // Both sticks glide toward new places and rest there. Their axes read in 65536 steps, and the thrust
    // starts past the dead zone, as the gamepad's axes do.
    sf::Vector2f left, right{1.f, 0.f}, leftTarget, rightTarget{1.f, 0.f};
    std::vector<StepActions> run;
    run.reserve(steps);
    const auto glide = [&](sf::Vector2f& stick, sf::Vector2f target, float rate)
    {
        stick += (target - stick) * rate;
        return sf::Vector2f(std::round(stick.x * 32767.f) / 32767.f, std::round(stick.y * 32767.f) / 32767.f);
    };
    const auto pastDeadZone = [](float axis)
    { return std::fabs(axis) < 0.25f ? 0.f : std::copysign((std::fabs(axis) - 0.25f) / 0.75f, axis); };
    for (std::uint32_t step = 0; step < steps; ++step)
    {
        if (dice.chance(2.f / 60.f))
            leftTarget = {dice.uniform(-1.f, 1.f), dice.uniform(-1.f, 1.f)};
        if (dice.chance(1.5f / 60.f))
            rightTarget = dice.chance(0.3f) ? sf::Vector2f()
                                            : sf::Vector2f(dice.uniform(-1.f, 1.f), dice.uniform(-1.f, 1.f));
        const sf::Vector2f thrust = glide(left, leftTarget, 0.2f);
        actions.thrust = {std::clamp(pastDeadZone(thrust.x), -1.f, 1.f),
                          std::clamp(pastDeadZone(thrust.y), -1.f, 1.f)};
        actions.thrustAsked = actions.thrust != sf::Vector2f();
        ship.step(actions.thrust);
        const sf::Vector2f aim = glide(right, rightTarget, 0.25f);
        if (aim.x != 0.f || aim.y != 0.f)
            actions.aim = std::atan2(aim.y, aim.x);
        buttons.step(dice, actions);
        run.push_back(actions);
    }
    return run;
}
Replay idleReplay(std::uint32_t steps)
{
    Replay replay;
    const RecordingGame running = runningGame();
    replay.header.gameVersion = running.version;
    replay.header.dataHash = running.dataHash;
    replay.header.steps = steps;
    replay.actions.resize(steps);
    return replay;
}
} // namespace test
