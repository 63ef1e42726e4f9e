#pragma once

#include "Replay/Replay.hpp"

#include <kobal/GameStartup.hpp>

#include <optional>

class GameScene;

/// Orvane's application: window settings from the player's settings, and the game scene first. Started
/// with a replay, the game plays it instead of showing the main menu: for a player to watch, or unseen,
/// as fast as it can, to check that it plays back as it was recorded.
class Game : public kb::GameStartup
{
public:
    Game() = default;
    /// `replay` must be compatible() with the running game.
    Game(Replay replay, bool verify);

    /// What the program returns: 0, or for a checked replay 1 when it did not play back as recorded.
    int exitCode() const { return m_exitCode; }

protected:
    void configure() override;
    /// The catalogue's pictures start decoding while the window opens and the loading screen shows.
    void prepare() override;
    void createFirstScene() override;
    void runScenes() override;

private:
    /// Steps the replay unseen to its end, or to the first digest that differs, and says how it went.
    void checkReplay();

    std::optional<Replay> m_replay;
    bool m_verify = false;
    /// Owned by the scene manager.
    GameScene* m_scene = nullptr;
    int m_exitCode = 0;
};
