/*
 * Feeds prefab texts, good and broken, to the loader and checks the entity that results and the
 * messages that were logged. The loader takes the text from a cache keyed by path, or from disk
 * the first time, parses it, loads its assets and applies the layer, and then goes on to
 * components, tag and parent. A problem in the file is expected to end in a report and a running
 * game; only misuse by the calling code aborts. The world, the asset manager and the cache are
 * shared by the whole process, so tests use their own file names and the fixture clears world and
 * assets.
 */
#include "support/AssetFiles.hpp"
#include "support/PrefabFiles.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/PrefabLoader.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using kb::Entity;
using kb::PrefabLoader;
using kb::World;

namespace
{
// Adds prefab files and asset clean-up to the world fixture, which also collects the reports that
// the tests count.
class PrefabLoaderTest : public test::WorldFixture
{
protected:
    // The entities go first, so no component is left holding an asset that has been released.
    ~PrefabLoaderTest() override
    {
        World::shutdown();
        kb::AssetManager::releaseAll();
    }

    // Numbered names keep the texts apart, since the loader would answer a repeated path from its
    // cache. Tests that need the path in an expected message write the file themselves.
    Entity* spawn(const std::string& text)
    {
        return prefabs.spawn("p" + std::to_string(++m_files) + ".kbl", text);
    }

    test::PrefabFiles prefabs;

private:
    int m_files = 0;
};
} // namespace

// Depth is the layer's base plus the order: bg starts at 0, fg at 1000 and ui at 2000, so ui with
// 5 gives 2005 and fg with -3 gives 997. Names are case-sensitive. An unknown one drops the order
// too: sky with 9 leaves the default 1000, not 1009.
TEST_F(PrefabLoaderTest, LayerSetsTheDepth)
{
    const struct
    {
        const char* layer;
        int depth;
    } cases[] = {{R"(["ui", 5])", 2005},         {R"(["interface", 0])", 2000}, {R"(["fg", -3])", 997},
                 {R"(["foreground", 7])", 1007}, {R"(["bg", 4])", 4},           {R"(["background", 1])", 1},
                 {R"(["Background", 1])", 1000}, {R"(["sky", 9])", 1000},       {R"(["ui", 999])", 2999},
                 {R"(["bg", -999])", -999}};
    for (const auto& c : cases)
        EXPECT_EQ(spawn(std::string(R"({"layer": )") + c.layer + R"(, "components": {}})")->m_depth, c.depth)
            << c.layer;
    EXPECT_TRUE(reports.all().empty()) << "an unknown layer name changes nothing and says nothing";
}

// The game's orders lie between 0 and 50; an order of a thousand or more would leave its layer, and near
// the int limit the depth would overflow.
TEST_F(PrefabLoaderTest, LayerOrderOutsideItsThousandIsReportedAndIgnored)
{
    // The values are strings because they are pasted into the JSON. 1000 and -1000 are the first
    // ones out of range on each side. The result is the default 1000 and not ui's 2000, so a bad
    // order discards the whole layer entry.
    for (const char* order : {"1000", "-1000", "2147483647", "-2147483648"})
        EXPECT_EQ(spawn(std::string(R"({"layer": ["ui", )") + order + R"(], "components": {}})")->m_depth,
                  1000)
            << order;
    EXPECT_EQ(reports.count("Invalid value for entity layer."), 4u);
    // The total equals the count above, so the bad orders cause no other message.
    EXPECT_EQ(reports.all().size(), 4u);
}

// The renderer stands first in the file but needs the Transform, so the loader cannot simply build
// in file order. The empty report list shows that no default Transform had to step in.
TEST_F(PrefabLoaderTest, ComponentsAreBuiltWhateverTheirOrderInTheFile)
{
    Entity* entity =
        spawn(R"({"components": {"renderer": {"opacity": 0.5}, "transform": {"position": [3, 4]}}})");
    ASSERT_TRUE(entity->hasComponent<kb::Transform>() && entity->hasComponent<kb::Renderer>());
    EXPECT_EQ(entity->getComponent<kb::Transform>()->m_position, sf::Vector2f(3.f, 4.f));
    EXPECT_TRUE(reports.all().empty());
}

