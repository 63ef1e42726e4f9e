#pragma once

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/RequiredComponents.hpp>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

/// A big burst of light that swells and fades slowly instead of popping: what the boss's arrival and
/// death show in place of their bursts while the player asks for reduced flashes. It draws no random
/// numbers, so that it leaves the course of a game as it was.
class SoftFlash : public kb::Entity
{
public:
    /// The light rises over RiseSeconds to Peak (a share of full brightness), then falls to nothing over
    /// FallSeconds: slower than any flash can be seen to flicker.
    static constexpr float RiseSeconds = 0.4f;
    static constexpr float FallSeconds = 1.2f;
    static constexpr float Peak = 0.55f;

    /// A glow of `color`, `scale` times its picture's size, centred on `position` (pixels).
    SoftFlash(sf::Vector2f position, sf::Color color, float scale);

    /// The opacity `seconds` after it began: 0, rising smoothly to Peak, falling smoothly to 0.
    static float opacityAt(float seconds);
    /// The rise alone: 0, rising smoothly to Peak over RiseSeconds, then Peak.
    static float riseAt(float seconds);
    void update() override;

private:
    kb::ComponentSet m_parts;
};
