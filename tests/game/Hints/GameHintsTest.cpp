#include "support/GameHarness.hpp"
#include "support/TempFolder.hpp"

#include "Hints/GameHints.hpp"
#include "Menus/MenuScene.hpp"
#include "Player/PlayerEntity.hpp"
#include "Replay/ReplayFile.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/Preferences.hpp"

#include <kobal/System/Settings.hpp>

#include <string>

namespace
{
/// A new player whose stance change moved to Q: the hints must name Q, not the default Space.
class GameHintsTest : public test::GameHarness
{
protected:
    GameHintsTest() : GameHarness(R"({"controls": {"stance": ["Q", "Pad:North"]}})") {}

    void startByClick()
    {
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
    }
    void retire()
    {
        tapKey(sf::Keyboard::Escape);
        clickAt(mainItemPoint(2)); // "Retire"
        ASSERT_FALSE(game().isPlaying());
    }
    /// Steps, drawing now and then, until `hint` shows or `seconds` have passed; what showed last.
    std::optional<Hint> runUntil(Hint hint, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
        {
            if (i % 10 == 0)
                frame();
            else
                step();
            if (game().hints().current() == hint)
                break;
        }
        return game().hints().current();
    }
    /// The hints the settings file on disk holds as seen.
    std::string seenOnDisk() const { return test::readText(kb::Settings::fileName); }
};

TEST_F(GameHintsTest, HintsShowOnceAtTheirMomentNamingTheControlsAsBound)
{
    startByClick();
    run(2.f);
    EXPECT_FALSE(game().hints().current()) << "not while the ship materialises";
    ASSERT_EQ(runUntil(Hint::Energy, 3.f), Hint::Energy);
    frame();
    EXPECT_NE(game().hints().shownText().find("Energy is your hull"), std::string::npos);

    // Flux past a third while the energy drains: the stance change, by its rebound key.
    player().m_flux = 0.4f * player().m_maxFlux;
    ASSERT_EQ(runUntil(Hint::Flux, HintBook::ShowSeconds + HintBook::GapSeconds + 1.f), Hint::Flux);
    frame();
    EXPECT_NE(game().hints().shownText().find("Hold Q, then let go"), std::string::npos)
        << game().hints().shownText();
    EXPECT_EQ(game().hints().shownText().find("Space"), std::string::npos);
    EXPECT_EQ(seenOnDisk().find("\"energy\""), std::string::npos) << "nothing is written in the fight";
    retire();
    EXPECT_NE(seenOnDisk().find("\"energy\", \"flux\""), std::string::npos) << "but as the run ends";

    // The next game teaches only what is left.
    frames(2);
    clickAt(mainItemPoint(0));
    EXPECT_NE(runUntil(Hint::Energy, 6.f), Hint::Energy);
}

TEST_F(GameHintsTest, AWatchedReplayAndHintsTurnedOffShowNone)
{
    preferences::setHintsOn(false);
    startByClick();
    EXPECT_FALSE(runUntil(Hint::Energy, 5.f));
    retire();

    // Turned on again, every hint is new; a replay of this game still shows none.
    preferences::setHintsOn(true);
    Replay replay;
    std::string reason;
    ASSERT_TRUE(loadReplay(game().shelf().lastPath(), ReplayParts::All, replay, reason)) << reason;
    game().watchReplay(replay);
    EXPECT_FALSE(runUntil(Hint::Energy, 4.5f));
    EXPECT_FALSE(preferences::hintSeen("energy"));
    for (int i = 0; i < 60 * 10 && game().isPlaying(); ++i)
        step();

    frame();
    clickAt(mainItemPoint(0));
    EXPECT_EQ(runUntil(Hint::Energy, 5.f), Hint::Energy) << "a live game teaches again";
}
} // namespace