// Renderer, physics and text place themselves with the entity's Transform: without a transform block
// they get a default one (the origin), and the file is reported once.
TEST_F(PrefabLoaderTest, ComponentsThatNeedATransformGetADefaultOne)
{
    // Each row gives the components block and the one component that the report must name. In the
    // last row three components lack a Transform, and physics is named although it comes last in
    // the file.
    const struct
    {
        const char* components;
        const char* named;
    } cases[] = {
        {R"("renderer": {"opacity": 0.5})", "renderer"},
        {R"("physics": {"shape": "circle", "bodytype": "dynamic", "radius": 5})", "physics"},
        {R"("textrenderer": {"string": "hi", "size": 20})", "textrenderer"},
        {R"("textrenderer": {}, "renderer": {}, "physics": {"shape": "circle", "bodytype": "static", "radius": 5})",
         "physics"},
    };
    for (const auto& c : cases)
    {
        // The row's distance from the start of the array serves as its index, giving bare0.kbl to
        // bare3.kbl, so that no row gets another's cached text.
        const std::string path = prefabs.write("bare" + std::to_string(&c - cases) + ".kbl",
                                               std::string(R"({"components": {)") + c.components + "}}");
        Entity* entity = World::spawn<Entity>();
        EXPECT_TRUE(PrefabLoader::load(path, entity));
        // An ASSERT, because the next line dereferences the Transform.
        ASSERT_TRUE(entity->hasComponent<kb::Transform>()) << c.components;
        EXPECT_EQ(entity->getComponent<kb::Transform>()->m_position, sf::Vector2f());
        if (entity->hasComponent<kb::Physics>())
        {
            EXPECT_NE(entity->getComponent<kb::Physics>()->getBody(), nullptr) << "a body at the origin";
        }
        EXPECT_EQ(reports.count("In " + path + ":\n\n'" + c.named + "' needs a 'transform' block"), 1u)
            << c.components;
    }
    // The entities of all rows are still in the world, so these updates also run them with their
    // default Transforms. The total below is taken afterwards and would include anything logged
    // here.
    World::update();
    World::update();
    EXPECT_EQ(reports.all().size(), std::size(cases)) << "one report per file, nothing else";
}

// An unknown component does not make the load fail: it returns true, and the blocks it does know
// are built.
TEST_F(PrefabLoaderTest, UnknownComponentIsReportedAndTheRestBuilt)
{
    const std::string path = prefabs.write("odd.kbl", R"({"components": {"transform": {}, "wobble": {}}})");
    Entity* entity = World::spawn<Entity>();
    EXPECT_TRUE(PrefabLoader::load(path, entity));
    EXPECT_TRUE(entity->hasComponent<kb::Transform>());
    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].text, "Unable to recognise given component in " + path +
                                         ": wobble\n\nEntity will not work as intended.");
}

TEST_F(PrefabLoaderTest, FileIsReadOnceAndItsAssetsLoadedOnce)
{
    const std::string path =
        prefabs.write("gfx/dot.kbl", R"({"assets": {"textures": {"dot": "dot.png"}}, "components": {}})");
    // The image must exist before the load, which opens the textures that the prefab lists.
    test::writeImage(prefabs.folder.file("gfx/dot.png"), 2, 2, sf::Color::White);
    Entity* first = World::spawn<Entity>();
    PrefabLoader::load(path, first);
    ASSERT_NE(kb::AssetManager::getTexture("dot"), nullptr)
        << "file names are relative to the prefab's folder";

    // The file is spoilt on purpose: if the second load read it again, parsing would fail. Success
    // proves that the text came from the cache.
    test::writeText(path, "not even json");
    Entity* second = World::spawn<Entity>();
    EXPECT_TRUE(PrefabLoader::load(path, second)) << "the cached text is used";
    EXPECT_TRUE(reports.all().empty()) << "no second manifest load, so no duplicate warning";
}

// The text lacks its final brace. A failed parse must not be remembered as done, or the second
// load would stay silent or pass.
TEST_F(PrefabLoaderTest, EveryLoadOfABrokenTextIsReportedAndANewTextIsParsedAgain)
{
    const std::string path = prefabs.write("broken.kbl", R"({"components": {"transform": {}})");
    for (int load = 0; load < 2; ++load)
        EXPECT_FALSE(PrefabLoader::load(path, World::spawn<Entity>()));
    EXPECT_EQ(reports.count("Parsing prefab failed: " + path), 2u) << "the same report on every load";

    // A text replaced in the cache (as the fuzzers do) is what the next load builds.
    PrefabLoader::cache[path] = R"({"components": {"transform": {"position": [3, 4]}}})";
    Entity* entity = World::spawn<Entity>();
    ASSERT_TRUE(PrefabLoader::load(path, entity));
    EXPECT_EQ(entity->getComponent<kb::Transform>()->m_position, sf::Vector2f(3.f, 4.f));
    EXPECT_EQ(reports.count("Parsing prefab failed: " + path), 2u);
}

