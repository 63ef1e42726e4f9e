/*
 * Builds a picture's drop shadow on the CPU from its alpha channel alone and composites the
 * picture over it. The alpha becomes two float planes, one in place and one offset; the offset one
 * is blurred narrowly, the other widely, and the darker of the two at each pixel becomes the
 * shadow. Planes are row-major with one float per pixel, and all helpers share the same width and
 * height. Nothing is kept between calls.
 */
#include "Ui/PanelShadow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The menu's pictures' shadow (tools/art/menu_art.py, Card.rgba), in design pixels.
constexpr float TightReach = 2.2f;
// Above 1 (1.36), so the tight shadow reaches the Darkest cap once its blurred coverage passes
// about 0.68; the haze peaks at 0.9, just below the cap.
constexpr float TightStrength = 0.85f * 1.6f;
constexpr float HazeReach = 9.f;
constexpr float HazeStrength = 0.45f * 2.f;
constexpr float Darkest = 0.92f;
constexpr float OffsetX = 1.f, OffsetY = 2.f;
constexpr float EdgeRamp = 6.f; // the shadow fades out before the picture's edge

using Plane = std::vector<float>;

/// A moving average of 2 × radius + 1 pixels along rows (`step` 1) or columns (`step` the width), zero
/// beyond the edges.
void boxBlur(Plane& plane, int width, int height, int radius, bool alongRows)
{
    if (radius <= 0)
        return;
    const int length = alongRows ? width : height, lines = alongRows ? height : width;
    const std::size_t step = alongRows ? 1 : static_cast<std::size_t>(width);
    // The line is copied first because results overwrite the plane while the running sum still has
    // to subtract original values.
    std::vector<float> line(static_cast<std::size_t>(length));
    const float share = 1.f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l)
    {
        const std::size_t start = alongRows ? static_cast<std::size_t>(l) * static_cast<std::size_t>(width)
                                            : static_cast<std::size_t>(l);
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = plane[start + static_cast<std::size_t>(i) * step];
        float sum = 0.f;
        // Preloads the pixels before the first window's last one. With radius 2 the sum starts
        // with pixels 0 and 1, gains 2 at i = 0, and first drops pixel 0 at i = 3.
        for (int i = 0; i < std::min(radius, length); ++i)
            sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i)
        {
            if (i + radius < length)
                sum += line[static_cast<std::size_t>(i + radius)];
            if (i - radius - 1 >= 0)
                sum -= line[static_cast<std::size_t>(i - radius - 1)];
            plane[start + static_cast<std::size_t>(i) * step] = sum * share;
        }
    }
}

/// The widths of three box blurs that add up to a Gaussian blur of deviation `sigma`.
std::vector<int> boxWidths(float sigma)
{
    constexpr int passes = 3;
    const float ideal = std::sqrt(12.f * sigma * sigma / passes + 1.f);
    int lower = static_cast<int>(std::floor(ideal));
    // An odd width has a centre pixel, so the blur does not shift the picture.
    if (lower % 2 == 0)
        --lower;
    const float l = static_cast<float>(lower);
    // How many passes take the narrower width so that the summed variance comes closest to sigma
    // squared. For sigma 2.2, ideal is 4.51, lower becomes 3 and narrow is 0.87, giving widths 3,
    // 5, 5 and radii 1, 2, 2.
    const float narrow =
        (12.f * sigma * sigma - passes * l * l - 4.f * passes * l - 3.f * passes) / (-4.f * l - 4.f);
    const int narrowCount = std::clamp(static_cast<int>(std::lround(narrow)), 0, passes);
    std::vector<int> widths;
    for (int i = 0; i < passes; ++i)
        widths.push_back(i < narrowCount ? lower : lower + 2);
    return widths;
}

Plane blurred(Plane plane, int width, int height, float sigma)
{
    // A Gaussian is separable, so blurring columns and then rows equals a two-dimensional blur at
    // far less cost.
    for (bool alongRows : {false, true})
        for (int boxWidth : boxWidths(sigma))
            boxBlur(plane, width, height, (boxWidth - 1) / 2, alongRows);
    return plane;
}

