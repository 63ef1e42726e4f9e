/*
 * Checks the HUD's message line as it plays: pushed texts queue up and show one after another, and
 * the player's death clears them. Each test waits for play to begin, pushes through line() and
 * reads the line's fields after single updates.
 */
#include "Hud/GameMessage.hpp"
#include "Player/PlayerEntity.hpp"
#include "Shared/GameGlobals.hpp"
#include "support/ArenaFixture.hpp"

#include <string>
#include <vector>

namespace
{
class GameMessageTest : public test::ArenaFixture
{
protected:
    void SetUp() override { untilPlaying(); }

    GameMessage& line() const { return *GameGlobals::get()->m_gameMessage.get(); }
};

TEST_F(GameMessageTest, MessagesComeUpInOrderEachForOneAndAQuarterSecondsThenTheLineFades)
{
    const std::vector<std::string> texts = {"one", "two", "three", "four", "five", "six", "seven"};
    run(1.5f); // the line has been idle long enough to show at once
    for (const std::string& text : texts)
        line().push(text);
    std::vector<std::string> shown;
    std::vector<int> at;
    for (int update = 0; update < 60 * 10; ++update)
    {
        step();
        // A text counts as new only when it differs from the last one recorded, so neighbours in
        // `texts` must differ.
        if (line().m_showing && (shown.empty() || line().m_message != shown.back()))
        {
            shown.push_back(line().m_message);
            at.push_back(update);
        }
    }
    EXPECT_EQ(shown, texts);
    // `at` holds update numbers at 60 a second, so 75 updates make 1.25 s; a change is seen only
    // on an update, hence the slack of one.
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR((at[i] - at[i - 1]) / 60.f, GameMessage::MinimumShowSeconds, 1.f / 60.f + 1e-4f);
    EXPECT_FALSE(line().m_showing) << "hidden once the queue is empty";
    EXPECT_LT(line().m_pop, 0.25f) << "faded out";
}

TEST_F(GameMessageTest, WhileThePlayerIsDeadMessagesAreDropped)
{
    line().push("before");
    step();
    ASSERT_TRUE(line().m_showing);
    player().spendEnergy(30000.f);
    step();
    line().push("after");
    step();
    EXPECT_FALSE(line().m_showing);
    EXPECT_TRUE(line().m_queue.empty());
}
} // namespace
