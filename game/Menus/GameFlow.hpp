#pragma once

#include "Replay/Replay.hpp"
#include "Runs/Difficulty.hpp"
#include "Runs/RunTally.hpp"

#include <optional>
#include <string>

class Records;
class ReplayShelf;

/// The run that ended last, for the main menu until the next game starts.
struct LastRun
{
    RunFigures figures;
    /// How it ended, in a few words: "retired", "ship destroyed".
    std::string ending;
    Difficulty difficulty = Difficulty::Standard;
};

/// The flow of a game as the menus drive it: they ask for a transition and the game makes it. The game
/// scene implements it; the menus know the game through it alone, since the game scene installs them.
class GameFlow
{
public:
    /// "New game": the menu goes, the player materialises and the waves begin.
    virtual void startGame() = 0;
    /// Hides the pause menu and lets the game go on.
    virtual void resumeGame() = 0;
    /// Ends the game, clears the field and shows the main menu.
    virtual void returnToMenu() = 0;
    /// Plays `replay` in the replay viewer instead of a game; leaving it (or its end) shows the menus as
    /// they were. It must be compatible() with the running game.
    virtual void watchReplay(Replay replay) = 0;
    /// Whether a game is on, paused or not.
    virtual bool isPlaying() const = 0;
    /// The player's records, for the best run on the main menu.
    virtual const Records& records() const = 0;
    /// The runs kept, for the Runs screen.
    virtual ReplayShelf& shelf() = 0;
    /// The run played last, once it ended, until the next game starts; none before the first or while a
    /// game is on, and none for a watched replay.
    virtual const std::optional<LastRun>& lastRun() const = 0;

protected:
    /// Never deleted through this interface: the scene manager owns the game scene.
    ~GameFlow() = default;
};
