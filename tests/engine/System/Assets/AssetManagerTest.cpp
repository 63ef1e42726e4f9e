/*
 * Exercises the static asset registry with real files in a temporary folder, loading single assets
 * by id and whole lists from JSON manifests. What is loaded shows in lookups by id, and what goes
 * wrong shows in the recorded log reports, whose texts and order the tests compare literally. The
 * registry outlives a single test, so the fixture empties it at the end, and within a test the
 * order of loading decides which file an id keeps. Scripted devices stand in for the window's
 * event queue.
 */
#include "support/AssetFiles.hpp"
#include "support/Process.hpp"
#include "support/Reports.hpp"
#include "support/ScriptedDevices.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>

#include <json/reader.h>

#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

using kb::AssetManager;

namespace
{
// Parses a literal of a test. A malformed one fails the test with the parser's message, but a
// value is still returned, so the test runs on.
Json::Value json(const std::string& text)
{
    Json::Value value;
    std::istringstream input(text);
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, input, &value, &errors)) << errors;
    return value;
}

// The report texts in the order they were recorded, so one comparison checks wording, number and
// order.
std::vector<std::string> texts(const test::Reports& reports)
{
    std::vector<std::string> all;
    for (const test::Report& report : reports.all())
        all.push_back(report.text);
    return all;
}

class AssetManagerTest : public ::testing::Test
{
protected:
    AssetManagerTest()
    {
        // The pictures differ in size as well as colour, so a texture's size tells which file it
        // came from.
        test::writeImage(folder.file("red.png"), 2, 2, sf::Color::Red);
        test::writeImage(folder.file("blue.png"), 3, 3, sf::Color::Blue);
        test::writeSound(folder.file("beep.wav"), 0.05f);
        test::writeShader(folder.file("plain.frag"));
    }
    // The registry is static, so ids left behind would count as already loaded in the next test. A
    // destructor's body runs before the members are destroyed, so the assets go while the folder,
    // the reports and the devices still exist.
    ~AssetManagerTest() override { AssetManager::releaseAll(); }

    test::TempFolder folder;
    test::Reports reports;
    test::ScriptedDevices devices;
};
} // namespace

TEST_F(AssetManagerTest, AnIdLoadsOnceAndKeepsItsFirstFile)
{
    kb::TextureAsset* first = AssetManager::loadTexture("ship", folder.file("red.png"), true);
    ASSERT_NE(first, nullptr);
    // The second call names another file and another flag. Getting the same pointer back, still 2
    // x 2, shows that a known id ignores both.
    EXPECT_EQ(AssetManager::loadTexture("ship", folder.file("blue.png"), false), first);
    EXPECT_EQ(first->get()->getSize(), sf::Vector2u(2, 2));
    EXPECT_TRUE(first->isSceneLocal()) << "the second call's flag is ignored";
    EXPECT_EQ(AssetManager::getTexture("ship"), first);
    EXPECT_EQ(AssetManager::getTexture("other"), nullptr) << "lookups never load";
}

TEST_F(AssetManagerTest, FailuresAreReportedLeaveNoEntryAndAreRetried)
{
    // This file does not exist yet; it is written further down to test the retry.
    const std::string missing = folder.file("later.png");
    EXPECT_EQ(AssetManager::loadTexture("later", missing, true), nullptr);
    EXPECT_EQ(AssetManager::loadFont("font", folder.file("none.ttf"), true), nullptr);
    EXPECT_EQ(AssetManager::loadShader("fx", folder.file("none.frag"), true), nullptr);
    EXPECT_EQ(AssetManager::loadSound("boom", folder.file("none.wav"), true), nullptr);

    // A failed texture gives two lines, one for opening and one for loading, while the other kinds
    // give one each.
    EXPECT_EQ(texts(reports), (std::vector<std::string>{
                                  "Unable to open texture: " + missing,
                                  "Unable to load texture: " + missing,
                                  "Unable to load font: " + folder.file("none.ttf"),
                                  "Unable to open shader file: " + folder.file("none.frag"),
                                  "Unable to open sound file: " + folder.file("none.wav"),
                              }));
    for (const test::Report& report : reports.all())
        EXPECT_EQ(report.level, kb::Log::Error);
    // An entry without an asset, left by a failure, would make the retry below find the id taken.
    EXPECT_TRUE(AssetManager::textures.empty() && AssetManager::fonts.empty() &&
                AssetManager::shaders.empty() && AssetManager::sounds.empty());

    test::writeImage(missing, 1, 1, sf::Color::White);
    // Same id and same path as the failed call: the failure is not remembered.
    EXPECT_NE(AssetManager::loadTexture("later", missing, true), nullptr);
}

