/*
 * Runs a particle system with one emitter for an entity: builds it from a texture, configures it
 * from a prefab, moves it along with the entity and queues it for drawing. rebuild() creates
 * system and emitter together; as long as no texture has been found both are null, and the emitter
 * settings and affectors have no effect. A rebuild discards what the previous system was given, so
 * parsePrefab() loads the texture before it reads the settings. Once attached, update() places the
 * emitter and then advances the simulation by the time its clock measured, while draw() runs from
 * the entity's draw callbacks.
 */
#include <kobal/Game/Components/ParticleComponent.hpp>

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/DrawBatch.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/ShaderBlock.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>

#include <algorithm>
#include <cmath>

namespace kb
{
namespace
{
constexpr float MaxEmissionRate = 100000.f;
/// Prewarming longer than this would stall start-up for nothing a player could see.
const sf::Time MaxPrewarm = sf::seconds(60.f);
// Fixed time step of prewarm(), close to one frame at 60 per second. With the 60 s cap above, a
// warm-up takes at most 60000 / 16 = 3750 steps.
const sf::Time PrewarmStep = sf::milliseconds(16);
/// A particle living a day lives for ever to a player; far beyond it, sf::Time's count of microseconds
/// overflows (3e38 seconds came out negative).
constexpr float MaxLifetimeSeconds = 86400.f;

// Clamps in both directions, since a large negative value would overflow as well. 1e10 becomes
// 86400 s; -5 stays -5 s, as the sign is not corrected here.
sf::Time lifetime(float seconds)
{
    return sf::seconds(std::clamp(seconds, -MaxLifetimeSeconds, MaxLifetimeSeconds));
}

void report(const std::string& text)
{
    Log::stream << text;
    Log::flush(Log::Error);
}

void reportMissingTexture(const std::string& id)
{
    report("Prefab particle texture '" + id + "' could not be retrieved.");
}
} // namespace

// A texture that cannot be found leaves the component without a system: it draws nothing until
// parsePrefab() supplies one that loads. The id is kept so that parsePrefab() does not report the
// same failure twice.
ParticleComponent::ParticleComponent(const std::string& textureId) : m_textureId(textureId)
{
    m_updateOrder = 40;
    if (const TextureAsset* texture = AssetManager::getTexture(textureId))
        rebuild(*texture->get());
    else
        reportMissingTexture(textureId);
}

ParticleComponent::~ParticleComponent() = default;

// Replaces the whole system, so earlier emitter settings and affectors are lost and the defaults
// below apply. m_emitter refers to an emitter of m_system and must be renewed together with it.
void ParticleComponent::rebuild(const sf::Texture& texture)
{
    m_system = std::make_unique<ParticleSystem>(&texture);
    m_emitter = &m_system->addEmitter();
    m_emitter->setEmissionRate(10.f);
    m_emitter->setParticleLifetime(distributions::constant(sf::seconds(3.f)));
    m_emitter->setParticleRotation(distributions::uniform(0.f, 360.f));
    m_emitter->setParticleVelocity(distributions::circle({0.f, 0.f}, 350.f));
}

void ParticleComponent::attach()
{
    // placeEmitter() reads the Transform without checking for it, so one is added here if the
    // entity has none.
    if (!getEntity()->hasComponent<Transform>())
        getEntity()->attachComponent(new Transform());
    // The callback captures this, so it may run only while the component exists at the same
    // address.
    getEntity()->m_drawCallbacks.push_back([this](sf::RenderTarget& target) { draw(target); });
    if (m_emitter)
        m_emitter->setParticlePosition(
            distributions::constant(getEntity()->getComponent<Transform>()->getWorldPosition()));
}

void ParticleComponent::update()
{
    if (!m_system)
        return;
    // The emitter moves before the step, so particles born in this step start from the entity's
    // current position. restart() returns the elapsed time and zeroes the clock in one call, so no
    // time is lost or counted twice between updates.
    placeEmitter();
    m_system->update(m_clock.restart());
}

void ParticleComponent::draw(sf::RenderTarget&)
{
    if (m_system)
        DrawBatch::addDrawable(*m_system, getEntity()->m_depth, m_shader ? m_shader->get() : nullptr,
                               m_blendMode);
}

void ParticleComponent::parsePrefab(const PrefabBlock& block)
{
    std::string texture;
    // Comes before the other keys because rebuild() resets the emitter. If the texture is not
    // found, a system built by the constructor stays in use with its own texture.
    if (block.readString("texture", texture))
    {
        if (const TextureAsset* asset = AssetManager::getTexture(texture))
            rebuild(*asset->get());
        else if (texture != m_textureId) // the constructor has reported its own texture already
            reportMissingTexture(texture);
    }
    float rate = 0.f;
    // The setter runs only if a number was read, so an absent key keeps the default from rebuild()
    // instead of becoming 0.
    if (block.readNumber("emissionrate", rate))
        setEmissionRate(rate);
    // The same name is passed twice, yet two functions arrive: the parameter types of readValue()
    // select the one-float overload first and the two-float overload second.
    readValue(block, "lifetime", "Invalid particle lifetime value in prefab.",
              &ParticleComponent::setParticleLifetime, &ParticleComponent::setParticleLifetime);
    readVelocity(block);
    readValue(block, "rotation", "Invalid particle rotation value in prefab.",
              &ParticleComponent::setParticleRotation, &ParticleComponent::setParticleRotation);
    readValue(block, "scale", "Invalid particle scale value in prefab.", &ParticleComponent::setParticleScale,
              &ParticleComponent::setParticleScale);
    readValue(block, "rotationspeed", "Invalid particle rotationspeed value in prefab.",
              &ParticleComponent::setParticleRotationSpeed, &ParticleComponent::setParticleRotationSpeed);
    readAffectors(block);
    bool warm = false;
    // Follows the rate, lifetime, motion and affector keys because the warm-up simulates with
    // them. A false result means the particle budget cut it short; the affordable steps have been
    // run all the same.
    if (block.readBool("prewarm", warm) && warm && !prewarm())
        block.report("prewarm", "an effect that emits at most " + std::to_string(MaxPrewarmParticles) +
                                    " particles over one lifetime (emission rate x lifetime); it was warmed "
                                    "up for less than a lifetime");
    if (block.has("shader"))
        m_shader = readShaderBlock(block);
    sf::Color color = sf::Color::White;
    if (block.readColor("color", color))
        setParticleColor(color);
    block.readBlendMode("blendmode", m_blendMode);
}

// [min, max] is a range, [v] or v a single value; anything else is the key's own message.
void ParticleComponent::readValue(const PrefabBlock& block, const char* key, const char* message,
                                  void (ParticleComponent::*single)(float),
                                  void (ParticleComponent::*range)(float, float))
{
    // An absent key is no error and leaves the setting alone. Otherwise [1, 3] calls range(1, 3),
    // while [2] and 2 both call single(2); three numbers or a string end in the message, followed
    // by the block's source.
    if (!block.has(key))
        return;
    const Json::Value& value = block.value()[key];
    if (value.isArray() && value.size() == 2 && PrefabBlock::isNumber(value[0]) &&
        PrefabBlock::isNumber(value[1]))
        (this->*range)(value[0].asFloat(), value[1].asFloat());
    else if (value.isArray() && value.size() == 1 && PrefabBlock::isNumber(value[0]))
        (this->*single)(value[0].asFloat());
    else if (PrefabBlock::isNumber(value))
        (this->*single)(value.asFloat());
    else
        report(message + std::string(" (") + block.source() + ")");
}

void ParticleComponent::readVelocity(const PrefabBlock& block)
{
    std::vector<float> velocity;
    if (block.readNumbers("velocity", 2, 2, velocity))
        setParticleVelocity(velocity[0], velocity[1]);
}

void ParticleComponent::readAffectors(const PrefabBlock& block)
{
    if (!block.has("affectors"))
        return;
    const Json::Value& affectors = block.value()["affectors"];
    if (!affectors.isObject())
    {
        block.report("affectors", "an object of affectors");
        return;
    }
    // A malformed pair is reported and skipped, so the remaining affectors still load. A new kind
    // needs its own branch below, since a well-formed pair under an unlisted name has no effect.
    for (const std::string& kind : affectors.getMemberNames())
    {
        const Json::Value& pair = affectors[kind];
        if (!pair.isArray() || pair.size() != 2 || !PrefabBlock::isNumber(pair[0]) ||
            !PrefabBlock::isNumber(pair[1]))
        {
            block.report("affectors/" + kind, "[a, b]");
            continue;
        }
        const float a = pair[0].asFloat(), b = pair[1].asFloat();
        if (kind == "fade")
            addFadeAffector(a, b);
        else if (kind == "force")
            addForceAffector(a, b);
        else if (kind == "scale")
            addScaleAffector(a, b);
    }
}

void ParticleComponent::placeEmitter()
{
    if (!m_emitter)
        return;
    const Entity* entity = getEntity();
    // Only an entity without a parent has its y negated: a world position of (10, 20) puts its
    // emitter at (10, -20), while a child at the same position keeps (10, 20).
    sf::Vector2f position = entity->getComponent<Transform>()->getWorldPosition();
    if (!entity->m_parent)
        position.y = -position.y;
    m_emitter->setParticlePosition(distributions::constant(position));
}

bool ParticleComponent::isRange(float min, float max, const char* what) const
{
    // Equal bounds are a valid range. NaN on either side makes the comparison false and is
    // reported like a reversed range.
    if (min <= max)
        return true;
    report(std::string("Invalid particle ") + what + " range: the minimum " + std::to_string(min) +
           " is above the maximum " + std::to_string(max) + ".");
    return false;
}

void ParticleComponent::setEmissionRate(float particlesPerSecond)
{
    // A rate far beyond any effect would only exhaust memory.
    if (m_emitter)
        m_emitter->setEmissionRate(std::clamp(particlesPerSecond, 0.f, MaxEmissionRate));
}

void ParticleComponent::setParticleLifetime(float seconds)
{
    // Stored even without an emitter, because prewarm() takes the length of the warm-up from it.
    m_particleLifetime = lifetime(seconds);
    if (m_emitter)
        m_emitter->setParticleLifetime(distributions::constant(m_particleLifetime));
}

void ParticleComponent::setParticleLifetime(float minSeconds, float maxSeconds)
{
    // The emitter is tested first, so a reversed range is not reported when there is nothing to
    // configure. Clamping both ends after the check cannot reverse their order.
    if (m_emitter && isRange(minSeconds, maxSeconds, "lifetime"))
        m_emitter->setParticleLifetime(distributions::uniform(lifetime(minSeconds), lifetime(maxSeconds)));
}

// y is negated on the way in: (30, 50) gives a velocity of (30, -50).
void ParticleComponent::setParticleVelocity(float x, float y)
{
    if (m_emitter)
        m_emitter->setParticleVelocity(distributions::constant(sf::Vector2f(x, -y)));
}

// The angle is in radians, as std::cos expects, but the spread is in degrees and loses its sign.
// Speed 100 at angle 0 gives (100, 0) before the deflection; unlike in the overload above, y is
// not negated.
void ParticleComponent::setParticleVelocity(float speed, float angle, float spreadDegrees)
{
    if (m_emitter)
        m_emitter->setParticleVelocity(distributions::deflect(
            sf::Vector2f(std::cos(angle) * speed, std::sin(angle) * speed), std::abs(spreadDegrees)));
}

void ParticleComponent::setParticleRotation(float degrees)
{
    if (m_emitter)
        m_emitter->setParticleRotation(distributions::constant(degrees));
}

void ParticleComponent::setParticleRotation(float minDegrees, float maxDegrees)
{
    if (m_emitter && isRange(minDegrees, maxDegrees, "rotation"))
        m_emitter->setParticleRotation(distributions::uniform(minDegrees, maxDegrees));
}

void ParticleComponent::setParticleRotationSpeed(float degreesPerSecond)
{
    if (m_emitter)
        m_emitter->setParticleRotationSpeed(distributions::constant(degreesPerSecond));
}

void ParticleComponent::setParticleRotationSpeed(float min, float max)
{
    if (m_emitter && isRange(min, max, "rotation speed"))
        m_emitter->setParticleRotationSpeed(distributions::uniform(min, max));
}

void ParticleComponent::setParticleScale(float scale)
{
    if (m_emitter)
        m_emitter->setParticleScale(distributions::constant(sf::Vector2f(scale, scale)));
}

void ParticleComponent::setParticleScale(float min, float max)
{
    if (m_emitter && isRange(min, max, "scale"))
        m_emitter->setParticleScale(distributions::uniformScale(min, max));
}

void ParticleComponent::setParticleColor(const sf::Color& color)
{
    m_color = color;
    if (m_emitter)
        m_emitter->setParticleColor(distributions::constant(color));
}

void ParticleComponent::addFadeAffector(float in, float out)
{
    // Written as a negated conjunction so that NaN, which fails these comparisons, is refused too.
    // 0.25 and 0.75 sum to 1 and pass; 0.6 and 0.5 do not.
    if (!(in >= 0.f && out >= 0.f && in <= 1.f && out <= 1.f && in + out <= 1.f))
    {
        report("Invalid particle fade: the in and out ratios must lie in [0, 1] and sum to at most 1.");
        return;
    }
    if (m_system)
        m_system->addFadeAffector(in, out);
}

void ParticleComponent::addScaleAffector(float x, float y)
{
    if (m_system)
        m_system->addScaleAffector({x, y});
}

void ParticleComponent::addForceAffector(float x, float y)
{
    if (m_system)
        m_system->addForceAffector({x, y});
}

bool ParticleComponent::prewarm()
{
    // True means "not cut short": with nothing to warm up, parsePrefab() has nothing to report.
    if (!m_system)
        return true;
    // Capped before counting: a lifetime of a billion seconds has no 32-bit count of milliseconds.
    const int lifetimeSteps =
        std::min(m_particleLifetime, MaxPrewarm).asMilliseconds() / PrewarmStep.asMilliseconds();
    // A lifetime of 3 s wants 3000 / 16 = 187 steps, the remainder being dropped. A zero or
    // negative lifetime gives no positive count, so the loop does not run.
    const int steps = affordableSteps(lifetimeSteps);
    for (int i = 0; i < steps; ++i)
        m_system->update(PrewarmStep);
    return steps == lifetimeSteps;
}

int ParticleComponent::affordableSteps(int wanted) const
{
    // Every live particle is updated at every step, so the work grows with the square of the steps: the
    // number of particles emitted, not the time or the rate alone, is what must stay bounded.
    float rate = 0.f;
    // The emitters share one budget, so their rates are added up. At 1000 particles per second,
    // one 16 ms step emits 16.
    for (std::size_t i = 0; i < m_system->emitterCount(); ++i)
        rate += m_system->emitter(i).emissionRate();
    // Infinite, and so no limit, at a rate of 0.
    const float affordable = static_cast<float>(MaxPrewarmParticles) / (rate * PrewarmStep.asSeconds());
    // Compared as floats before the cast, because converting an infinite or oversized float to int
    // is undefined. The cast rounds down, which keeps the total within the budget: 100.7
    // affordable steps become 100.
    return affordable < static_cast<float>(wanted) ? static_cast<int>(affordable) : wanted;
}
} // namespace kb
