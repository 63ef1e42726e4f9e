/*
 * Follows particles from the emitter to the screen on two levels. Some tests read the vertices
 * from prepareVertices directly, for exact geometry, texture coordinates and storage; the others
 * draw into a 32 x 32 off-screen target and look at single pixels. The fixture's add() puts in one
 * particle at a time, render() draws and copies the result, and pixel() reads that copy, so it
 * shows the state of the latest render().
 */
#include <kobal/Particles/ParticleSystem.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cmath>

using kb::ParticleSystem;
using kb::UniversalEmitter;

namespace
{
class ParticleDrawTest : public ::testing::Test
{
protected:
    ParticleDrawTest()
    {
        EXPECT_TRUE(target.create(32, 32));
        // Two texels, red then blue, so that pixels show which part of the texture a quad shows.
        sf::Image image;
        image.create(2, 1);
        image.setPixel(0, 0, sf::Color::Red);
        image.setPixel(1, 0, sf::Color::Blue);
        EXPECT_TRUE(redBlue.loadFromImage(image));
    }

    /// Adds one long-lived particle at rest.
    static void add(ParticleSystem& system, sf::Vector2f position, sf::Vector2f scale, float rotation,
                    sf::Color color)
    {
        // The one emitter is reused because burst() makes every emitter add its count: with a
        // second emitter, burst(1) would add two particles.
        UniversalEmitter& emitter = system.emitterCount() ? system.emitter(0) : system.addEmitter();
        emitter.setParticleLifetime(sf::seconds(100.f));
        emitter.setParticlePosition(position);
        emitter.setParticleScale(scale);
        emitter.setParticleRotation(rotation);
        emitter.setParticleColor(color);
        system.burst(1);
    }

    void render(const ParticleSystem& system, const sf::RenderStates& states = sf::RenderStates::Default)
    {
        target.clear();
        target.draw(system, states);
        target.display();
        // display() has to come first, as it completes the target's texture. Copying the whole
        // picture once spares a read from graphics memory for each pixel.
        image = target.getTexture().copyToImage();
    }

    sf::Color pixel(unsigned x, unsigned y) const { return image.getPixel(x, y); }

    sf::RenderTexture target;
    sf::Texture redBlue;
    sf::Image image;
};

// Allows for the rounding of sines and cosines.
void expectNear(sf::Vector2f actual, sf::Vector2f expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
} // namespace

TEST_F(ParticleDrawTest, FourVerticesPerParticleSpanTheScaledTextureTurnedAboutTheParticle)
{
    sf::Texture texture;
    // Only the size matters here, the texels are never read. Unequal sides, with unequal scales
    // below, make a swap of width and height visible.
    ASSERT_TRUE(texture.create(4, 2));
    for (float degrees : {0.f, 90.f, 30.f, -135.f})
    {
        SCOPED_TRACE(degrees);
        ParticleSystem system(&texture);
        add(system, {10.f, 20.f}, {2.f, 3.f}, degrees, sf::Color::White);
        // Two more particles without rotation show that the first one's angle and size do not leak
        // into the vertices that follow.
        add(system, {-5.f, 0.f}, {1.f, 1.f}, 0.f, sf::Color::White);
        add(system, {7.f, 7.f}, {1.f, 1.f}, 0.f, sf::Color::White);
        const std::vector<sf::Vertex>& v = system.prepareVertices();
        ASSERT_EQ(v.size(), 12u);

        const float radians = degrees * 3.14159265f / 180.f;
        // Sides of 4 x 2 = 8 and 2 x 3 = 6 pixels, along the turned axes.
        const sf::Vector2f width(8.f * std::cos(radians), 8.f * std::sin(radians));
        // The height axis is the width axis turned by a further 90 degrees. At 90 degrees the
        // width is (0, 8) and the height (-6, 0).
        const sf::Vector2f height(-6.f * std::sin(radians), 6.f * std::cos(radians));
        // The mean of the corners is the particle's position, so the quad turns about its centre
        // and not about a corner.
        expectNear((v[0].position + v[1].position + v[2].position + v[3].position) / 4.f, {10.f, 20.f});
        // The corners run round the quad: top left, top right, bottom right, bottom left before
        // turning.
        expectNear(v[1].position - v[0].position, width);
        expectNear(v[2].position - v[1].position, height);
        expectNear(v[3].position - v[0].position, height);
        // Texture coordinates are in texels and stay the same whatever the angle.
        EXPECT_EQ(v[0].texCoords, sf::Vector2f(0.f, 0.f));
        EXPECT_EQ(v[1].texCoords, sf::Vector2f(4.f, 0.f));
        EXPECT_EQ(v[2].texCoords, sf::Vector2f(4.f, 2.f));
        EXPECT_EQ(v[3].texCoords, sf::Vector2f(0.f, 2.f));
        expectNear((v[4].position + v[6].position) / 2.f, {-5.f, 0.f});
        expectNear((v[8].position + v[10].position) / 2.f, {7.f, 7.f});
    }
}

TEST_F(ParticleDrawTest, AQuadShowsTheWholeTextureAtItsScaledSizeAndTurnsWithTheParticle)
{
    ParticleSystem system(&redBlue);
    add(system, {16.f, 16.f}, {4.f, 4.f}, 0.f, sf::Color::White);
    render(system); // 8 x 4 pixels: x 12 to 20, y 14 to 18
    // Red covers x 12 to 15 and blue 16 to 19. The four black pixels lie just outside each edge,
    // so a quad one pixel too large or out of place fails.
    EXPECT_EQ(pixel(13, 15), sf::Color::Red);
    EXPECT_EQ(pixel(18, 16), sf::Color::Blue);
    EXPECT_EQ(pixel(11, 16), sf::Color::Black);
    EXPECT_EQ(pixel(20, 16), sf::Color::Black);
    EXPECT_EQ(pixel(16, 13), sf::Color::Black);
    EXPECT_EQ(pixel(16, 18), sf::Color::Black);

    // Without this the unturned quad would be drawn too and cover pixels expected to be black.
    system.clearParticles();
    add(system, {16.f, 16.f}, {4.f, 4.f}, 90.f, sf::Color::White);
    render(system); // turned clockwise: 4 x 8 pixels, the texture's left edge at the top
    // The turned quad spans x 14 to 18 and y 12 to 20, with red above y 16 and blue below.
    EXPECT_EQ(pixel(15, 13), sf::Color::Red);
    EXPECT_EQ(pixel(16, 18), sf::Color::Blue);
    EXPECT_EQ(pixel(13, 16), sf::Color::Black);
    EXPECT_EQ(pixel(16, 11), sf::Color::Black);
}

TEST_F(ParticleDrawTest, WithoutATextureEachParticleIsAPixelOfItsColourTimesItsScale)
{
    ParticleSystem system(nullptr);
    // A centre at 5.5 lets a quad of side 1 cover exactly the pixel from 5 to 6; a whole number
    // would put its edges on pixel centres.
    add(system, {5.5f, 5.5f}, {1.f, 1.f}, 0.f, sf::Color::Green);
    add(system, {10.5f, 5.5f}, {3.f, 1.f}, 0.f, sf::Color::Yellow);
    render(system);
    EXPECT_EQ(pixel(5, 5), sf::Color::Green);
    for (unsigned x : {9u, 10u, 11u})
        EXPECT_EQ(pixel(x, 5), sf::Color::Yellow) << x;
    // The neighbours of the green pixel, then those of the yellow row from 9 to 11.
    const sf::Vector2u around[] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}, {8, 5}, {12, 5}, {10, 4}, {10, 6}};
    for (sf::Vector2u p : around)
        EXPECT_EQ(pixel(p.x, p.y), sf::Color::Black) << p.x << ", " << p.y;
}