TEST_F(AssetManagerTest, SceneChangeReleasesOnlySceneLocalAssets)
{
    // Both flags are used, on different kinds, so that a release which forgets a kind or ignores
    // the flag is noticed.
    AssetManager::loadTexture("level", folder.file("red.png"), true);
    AssetManager::loadTexture("cursor", folder.file("blue.png"), false);
    AssetManager::loadSound("beep", folder.file("beep.wav"), true);
    AssetManager::loadShader("plain", folder.file("plain.frag"), false);

    AssetManager::releaseSceneAssets();
    EXPECT_EQ(AssetManager::getTexture("level"), nullptr);
    EXPECT_EQ(AssetManager::getSound("beep"), nullptr);
    EXPECT_NE(AssetManager::getTexture("cursor"), nullptr);
    EXPECT_NE(AssetManager::getShader("plain"), nullptr);

    // This one takes the assets that survived the scene change as well.
    AssetManager::releaseAll();
    EXPECT_TRUE(AssetManager::textures.empty() && AssetManager::shaders.empty());
}

TEST_F(AssetManagerTest, ManifestLoadsKindsInOrderAndIdsInOrder)
{
    // None of these files exist, so the error lines record the order of the attempts. The kinds
    // are written in another order than they load: textures, sounds, fonts, shaders. The ids come
    // sorted, a before b, because a JSON object here keeps its members by key. The unknown kind
    // "music" is passed over without a report.
    AssetManager::loadManifest(json(R"({"assets": {
        "shaders": {"h": "h.frag"}, "fonts": {"f": "f.ttf"}, "sounds": {"s": "s.wav"},
        "textures": {"b": "b.png", "a": "a.png"}, "music": {"ignored": "m.ogg"}}})"),
                               "base");
    EXPECT_EQ(texts(reports), (std::vector<std::string>{
                                  "Unable to open texture: base/a.png",
                                  "Unable to load texture: base/a.png",
                                  "Unable to open texture: base/b.png",
                                  "Unable to load texture: base/b.png",
                                  "Unable to open sound file: base/s.wav",
                                  "Unable to load font: base/f.ttf",
                                  "Unable to open shader file: base/h.frag",
                              }));
}

TEST_F(AssetManagerTest, BaseDirectoryGetsOneSeparator)
{
    // A slash is added only where the base does not already end in a separator, and a backslash
    // counts as one. An empty base must stay empty, since a slash in front of the name would point
    // to the root folder.
    const struct
    {
        const char* base;
        const char* file;
    } cases[] = {{"data", "data/x.png"}, {"data/", "data/x.png"}, {"data\\", "data\\x.png"}, {"", "x.png"}};
    // The same id can be used four times because each load fails and leaves it free.
    for (const auto& c : cases)
        AssetManager::loadManifest(json(R"({"assets": {"textures": {"x": "x.png"}}})"), c.base);

    ASSERT_EQ(reports.all().size(), 8u);
    // Each failed texture gives two lines, 4 x 2 = 8 in all. The even ones name the path that was
    // opened.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(reports.all()[2 * i].text, std::string("Unable to open texture: ") + cases[i].file);
}

