/*
 * Plays whole games up to the ship's destruction and checks what follows: where each choice on the
 * game-over screen leads, which cause the summary names, and how the recorded run plays back. The
 * helpers have a fixed order: startByClick() begins a game, some time passes, and dieAndWait()
 * empties the energy and lets the screen arm before a test sends input. The two parameterised
 * fixtures take cases whose lambda receives the fixture itself and acts through its public
 * methods. The replay tests load the file at shelf().lastPath(), so the run has to be over before
 * they read it.
 */
#include "support/GameHarness.hpp"

#include "Bullets/EnemyBasicBullet.hpp"
#include "Bullets/EnemyRotaryBullet.hpp"
#include "Enemies/EnemyBossRedBullet.hpp"
#include "Enemies/EnemyHugger.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Menus/GameOverMenu.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Runs/RunSummary.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/Harm.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class GameOverMenuTest : public test::GameHarness
{
protected:
    void startByClick()
    {
        frames(2);
        clickAt(mainItemPoint(0));
        // A failed ASSERT_ returns from the function it stands in, so helpers that use it must
        // return void.
        ASSERT_TRUE(game().isPlaying());
    }
    /// The ship is destroyed, and the game-over screen shows long enough to take a choice.
    void dieAndWait()
    {
        player().m_energy = 0.f;
        // The wait counts on 60 frames a second: an ArmSeconds of 0.5 would give 30 + 5 = 35
        // frames. The 5 extra frames cover the cast's rounding down and leave a margin once the
        // choices are armed.
        frames(int(GameOverMenu::ArmSeconds * 60.f) + 5);
        ASSERT_TRUE(player().m_dead);
    }
    /// The middle of choice `index` on the game-over screen.
    sf::Vector2f choicePoint(int index) const
    {
        const sf::Font* font = kb::AssetManager::getFont("powerchord")->get();
        // The layout is computed for the window's present size, so the clicks follow the texts if
        // their place or wording changes.
        const auto texts = GameOverMenu::layOut(*font, sf::Vector2f(kb::Window::size()));
        const sf::FloatRect bounds = texts[static_cast<std::size_t>(index)].getGlobalBounds();
        return {bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f};
    }
    sf::Vector2f shipOffset(float x, float y) const { return player().worldPosition() + sf::Vector2f(x, y); }
};

// Declared ahead because the case's function takes the fixture, while the fixture's base class
// needs the complete case type.
class GameOverChoiceTest;

struct ChoiceCase
{
    const char* what;
    std::function<void(GameOverChoiceTest&)> choose;
    bool playsAgain;
};

// The cases' lambdas are not members of the fixture and cannot reach its protected choicePoint(),
// so these public methods are their way to send input.
class GameOverChoiceTest : public GameOverMenuTest, public ::testing::WithParamInterface<ChoiceCase>
{
public:
    void tap(sf::Keyboard::Key key) { tapKey(key); }
    void click(int choice) { clickAt(choicePoint(choice)); }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase. A failing case is then named by its text.
void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.what;
}

// Enter, Space or a click on "Play again" starts the next game at once; the arrows (round the ends) or a
// click reach "Main menu"; Escape still leaves as it always did.
TEST_P(GameOverChoiceTest, EachWayOfChoosingLeadsWhereItSays)
{
    startByClick();
    run(3.f);
    dieAndWait();
    const std::string firstReplay = game().shelf().lastPath();
    auto& self = static_cast<GameOverChoiceTest&>(*this);
    GetParam().choose(self);
    frame();
    EXPECT_EQ(game().isPlaying(), GetParam().playsAgain);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    if (GetParam().playsAgain)
    {
        EXPECT_FALSE(player().m_dead);
        EXPECT_EQ(player().m_energy, player().m_maxEnergy);
        // The first game ran for three seconds before the ship was destroyed, so a count this
        // small cannot be left over from it.
        EXPECT_LE(game().playedSteps(), 3) << "a new game, begun by the choice";
        EXPECT_TRUE(game().runSummary().shownLines().empty())
            << "the game-over screen went with the last game";
    }
    else
        EXPECT_FALSE(menu().pauseMode()) << "the main menu, not the pause menu";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameOverChoiceTest,
    ::testing::Values(ChoiceCase{"Enter", [](GameOverChoiceTest& t) { t.tap(sf::Keyboard::Return); }, true},
                      ChoiceCase{"Space", [](GameOverChoiceTest& t) { t.tap(sf::Keyboard::Space); }, true},
                      ChoiceCase{"a click on Play again", [](GameOverChoiceTest& t) { t.click(0); }, true},
                      ChoiceCase{"Right twice, then Enter",
                                 [](GameOverChoiceTest& t)
                                 {
                                     // The focus starts on choice 0, so two presses take it from 0
                                     // to 1 to 2, the index that the click on "Main menu" uses
                                     // too.
                                     t.tap(sf::Keyboard::Right);
                                     t.tap(sf::Keyboard::Right);
                                     t.tap(sf::Keyboard::Return);
                                 },
                                 false},
                      ChoiceCase{"Left round to Main menu, then Enter",
                                 [](GameOverChoiceTest& t)
                                 {
                                     // From choice 0 one press to the left wraps round to choice
                                     // 2.
                                     t.tap(sf::Keyboard::Left);
                                     t.tap(sf::Keyboard::Return);
                                 },
                                 false},
                      ChoiceCase{"a click on Main menu", [](GameOverChoiceTest& t) { t.click(2); }, false},
                      ChoiceCase{"Escape", [](GameOverChoiceTest& t) { t.tap(sf::Keyboard::Escape); },
                                 false}));

