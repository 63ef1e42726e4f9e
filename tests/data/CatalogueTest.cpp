/*
 * Parses the asset catalogue and checks that the font and the sounds named here can be looked up
 * afterwards. The fixture gathers reports while the test runs, and each one becomes a failure with
 * its own text. The assets are released when the fixture is destroyed.
 */
#include "support/Reports.hpp"

#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>

#include <gtest/gtest.h>

#include <string>

// The shipped catalogue, read the way the game reads it (from the repository root).
class CatalogueTest : public ::testing::Test
{
protected:
    ~CatalogueTest() override { kb::AssetManager::releaseAll(); }

    test::Reports reports;
};

TEST_F(CatalogueTest, LoadsWithoutAReportAndDeclaresEveryIdTheCodeNames)
{
    const Json::Value catalogue = kb::PrefabLoader::parse("data/assets.kbl");
    ASSERT_TRUE(catalogue.isObject());
    for (const test::Report& report : reports.all())
        ADD_FAILURE() << report.text;

    EXPECT_NE(kb::AssetManager::getFont("powerchord"), nullptr);
    for (const char* id :
         {"menu_select",       "menu_confirm",    "menu_back",      "player_cannon",  "player_stance_charge",
          "player_stance_hit", "charge",          "big_boom",       "boss_cannon",    "explosion_1",
          "explosion_2",       "flux_collect_1",  "flux_collect_2", "flux_collect_3", "player_lash",
          "player_fade_in",    "player_fade_out", "player_hit",     "energy_low",     "stance_ready",
          "enemy_shot",        "enemy_turret",    "boss_phase",     "boss_shield"})
    {
        const kb::SoundAsset* sound = kb::AssetManager::getSound(id);
        // The sound is dereferenced next, so a missing id ends the whole test here and the ids
        // after it go unchecked in that run.
        ASSERT_NE(sound, nullptr) << id;
        EXPECT_GT(sound->get()->getDuration(), sf::Time::Zero) << id;
    }
}