// A single load gives both counts: two messages about opening the file, then one about missing
// components, because the empty text is carried on. The path gets a cache entry even though
// nothing was read.
TEST_F(PrefabLoaderTest, MissingFileIsReportedTwiceAndCachedEmpty)
{
    const std::string path = prefabs.folder.file("nowhere.kbl");
    Entity* entity = World::spawn<Entity>();
    EXPECT_FALSE(PrefabLoader::load(path, entity));
    EXPECT_EQ(reports.count("Unable to open prefab file: " + path), 2u);
    EXPECT_EQ(reports.count("Prefab must have list of components: " + path), 1u);
    EXPECT_EQ(PrefabLoader::cache.count(path), 1u);
}

// The load stops where the components are missing. The layer has been applied by then, 2000 + 1,
// while the tag, which is handled later, stays empty.
TEST_F(PrefabLoaderTest, NoComponentsReturnsFalseAndLeavesTagAndParentAlone)
{
    const std::string path = prefabs.write("empty.kbl", R"({"tag": "ship", "layer": ["ui", 1]})");
    Entity* entity = World::spawn<Entity>();
    EXPECT_FALSE(PrefabLoader::load(path, entity));
    EXPECT_EQ(entity->m_tag, "");
    EXPECT_EQ(entity->m_depth, 2001) << "the layer is read before the components";
}

// The parent is looked up by tag during the load, so the ship has to be spawned before the glow.
// The link shows on both sides: getParent() on the child and m_hasChildren on the parent.
TEST_F(PrefabLoaderTest, ParentIsFoundByTag)
{
    Entity* ship = spawn(R"({"tag": "ship", "components": {"transform": {}}})");
    Entity* glow = spawn(R"({"parent": "ship", "components": {"transform": {}}})");
    EXPECT_EQ(glow->getParent(), ship);
    EXPECT_TRUE(ship->m_hasChildren);
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(PrefabLoaderTest, MissingOrSelfParentIsAWarning)
{
    const std::string lost = prefabs.write("lost.kbl", R"({"parent": "nobody", "components": {}})");
    Entity* orphan = World::spawn<Entity>();
    PrefabLoader::load(lost, orphan);
    EXPECT_EQ(orphan->getParent(), nullptr);

    // The entity has its own tag by the time the parent is looked up, so the search finds the
    // entity itself. That is why this case has its own message and is not reported as a parent
    // that could not be found.
    const std::string self = prefabs.write("self.kbl", R"({"tag": "me", "parent": "me", "components": {}})");
    Entity* narcissus = World::spawn<Entity>();
    PrefabLoader::load(self, narcissus);
    EXPECT_EQ(narcissus->getParent(), nullptr);

    // The reports are read by position below, so exactly one per load is required first.
    ASSERT_EQ(reports.all().size(), 2u);
    EXPECT_EQ(reports.all()[0].level, kb::Log::Warning);
    EXPECT_EQ(reports.all()[0].text,
              "In " + lost +
                  ":\n\nParent entity with tag 'nobody' could not be found, check load order "
                  "or typos.");
    EXPECT_EQ(reports.all()[1].text, "In " + self + ":\n\nEntity cannot parent itself.");
}

// Without a slash in the path there is no folder to put before asset names, so the texture must be
// looked for as plain x.png. Only parse() is called, as assets load without an entity.
TEST_F(PrefabLoaderTest, PathWithoutFolderHasAnEmptyAssetBase)
{
    test::TempFolder here;
    // The working directory belongs to the whole process. It is restored right after the parse,
    // while the temporary folder still exists, so that later tests start from the usual place.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    test::writeText("bare.kbl", R"({"assets": {"textures": {"x": "x.png"}}, "components": {}})");
    PrefabLoader::parse("bare.kbl");
    std::filesystem::current_path(previous);
    EXPECT_EQ(reports.count("Unable to open texture: x.png"), 1u);
}

// One broken file: a name for the test, the text, and a piece of text that at least one report
// must contain.
struct MalformedCase
{
    const char* name;
    const char* text;
    const char* reported;
};

// Takes its helpers from the loader fixture and its rows from the table further down.
class MalformedPrefabTest : public PrefabLoaderTest, public ::testing::WithParamInterface<MalformedCase>
{
};

// Whatever a prefab file holds, loading it reports the problem and the game goes on.
TEST_P(MalformedPrefabTest, IsReportedAndNeverCrashes)
{
    const std::string path = prefabs.write("broken.kbl", GetParam().text);
    Entity* entity = World::spawn<Entity>();
    // The result is not checked, because the rows differ: a bad tag still leaves a usable
    // components block, while text that cannot be parsed gives nothing to build.
    PrefabLoader::load(path, entity);
    // One update runs whatever was built, so that trouble left in a half-built entity shows here.
    World::update();
    EXPECT_GE(reports.count(GetParam().reported), 1u) << (reports.all().empty() ? "" : reports.all()[0].text);
    // Holds for each message, including those about a single component's value: without the path
    // nobody could tell which file to mend.
    for (const test::Report& report : reports.all())
        EXPECT_NE(report.text.find(path), std::string::npos) << "names the file: " << report.text;
}

// Files that once broke the prefab fuzzer (fuzz/): each is reported and the game goes on.
TEST_F(PrefabLoaderTest, FuzzFindingsAreReportedAndNeverCrash)
{
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_TEST_FIXTURES "/fuzz/prefab"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        // Copied under its own name into the test's folder, so each input has its own cache entry.
        const std::string path =
            prefabs.write(entry.path().filename().string(), test::readText(entry.path().string()));
        Entity* entity = World::spawn<Entity>();
        PrefabLoader::load(path, entity);
        World::update();
        EXPECT_FALSE(reports.all().empty());
        // Removes the entity before the next file; the update is what deletes it, as destroy()
        // only marks it.
        entity->destroy();
        World::update();
    }
}

