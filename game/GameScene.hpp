#pragma once

#include <kobal/System/PausableClock.hpp>
#include <kobal/System/Scene.hpp>

#include <string>

namespace kb
{
class Entity;
}

/// The play field: the level (backdrop, asteroid belt, station and forges, interface frame) built once
/// per process. The game flow, the player and the waves build on it.
class GameScene : public kb::Scene
{
public:
    void load() override;
    void unload() override {}
    void handleEvent(const sf::Event&) override {}
    void update() override {}
    void draw() override {}

private:
    void buildStation();
    void buildBackdrop();
    void buildAsteroidBelt();

    kb::Entity* m_gameOver = nullptr;
    kb::PausableClock m_gameClock;
    kb::Entity* m_stationAnchor = nullptr;
    kb::Entity* m_wallAnchor = nullptr;
    int m_waveCount = 0;
    bool m_playing = false;
    kb::PausableClock m_spawnClock;
};