TEST_F(AssetManagerTest, ManifestEntriesChooseTheSceneLocalFlag)
{
    const std::string base = folder.path().string();
    // An entry is either a file name, which is scene-local by default, or a pair of file name and
    // flag. "kept" and "flagged" use the same picture, so only the flag can explain their
    // different fate.
    AssetManager::loadManifest(json(R"({"assets": {
        "textures": {"plain": "red.png", "kept": ["blue.png", false], "flagged": ["blue.png", true]},
        "sounds": {"beep": ["beep.wav", false]}, "shaders": {"fx": "plain.frag"}}})"),
                               base);
    // The message after the check is evaluated only if the check fails, so indexing the first
    // report is fine when there is none.
    ASSERT_TRUE(reports.all().empty()) << reports.all()[0].text;
    AssetManager::releaseSceneAssets();
    EXPECT_EQ(AssetManager::getTexture("plain"), nullptr);
    EXPECT_EQ(AssetManager::getTexture("flagged"), nullptr);
    EXPECT_NE(AssetManager::getTexture("kept"), nullptr);
    EXPECT_NE(AssetManager::getSound("beep"), nullptr);
    EXPECT_EQ(AssetManager::getShader("fx"), nullptr);
}

TEST_F(AssetManagerTest, DuplicateTextureIdWarnsAndKeepsTheRegisteredOne)
{
    kb::TextureAsset* first = AssetManager::loadTexture("ship", folder.file("red.png"), false);
    AssetManager::loadSound("beep", folder.file("beep.wav"), false);
    // The sound entry names a file that does not exist. No complaint about it appears, so an id
    // already taken is skipped before its file is opened.
    AssetManager::loadManifest(
        json(R"({"assets": {"textures": {"ship": "blue.png"}, "sounds": {"beep": "x.wav"}}})"),
        folder.path().string());

    ASSERT_EQ(reports.all().size(), 1u) << "duplicate sounds are silent";
    EXPECT_EQ(reports.all()[0].level, kb::Log::Warning);
    EXPECT_EQ(reports.all()[0].text, "Texture asset 'ship' is already loaded");
    EXPECT_EQ(AssetManager::getTexture("ship"), first);
    EXPECT_EQ(first->get()->getSize(), sf::Vector2u(2, 2));
}

