/*
 * Checks the menu's pictures and shaders straight from the data folder, without starting the menu.
 * Pictures are compared by size, the controls panel's caps are read pixel by pixel against the
 * boxes from HelpCaps, and two fragment shaders are compiled and asked whether they read certain
 * uniforms. The paths are relative, so the working directory must be the one that holds data.
 */
#include "support/ShaderProbe.hpp"

#include "Menus/Help/HelpCaps.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The menu draws its pictures around fixed origins (the point of each picture it places on the screen),
// so each picture must hold its origin, and the glowing border must lie exactly on the logo.
TEST(MenuArtTest, EveryPictureLoadsAndHoldsTheOriginTheMenuPlacesIt)
{
    const struct
    {
        const char* path;
        sf::Vector2f origin;
    } pictures[] = {
        {"data/mainlogo.png", {750.f, 250.f}},   {"data/mainlogo_border.png", {750.f, 250.f}},
        {"data/volumescale.png", {300.f, 10.f}}, {"data/quillan.png", {0.f, 100.f}},
        {"data/credits.png", {750.f, 500.f}},    {"data/sweepmask.png", {0.f, 0.f}},
    };
    for (const auto& picture : pictures)
    {
        sf::Texture texture;
        ASSERT_TRUE(texture.loadFromFile(picture.path)) << picture.path;
        EXPECT_GE(static_cast<float>(texture.getSize().x), picture.origin.x) << picture.path;
        EXPECT_GE(static_cast<float>(texture.getSize().y), picture.origin.y) << picture.path;
    }

    sf::Texture logo, border, bar;
    ASSERT_TRUE(logo.loadFromFile("data/mainlogo.png") && border.loadFromFile("data/mainlogo_border.png"));
    EXPECT_EQ(border.getSize(), logo.getSize());
    // Half of 1500 by 500 is 750 by 250, the origin in the table above. A logo of another size
    // could still pass the loop but would sit off centre.
    EXPECT_EQ(logo.getSize(), sf::Vector2u(1500, 500)) << "the logo is centred on its origin";
    ASSERT_TRUE(bar.loadFromFile("data/volumescale.png"));
    EXPECT_EQ(bar.getSize(), sf::Vector2u(600, 20)) << "the volume bar is centred on its origin";
}

// The controls panel cuts its caps out of one picture by the boxes HelpCaps gives: each box must hold its
// piece whole, nothing may lie between the boxes, and a cap that is stretched must be alike all through
// the middle between its ends.
TEST(MenuArtTest, TheControlsPanelsCapPiecesLieWhereThePanelCutsThem)
{
    sf::Image caps;
    ASSERT_TRUE(caps.loadFromFile("data/help_caps.png"));
    const sf::Vector2u size = caps.getSize();
    // One flag per pixel, row after row, at y * width + x. The box loops set the flags and the
    // stray count at the end reads them with the same index.
    std::vector<bool> inside(size.x * size.y, false);
    for (int i = 0; i < CapPieceCount; ++i)
    {
        const auto piece = static_cast<CapPiece>(i);
        const sf::IntRect box(helpcaps::pictureRect(piece));
        SCOPED_TRACE(i);
        // These two stop the test, because the loops below index the flags and call getPixel,
        // which does not check its coordinates.
        ASSERT_LE(static_cast<unsigned>(box.left + box.width), size.x);
        ASSERT_LE(static_cast<unsigned>(box.top + box.height), size.y);
        int opaque = 0;
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
            {
                inside[static_cast<std::size_t>(y) * size.x + static_cast<std::size_t>(x)] = true;
                opaque += caps.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 200;
            }
        EXPECT_GT(opaque, 20);

        // The width of one end in picture pixels, cut to a whole number. At zero there is no end
        // to check, so the rest of the round is skipped.
        const int end = static_cast<int>(helpcaps::shape(piece).end * helpcaps::PictureScale);
        if (end == 0)
            continue;
        EXPECT_LT(caps.getPixel(static_cast<unsigned>(box.left), static_cast<unsigned>(box.top + 2)).a, 30)
            << "the ends hold the rounded corners";
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left + end; x < box.left + box.width - end; ++x)
            {
                // Each row is measured against its own first middle pixel, so opacity may change
                // from top to bottom but not along the row.
                const sf::Color first =
                    caps.getPixel(static_cast<unsigned>(box.left + end), static_cast<unsigned>(y));
                const sf::Color here = caps.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                ASSERT_LE(std::abs(here.a - first.a), 1) << x << ", " << y;
            }
    }
    int strays = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            strays += !inside[y * size.x + x] && caps.getPixel(x, y).a > 0;
    EXPECT_EQ(strays, 0) << "something is drawn outside the pieces' boxes";
}

TEST(MenuArtTest, MenuShadersCompileAndReadTheUniformsTheMenuSets)
{
    const struct
    {
        const char* path;
        std::vector<const char*> uniforms;
    } shaders[] = {
        {"data/effects/borderglow.frag", {"u_mask", "u_time"}},
        {"data/effects/volumescale.frag", {"u_progress", "u_hover"}},
    };
    for (const auto& file : shaders)
    {
        test::CompiledShader compiled;
        test::compileFragmentShader(file.path, compiled);
        ASSERT_TRUE(compiled.compiled) << file.path << "\n" << compiled.log;
        for (const char* uniform : file.uniforms)
            EXPECT_TRUE(test::readsUniform(compiled.shader, uniform)) << file.path << ": " << uniform;
    }
}
