#include "support/ShaderProbe.hpp"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <SFML/System/Err.hpp>

#include <sstream>

namespace test
{
void compileFragmentShader(const std::string& path, CompiledShader& out)
{
    std::ostringstream captured;
    std::streambuf* previous = sf::err().rdbuf(captured.rdbuf());
    out.compiled = out.shader.loadFromFile(path, sf::Shader::Fragment);
    sf::err().rdbuf(previous);
    out.log = captured.str();
}

bool readsUniform(const sf::Shader& shader, const std::string& name)
{
    return glGetUniformLocation(shader.getNativeHandle(), name.c_str()) != -1;
}

float floatUniform(const sf::Shader& shader, const std::string& name)
{
    const GLuint program = shader.getNativeHandle();
    float value = 0.f;
    glGetUniformfv(program, glGetUniformLocation(program, name.c_str()), &value);
    return value;
}
} // namespace test