// The rows go from the outside in: text that is no JSON, the wrong top level, the wrong kind of
// block, then single values. An empty file gets the same message as one that cannot be opened. The
// order 1e30 does not fit an int, and the scale 1e300 is beyond a float, whose largest value is
// about 3.4e38. The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedPrefabTest,
    ::testing::Values(
        MalformedCase{"NotJson", "{ components: ", "Parsing prefab failed: "},
        MalformedCase{"Empty", "", "Unable to open prefab file: "},
        MalformedCase{"TopLevelArray", "[1, 2]", "Prefab must have list of components: "},
        MalformedCase{"DeepNesting",
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                      "Parsing prefab failed: "},
        MalformedCase{"ComponentsArray", R"({"components": ["transform"]})", "'components'"},
        MalformedCase{"ComponentsString", R"({"components": "transform"})", "'components'"},
        MalformedCase{"BlockNotObject", R"({"components": {"transform": 5, "renderer": []}})", "'transform'"},
        MalformedCase{"LayerOneElement", R"({"layer": ["bg"], "components": {}})",
                      "Invalid value for entity layer."},
        MalformedCase{"LayerWrongTypes", R"({"layer": [5, "bg"], "components": {}})",
                      "Invalid value for entity layer."},
        MalformedCase{"LayerHugeOrder", R"({"layer": ["bg", 1e30], "components": {}})",
                      "Invalid value for entity layer."},
        MalformedCase{"TagNumber", R"({"tag": 5, "components": {}})", "'prefab/tag'"},
        MalformedCase{"ParentObject", R"({"parent": {}, "components": {}})", "'prefab/parent'"},
        MalformedCase{"AssetsArray", R"({"assets": [], "components": {}})", "Invalid 'assets' block"},
        MalformedCase{"TextureEntryNumber", R"({"assets": {"textures": {"a": 1}}, "components": {}})",
                      "Invalid textures entry 'a'"},
        MalformedCase{"RendererTextureNumber",
                      R"({"components": {"transform": {}, "renderer": {"texture": 7}}})",
                      "'renderer/texture'"},
        MalformedCase{
            "ShaderParamNotObject",
            R"({"components": {"transform": {}, "renderer": {"shader": {"asset": 3, "param": 1}}}})",
            "'renderer/shader'"},
        MalformedCase{"BlendModeNumber", R"({"components": {"transform": {}, "renderer": {"blendmode": 1}}})",
                      "'renderer/blendmode'"},
        MalformedCase{"ScaleHuge", R"({"components": {"transform": {"scale": [1e300, 1]}}})",
                      "'transform/scale'"},
        MalformedCase{"PositionText", R"({"components": {"transform": {"position": ["a", "b"]}}})",
                      "'transform/position'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The loader expects a bare entity, and one that already has a component fails its assertion. That
// is an error in the calling code, not in a file, so it aborts where the malformed prefabs above
// only report. It runs in a child process, and the brackets are escaped because the text is a
// regular expression.
TEST(PrefabLoaderDeathTest, LoadingIntoAnEntityWithComponentsIsAProgrammingError)
{
    EXPECT_DEATH(
        {
            Entity entity;
            entity.attachComponent(new kb::Transform());
            PrefabLoader::load("data/none.kbl", &entity);
        },
        "!entity->hasComponents\\(\\)");
}
