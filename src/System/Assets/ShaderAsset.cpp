/*
 * Compiles a fragment shader, sets its starting uniforms and keeps its source text. That text lets
 * names() tell whether the shader mentions a given word, without asking the driver.
 */
#include <kobal/System/Assets/ShaderAsset.hpp>

#include <kobal/System/Log.hpp>
#include <kobal/System/Window.hpp>

#include <kobal/System/QuietSfmlErrors.hpp>

#include <cctype>
#include <fstream>
#include <iterator>

namespace kb
{
namespace
{
sf::Glsl::Vec2 floats(sf::Vector2u size)
{
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

bool isIdentifierChar(char c)
{
    // The cast matters: isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
} // namespace

bool ShaderAsset::load()
{
    sf::Shader& shader = createResource("Shader has already been loaded");
    std::ifstream file(m_filename, std::ios::binary);
    m_source.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!shader.loadFromFile(m_filename, sf::Shader::Fragment))
    {
        Log::stream << "Unable to open shader file: " << m_filename;
        Log::flush(Log::Error);
        return false;
    }
    // SFML complains about a uniform the shader does not have; a shader need not use all three.
    const QuietSfmlErrors quiet;
    shader.setUniform("u_resolution", floats(Window::size()));
    shader.setUniform("u_vresolution", floats(Window::viewSize()));
    shader.setUniform("u_texture", sf::Shader::CurrentTexture);
    m_loaded = true;
    return true;
}

bool ShaderAsset::names(const std::string& name) const
{
    // Whole words count, so "u_time" is not found in "u_timer". It is a plain text search: a
    // mention inside a shader comment counts too.
    for (std::size_t at = m_source.find(name); at != std::string::npos; at = m_source.find(name, at + 1))
    {
        const std::size_t end = at + name.size();
        const bool startsWord = at == 0 || !isIdentifierChar(m_source[at - 1]);
        const bool endsWord = end == m_source.size() || !isIdentifierChar(m_source[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
} // namespace kb