std::size_t index(int x, int y, int width)
{
    // Widened before multiplying, so the product is not limited to the range of int.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

sf::Uint8 byte(float value)
{
    // The bounds are long because lround returns long and clamp takes a single type.
    return static_cast<sf::Uint8>(std::clamp(std::lround(value), 0L, 255L));
}

float smoothstep(float edge0, float edge1, float x)
{
    // Needs edge1 above edge0, otherwise this divides by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

/// What casts the shadow: everything drawn, by its coverage, and the same moved down and to the right.
struct Casters
{
    // Coverage from 0 to 1; used for the haze and again when the picture is laid on top.
    Plane cover;
    Plane shifted;
};

Casters castersOf(const sf::Uint8* pixels, int width, int height, float scale)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Casters casters{Plane(count), Plane(count, 0.f)};
    const int dx = static_cast<int>(std::lround(OffsetX * scale));
    const int dy = static_cast<int>(std::lround(OffsetY * scale));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float alpha = pixels[4 * index(x, y, width) + 3] / 255.f;
            casters.cover[index(x, y, width)] = alpha;
            // Coverage pushed past the right or bottom edge is dropped, and the strips left free
            // at the top and left stay 0. Only the upper bounds are tested, which relies on a
            // scale that is not negative.
            if (x + dx < width && y + dy < height)
                casters.shifted[index(x + dx, y + dy, width)] = alpha;
        }
    return casters;
}

/// The picture laid over its shadow, in plain colours; the shadow fades out towards the picture's edges.
std::vector<sf::Uint8> laidOverShadow(const sf::Uint8* pixels, const Plane& cover, const Plane& tight,
                                      const Plane& haze, int width, int height, float scale)
{
    std::vector<sf::Uint8> result(4 * cover.size(), 0);
    const sf::Uint8 dim[3] = {ShadowColour.r, ShadowColour.g, ShadowColour.b};
    const float ramp = 1.f + EdgeRamp * scale;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::size_t i = index(x, y, width);
            // Distance to the nearest side, per axis. At scale 1 the ramp ends at 7: pixels 0 and
            // 1 get no shadow, pixel 4 half, pixel 7 all of it.
            const float edge = smoothstep(1.f, ramp, static_cast<float>(std::min(x, width - 1 - x))) *
                               smoothstep(1.f, ramp, static_cast<float>(std::min(y, height - 1 - y)));
            // The stronger shadow wins instead of both adding up, so their overlap does not darken
            // further.
            const float dark =
                std::clamp(std::max(tight[i] * TightStrength, haze[i] * HazeStrength), 0.f, Darkest) * edge;
            const float under = dark * (1.f - cover[i]);
            const float total = cover[i] + under;
            // Skips a division by zero; the pixel stays transparent black from the initial fill.
            if (total <= 0.f)
                continue;
            for (std::size_t c = 0; c < 3; ++c)
            {
                const float lit = pixels[4 * i + c];
                // The picture's colour already carries its alpha, so only the shadow's is
                // weighted; dividing by total gives plain colour. White at alpha 102 (cover 0.4)
                // over dark 0.75 has under 0.45 and total 0.85: red is (102 + 20 x 0.45) / 0.85 =
                // 131, alpha 217.
                result[4 * i + c] = byte((lit + static_cast<float>(dim[c]) * under) / total);
            }
            result[4 * i + 3] = byte(total * 255.f);
        }
    return result;
}
} // namespace

sf::Image withSoftShadow(const sf::Image& premultiplied, float scale)
{
    const sf::Vector2u size = premultiplied.getSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    const sf::Uint8* pixels = premultiplied.getPixelsPtr();
    if (size.x == 0 || size.y == 0 || !pixels)
        return premultiplied;

    Casters casters = castersOf(pixels, width, height, scale);
    // The shifted plane is not needed again and is moved; cover is copied for the haze because the
    // compositing still reads it unblurred.
    const Plane tight = blurred(std::move(casters.shifted), width, height, TightReach * scale);
    const Plane haze = blurred(casters.cover, width, height, HazeReach * scale);
    const std::vector<sf::Uint8> result =
        laidOverShadow(pixels, casters.cover, tight, haze, width, height, scale);
    sf::Image image;
    image.create(size.x, size.y, result.data());
    return image;
}
