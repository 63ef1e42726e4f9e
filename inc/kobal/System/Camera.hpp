#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
/// The view of the world pass: position, rotation, zoom and screen shake.
class Camera
{
public:
    static sf::View worldView;
    /// The opposite of the world point at the centre of the view.
    static sf::Vector2f position;
    static float rotation;
    /// Always within 0.1 ... 10.
    static float zoom;
    static float shake;
    static float shakeSpin;
    static sf::Vector2f shakeAmplitude;

    /// Rebuilds worldView from the window's view size, position, rotation and zoom.
    static void applyViewSize();
    static void setZoom(float z);
    /// Starts or strengthens a screen shake, scaled by the player's screen shake setting (Settings::
    /// screenShake()): the strength never exceeds 3 at 100 %, and stays 0 at 0 %.
    static void addShake(float amount);
    /// The world view with the current shake applied; worldView itself is not changed.
    static sf::View shakenView();
    /// Eases the shake towards zero; called once per rendered frame unless the game is paused.
    static void decayShake();
    /// Window pixel position to world position, ignoring the shake.
    static sf::Vector2f screenToWorld(float px, float py);
};
} // namespace kb
