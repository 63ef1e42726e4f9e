// Fuzzes the settings file: each input is written as settings.cfg in the scratch folder and loaded; then
// the settings are saved and loaded again, twice. A save must never change what a reload gives: the
// document's values and the settings in effect, the game's controls among them, stay exactly the same
// (comments may move).
#include "Controls/Bindings.hpp"
#include "FuzzSupport.hpp"
#include "support/SameJson.hpp"

#include <kobal/System/Settings.hpp>

#include <json/writer.h>

namespace
{
// What the game reads from the settings.
struct InEffect
{
    unsigned screenMode;
    sf::VideoMode window;
    sf::VideoMode full;
    float music;
    float sound;
    float screenShake;
    bool reduceFlashes;
    bool screenEffects;
    std::string website;
    Bindings::Table controls;

    bool operator==(const InEffect& other) const
    {
        return screenMode == other.screenMode && window == other.window && full == other.full &&
               music == other.music && sound == other.sound && screenShake == other.screenShake &&
               reduceFlashes == other.reduceFlashes && screenEffects == other.screenEffects &&
               website == other.website && controls == other.controls;
    }
};

InEffect inEffect()
{
    const Json::Value& root = kb::Settings::root; // read without adding the member
    const Json::Value& website = root["website"];
    return {kb::Settings::screenMode(),
            kb::Settings::videoMode(0),
            kb::Settings::videoMode(1),
            kb::Settings::musicVolume(),
            kb::Settings::soundVolume(),
            kb::Settings::screenShake(),
            kb::Settings::reduceFlashes(),
            kb::Settings::screenEffects(),
            website.isString() ? website.asString() : "",
            Bindings::current()};
}

std::string text(const Json::Value& value)
{
    return Json::StyledWriter().write(value);
}

// As the game loads them at start.
void loadAll()
{
    kb::Settings::load();
    Bindings::load();
    if (Bindings::bindsTwice(Bindings::current()))
        fuzz::fail("the controls bind a control twice");
}

// Saves the settings, loads them again and checks that nothing the game reads has changed.
void saveAndReload(const char* round)
{
    const Json::Value before = kb::Settings::root;
    const InEffect effect = inEffect();
    if (!kb::Settings::save())
        fuzz::fail("the settings could not be saved");
    const std::string saved = fuzz::readFile(kb::Settings::fileName);
    loadAll();
    if (!test::sameJson(kb::Settings::root, before))
        fuzz::fail(std::string("the ") + round + " save and reload changed the document:\n" + text(before) +
                   "became\n" + text(kb::Settings::root) + "through the file\n" + saved);
    if (!(inEffect() == effect))
        fuzz::fail(std::string("the ") + round + " save and reload changed the settings in effect:\n" +
                   saved);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(false);
    kb::Settings::fileName = fuzz::scratchPath("settings.cfg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(kb::Settings::fileName, data, size);
    loadAll();
    saveAndReload("first");
    saveAndReload("second");
    return 0;
}
