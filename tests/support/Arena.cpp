#include "support/Arena.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabLoader.hpp>

#include <json/reader.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace test
{
Json::Value arenaCatalogue()
{
    // Read, not parsed by the prefab loader: that would register the whole catalogue on the way.
    Json::Value catalogue;
    std::istringstream text(kb::PrefabLoader::readFile("data/assets.kbl"));
    Json::CharReaderBuilder reader;
    reader["allowComments"] = true;
    std::string errors;
    if (!Json::parseFromStream(reader, text, &catalogue, &errors))
        throw std::runtime_error("the asset catalogue does not parse: " + errors);
    Json::Value& textures = catalogue["assets"]["textures"];
    for (const std::string& id : textures.getMemberNames())
    {
        const Json::Value& entry = textures[id];
        // An entry is a file name, or [file name, scene-local flag].
        const Json::Value& file = entry.isArray() ? entry[0] : entry;
        if (!file.isString())
            continue;
        if (file.asString().rfind("backdrop/", 0) == 0 || file.asString().rfind("station/", 0) == 0)
            textures.removeMember(id);
    }
    return catalogue;
}

void placeAt(kb::Entity& entity, float x, float y)
{
    if (entity.hasComponent<kb::Physics>())
        entity.getComponent<kb::Physics>()->setPosition(x, y);
    // The transform follows the body only at the next step; until then world positions must read right.
    if (entity.hasComponent<kb::Transform>())
        entity.getComponent<kb::Transform>()->m_position = {x, y};
}
} // namespace test