// The pictures of a long texture list are decoded side by side; what anyone can see must still be what
// loading one file after another gives: every report in id order, SFML's own complaint once per failed
// file, each texture from its own file with its own flag.
TEST_F(AssetManagerTest, ManifestTexturesLoadAsIfOneAfterAnother)
{
    // One pixel wider than the graphics hardware allows. The picture itself can be decoded, so the
    // failure comes only when the texture is made, a later stage than for a missing or broken
    // file.
    const unsigned tooWide = sf::Texture::getMaximumSize() + 1;
    test::writeImage(folder.file("wide.png"), tooWide, 1, sf::Color::White);
    test::writeText(folder.file("broken.png"), "not a picture");
    // Six entries that must not load, each for a different reason, placed between good ones so
    // that a result assigned to the wrong neighbour shows.
    std::string textures = R"("t03": "missing.png", "t05": "broken.png", "t07": 7, "t09": "../red.png",
                              "t11": "red.png", "t13": "wide.png")";
    // The good pictures are i pixels wide with a red value of 10 x i, so t06 is 6 wide with red 60
    // and no two can be confused. The largest value, 160, fits in a byte.
    for (unsigned i : {1u, 2u, 4u, 6u, 8u, 10u, 12u, 14u, 15u, 16u})
    {
        const std::string id = (i < 10 ? "t0" : "t") + std::to_string(i);
        test::writeImage(folder.file(id + ".png"), i, 1, sf::Color(static_cast<sf::Uint8>(i * 10), 0, 0));
        // Odd numbers are scene-local: t01 and t15.
        textures += ", \"" + id + "\": [\"" + id + ".png\", " + (i % 2 ? "true" : "false") + "]";
    }
    // Registered before the manifest, so that the manifest's own t11 meets an id already taken.
    AssetManager::loadTexture("t11", folder.file("blue.png"), false);

    std::ostringstream sfmlErrors;
    // SFML writes its complaints to a global stream, so its buffer is swapped for one the test can
    // read.
    std::streambuf* previous = sf::err().rdbuf(sfmlErrors.rdbuf());
    AssetManager::loadManifest(json(R"({"assets": {"textures": {)" + textures + "}}}"),
                               folder.path().string());
    // The buffer must be put back before any check can leave the test, or the global stream would
    // keep pointing to a local one that is gone.
    sf::err().rdbuf(previous);

    const std::string base = folder.path().string() + "/";
    // The wording used when loadManifest gets no source name as its third argument.
    const std::string source = "the assets of a prefab";
    EXPECT_EQ(texts(reports),
              (std::vector<std::string>{
                  "Unable to open texture: " + base + "missing.png",
                  "Unable to load texture: " + base + "missing.png",
                  "Unable to open texture: " + base + "broken.png",
                  "Unable to load texture: " + base + "broken.png",
                  "Invalid textures entry 't07' in " + source +
                      ": expected a file name or [file name, scene-local flag]",
                  "Invalid textures entry 't09' in " + source + ": expected a file in " + base,
                  "Texture asset 't11' is already loaded",
                  "Unable to open texture: " + base + "wide.png",
                  "Unable to load texture: " + base + "wide.png",
              }));
    const std::string errors = sfmlErrors.str();
    // First and last match being equal means the text occurs at most once. It also holds when
    // there is no match at all, which is why presence is checked separately.
    for (const char* name : {"missing.png", "broken.png"})
        EXPECT_EQ(errors.find("Failed to load image \"" + base + name),
                  errors.rfind("Failed to load image \"" + base + name))
            << errors;
    EXPECT_NE(errors.find("Failed to load image \"" + base + "missing.png"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("internal size is too high"), errors.rfind("internal size is too high")) << errors;
    EXPECT_NE(errors.find("internal size is too high"), std::string::npos) << errors;

    for (unsigned i : {1u, 2u, 4u, 6u, 8u, 10u, 12u, 14u, 15u, 16u})
    {
        const std::string id = (i < 10 ? "t0" : "t") + std::to_string(i);
        const kb::TextureAsset* texture = AssetManager::getTexture(id);
        ASSERT_NE(texture, nullptr) << id;
        EXPECT_EQ(texture->fileName(), base + id + ".png");
        EXPECT_EQ(texture->isSceneLocal(), i % 2 == 1) << id;
        EXPECT_TRUE(texture->get()->isSmooth()) << id;
        const sf::Image pixels = texture->get()->copyToImage();
        EXPECT_EQ(pixels.getSize(), sf::Vector2u(i, 1)) << id;
        // The last pixel of the row, at x = i - 1, ties both width and colour to this id.
        EXPECT_EQ(pixels.getPixel(i - 1, 0), sf::Color(static_cast<sf::Uint8>(i * 10), 0, 0)) << id;
    }
    EXPECT_EQ(AssetManager::getTexture("t11")->fileName(), folder.file("blue.png"));
    // Ten good pictures and the t11 from before; the failed entries have left none.
    EXPECT_EQ(AssetManager::textures.size(), 11u);
}

// The game starts decoding its catalogue's pictures before the window opens. The files are gone by the
// time the manifest loads here: only pictures decoded ahead can make these textures.
TEST_F(AssetManagerTest, PicturesDecodedAheadAreTakenByTheirOwnManifest)
{
    const Json::Value catalogue =
        json(R"({"assets": {"textures": {"r": "ahead-red.png", "b": "ahead-blue.png"}}})");
    const Json::Value other = json(R"({"assets": {"textures": {"x": "red.png"}}})");
    test::writeImage(folder.file("ahead-red.png"), 4, 2, sf::Color::Red);
    test::writeImage(folder.file("ahead-blue.png"), 3, 5, sf::Color::Blue);

    AssetManager::decodeAhead(catalogue, folder.path().string());
    // A different manifest loaded in between must neither use up nor throw away the pictures
    // waiting for the catalogue.
    AssetManager::loadManifest(other, folder.path().string()); // another list decodes its own
    std::filesystem::remove(folder.file("ahead-red.png"));
    std::filesystem::remove(folder.file("ahead-blue.png"));
    AssetManager::loadManifest(catalogue, folder.path().string());

    // With the files removed, reading them again would have reported an error.
    EXPECT_TRUE(reports.all().empty());
    ASSERT_NE(AssetManager::getTexture("x"), nullptr);
    ASSERT_NE(AssetManager::getTexture("r"), nullptr);
    ASSERT_NE(AssetManager::getTexture("b"), nullptr);
    // The far corner of a 4 x 2 picture, so the size and the pixels were both kept.
    EXPECT_EQ(AssetManager::getTexture("r")->get()->copyToImage().getPixel(3, 1), sf::Color::Red);
    EXPECT_EQ(AssetManager::getTexture("b")->get()->getSize(), sf::Vector2u(3, 5));
    EXPECT_EQ(AssetManager::getTexture("x")->get()->getSize(), sf::Vector2u(2, 2));

    // Taken once: the same manifest again finds every id registered.
    AssetManager::loadManifest(catalogue, folder.path().string());
    // Only the warnings appear although the files are gone, so ids are checked before files. They
    // come in id order, b before r, not as written.
    EXPECT_EQ(texts(reports), (std::vector<std::string>{"Texture asset 'b' is already loaded",
                                                        "Texture asset 'r' is already loaded"}));
}

