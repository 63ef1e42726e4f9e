/*
 * Turns a prefab's "shader" entry into a shader asset and sets the uniforms listed with it. The
 * entry is either a plain id or an object with an id and optional parameters, and each parameter
 * is set by the number of values it holds. Bad parameters are logged or skipped, and the asset is
 * still returned.
 */
#include <kobal/Game/ShaderBlock.hpp>

#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>

#include <SFML/Graphics/Shader.hpp>

namespace kb
{
namespace
{
void setParameter(sf::Shader& shader, const std::string& name, const Json::Value& value)
{
    if (PrefabBlock::isNumber(value))
    {
        shader.setUniform(name, value.asFloat());
        return;
    }
    if (!value.isArray() && !value.isNull())
        return; // texts and objects are not uniforms
    // Null gets this far only to fail here and be logged, as do an empty array, five values or [1,
    // "x"]; [1, 2] passes and becomes a Vec2.
    bool numbers = value.isArray() && value.size() >= 1 && value.size() <= 4;
    for (Json::ArrayIndex i = 0; numbers && i < value.size(); ++i)
        numbers = PrefabBlock::isNumber(value[i]);
    if (!numbers)
    {
        Log::stream << "Incorrect amount of parameter arguments in prefab.";
        Log::flush(Log::Error);
        return;
    }
    const auto at = [&](Json::ArrayIndex i) { return value[i].asFloat(); };
    switch (value.size())
    {
    case 1:
        shader.setUniform(name, at(0));
        break;
    case 2:
        shader.setUniform(name, sf::Glsl::Vec2(at(0), at(1)));
        break;
    case 3:
        shader.setUniform(name, sf::Glsl::Vec3(at(0), at(1), at(2)));
        break;
    // Only four values can reach this, as the size was checked to be 1 to 4.
    default:
        shader.setUniform(name, sf::Glsl::Vec4(at(0), at(1), at(2), at(3)));
        break;
    }
}
} // namespace

ShaderAsset* readShaderBlock(const PrefabBlock& block)
{
    if (!block.has("shader"))
        return nullptr;
    const Json::Value& shader = block.value()["shader"];
    const Json::Value& id = shader.isObject() ? shader["asset"] : shader;
    if (!id.isString())
    {
        block.report("shader", "a shader id or {\"asset\": id, \"param\": {...}}");
        return nullptr;
    }
    ShaderAsset* asset = AssetManager::getShader(id.asString());
    if (!asset || !shader.isObject() || !shader.isMember("param"))
        return asset;
    const Json::Value& parameters = shader["param"];
    if (!parameters.isObject())
    {
        block.report("shader/param", "an object of uniform values");
        return asset;
    }
    // The values are written into the asset's own shader, so everything drawing with that shader
    // object shares them.
    for (const std::string& name : parameters.getMemberNames())
        setParameter(*asset->get(), name, parameters[name]);
    return asset;
}
} // namespace kb
