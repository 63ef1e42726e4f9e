/*
 * Checks the menu's pictures and shaders straight from their files, without the catalogue or a
 * World. The first test compares picture sizes with the origins the menu uses, and the second
 * compiles each fragment shader and asks whether it reads the uniforms the menu sets.
 */
#include "support/ShaderProbe.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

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
        {"data/volumescale.png", {300.f, 10.f}}, {"data/help.png", {360.f, 0.f}},
        {"data/quillan.png", {0.f, 100.f}},      {"data/credits.png", {750.f, 500.f}},
        {"data/sweepmask.png", {0.f, 0.f}},
    };
    for (const auto& picture : pictures)
    {
        sf::Texture texture;
        ASSERT_TRUE(texture.loadFromFile(picture.path)) << picture.path;
        // An origin on the far edge still passes: help.png needs a width of at least 360, while
        // its origin height of 0 accepts any height.
        EXPECT_GE(static_cast<float>(texture.getSize().x), picture.origin.x) << picture.path;
        EXPECT_GE(static_cast<float>(texture.getSize().y), picture.origin.y) << picture.path;
    }

    sf::Texture logo, border, bar;
    ASSERT_TRUE(logo.loadFromFile("data/mainlogo.png") && border.loadFromFile("data/mainlogo_border.png"));
    EXPECT_EQ(border.getSize(), logo.getSize());
    // Half of 1500 by 500 is the logo's origin (750, 250) in the table above, and half of 600 by
    // 20 is the bar's (300, 10). A picture of another size would sit off centre.
    EXPECT_EQ(logo.getSize(), sf::Vector2u(1500, 500)) << "the logo is centred on its origin";
    ASSERT_TRUE(bar.loadFromFile("data/volumescale.png"));
    EXPECT_EQ(bar.getSize(), sf::Vector2u(600, 20)) << "the volume bar is centred on its origin";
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
        // The uniform checks below need a compiled shader, so a failure here ends the test and
        // prints the compile log.
        ASSERT_TRUE(compiled.compiled) << file.path << "\n" << compiled.log;
        for (const char* uniform : file.uniforms)
            EXPECT_TRUE(test::readsUniform(compiled.shader, uniform)) << file.path << ": " << uniform;
    }
}
