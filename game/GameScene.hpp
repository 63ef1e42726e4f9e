#pragma once

#include <kobal/System/PausableClock.hpp>
#include <kobal/System/Scene.hpp>

namespace kb
{
class Entity;
}
class PlayerEntity;

/// The play field and the game's only scene: it builds the level once, installs the menus over it and
/// runs the games — start, pause, waves from three directions with a boss every 62nd wave, and the end.
class GameScene : public kb::Scene
{
public:
    void load() override;
    void unload() override {}
    void handleEvent(const sf::Event&) override {}
    void update() override;
    void draw() override {}

    /// Called by the menu's "New game".
    void startGame();
    /// Freezes the game and shows the pause menu.
    void pauseGame();
    /// Ends the game and clears the field; the callers decide whether the menu shows.
    void endGame();

    bool isPlaying() const { return m_playing; }
    int waveCount() const { return m_waveCount; }
    PlayerEntity* player() const { return m_player; }
    kb::Entity* gameOverImage() const { return m_gameOver; }

private:
    void buildStation();
    void buildBackdrop();
    void buildAsteroidBelt();
    void fadeGameOver();
    void spawnWave();
    void spawnGroup(bool bossFight);
    /// An enemy of kind T within 50 pixels of (x, y).
    template <typename T>
    void spawnNear(float x, float y);

    kb::Entity* m_gameOver = nullptr;
    kb::PausableClock m_gameClock;
    kb::Entity* m_stationAnchor = nullptr;
    kb::Entity* m_wallAnchor = nullptr;
    int m_waveCount = 0;
    bool m_playing = false;
    PlayerEntity* m_player = nullptr;
    kb::PausableClock m_spawnClock;
};
