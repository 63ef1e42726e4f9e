#pragma once

#include <kobal/Game/Component.hpp>

#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
/// Places an entity: position, rotation, scale, pivot, parallax depth and, on the interface layer, an
/// anchor to a screen edge or corner. Children add their parent's position and rotation and multiply
/// its scale, without composing matrices.
class Transform : public Component
{
public:
    /// Parallax depths at or above this value stay (almost) fixed on screen.
    static constexpr float MaxParallaxDepth = 50.f;
    /// The native widths an interface can be laid out for, in pixels: from the narrowest screen we support
    /// to the widest texture a frame can be drawn into. Scales divide by it.
    static constexpr float MinNativeWidth = 320.f;
    static constexpr float MaxNativeWidth = 16384.f;

    Transform();

    void attach() override {}
    void parsePrefab(const PrefabBlock& block) override;

    sf::Vector2f getWorldPosition() const;
    float getWorldRotation() const;
    sf::Vector2f getWorldScale() const;
    /// The anchored screen point in window pixels.
    sf::Vector2f getAnchorPoint() const;
    /// The matrix that the drawing components apply to their local geometry.
    sf::Transform getRenderTransform() const;

    bool m_inheritPosition = true;
    bool m_inheritRotation = true;
    bool m_inheritScale = true;
    /// Local position; y grows downwards as on screen.
    sf::Vector2f m_position;
    float m_parallaxDepth = 0.f;
    sf::Vector2f m_pivot;
    /// Degrees, clockwise on screen.
    float m_rotation = 0.f;
    sf::Vector2f m_scale{1.f, 1.f};
    bool m_anchored = false;
    /// Each of -0.5, 0 or 0.5: left/top, centre, right/bottom.
    sf::Vector2f m_anchor;
    /// The screen width the interface layout was designed for.
    float m_nativeWidth = 0.f;

private:
    const Transform* parentTransform() const;
    /// Screen width over native width: how much the interface layout is scaled.
    float nativeScale() const;
    void readAnchor(const PrefabBlock& block);
};
} // namespace kb
