// Not a test of its own but the game for a recording of its sound (tools/sfx/record_fight.py): the scripted
// game of SimulationRecordTest played in real time, with the boss brought into every game 30 s after it
// starts, the music on and every volume at its default, while OpenAL Soft writes what it mixes to a file. It
// runs only when asked for by name:
//
//     ORVANE_FIGHT_SECONDS=600 ORVANE_FIGHT_LOG=/tmp/fight-events.tsv ALSOFT_CONF=wave.conf
//         build/release/tests/orvane_tests --gtest_also_run_disabled_tests
//         --gtest_filter='RecordedFightTest.DISABLED_*'
//
// Every tenth of a second it logs, from the moment the game's sound started, what was sounding: the live
// instances of every sound, whether the game was paused and whether the ship was down. The script lines the
// recording up with it to measure the cues apart from the music.
#include "support/ScriptedGame.hpp"

#include "Enemies/EnemyBossRed.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/World.hpp>

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/SceneManager.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
/// The script brings the boss in 30 s into the run only; here it comes 30 s into every game, so that a
/// long run with deaths hears its changes of tactic too.
constexpr int BossAfterSteps = 30 * 60;

const std::vector<std::string> Cues = {
    "player_cannon",     "flux_collect_1", "flux_collect_2", "flux_collect_3",  "player_stance_charge",
    "player_stance_hit", "charge",         "explosion_1",    "explosion_2",     "big_boom",
    "boss_cannon",       "player_lash",    "player_fade_in", "player_fade_out", "player_hit",
    "energy_low",        "stance_ready",   "enemy_shot",     "enemy_turret",    "boss_phase",
    "boss_shield",       "menu_select",    "menu_confirm",   "menu_back"};

std::string environment(const char* name, const std::string& otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}
} // namespace

TEST(RecordedFightTest, DISABLED_PlaysTheScriptedGameInRealTime)
{
    const int seconds = std::stoi(environment("ORVANE_FIGHT_SECONDS", "600"));
    std::ofstream log(environment("ORVANE_FIGHT_LOG", "/tmp/fight-events.tsv"));
    ASSERT_TRUE(log.good());
    test::ScriptedGame game({1280, 720});
    // The sound device opened and the music started as the game did: near enough the recording's time 0
    // (the script finds the music in the recording to line it up exactly).
    const auto start = std::chrono::steady_clock::now();
    game.realTime = true;

    log << "seconds\tpaused\tdead\tboss";
    for (const std::string& id : Cues)
        log << '\t' << id;
    log << '\n';
    int flyingSteps = 0;
    game.afterStep = [&](int step)
    {
        const PlayerEntity* ship = GameGlobals::get()->m_player.get();
        flyingSteps = ship && ship->m_state == PlayerState::Playing && !ship->m_dead ? flyingSteps + 1 : 0;
        if (flyingSteps == BossAfterSteps && !GameGlobals::get()->m_bossActive)
            kb::World::spawn<EnemyBossRed>()->components().physics->setPosition(0.f, 0.f);
        if (step % 6 != 0)
            return;
        const std::chrono::duration<double> at = std::chrono::steady_clock::now() - start;
        log << at.count() << '\t' << kb::SceneManager::paused << '\t' << (!ship || ship->m_dead) << '\t'
            << GameGlobals::get()->m_bossActive;
        for (const std::string& id : Cues)
        {
            const kb::SoundAsset* sound = kb::AssetManager::getSound(id);
            log << '\t' << (sound ? sound->instanceCount() : 0);
        }
        log << '\n';
    };
    const test::Playthrough run = game.play(seconds, 20);
    EXPECT_TRUE(run.lashed && run.faded && run.bossFought) << "the fight did not use the moves it should";
}
