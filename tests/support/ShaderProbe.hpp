#pragma once

#include <SFML/Graphics/Shader.hpp>

#include <string>

namespace test
{
/// A fragment shader file compiled as the game compiles it, with SFML's error output captured.
struct CompiledShader
{
    sf::Shader shader;
    bool compiled = false;
    std::string log;
};

/// Compiles the fragment shader at `path`; `log` holds the driver's messages when it fails.
void compileFragmentShader(const std::string& path, CompiledShader& out);

/// Whether the linked program reads the uniform: a uniform the shader declares but never uses is
/// dropped by the compiler, so a value the game sets there would change nothing.
bool readsUniform(const sf::Shader& shader, const std::string& name);

/// The value the linked program holds for a float uniform it reads.
float floatUniform(const sf::Shader& shader, const std::string& name);
} // namespace test
