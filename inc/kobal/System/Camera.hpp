#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace kb
{
/// The view of the world pass: position, rotation, zoom and screen shake. Its fields live for the process
/// and are reset by kb::shutdownServices(). Who moves it: the menus glide it over the station while no
/// game is played, the player's ship follows itself with it and sets its zoom (through setZoom), and
/// anything that hits hard shakes it (addShake); only this class writes the view and the shake.
class Camera
{
public:
    /// Rebuilt from the fields below by applyViewSize(); read by the world pass.
    static sf::View worldView;
    /// The opposite of the world point at the centre of the view, in field pixels.
    static sf::Vector2f position;
    /// Degrees.
    static float rotation;
    /// Always within 0.1 ... 10.
    static float zoom;
    /// The shake's strength, decaying every step (decayShake); written by addShake.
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
