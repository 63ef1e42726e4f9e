/*
 * Compiles fragment shaders and looks into the linked program with raw OpenGL calls, since
 * sf::Shader can set uniforms but not read them back. compileFragmentShader() fills a
 * CompiledShader, whose shader can then be passed to the two uniform queries.
 */
#include "support/ShaderProbe.hpp"

#include <SFML/OpenGL.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Context.hpp>

#include <GL/glext.h>

#include <sstream>

namespace
{
// OpenGL 2.0's functions are asked of the driver: Windows' own OpenGL library exports only 1.1's.
GLint uniformLocation(GLuint program, const std::string& name)
{
    static const auto getUniformLocation =
        reinterpret_cast<PFNGLGETUNIFORMLOCATIONPROC>(sf::Context::getFunction("glGetUniformLocation"));
    return getUniformLocation(program, name.c_str());
}
} // namespace

namespace test
{
void compileFragmentShader(const std::string& path, CompiledShader& out)
{
    std::ostringstream captured;
    // sf::err() is shared by the whole process, so its buffer must be put back before captured is
    // destroyed; otherwise SFML's next message would go to a dead buffer.
    std::streambuf* previous = sf::err().rdbuf(captured.rdbuf());
    out.compiled = out.shader.loadFromFile(path, sf::Shader::Fragment);
    sf::err().rdbuf(previous);
    out.log = captured.str();
}

bool readsUniform(const sf::Shader& shader, const std::string& name)
{
    return uniformLocation(shader.getNativeHandle(), name) != -1;
}

float floatUniform(const sf::Shader& shader, const std::string& name)
{
    const GLuint program = shader.getNativeHandle();
    static const auto getUniform =
        reinterpret_cast<PFNGLGETUNIFORMFVPROC>(sf::Context::getFunction("glGetUniformfv"));
    // Stays 0 when the uniform has no location, so ask readsUniform() first to tell that from a
    // real 0.
    float value = 0.f;
    getUniform(program, uniformLocation(program, name), &value);
    return value;
}
} // namespace test
