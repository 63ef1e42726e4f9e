#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
class ParticleEntity;
}

/// The recipe of the game's bursts on its shared particle entities (the impact light and debris of
/// GameGlobals): recolour, resize, move, emit. The three settings are independent of each other and draw
/// no random numbers; only the emissions do.
namespace effects
{
/// Makes `particles` ready to emit at `at` (play-field pixels) particles of `color` sized in [low, high],
/// for the caller's own emissions. Returns `particles`: null, and nothing done, when it is null (a shared
/// effect already gone).
kb::ParticleEntity* prepare(kb::ParticleEntity* particles, sf::Vector2f at, const sf::Color& color, float low,
                            float high);
/// The same, then `count` emissions where it stands.
void burst(kb::ParticleEntity* particles, sf::Vector2f at, const sf::Color& color, float low, float high,
           int count = 1);
} // namespace effects
