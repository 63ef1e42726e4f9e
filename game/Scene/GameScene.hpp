#pragma once

#include "Controls/ScreenModeToggle.hpp"
#include "Hints/GameHints.hpp"
#include "Hud/BottomConsole.hpp"
#include "Hud/RunLine.hpp"
#include "Menus/GameFlow.hpp"
#include "Menus/GameOverMenu.hpp"
#include "Replay/ReplayPlayback.hpp"
#include "Replay/ReplayRecorder.hpp"
#include "Replay/ReplayShelf.hpp"
#include "Replay/ReplayViewer.hpp"
#include "Runs/Records.hpp"
#include "Runs/RunSummary.hpp"
#include "Screenshots/Screenshots.hpp"

#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/System/PausableClock.hpp>
#include <kobal/System/Scene.hpp>

namespace kb
{
class Entity;
class Transform;
} // namespace kb
class MenuScene;
class PlayerEntity;

/// The play field and the game's only scene: it builds the level once, installs the menus over it and
/// runs the games — start, pause, waves from three directions with a boss every 62nd wave, and the end.
///
/// The flow functions below are the only writers of SceneManager::paused, SceneManager::overlayActive
/// and the state of the game: the menu asks for a transition through GameFlow, it never sets the flags
/// itself.
class GameScene : public kb::Scene, public GameFlow
{
public:
    /// Every texture, sound, font and shader of the game, registered when the scene loads.
    static constexpr const char* Catalogue = "data/assets.kbl";

    void load() override;
    void unload() override;
    /// F11 and Alt+Enter switch between a window and fullscreen, and F12 keeps a screenshot, from every
    /// screen, since every event reaches the game scene.
    void handleEvent(const sf::Event& event) override;
    void update() override;
    /// The run's summary over the game-over picture, and a watched replay's bar; the World's passes draw
    /// everything else.
    void draw() override;

    /// A game played live, in the difficulty the preferences hold now; it keeps it to its end.
    void startGame() override;
    /// Plays `replay` instead of the player: a game from its seed and in its difficulty, fed its steps, its
    /// digests checked, until its steps run out; then the menus as they were. Its run changes no records,
    /// is not recorded and leaves the last run's line of the main menu as it was.
    /// The replay must be compatible() with the running game.
    void watchReplay(Replay replay) override;
    /// Freezes the game and shows the pause menu. A watched game pauses where the recorded one did, for
    /// no time and without the menu: whoever watches pauses on their own (see ReplayViewer).
    void pauseGame();
    /// The game goes on with the next step: the step in which the menu resumes is not played, since no
    /// actions were read for it.
    void resumeGame() override;
    void returnToMenu() override;

    bool isPlaying() const override { return m_playing; }
    int waveCount() const { return m_waveCount; }
    /// The steps of the current (or the last) game in which the World advanced: its time in steps.
    long long playedSteps() const { return m_playedSteps; }
    /// The game's clock: the time since it started, the pauses left out.
    sf::Time playedTime() const { return m_gameClock.getElapsedTime(); }
    /// The player's ship; lives as long as the scene. Not owned.
    PlayerEntity* player() const { return m_player; }
    /// Lives as long as the scene. Not owned.
    kb::Entity* gameOverImage() const { return m_gameOver; }

    /// The fingerprint of the game as it stands (StateDigest.hpp).
    std::uint64_t stateDigest() const;

