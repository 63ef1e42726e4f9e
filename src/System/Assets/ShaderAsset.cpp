#include <kobal/System/Assets/ShaderAsset.hpp>

#include <kobal/System/Log.hpp>
#include <kobal/System/Window.hpp>

#include <kobal/System/QuietSfmlErrors.hpp>

namespace kb
{
namespace
{
sf::Glsl::Vec2 floats(sf::Vector2u size)
{
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}
} // namespace

bool ShaderAsset::load()
{
    sf::Shader& shader = createResource("Shader has already been loaded");
    if (!shader.loadFromFile(m_filename, sf::Shader::Fragment))
    {
        Log::stream << "Unable to open shader file: " << m_filename;
        Log::flush(Log::Error);
        return false;
    }
    const QuietSfmlErrors quiet;
    shader.setUniform("u_resolution", floats(Window::size()));
    shader.setUniform("u_vresolution", floats(Window::viewSize()));
    shader.setUniform("u_texture", sf::Shader::CurrentTexture);
    m_loaded = true;
    return true;
}
} // namespace kb
