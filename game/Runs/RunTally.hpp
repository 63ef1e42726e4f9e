#pragma once

/// The figures of one run, as the game-over screen shows them and the records keep them.
struct RunFigures
{
    /// The game's wave counter when the run ended (waves of a boss fight do not count up).
    int wave = 0;
    /// Whole seconds of game time survived; paused time does not count.
    int seconds = 0;
    /// Enemies the player destroyed, bosses included.
    int destroyed = 0;
    int bosses = 0;
};

/// The tally of the game under way. The game scene begins it with every game and feeds it every unpaused
/// step; the enemies report the deaths the player dealt. The run is over for the tally at the first step
/// with the player dead: the wave counter and the time stop there, and nothing destroyed afterwards counts
/// (the wreck's blast, shots still in flight, enemies hitting each other). Enemies that blow themselves up,
/// hit each other or are cleared away when the game ends were not destroyed by the player and never count.
///
/// One per process, in GameGlobals: the game scene is its only writer of the steps, begin() and end().
class RunTally
{
public:
    /// A new game: every figure back to zero, counting.
    void begin();
    /// One unpaused step of the game under way: `wave` is the game's wave counter. The first step with the
    /// player dead stops the run.
    void countStep(int wave, bool playerAlive);
    /// An enemy the player destroyed; `boss` when it was the boss. Counts only while the run goes on.
    void countKill(bool boss);
    /// The game has ended. True when a run was under way, so that each run is handed on once.
    bool end();

    /// Between begin() and end().
    bool underWay() const { return m_underWay; }
    /// Under way and the player still alive.
    bool counting() const { return m_underWay && !m_stopped; }
    /// Unpaused steps survived.
    long long steps() const { return m_steps; }
    RunFigures figures() const;

private:
    long long m_steps = 0;
    int m_wave = 0;
    int m_destroyed = 0;
    int m_bosses = 0;
    bool m_underWay = false;
    bool m_stopped = false;
};