// Deciding what to decode says nothing; whatever is wrong is reported once, when the manifest loads.
TEST_F(AssetManagerTest, DecodingAheadIsSilent)
{
    // From the outside in: a document that is no object, one without assets, a wrong assets block,
    // a wrong textures block, and single bad entries.
    for (const char* text :
         {R"([1, 2])", R"({"other": 1})", R"({"assets": 5})", R"({"assets": {"textures": 5}})",
          R"({"assets": {"textures": {"t": 7, "u": "../red.png", "v": "missing.png"}}})"})
    {
        AssetManager::decodeAhead(json(text), folder.path().string());
        EXPECT_TRUE(reports.all().empty()) << text;
    }
    // The same list as the last one decoded ahead. Its problems must appear now, since decoding
    // ahead said nothing about them: one line each for t and u, two for v.
    AssetManager::loadManifest(
        json(R"({"assets": {"textures": {"t": 7, "u": "../red.png", "v": "missing.png"}}})"),
        folder.path().string());
    EXPECT_EQ(reports.all().size(), 4u) << "two bad entries, the missing file's two lines";
    AssetManager::releaseAll(); // drops pictures nobody took
}

TEST_F(AssetManagerTest, EntriesOfTheWrongTypeAreReportedAndSkipped)
{
    // Seven ways to get an entry wrong around one good one. A number as file name and "yes" as
    // flag are refused rather than converted, and an empty list has no file name at all. The good
    // entry must still load, so one bad entry does not end the manifest.
    AssetManager::loadManifest(json(R"({"assets": {"textures": {
        "number": 5, "object": {"file": "red.png"}, "null": null, "flag": true, "empty": [],
        "numberfile": [5, true], "textflag": ["red.png", "yes"], "good": "red.png"}}})"),
                               folder.path().string(), "data/things.kbl");

    EXPECT_NE(AssetManager::getTexture("good"), nullptr);
    EXPECT_EQ(AssetManager::textures.size(), 1u);
    ASSERT_EQ(reports.all().size(), 7u);
    // With a source name given, the reports quote it, and each bad id is named exactly once.
    for (const char* id : {"number", "object", "null", "flag", "empty", "numberfile", "textflag"})
        EXPECT_EQ(reports.count(std::string("'") + id + "' in the assets of 'data/things.kbl'"), 1u) << id;
}

TEST_F(AssetManagerTest, BlocksOfTheWrongTypeAreReported)
{
    AssetManager::loadManifest(json(R"({"assets": ["red.png"]})"), "", "data/a.kbl");
    // Only the textures block is reported. The empty list for sounds passes without a report, as
    // does the empty object for fonts.
    AssetManager::loadManifest(json(R"({"assets": {"textures": "red.png", "sounds": [], "fonts": {}}})"), "",
                               "data/b.kbl");
    // A document that is not an object has no assets to look at and is left without a report.
    AssetManager::loadManifest(json(R"([1, 2])"), "", "data/c.kbl");
    EXPECT_EQ(texts(reports),
              (std::vector<std::string>{
                  "Invalid 'assets' block in 'data/a.kbl': expected an object",
                  "Invalid 'textures' block in the assets of 'data/b.kbl': expected an object",
              }));
}

