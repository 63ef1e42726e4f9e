#pragma once

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace test
{
/// Small asset files made on the fly, so that tests need no binary fixtures.
void writeImage(const std::string& path, unsigned width, unsigned height, sf::Color color);
/// A mono 44.1 kHz tone of the given length.
void writeSound(const std::string& path, float seconds);
/// A fragment shader that compiles.
void writeShader(const std::string& path);
} // namespace test
