// Renders one composed frame of the level, as the game builds it, into a PNG: for looking at the data.
//
//   orvane_preview [--at X Y] [--zoom Z] [--frames N] [--size WxH] [--hud ENERGY FLUX BOSS]
//                  [--gameover ALPHA] [--out FILE]
//   orvane_preview --check-shader FILE
//
// Run it from the repository root under a display (xvfb-run). Loading problems go to stderr.
#include "Scene/GameScene.hpp"
#include "Shared/Prefab.hpp"

#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/RequiredComponents.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/SceneManager.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
// Two defaults act as switches: a negative `gameOver` shows no game over image, and an empty
// `shader` means a frame is rendered.
struct Options
{
    sf::Vector2f at{0.f, 0.f};
    float zoom = 2.5f;
    int frames = 10;
    sf::Vector2u size{1920, 1080};
    bool hud = false;
    float energy = 0.7f, flux = 0.4f, boss = 0.8f;
    float gameOver = -1.f;
    std::string out = "preview.png";
    std::string shader;
};

// Exits with 2, which tells a wrong command line from the 1 of a failed run.
[[noreturn]] void usage()
{
    std::cerr << "usage: orvane_preview [--at X Y] [--zoom Z] [--frames N] [--size WxH]\n"
                 "                      [--hud ENERGY FLUX BOSS] [--gameover ALPHA] [--out FILE]\n"
                 "       orvane_preview --check-shader FILE\n";
    std::exit(2);
}

// Reads the options from left to right, so a repeated one overrides the earlier. Each branch moves
// `i` to its last value, and the loop steps on to the next option.
Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const auto need = [&](int count)
        {
            // Checked before the values are read. With argc 4, "--at" at index 1 passes (1 + 2 is
            // 3), but at index 2 it has only one value left and ends in usage().
            if (i + count >= argc)
                usage();
        };
        if (arg == "--at")
        {
            need(2);
            options.at = {std::stof(argv[i + 1]), std::stof(argv[i + 2])};
            i += 2;
        }
        else if (arg == "--zoom")
        {
            need(1);
            options.zoom = std::stof(argv[++i]);
        }
        else if (arg == "--frames")
        {
            need(1);
            // At least one frame, or there would be nothing composed to capture.
            options.frames = std::max(1, std::stoi(argv[++i]));
        }
        else if (arg == "--size")
        {
            need(1);
            unsigned w = 0, h = 0;
            // Both numbers must be read and be above zero: "1280x720" passes, "1280" and "0x720"
            // do not.
            if (std::sscanf(argv[++i], "%ux%u", &w, &h) != 2 || w == 0 || h == 0)
                usage();
            options.size = {w, h};
        }
        else if (arg == "--hud")
        {
            need(3);
            options.hud = true;
            options.energy = std::stof(argv[i + 1]);
            options.flux = std::stof(argv[i + 2]);
            options.boss = std::stof(argv[i + 3]);
            i += 3;
        }
        else if (arg == "--gameover")
        {
            need(1);
            options.gameOver = std::stof(argv[++i]);
        }
        else if (arg == "--out")
        {
            need(1);
            options.out = argv[++i];
        }
        else if (arg == "--check-shader")
        {
            need(1);
            options.shader = argv[++i];
        }
        else
            usage();
    }
    return options;
}

// Returns the exit code of the program: 0 when the shader compiles, 1 when it does not or cannot
// be tried.
int checkShader(const std::string& path)
{
    // Compiling needs an active OpenGL context, and in this mode no window is opened to bring one.
    const sf::Context context;
    if (!sf::Shader::isAvailable())
    {
        std::cerr << "shaders are not available on this display\n";
        return 1;
    }
    sf::Shader shader;
    if (!shader.loadFromFile(path, sf::Shader::Fragment))
        return 1; // SFML has printed the compiler's log
    std::cout << path << ": compiles\n";
    return 0;
}

// What main() sends to one bar's shader in every frame. The renderer is only pointed at, not
// owned.
struct Bar
{
    kb::Renderer* renderer;
    float fluxbar, progress;
};

struct Hud
{
    std::vector<Bar> bars;
};

