/*
 * Makes an image of one colour, a sine tone and a small fragment shader, and saves each at the
 * caller's path; an image or sound that cannot be saved throws std::runtime_error.
 */
#include "support/AssetFiles.hpp"

#include "support/TempFolder.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace test
{
void writeImage(const std::string& path, unsigned width, unsigned height, sf::Color color)
{
    sf::Image image;
    image.create(width, height, color);
    if (!image.saveToFile(path))
        throw std::runtime_error("cannot write " + path);
}

void writeSound(const std::string& path, float seconds)
{
    const unsigned rate = 44100;
    // The count is cut to whole samples: 0.5 s gives 22050, and a length under one sample gives an
    // empty buffer.
    std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * rate));
    // A 440 Hz sine whose peak of 8000 stays well inside the 16-bit range.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<sf::Int16>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
    sf::SoundBuffer buffer;
    if (!buffer.loadFromSamples(samples.data(), samples.size(), 1, rate) || !buffer.saveToFile(path))
        throw std::runtime_error("cannot write " + path);
}

void writeShader(const std::string& path)
{
    writeText(path, "#version 120\n"
                    "uniform sampler2D u_texture;\n"
                    "void main() { gl_FragColor = texture2D(u_texture, gl_TexCoord[0].xy) * gl_Color; }\n");
}
} // namespace test
