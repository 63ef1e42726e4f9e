#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

namespace
{
class BottomConsoleTest : public test::GameHarness
{
};

// The console frames the energy and flux bars, names and scales, only while they show: in a game, not in
// the menus before it nor after it.
TEST_F(BottomConsoleTest, TheBarsFramesShowWithTheBarsAlone)
{
    ASSERT_NE(kb::AssetManager::getTexture("interface_bottom_idle"), nullptr);
    frames(2);
    EXPECT_EQ(game().bottomConsole().barFramesShown(), false) << "the main menu";

    clickAt(mainItemPoint(0));
    run(2.f);
    ASSERT_TRUE(player().barsShown());
    EXPECT_EQ(game().bottomConsole().barFramesShown(), true) << "in play";

    game().returnToMenu();
    frames(2);
    ASSERT_FALSE(player().barsShown());
    EXPECT_EQ(game().bottomConsole().barFramesShown(), false) << "back in the menu";
}
} // namespace
