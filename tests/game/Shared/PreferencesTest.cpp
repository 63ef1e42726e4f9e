/*
 * Checks how the preferences read, repair and change the JSON document in kb::Settings::root,
 * which the whole process shares. The fixture gives each test an empty root and a file name in the
 * temporary folder. A test fills the root directly or through the file, calls preferences::load,
 * and compares what the getters then return.
 */
#include "Shared/Preferences.hpp"
#include "support/Reports.hpp"

#include <kobal/System/Settings.hpp>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{
Json::Value parse(const std::string& text)
{
    Json::Value value;
    std::istringstream input(text);
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), input, &value, &errors)) << errors;
    return value;
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedName = kb::Settings::fileName;
        kb::Settings::fileName = ::testing::TempDir() + "preferences-test.cfg";
        kb::Settings::root = Json::Value(Json::objectValue);
    }
    void TearDown() override
    {
        // Removal comes before the old name returns, or it would delete the file under that name.
        // A test that saved nothing has no file here, so the result is ignored.
        std::remove(kb::Settings::fileName.c_str());
        kb::Settings::fileName = m_savedName;
        kb::Settings::root = Json::Value(Json::objectValue);
    }

private:
    std::string m_savedName;
};

struct RepairCase
{
    const char* document;
    bool hints;
    bool runLine;
    Difficulty difficulty;
    // One for each wrong value: the third case has four bad settings, the last a numeric
    // difficulty and a 3 among the hint names, so two.
    std::size_t reports;
};

TEST_F(PreferencesTest, LoadKeepsGoodValuesAndRepairsWrongOnesWithAReport)
{
    const RepairCase cases[] = {
        {"{}", true, true, Difficulty::Standard, 0},
        {R"({"hints": false, "runLine": false, "difficulty": "Gentle", "hintsSeen": ["energy"]})", false,
         false, Difficulty::Gentle, 0},
        {R"({"hints": 0, "runLine": "no", "difficulty": "Easy", "hintsSeen": "energy"})", true, true,
         Difficulty::Standard, 4},
        {R"({"difficulty": 1, "hintsSeen": ["energy", 3]})", true, true, Difficulty::Standard, 2},
    };
    for (const RepairCase& c : cases)
    {
        kb::Settings::root = parse(c.document);
        // Made anew before each load, so that one case's reports don't count toward the next.
        const test::Reports reports;
        preferences::load();
        EXPECT_EQ(preferences::hintsOn(), c.hints) << c.document;
        EXPECT_EQ(preferences::runLineShown(), c.runLine) << c.document;
        EXPECT_EQ(preferences::difficulty(), c.difficulty) << c.document;
        EXPECT_EQ(reports.count("settings file"), c.reports) << c.document;
        EXPECT_TRUE(kb::Settings::root["hintsSeen"].isArray()) << c.document;
    }
}

TEST_F(PreferencesTest, HintsSeenAreRememberedInTheFileAndTurningHintsOnAgainForgetsThem)
{
    preferences::load();
    preferences::markHintSeen("energy");
    // Marking a hint twice must leave a single entry, hence the size of 1 below.
    preferences::markHintSeen("energy");
    EXPECT_TRUE(preferences::hintSeen("energy"));
    EXPECT_FALSE(preferences::hintSeen("flux"));
    EXPECT_EQ(kb::Settings::root["hintsSeen"].size(), 1u);

    preferences::saveSeenHints();
    // With the root emptied, the hint can only come back from the file.
    kb::Settings::root = Json::Value(Json::objectValue);
    kb::Settings::load();
    preferences::load();
    EXPECT_TRUE(preferences::hintSeen("energy")) << "saved when asked";

    // Hints are on already, so this is no change; only going from off to on clears the list.
    preferences::setHintsOn(true);
    EXPECT_TRUE(preferences::hintSeen("energy")) << "hints that stay on keep what was seen";
    preferences::setHintsOn(false);
    preferences::setHintsOn(true);
    EXPECT_FALSE(preferences::hintSeen("energy")) << "turned on again, every hint shows anew";
}
} // namespace
