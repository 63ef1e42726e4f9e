// The boss fight in the whole game: the view, the bar on the drawn screen, and the fight's end in every
// order the World may take the boss and its bar down. Set ORVANE_SHOTS to a folder to keep the pictures.
#include "Enemies/EnemyBossRed.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Hud/BossBar.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/GameHarness.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdlib>
#include <string>

namespace
{
class BossFightTest : public test::GameHarness
{
protected:
    void SetUp() override
    {
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
        run(2.f); // the ship materialises; the first wave is on its way from the forges
    }

    /// As the waves bring it: near the middle of the field.
    EnemyBossRed* bringBoss()
    {
        auto* boss = kb::World::spawn<EnemyBossRed>();
        boss->components().physics->setPosition(0.f, 0.f);
        return boss;
    }

    /// The ship sits still, topped up, 1100 px from the middle.
    void holdShip()
    {
        kb::Physics* physics = player().components().physics;
        physics->setPosition(1100.f, 0.f);
        physics->setVelocity(0.f, 0.f);
        player().m_energy = player().m_maxEnergy;
        player().m_flux = 0.f;
    }

    void holdFor(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
        {
            holdShip();
            step();
        }
    }

    /// The window after two drawn frames (drawing is slow on the virtual display: only the frames looked
    /// at are drawn); kept as `name`.png when ORVANE_SHOTS names a folder.
    sf::Image screen(const std::string& name)
    {
        for (int i = 0; i < 2; ++i)
        {
            holdShip();
            frame();
        }
        sf::Texture capture;
        capture.create(kb::Window::size().x, kb::Window::size().y);
        capture.update(*kb::Window::m_window);
        const sf::Image image = capture.copyToImage();
        if (const char* folder = std::getenv("ORVANE_SHOTS"))
            image.saveToFile(std::string(folder) + "/" + name + ".png");
        return image;
    }

    /// Strongly red pixels where the boss's bar sits, at the top in the middle.
    static int redInBarSlot(const sf::Image& image)
    {
        const sf::Vector2u size = image.getSize();
        int red = 0;
        for (unsigned y = size.y * 7 / 100; y < size.y * 11 / 100; ++y)
            for (unsigned x = size.x * 35 / 100; x < size.x * 65 / 100; ++x)
            {
                const sf::Color c = image.getPixel(x, y);
                red += c.r > 150 && c.r > c.g + 70 && c.r > c.b + 70 ? 1 : 0;
            }
        return red;
    }
};

TEST_F(BossFightTest, TheViewWidensByOneWhileTheBossLives)
{
    holdFor(20.f);
    const float calm = kb::Camera::zoom;
    EXPECT_NEAR(calm, 1.8f, 0.05f) << "a ship at rest";
    bringBoss();
    holdFor(20.f);
    EXPECT_NEAR(kb::Camera::zoom, calm + 1.f, 0.05f);
}

TEST_F(BossFightTest, TheBarShowsOnScreenDuringTheFightAndGoesWithTheBoss)
{
    EnemyBossRed* boss = bringBoss();
    holdFor(3.f);
    const int during = redInBarSlot(screen("boss_attack"));
    EXPECT_GT(during, 500) << "the lit bar";

    boss->m_phase = BossPhase::SpawnLeeches;
    boss->m_leechCount = 0;
    holdFor(2.5f);
    screen("boss_leeches");
    boss->m_phase = BossPhase::Shielded;
    boss->m_shieldClock.restart();
    holdFor(3.f);
    screen("boss_shielded");

    DamageReport hit;
    hit.source = &player();
    hit.damage = 1e6f;
    boss->takeDamage(hit);
    holdFor(0.4f);
    screen("boss_death");
    holdFor(1.6f);
    EXPECT_LT(redInBarSlot(screen("boss_after")), during / 20) << "the bar is gone";
}

// However the World orders the boss and its bar, and however the fight ends, nothing is touched after it
// is gone: the sanitizer build checks it.
TEST_F(BossFightTest, TheFightEndsCleanlyInEitherOrderOfBossAndBar)
{
    const struct
    {
        const char* what;
        bool barFirst;
        bool killed; // otherwise the game ends
    } cases[] = {
        {"boss, then bar; killed", false, true},
        {"bar, then boss; killed", true, true},
        {"boss, then bar; game ended", false, false},
        {"bar, then boss; game ended", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!game().isPlaying())
        {
            frames(2);
            clickAt(mainItemPoint(0));
            ASSERT_TRUE(game().isPlaying());
            run(2.f);
        }
        EnemyBossRed* boss = bringBoss();
        boss->m_phase = BossPhase::SpawnLeeches; // leeches about, to go with the boss
        holdFor(1.f);
        BossBar* bar = boss->m_bossBar.get();
        ASSERT_NE(bar, nullptr);
        const kb::EntityRef<kb::Entity> shield(boss->m_shield.get()), name(bar->m_nameText.get()),
            percent(bar->m_percentText.get());
        const kb::EntityRef<BossBar> barRef(bar);
        bar->m_depth = c.barFirst ? boss->m_depth - 1 : boss->m_depth + 1;
        kb::World::markDepthDirty();
        frame(); // the frame's update puts the World's list in depth order (drawing never reorders it)

        if (c.killed)
        {
            DamageReport hit;
            hit.damage = 1e6f;
            ASSERT_TRUE(boss->takeDamage(hit));
        }
        else
            game().returnToMenu();
        for (int update = 0; update < 2; ++update)
            step();
        EXPECT_FALSE(GameGlobals::get()->m_bossActive);
        EXPECT_EQ(countOf<EnemyBossRed>(), 0u);
        EXPECT_EQ(barRef.get(), nullptr);
        EXPECT_EQ(name.get(), nullptr);
        EXPECT_EQ(percent.get(), nullptr);
        EXPECT_EQ(shield.get(), nullptr);
        if (c.killed)
            game().returnToMenu();
        else
        {
            EXPECT_EQ(countOf<EnemyLeech>(), 0u) << "the leeches go with the game";
        }
        frames(2);
    }
}

TEST_F(BossFightTest, TheProgramMayShutDownInTheMiddleOfTheFight)
{
    bringBoss()->m_phase = BossPhase::SpawnLeeches;
    holdFor(1.f);
    ASSERT_TRUE(GameGlobals::get()->m_bossActive);
    // The harness takes every service down from here, the boss, its bar, shield and leeches alive.
}
} // namespace