    const Records& records() const override { return m_records; }
    const std::optional<LastRun>& lastRun() const override { return m_lastRun; }
    const RunSummary& runSummary() const { return m_runSummary; }
    const GameOverMenu& gameOverMenu() const { return m_gameOverMenu; }
    const GameHints& hints() const { return m_hints; }
    const RunLine& runLine() const { return m_runLine; }
    const BottomConsole& bottomConsole() const { return m_bottomConsole; }
    /// A game from a replay is under way, or its game-over shows.
    bool watchingReplay() const { return m_watchingReplay; }
    /// The replay watched last, and how far its digests agreed.
    const ReplayPlayback& playback() const { return m_playback; }
    /// Where the runs played live are kept.
    ReplayShelf& shelf() override { return m_shelf; }
    Screenshots& screenshots() { return m_screenshots; }

private:
    /// A new game from `seed` in `difficulty`: every game starts from the same state whatever came before
    /// it, so that its seed, its difficulty and its steps are all a replay needs.
    void beginGame(std::uint64_t seed, Difficulty difficulty);
    void endGame();
    /// "Play again" on the game-over screen: the run ends as by Escape, and a new game starts at once.
    void playAgain();
    /// "Watch replay" on the game-over screen: the run ends as by Escape, and its replay plays at once.
    void watchRunJustPlayed();
    /// The game-over screen's choices, while it shows for a game played live. Read as a step begins,
    /// before the game's actions take the presses (a pad's South is the lash's too). "Play again" starts
    /// the next game when the frame is drawn, as "New game" on the menu does: between two steps, so that
    /// the new game's first step is begun, timed and recorded like any other.
    void followGameOverMenu();
    /// The run line and the current hint over the fight, while the ship flies and no menu shows.
    void drawFlightOverlay();
    /// Records or checks the step that just ended. False when a watched replay has run out: the game ended.
    bool finishStep();
    /// The actions of the step that begins: the player's, or the replay's.
    void beginStep();
    /// A window that loses the focus pauses the game, except just after a switch of the screen mode.
    void followFocus();
    void unpause();
    /// Whoever watches a replay chose a speed, a pause or to leave.
    void followViewer(ReplayViewer::Request request);
    /// Hands the run that ends to the records and its replay to the shelf, once, unless it was watched
    /// from a replay. `closing`: the game is being closed. A run whose ship was destroyed was kept at its
    /// destruction already: its replay is kept again, now with the game-over screen's steps.
    void endRun(bool closing = false);
    /// At the end of the step in which the ship was destroyed: the run's records and its replay are kept
    /// at once, so that a game killed on the game-over screen loses nothing; the screen only shows them.
    void keepDestroyedRun();
    /// Raises the records of the game's difficulty that `run` beat, remembering which for the game-over
    /// screen.
    void raiseRecords(const RunFigures& run);
    /// Opens the window anew in the other screen mode; the game, its pause and the menus go on as they were.
    void switchScreenMode();
    /// Takes away everything of the game that ended, queued or live, its effects and its messages.
    void clearField();
    void updatePlaying();
    void buildStation();
    void buildBackdrop();
    void buildAsteroidBelt();
    void buildInterface();
    void fadeGameOver();
    void breatheWalls();
    void spawnWave();
    void spawnGroup(bool bossFight);
    /// An enemy of kind T within 50 pixels of (x, y).
    template <typename T>
    void spawnNear(float x, float y);

    // The level's entities live as long as the scene; none is owned here.
    PlayerEntity* m_player = nullptr;
    kb::Entity* m_gameOver = nullptr;
    kb::ComponentSet m_gameOverParts;
    kb::Entity* m_stationAnchor = nullptr;
    kb::Entity* m_wallAnchor = nullptr;
    kb::Transform* m_wallTransform = nullptr;
    /// Owned by the scene manager, lives as long as this scene.
    MenuScene* m_menu = nullptr;

    kb::PausableClock m_gameClock;
    kb::PausableClock m_spawnClock;
    int m_waveCount = 0;
    long long m_playedSteps = 0;
    bool m_playing = false;

    Records m_records;
    /// The records the last run beat, as they stood before it: what the game-over screen marks once the
    /// run reached the records. Written by raiseRecords(), cleared when a game begins.
    Records::Beaten m_beaten;
    /// The run's ship was destroyed and the run kept; its game-over screen still shows.
    bool m_keptAtDestruction = false;
    RunSummary m_runSummary;
    GameOverMenu m_gameOverMenu;
    std::optional<LastRun> m_lastRun;
    /// "Play again" was chosen in this frame's step; the new game starts as the frame is drawn.
    bool m_playAgainAsked = false;
    /// "Watch replay" was chosen in this frame's step; the replay starts as the frame is drawn.
    bool m_watchAsked = false;
    /// The replay of the run that ended last, as it was kept: what "Watch replay" plays.
    Replay m_lastReplay;
    GameHints m_hints;
    RunLine m_runLine;
    BottomConsole m_bottomConsole;
    bool m_watchingReplay = false;
    ReplayRecorder m_recorder;
    ReplayPlayback m_playback;
    ReplayShelf m_shelf;
    ReplayViewer m_viewer;
    /// A step has begun and not yet been recorded or checked.
    bool m_stepOpen = false;
    /// The game was resumed (or a watched game paused): the pause ends as the next step begins.
    bool m_resumeAtStep = false;

    ScreenModeToggle m_screenModeToggle;
    /// The screen mode switched since the game-over screen last read its keys.
    bool m_screenModeSwitched = false;
    /// Steps in which a missing focus does not pause the game yet: a window opened by the screen mode
    /// switch gets the focus a moment after it appears.
    int m_focusGraceSteps = 0;
    Screenshots m_screenshots;
};
