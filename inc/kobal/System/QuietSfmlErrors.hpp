#pragma once

#include <SFML/System/Err.hpp>

namespace kb
{
/// Silences SFML's error stream while it lives. Setting a uniform that a shader does not use is normal
/// here (every shader is offered the same values), and SFML would print an error for each.
class QuietSfmlErrors
{
public:
    QuietSfmlErrors() : m_previous(sf::err().rdbuf(nullptr)) {}
    ~QuietSfmlErrors() { sf::err().rdbuf(m_previous); }

    QuietSfmlErrors(const QuietSfmlErrors&) = delete;
    QuietSfmlErrors& operator=(const QuietSfmlErrors&) = delete;

private:
    std::streambuf* m_previous;
};
} // namespace kb