Hud spawnHud(const Options& options)
{
    Hud hud;
    // The fractions from the command line are scaled to each bar's own range: by default energy is
    // 0.7 * 0.45 = 0.315, flux 0.4 * 0.475 = 0.19 and boss 0.8 * 0.45 = 0.36.
    const struct
    {
        const char* path;
        float fluxbar, progress;
    } bars[] = {
        {"data/energy_bar.kbl", -100.f, options.energy * 0.45f},
        {"data/flux_bar.kbl", 100.f, options.flux * 0.475f},
        {"data/boss_bar.kbl", -100.f, options.boss * 0.45f},
    };
    for (const auto& bar : bars)
        if (kb::Renderer* renderer =
                kb::requireComponent<kb::Renderer>(*spawnPrefab(bar.path), bar.path, "renderer"))
            hud.bars.push_back({renderer, bar.fluxbar, bar.progress});

    const auto text = [](const char* path, const std::string& string)
    {
        if (kb::TextRenderer* renderer =
                kb::requireComponent<kb::TextRenderer>(*spawnPrefab(path), path, "textrenderer"))
            renderer->setString(string);
    };
    char percent[32];
    // The same fraction that fills the boss bar, as a percentage: 0.8 gives "Boss 80.0%".
    std::snprintf(percent, sizeof percent, "Boss %.1f%%", options.boss * 100.f);
    text("data/boss_name.kbl", "Vessalor");
    text("data/boss_text.kbl", percent);
    text("data/game_message.kbl", "Vessalor approaches");
    return hud;
}

void showGameOver(float alpha)
{
    const char* path = "data/game_over.kbl";
    kb::Entity* image = spawnPrefab(path);
    if (kb::Renderer* renderer = kb::requireComponent<kb::Renderer>(*image, path, "renderer"))
        renderer->setOpacity(alpha);
    if (kb::Transform* transform = kb::requireComponent<kb::Transform>(*image, path, "transform"))
    {
        // The image grows as it fades in: scale 0.75 at alpha 0, 0.875 at 0.5 and full size at 1.
        const float g = 1.f - (1.f - alpha) * 0.25f;
        transform->m_scale = {g, g};
    }
}

void placeCamera(const Options& options)
{
    kb::Camera::setZoom(options.zoom);
    // The camera's position is the negated point: --at 100 50 sets it to (-100, -50).
    kb::Camera::position = -options.at;
    kb::Camera::applyViewSize();
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    ::setenv("ORVANE_NONINTERACTIVE", "1", 1); // reports go to stderr, never into a dialog
    ::setenv("ALSOFT_DRIVERS", "null", 0);     // silent: nobody listens to a preview
    // Handled before any window is opened or scene built, so a shader check loads no level.
    if (!options.shader.empty())
        return checkShader(options.shader);

    kb::StartupSettings settings;
    settings.videoMode = sf::VideoMode(options.size.x, options.size.y, 32);
    settings.viewWidth = 1920;
    settings.title = "Orvane preview";
    settings.style = 0;
    settings.antialiasingLevel = 2;

    kb::SceneManager manager;
    if (!manager.init(settings))
        return 1;
    // The scene is set before the HUD and the game over image are spawned, so they join a level
    // that is already there.
    kb::SceneManager::setScene(new GameScene());
    kb::SceneManager::overlayActive = false; // the level alone: tools/screenshot.sh shows the menus
    const Hud hud = options.hud ? spawnHud(options) : Hud();
    if (options.gameOver >= 0.f)
        showGameOver(options.gameOver);

    for (int frame = 0; frame < options.frames; ++frame)
    {
        // Placed before the update, so that the entities see the requested view, and again after
        // it, so that a camera moved by the update does not change the picture.
        placeCamera(options);
        kb::World::update();
        for (const Bar& bar : hud.bars)
            if (bar.renderer->m_shader)
            {
                // Sent after the update and before the frame is composed, so that the values from
                // the command line are the ones drawn, whatever the update set.
                bar.renderer->m_shader->setUniform("u_fluxbar", bar.fluxbar);
                bar.renderer->m_shader->setUniform("u_progress", bar.progress);
            }
        placeCamera(options);
        manager.composeFrame();
        // The last frame is not displayed yet, because the back buffer's contents are undefined
        // after a swap. With 10 frames, 0 to 8 are shown and 9 stays for the capture.
        if (frame + 1 < options.frames)
            kb::Window::m_window->display();
    }

    sf::Texture capture;
    // The texture must be at least as large as the window, whose pixels update() copies into it;
    // both sizes come from `options.size`.
    capture.create(options.size.x, options.size.y);
    capture.update(*kb::Window::m_window);
    const bool saved = capture.copyToImage().saveToFile(options.out);
    kb::Window::m_window->display();

    manager.stopMusic();
    // The world goes first, while the assets and the window still exist. The renderers in `hud`
    // must not be used from here on.
    kb::World::shutdown();
    kb::AssetManager::releaseAll();
    kb::SceneManager::destroyScenes();
    if (saved)
        std::cout << "saved " << options.out << "\n";
    // A script can tell from the exit code whether the picture was written.
    return saved ? 0 : 1;
}