TEST_F(GameOverMenuTest, AKeyPressedAsTheShipDiesChoosesNothing)
{
    startByClick();
    run(3.f);
    player().m_energy = 0.f;
    // Three frames have to be enough for the death to register and yet fewer than the screen needs
    // to arm, or the keys below would count as a choice.
    frames(3);
    ASSERT_TRUE(player().m_dead);
    tapKey(sf::Keyboard::Space);
    tapKey(sf::Keyboard::Return);
    // The whole arming time passes after the keys, so a press that was merely held back until then
    // would show up as well.
    frames(int(GameOverMenu::ArmSeconds * 60.f));
    EXPECT_TRUE(player().m_dead) << "still the game-over screen";
    EXPECT_TRUE(game().isPlaying());
}

class CauseOfDeathTest;

struct CauseCase
{
    const char* what;
    /// The energy the ship is left with: enough that the drain alone takes longer than the threat.
    float energy;
    std::function<void(CauseOfDeathTest&)> threaten;
    Harm harm;
};

class CauseOfDeathTest : public GameOverMenuTest, public ::testing::WithParamInterface<CauseCase>
{
public:
    template <typename Bullet>
    void shoot()
    {
        // From 120 pixels to the ship's right, straight at it.
        const sf::Vector2f from = shipOffset(120.f, 0.f);
        // An angle of pi points along negative x, from the spawn point on the right back towards
        // the ship.
        kb::World::spawn<Bullet>()->launch(3.14159265f, 0.f, 20.f, from.x, from.y);
    }
    template <typename Enemy>
    void bring(int count, float distance)
    {
        for (int i = 0; i < count; ++i)
        {
            // Several enemies are stacked downwards 10 pixels apart: five of them get the offsets
            // 0, 10, 20, 30 and 40, so no two start on the same point.
            const sf::Vector2f at = shipOffset(distance, 10.f * static_cast<float>(i));
            kb::World::spawn<Enemy>()->components().physics->setPosition(at.x, at.y);
        }
    }
};

void PrintTo(const CauseCase& c, std::ostream* out)
{
    *out << c.what;
}

// What the game-over screen blames is what dealt the last damage, for every enemy's way of hurting the ship
// and for the drain.
TEST_P(CauseOfDeathTest, TheSummarySaysWhatDestroyedTheShip)
{
    startByClick();
    run(2.f);
    ASSERT_EQ(player().m_state, PlayerState::Playing);
    // Set only once the ship is in play, and before the threat appears, so the case's energy is
    // what the threat and the drain share out between them.
    player().m_energy = GetParam().energy;
    GetParam().threaten(static_cast<CauseOfDeathTest&>(*this));
    // The loop stops at the step of the death and gives up after 120. The drain case adds no
    // threat, so its 30 units of energy have to run out within that limit.
    for (int i = 0; i < 120 && !player().m_dead; ++i)
        step();
    ASSERT_TRUE(player().m_dead);
    frames(30);
    EXPECT_EQ(game().runSummary().shownCause(),
              std::string("Standard \xc2\xb7 ") + destroyedBy(GetParam().harm));
}