TEST_F(ParticleDrawTest, DrawingKeepsTheTransformAndBlendModeItIsGiven)
{
    ParticleSystem system(nullptr);
    // Two opaque particles on one spot tell the blend modes apart: adding gives 100 + 100 = 200,
    // alpha blending would leave 100.
    add(system, {5.5f, 5.5f}, {2.f, 2.f}, 0.f, sf::Color(100, 0, 0));
    add(system, {5.5f, 5.5f}, {2.f, 2.f}, 0.f, sf::Color(100, 0, 0));
    sf::RenderStates states(sf::BlendAdd);
    states.transform.translate(10.f, 0.f);
    render(system, states);
    EXPECT_EQ(pixel(15, 5), sf::Color(200, 0, 0));
    // The place without the translation stays empty, so the particles were moved.
    EXPECT_EQ(pixel(5, 5), sf::Color::Black);
}

TEST_F(ParticleDrawTest, AFadedParticleBlendsWithWhatIsBehindIt)
{
    ParticleSystem system(nullptr);
    system.addFadeAffector(0.5f, 0.f);
    add(system, {16.f, 16.f}, {4.f, 4.f}, 0.f, sf::Color::White);
    system.update(sf::seconds(25.f)); // a quarter of the 100 s life: half way through the fade in
    render(system);
    // Half of 256 is an alpha of 128, and white at that alpha over black gives about 128. The
    // tolerance covers rounding by the graphics hardware.
    EXPECT_NEAR(pixel(16, 16).r, 128, 2);
    EXPECT_EQ(pixel(16, 16).r, pixel(16, 16).b);
}

TEST_F(ParticleDrawTest, VerticesFollowEveryChangeAndKeepTheirStorage)
{
    ParticleSystem system(nullptr);
    system.addEmitter().setParticleVelocity(sf::Vector2f(1.f, 0.f));
    system.emitter(0).setParticleLifetime(sf::seconds(100.f));
    system.burst(10);
    // Ten particles need 40 vertices. This address is only compared later, to notice a
    // reallocation.
    const sf::Vertex* storage = system.prepareVertices().data();
    const float left = system.prepareVertices()[0].position.x;

    system.update(sf::seconds(2.f));
    EXPECT_FLOAT_EQ(system.prepareVertices()[0].position.x, left + 2.f);
    system.clearParticles();
    EXPECT_TRUE(system.prepareVertices().empty());
    system.burst(4);
    EXPECT_EQ(system.prepareVertices().size(), 16u);
    // Fewer particles must not give back the storage that the next many will need again.
    EXPECT_EQ(system.prepareVertices().data(), storage);
    // Four and six particles make ten again, which fits the storage of the first burst.
    system.burst(6);
    EXPECT_EQ(system.prepareVertices().size(), 40u);
    EXPECT_EQ(system.prepareVertices().data(), storage);
}