TEST_F(AssetManagerTest, ManifestLoadDropsPendingWindowEvents)
{
    devices.queue(test::closed());
    devices.queue(test::keyPressed(sf::Keyboard::A));
    // An empty assets block is enough to clear the queue, the close request included.
    AssetManager::loadManifest(json(R"({"assets": {}})"), "");
    EXPECT_TRUE(devices.events.empty());

    devices.queue(test::closed());
    AssetManager::loadManifest(json(R"({"other": {}})"), "");
    EXPECT_EQ(devices.events.size(), 1u) << "a document without assets does nothing";
}

// A manifest names files in its own folder. Anything else is refused with a report before a loader sees
// it: a folder or a pipe would keep the sound decoder waiting forever, an empty name is no file at all,
// a NUL would cut the name short and load another file than the one named.
TEST_F(AssetManagerTest, EntriesMustNameARegularFileUnderTheBaseFolder)
{
    // The inner folder has to exist for the detour "deeper/../green.png" to lead back to a file.
    std::filesystem::create_directories(folder.file("sub/deeper"));
    test::writeImage(folder.file("sub/green.png"), 2, 2, sf::Color::Green);
    struct Case
    {
        const char* kind;
        const char* id;
        std::string file;
    };
    // The string with the NUL needs its length, 9 + 1 + 4 = 14, or the constructor would stop at
    // the NUL. Cut there, the name would be green.png, which exists and would load. "../red.png"
    // and the absolute path exist too, so they are refused for where they lie; "." and "../sub"
    // both lead to the base folder itself.
    std::vector<Case> cases = {
        {"textures", "empty", ""},
        {"textures", "cut", std::string("green.png\0.txt", 14)},
        {"textures", "here", "."},
        {"sounds", "folder", "../sub"},
        {"fonts", "outside", "../red.png"},
        {"shaders", "far", "../../plain.frag"},
        {"textures", "absolute", folder.file("red.png")},
    };
    // Only some systems can make a named pipe. The case is added where that works, and the counts
    // below follow the size of the list.
    if (test::makeNamedPipe(folder.file("sub/pipe")))
        cases.push_back({"sounds", "pipe", "pipe"});
    // Built as values rather than parsed from text, so the NUL reaches the manager unchanged.
    Json::Value document;
    for (const auto& c : cases)
        document["assets"][c.kind][c.id] = Json::Value(c.file);
    document["assets"]["textures"]["good"] = "green.png";
    document["assets"]["textures"]["around"] = "deeper/../green.png";
    AssetManager::loadManifest(document, folder.file("sub"), "data/things.kbl");

    EXPECT_NE(AssetManager::getTexture("good"), nullptr);
    EXPECT_NE(AssetManager::getTexture("around"), nullptr) << "a detour that stays inside is fine";
    EXPECT_EQ(AssetManager::textures.size(), 2u);
    EXPECT_TRUE(AssetManager::sounds.empty() && AssetManager::fonts.empty() && AssetManager::shaders.empty());
    // One line per case shows that the loaders were not reached: a texture that fails to load
    // would give two.
    ASSERT_EQ(reports.all().size(), cases.size()) << texts(reports).front();
    for (const auto& c : cases)
        EXPECT_EQ(reports.count(std::string("Invalid ") + c.kind + " entry '" + c.id +
                                "' in the assets of 'data/things.kbl': expected a file in " +
                                folder.file("sub") + "/"),
                  1u)
            << c.id;
    for (const test::Report& report : reports.all())
        EXPECT_EQ(report.level, kb::Log::Error);
}

TEST_F(AssetManagerTest, AnEmptyNameWithoutABaseFolderIsRefused)
{
    // With both base and name empty the joined path is empty too, so the name itself has to be
    // checked. The sound uses the list form, to show that both forms pass the same check.
    AssetManager::loadManifest(
        json(R"({"assets": {"textures": {"nothing": ""}, "sounds": {"no": ["", false]}}})"), "");
    EXPECT_TRUE(AssetManager::textures.empty() && AssetManager::sounds.empty());
    EXPECT_EQ(reports.count("Invalid textures entry 'nothing'"), 1u);
    EXPECT_EQ(reports.count("Invalid sounds entry 'no'"), 1u);
}
