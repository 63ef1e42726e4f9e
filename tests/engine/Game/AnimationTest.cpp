/*
 * Drives the animation component by hand: a test spawns a prefab from a JSON block, moves the
 * manual clock, calls update() and reads back the frame, the state or the renderer's texture
 * rectangle. The fixture writes a blank sheet to disk and registers it before any prefab names it.
 * Faulty blocks are judged by the reports they raise and by the component staying unchanged.
 */
#include "support/AssetFiles.hpp"
#include "support/PrefabFiles.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/System/Assets/AssetManager.hpp>

#include <gtest/gtest.h>

using kb::Animation;
using test::ManualTime;

namespace
{
// A 512 x 256 sheet of 128 x 64 frames: 4 columns, 4 rows.
class AnimationTest : public test::WorldFixture
{
protected:
    AnimationTest()
    {
        test::writeImage(prefabs.folder.file("sheet.png"), 512, 256, sf::Color::White);
        kb::AssetManager::loadTexture("sheet", prefabs.folder.file("sheet.png"), false);
    }
    // The World goes first, while the texture its renderers point to still exists.
    ~AnimationTest() override
    {
        kb::World::shutdown();
        kb::AssetManager::releaseAll();
    }

    Animation* spawnAnimation(const std::string& animation, const std::string& texture = "sheet")
    {
        // The animation and texture arguments are pasted into the JSON as they are, so the first
        // must be a complete object. The counter gives each prefab its own file, anim1.kbl,
        // anim2.kbl and so on, when one test spawns several.
        kb::Entity* entity = prefabs.spawn("anim" + std::to_string(++m_files) + ".kbl",
                                           R"({"components": {"transform": {}, "renderer": {"texture": ")" +
                                               texture + R"("}, "animation": )" + animation + "}}");
        return entity->hasComponent<Animation>() ? entity->getComponent<Animation>() : nullptr;
    }

    static sf::FloatRect shown(Animation& animation)
    {
        return animation.getEntity()->getComponent<kb::Renderer>()->m_textureRect;
    }

    // One step after `milliseconds` of game time.
    static void after(Animation& animation, int milliseconds)
    {
        // The clock must move before the update, and however long the step is, update() runs just
        // once.
        ManualTime::advance(sf::milliseconds(milliseconds));
        animation.update();
    }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};

// On the four-column sheet "walk" fills row 0, while "spin" and "hit" share row 1. At 10 fps a
// frame lasts 100 ms. "walk" has neither a loop nor a next sequence, so it is the one that stops.
const char* const Walk = R"({"framesize": [128, 64], "sequences": {
    "walk": {"start": 0, "end": 3, "fps": 10},
    "spin": {"start": 4, "end": 5, "fps": 10, "looping": true},
    "hit": {"start": 6, "end": 7, "fps": 10, "next": "spin"},
    "fast": {"start": 0, "end": 1, "fps": 60},
    "slow": {"start": 0, "end": 1, "fps": 7}}})";
} // namespace

TEST_F(AnimationTest, FramesAreNumberedRowByRow)
{
    Animation* animation =
        spawnAnimation(R"({"framesize": [128, 64], "sequences": {"x": {"start": 5, "end": 5,
        "fps": 1}}, "autoplay": "x"})");
    EXPECT_EQ(shown(*animation), sf::FloatRect(0.f, 0.f, 128.f, 64.f))
        << "the first frame until the first update";
    animation->update();
    // Frame 5 with 4 columns is column 5 % 4 = 1 and row 5 / 4 = 1, so the rectangle starts at
    // (128, 64).
    EXPECT_EQ(shown(*animation), sf::FloatRect(128.f, 64.f, 128.f, 64.f));
}

TEST_F(AnimationTest, ASequenceAdvancesWithTimeAndStopsOnItsLastFrame)
{
    Animation* animation = spawnAnimation(Walk);
    animation->play("walk");
    const struct
    {
        int milliseconds;
        int frame;
    } steps[] = {{99, 0}, {1, 1}, {100, 2}, {250, 3}, {100, 3}, {100, 3}};
    for (const auto& step : steps)
    {
        after(*animation, step.milliseconds);
        EXPECT_EQ(animation->getFrame(), step.frame) << "after " << step.milliseconds << " ms";
    }
    EXPECT_EQ(animation->getState(), Animation::Stopped);
}

TEST_F(AnimationTest, LoopingReturnsToTheStartAndNextHandsOver)
{
    Animation* animation = spawnAnimation(Walk);
    animation->play("spin");
    after(*animation, 100);
    after(*animation, 100);
    // "spin" has only frames 4 and 5, so the first 100 ms lead to 5 and the next 100 ms back to 4.
    EXPECT_EQ(animation->getFrame(), 4);

    animation->play("hit");
    after(*animation, 100);
    after(*animation, 100);
    // "hit" shows 6, then 7, and the step that would leave 7 already shows the first frame of
    // "spin".
    EXPECT_EQ(animation->getCurrent(), "spin");
    EXPECT_EQ(animation->getFrame(), 4);
    EXPECT_EQ(animation->getState(), Animation::Playing);
}

TEST_F(AnimationTest, FrameTimeIsWholeMilliseconds)
{
    Animation* animation = spawnAnimation(Walk);
    animation->play("fast");
    // 1000 / 60 is 16.67 and 1000 / 7 is 142.86; both are cut down, not rounded.
    EXPECT_EQ(animation->getFrameTime(), 16);
    animation->play("slow");
    EXPECT_EQ(animation->getFrameTime(), 142);
}