// The cases that bring enemies start with more energy, 40 and 60 against 30 for the bullets,
// because the drain must not finish the ship before the enemies do.
INSTANTIATE_TEST_SUITE_P(
    Harms, CauseOfDeathTest,
    ::testing::Values(CauseCase{"drain", 30.f, [](CauseOfDeathTest&) {}, Harm::EnergyRanOut},
                      CauseCase{"gunship", 30.f, [](CauseOfDeathTest& t) { t.shoot<EnemyBasicBullet>(); },
                                Harm::GunshipShot},
                      CauseCase{"heavy gunship", 30.f,
                                [](CauseOfDeathTest& t) { t.shoot<EnemyHeavyBullet>(); }, Harm::HeavyShot},
                      CauseCase{"turret", 30.f, [](CauseOfDeathTest& t) { t.shoot<EnemyRotaryBullet>(); },
                                Harm::TurretShot},
                      CauseCase{"boss", 30.f, [](CauseOfDeathTest& t) { t.shoot<EnemyBossRedBullet>(); },
                                Harm::BossShot},
                      CauseCase{"leeches", 40.f, [](CauseOfDeathTest& t) { t.bring<EnemyLeech>(5, 60.f); },
                                Harm::LeechBite},
                      CauseCase{"hugger", 60.f, [](CauseOfDeathTest& t) { t.bring<EnemyHugger>(1, 120.f); },
                                Harm::HuggerBlast}),
    [](const auto& info)
    {
        // GoogleTest does not accept spaces in a case name, so "heavy gunship" becomes
        // "heavy_gunship". The names must also stay distinct after the change.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });
} // namespace

namespace
{
// A game begun from the game-over screen is recorded like one begun from the menu: its replay plays it
// again to the same states.
TEST_F(GameOverMenuTest, AGameBegunByPlayAgainReplaysExactly)
{
    startByClick();
    run(3.f);
    dieAndWait();
    tapKey(sf::Keyboard::Return);
    ASSERT_TRUE(game().isPlaying());
    // Every fourth turn is a whole frame and the others are bare steps, 60 and 180 of the 240, so
    // the recording covers a mixture of both.
    for (int i = 0; i < 4 * 60; ++i)
        i % 4 == 0 ? frame() : step();
    tapKey(sf::Keyboard::Escape);
    clickAt(mainItemPoint(2)); // "Retire"
    ASSERT_FALSE(game().isPlaying());

    Replay replay;
    std::string reason;
    ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::All, replay, reason)) << reason;
    ASSERT_GE(replay.header.steps, 4u * 60u);
    game().watchReplay(replay);
    // The limit of 600 steps only keeps a replay that does not end from hanging the test; the loop
    // normally leaves when playing stops.
    for (int i = 0; i < 60 * 10 && game().isPlaying(); ++i)
        step();
    EXPECT_FALSE(game().isPlaying()) << "the replay ran out";
    EXPECT_EQ(game().playback().firstDifferentSecond(), 0) << "the replay parted from the game";
    // An answer of "no difference" means little if nothing was compared, so this also asks for at
    // least one digest for each of the four seconds.
    EXPECT_GE(game().playback().checkedDigests(), 4u);
}

// "Watch replay" plays the run just ended, as it was kept with its game-over steps; then the main menu.
// (The ship is destroyed by the test, not by what the replay holds: the replay parts from it there.)
TEST_F(GameOverMenuTest, WatchReplayPlaysTheRunJustEndedAndLeavesForTheMainMenu)
{
    startByClick();
    run(3.f);
    dieAndWait();
    // Read before the choice is made, while the count still belongs to the run that the replay has
    // to cover.
    const long long played = game().playedSteps();
    tapKey(sf::Keyboard::Right);
    ASSERT_EQ(game().gameOverMenu().focus(), 1);
    tapKey(sf::Keyboard::Return);
    ASSERT_TRUE(game().watchingReplay());
    EXPECT_TRUE(game().isPlaying());
    Replay kept;
    std::string reason;
    // Only the header is loaded, as it is enough to tell that the replay being watched is the one
    // just kept.
    ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::Header, kept, reason)) << reason;
    EXPECT_EQ(game().playback().replay().header, kept.header) << "the run just kept";
    EXPECT_GE(static_cast<long long>(kept.header.steps), played);
    for (int i = 0; i < 60 * 20 && game().isPlaying(); ++i)
        step();
    EXPECT_FALSE(game().isPlaying()) << "the replay ran out";
    EXPECT_EQ(game().playback().played(), kept.header.steps);
    EXPECT_TRUE(kb::SceneManager::overlayActive);
    EXPECT_EQ(menu().submenu(), MenuScene::Submenu::Main);
    ASSERT_TRUE(game().lastRun().has_value()) << "the main menu still shows the run played";
}
} // namespace
