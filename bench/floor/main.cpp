// The floor of a start on this machine, which the start-up benchmark measures the game's against: a bare
// SFML program that does the least the game's first frame of its main menu needs. It opens the same
// 1920 x 1080 window, compiles the same post-processing shader, draws a textured quad through it and four
// lines of menu text, then rests as the game does and says its memory. Run from the repository root,
// started by the benchmark with the argument below; alone it shows its frame until the window is closed.
#include "../ChildProcess.hpp"
#include "../StartOnce.hpp"

#include <SFML/Graphics.hpp>

#include <chrono>
#include <cstring>

namespace
{
void drawFrame(sf::RenderWindow& window, const sf::Shader& post, const sf::Texture& logo,
               const sf::Font& font)
{
    window.clear(sf::Color(8, 10, 20));
    sf::Sprite quad(logo);
    quad.setPosition(210.f, 50.f);
    window.draw(quad, &post);
    const char* const items[] = {"New game", "Settings", "Credits", "Quit"};
    for (int i = 0; i < 4; ++i)
    {
        sf::Text item(items[i], font, 75);
        item.setPosition(1100.f, 480.f + 86.f * static_cast<float>(i));
        window.draw(item);
    }
    window.display();
}
} // namespace

int main(int argc, char** argv)
{
    const bool measured = argc == 2 && std::strcmp(argv[1], FloorOnceArgument) == 0;
    sf::ContextSettings context;
    context.antialiasingLevel = 2;
    sf::RenderWindow window(sf::VideoMode(1920, 1080), "Orvane floor", sf::Style::Default, context);
    sf::Shader post;
    sf::Texture logo;
    sf::Font font;
    if (!post.loadFromFile("data/effects/scanlinevignette.frag", sf::Shader::Fragment) ||
        !logo.loadFromFile("data/mainlogo.png") || !font.loadFromFile("data/fonts/Play-Bold.ttf"))
        return 1;
    post.setUniform("u_texture", sf::Shader::CurrentTexture);

    drawFrame(window, post, logo, font);
    if (measured)
        sayReady();
    const auto rested = std::chrono::steady_clock::now() + std::chrono::duration<double>(RestSeconds);
    while (window.isOpen() && (!measured || std::chrono::steady_clock::now() < rested))
    {
        for (sf::Event event; window.pollEvent(event);)
            if (event.type == sf::Event::Closed)
                window.close();
        drawFrame(window, post, logo, font);
    }
    if (measured)
        sayMemoryAndEnd();
    return 0;
}
