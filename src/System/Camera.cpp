#include <kobal/System/Camera.hpp>

#include <kobal/System/Random.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Transform.hpp>

#include <algorithm>
#include <cmath>

namespace kb
{
sf::View Camera::worldView;
sf::Vector2f Camera::position;
float Camera::rotation = 0.f;
float Camera::zoom = 1.f;
float Camera::shake = 0.f;
float Camera::shakeSpin = 0.f;
sf::Vector2f Camera::shakeAmplitude;

void Camera::applyViewSize()
{
    const sf::Vector2u size = Window::viewSize();
    // reset() also clears the rotation and zoom, so centre, rotation and zoom are set again after
    // it.
    worldView.reset(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)));
    worldView.setCenter(-position.x, -position.y);
    worldView.setRotation(rotation);
    worldView.zoom(zoom);
}

void Camera::setZoom(float z)
{
    z = std::clamp(z, 0.1f, 10.f);
    // View zoom multiplies: going from 2 to 3 scales by 1.5. The clamp keeps the divisor above
    // zero.
    worldView.zoom(z / zoom);
    zoom = z;
}

void Camera::addShake(float amount)
{
    // Looks only: the effects' own generator, so that neither the shake nor its setting changes the course
    // of a game.
    shakeSpin = effectRandom(-1.f, 1.f);
    shakeAmplitude = sf::Vector2f(effectRandom(5.f, 10.f), effectRandom(20.f, 30.f));
    // The cap scales too, so that at half strength the heaviest shake is half as strong as well.
    const float strength = Settings::screenShake() / 100.f;
    shake = std::min(shake + 0.4f * amount * strength, 3.f * strength);
}

sf::View Camera::shakenView()
{
    sf::View view = worldView;
    const float s = shake;
    if (s > 0.f)
    {
        view.rotate(std::sin(0.5f * s) * shakeSpin * s * 0.6f);
        const float swing = s * std::sin(3.f * s);
        view.move(swing * shakeAmplitude.x, swing * shakeAmplitude.y);
    }
    return view;
}

void Camera::decayShake()
{
    // Each call keeps 11/12 of the shake: 3 becomes 2.75.
    shake += (0.f - shake) / 12.f;
}

sf::Vector2f Camera::screenToWorld(float px, float py)
{
    const sf::Vector2u window = Window::size();
    if (window.x == 0 || window.y == 0)
        return -position; // no window: the only meaningful answer is the centre of the view
    const sf::Vector2u view = Window::viewSize();
    const float nx = (px / static_cast<float>(window.x) - 0.5f) * static_cast<float>(view.x);
    const float ny = -((py / static_cast<float>(window.y) - 0.5f) * static_cast<float>(view.y));

    sf::Transform transform;
    // The middle of the window gives (0, 0) before the transform and -position after it, the
    // centre of worldView.
    transform.translate(-position.x, position.y).rotate(-rotation).scale(zoom, zoom);
    const sf::Vector2f t = transform.transformPoint(nx, ny);
    return {t.x, -t.y};
}
} // namespace kb