TEST_F(AnimationTest, ReplayingTheCurrentSequenceRestartsIt)
{
    Animation* animation = spawnAnimation(Walk);
    animation->play("walk");
    after(*animation, 100);
    after(*animation, 100);
    animation->play("walk");
    EXPECT_EQ(animation->getFrame(), 0);
    after(*animation, 50);
    // The replay must reset the elapsed time as well as the frame, so 50 ms, half a frame, is not
    // enough to leave frame 0.
    EXPECT_EQ(animation->getFrame(), 0);
}

TEST_F(AnimationTest, IncompleteSequenceIsReportedAndAutoplayThenFindsNothing)
{
    Animation* animation = spawnAnimation(R"({"framesize": [128, 64], "sequences": {
        "idle": {"start": 0, "end": 3}, "ok": {"start": 0, "end": 1, "fps": 5}}, "autoplay": "idle"})");
    EXPECT_EQ(reports.count("Animation sequence definition must have start and end frame and fps value."),
              1u);
    EXPECT_EQ(reports.count("Playing undefined animation: idle"), 1u);
    EXPECT_EQ(animation->getSequences().count("idle"), 0u);
    EXPECT_EQ(animation->getState(), Animation::Stopped);
}

TEST_F(AnimationTest, SheetsThatCannotBeCutAreReportedAndStayInert)
{
    // A width of 0 cannot divide the sheet, a width of 1024 gives 512 / 1024 = 0 columns, and the
    // last block has no frame size at all.
    const char* blocks[] = {
        R"({"framesize": [0, 64], "sequences": {"a": {"start": 0, "end": 1, "fps": 5}}, "autoplay": "a"})",
        R"({"framesize": [1024, 64], "sequences": {"a": {"start": 0, "end": 1, "fps": 5}}, "autoplay": "a"})",
        R"({"sequences": {"a": {"start": 0, "end": 1, "fps": 5}}})",
    };
    for (const char* block : blocks)
    {
        Animation* animation = spawnAnimation(block);
        const sf::FloatRect before = shown(*animation);
        // One second is five frame times at 5 fps, so an animation that had started would have
        // left its first frame.
        after(*animation, 1000);
        EXPECT_EQ(shown(*animation), before) << block;
    }
    EXPECT_EQ(reports.count("do not fit a sheet"), 3u);

    Animation* zeroFps = spawnAnimation(R"({"framesize": [128, 64], "sequences": {"a": {"start": 0, "end": 1,
        "fps": 0}}})");
    // A rate of 0 has no finite frame time, so the sequence is dropped instead of being stored.
    EXPECT_TRUE(zeroFps->getSequences().empty());
    EXPECT_EQ(reports.count("'animation/sequences/a'"), 1u);
}

TEST_F(AnimationTest, ASheetWithAPartialColumnUsesTheWholeColumns)
{
    test::writeImage(prefabs.folder.file("odd.png"), 300, 64, sf::Color::White);
    kb::AssetManager::loadTexture("odd", prefabs.folder.file("odd.png"), false);
    Animation* animation =
        spawnAnimation(R"({"framesize": [128, 64], "sequences": {"a": {"start": 2, "end": 2,
        "fps": 5}}, "autoplay": "a"})",
                       "odd");
    animation->update();
    // 300 / 128 gives 2 columns, with 44 pixels left over. The picture is only 64 pixels high, so
    // this rectangle lies below it: the test is about the arithmetic, not about what can be seen.
    EXPECT_EQ(shown(*animation), sf::FloatRect(0.f, 64.f, 128.f, 64.f))
        << "two columns, so frame 2 starts row 1";
}

TEST_F(AnimationTest, WithoutARendererItIsReported)
{
    // Spawned directly, because spawnAnimation() always adds a renderer.
    kb::Entity* entity =
        prefabs.spawn("bare.kbl", R"({"components": {"transform": {}, "animation": {"framesize":
        [8, 8]}}})");
    EXPECT_EQ(reports.count("Animation component depends on renderer component."), 1u);
    // Passes if the update simply returns without a renderer to write to.
    entity->getComponent<Animation>()->update();
}

// The game's sheets hold up to 128 frames; frame numbers near the int limit would overflow as they
// advance and as they are turned into texture coordinates.
TEST_F(AnimationTest, FrameNumbersBeyondAnySheetAreReported)
{
    Animation* animation = spawnAnimation(R"({"framesize": [128, 64], "sequences": {
        "last": {"start": 9999, "end": 9999, "fps": 5},
        "far": {"start": 0, "end": 10000, "fps": 5},
        "limit": {"start": 2147483647, "end": 2147483647, "fps": 5}}, "autoplay": "limit"})");
    EXPECT_EQ(animation->getSequences().count("last"), 1u);
    EXPECT_EQ(animation->getSequences().count("far"), 0u);
    EXPECT_EQ(animation->getSequences().count("limit"), 0u);
    EXPECT_EQ(reports.count("'animation/sequences/far'"), 1u);
    EXPECT_EQ(reports.count("'animation/sequences/limit'"), 1u);
    EXPECT_EQ(reports.count("Playing undefined animation: limit"), 1u);

    animation->play("last");
    after(*animation, 200);
    EXPECT_EQ(animation->getFrame(), 9999);
    // 9999 = 2499 * 4 + 3, so the frame sits in column 3 of row 2499, although the sheet has only
    // 4 rows.
    EXPECT_EQ(shown(*animation), sf::FloatRect(3 * 128.f, 2499 * 64.f, 128.f, 64.f));
}
