// The ship must stay in sight wherever it flies. At twenty places of the arena (the core, the spokes, the
// deck, the docks, the forges, open space, the asteroid belt and the rim's force field), in both stances,
// the whole game is drawn with the ship and then, in the same step, without it; the figure is how much the
// ship changes the picture along its outline: the mean CIELAB colour difference (ΔE) between the two
// pictures over a ring 2.5 window pixels either side of the hull's edge. Set ORVANE_SHOTS to a folder to
// keep the pictures (and crops around the ship) and a table of the figures; the busy fight, the hit pulse
// and the materialising are kept there as pictures too.
#include "Bullets/BulletEntityBase.hpp"
#include "Enemies/EnemyBasic.hpp"
#include "Enemies/EnemyEntityBase.hpp"
#include "Enemies/EnemyHeavy.hpp"
#include "Enemies/EnemyLeech.hpp"
#include "Player/PlayerEntity.hpp"
#include "Scene/GameScene.hpp"
#include "support/GameHarness.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Settings.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
/// The hull's outline as tools/art/ships.py draws it (PLAYER_HULL), in sprite pixels from the centre, nose
/// to the right: the sprite shows at one world pixel per sprite pixel.
const std::vector<sf::Vector2f> Hull = []
{
    const std::vector<sf::Vector2f> half = {{54.f, 0.f},    {36.f, -5.f},   {14.f, -9.f},   {-8.f, -19.f},
                                            {-34.f, -45.f}, {-43.f, -44.f}, {-36.f, -22.f}, {-30.f, -15.f},
                                            {-40.f, -11.f}, {-40.f, 0.f}};
    std::vector<sf::Vector2f> outline = half;
    for (auto point = half.rbegin() + 1; point + 1 != half.rend(); ++point)
        outline.push_back({point->x, -point->y});
    return outline;
}();

struct Place
{
    const char* name;
    sf::Vector2f position;
};

const Place Places[] = {
    {"core", {0.f, 0.f}},
    {"core_edge", {330.f, -200.f}},
    {"inner_ring", {0.f, 600.f}},
    {"lattice", {-570.f, -570.f}},
    {"spoke", {-690.f, -420.f}},
    {"deck_west", {-1000.f, -800.f}},
    {"deck_east", {1200.f, 300.f}},
    {"deck_north", {-350.f, -1250.f}},
    {"station_rim", {1500.f, 0.f}},
    {"dock_north", {-150.f, -1650.f}},
    {"dock_southeast", {1386.f, 800.f}},
    {"pipe_southwest", {-2425.f, 1400.f}},
    {"forge_green", {-4200.f, 2425.f}},
    {"forge_red", {0.f, -4750.f}},
    {"space_northeast", {3000.f, -2500.f}},
    {"space_south", {2500.f, 4200.f}},
    {"belt_east", {3480.f, -1265.f}},
    {"belt_west", {-3400.f, 1250.f}},
    {"rim_east", {6700.f, 0.f}},
    {"rim_southwest", {-4740.f, 4740.f}},
};

/// CIELAB of an sRGB pixel (D65).
std::array<double, 3> lab(const sf::Color& c)
{
    const auto linear = [](double v)
    {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double deltaE(const sf::Color& a, const sf::Color& b)
{
    const auto p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

double distanceToSegment(sf::Vector2f p, sf::Vector2f a, sf::Vector2f b)
{
    const sf::Vector2f ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    const sf::Vector2f d = ap - t * ab;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

const char* stanceName(Stance stance)
{
    return stance == Stance::Green ? "green" : "red";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

class ShipVisibilityTest : public test::GameHarness
{
protected:
    ShipVisibilityTest() : GameHarness("", test::HarnessWindow{{1600, 900}, true}) {}

    void SetUp() override
    {
        // Steady brightness: the pictures with and without the ship differ only by the ship.
        kb::Settings::setReduceFlashes(true);
        frames(2);
        clickAt(mainItemPoint(0));
        ASSERT_TRUE(game().isPlaying());
        run(2.f);
        ASSERT_EQ(player().m_state, PlayerState::Playing);
    }

    static const char* shots() { return std::getenv("ORVANE_SHOTS"); }

    /// The ship held still at `where`, topped up, with no enemy or shot about.
    void hold(sf::Vector2f where, bool clearField = true)
    {
        kb::Physics* physics = player().components().physics;
        physics->setPosition(where.x, where.y);
        physics->setVelocity(0.f, 0.f);
        player().m_energy = player().m_maxEnergy;
        player().m_flux = 0.f;
        // Only drawn frames calm the camera's shake, and most steps here are not drawn: the shake of the
        // ship's arrival would still swing the view, away from where windowPointOf() puts the ship.
        kb::Camera::shake = 0.f;
        if (!clearField)
            return;
        for (const auto& entity : kb::World::getEntities())
            if (dynamic_cast<EnemyEntityBase*>(entity.get()) || dynamic_cast<BulletEntityBase*>(entity.get()))
                entity->destroy();
    }

    void holdFor(sf::Vector2f where, float seconds, bool clearField = true)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
        {
            hold(where, clearField);
            step();
        }
    }

    /// The ship put at `where` with the camera on it at once, then held there a moment: the camera need
    /// not glide across the field from the last place.
    void arriveAt(sf::Vector2f where)
    {
        hold(where);
        step();
        kb::Camera::position = -player().worldPosition();
        kb::Camera::worldView.setCenter(player().worldPosition());
        holdFor(where, 0.4f);
    }

    static sf::Image capture()
    {
        sf::Texture texture;
        texture.create(kb::Window::size().x, kb::Window::size().y);
        texture.update(*kb::Window::m_window);
        return texture.copyToImage();
    }

    /// The picture as it stands, kept as `name`.png with a crop around the ship (`name`_ship.png, 160 x 160
    /// window pixels, shown four times as big) when ORVANE_SHOTS names a folder.
    void keep(const sf::Image& image, const std::string& name) const
    {
        if (!shots())
            return;
        const std::string folder = shots();
        image.saveToFile(folder + "/" + name + ".png");
        const sf::Vector2f centre = windowPointOf(shipPosition());
        sf::Image crop;
        crop.create(640, 640);
        for (unsigned y = 0; y < 640; ++y)
            for (unsigned x = 0; x < 640; ++x)
            {
                const int sx = static_cast<int>(centre.x) - 80 + static_cast<int>(x / 4);
                const int sy = static_cast<int>(centre.y) - 80 + static_cast<int>(y / 4);
                if (sx >= 0 && sy >= 0 && sx < static_cast<int>(image.getSize().x) &&
                    sy < static_cast<int>(image.getSize().y))
                    crop.setPixel(x, y, image.getPixel(sx, sy));
            }
        crop.saveToFile(folder + "/" + name + "_ship.png");
    }

    sf::Vector2f shipPosition() const { return player().worldPosition(); }

    /// Hides or shows again the ship's sprite and the sprites around it that make its look.
    void setShipShown(bool shown)
    {
        std::vector<kb::Renderer*> renderers = {player().components().renderer};
        for (const auto& sprite : {player().m_glow, player().m_cannon, player().m_stanceWave})
            if (kb::Entity* entity = sprite.get(); entity && entity->hasComponent<kb::Renderer>())
                renderers.push_back(entity->getComponent<kb::Renderer>());
        if (!shown)
        {
            m_kept.clear();
            for (kb::Renderer* renderer : renderers)
            {
                m_kept.push_back(renderer->m_color.a);
                renderer->m_color.a = 0;
            }
            return;
        }
        for (std::size_t i = 0; i < renderers.size() && i < m_kept.size(); ++i)
            renderers[i]->m_color.a = m_kept[i];
    }

    struct Figure
    {
        /// The mean ΔE over the ring either side of the hull's edge.
        double meanDeltaE = 0.0;
        /// The weakest tenth of the outline: nine points in ten of the outline stand out from the ground
        /// around them at least this much (ΔE, see measure()).
        double weakestTenth = 0.0;
        /// The same for the crispest step of lightness (ΔL*) across the edge.
        double weakestStep = 0.0;
        /// Pixels outside the ship's reach that differ between the pictures: 0 when nothing but the ship
        /// changed.
        int strayPixels = 0;
    };

    /// The ship's mark on the picture at the place it is held, as described at the top.
    Figure measure(const std::string& name)
    {
        frames(2);
        // Both pictures from the view at rest: a blast's shake would move the second one.
        kb::Camera::shake = 0.f;
        manager.render();
        const sf::Image with = capture();
        setShipShown(false);
        manager.render();
        const sf::Image without = capture();
        setShipShown(true);
        keep(with, name);
        keep(without, name + "_bare");

        const sf::Vector2f centre = shipPosition();
        std::vector<sf::Vector2f> outline;
        for (const sf::Vector2f& point : Hull)
            outline.push_back(windowPointOf(centre + point));
        const sf::Vector2f middle = windowPointOf(centre);
        // The glow's reach: its picture is 256 px wide at scale 1.
        float glowScale = 1.f;
        if (kb::Entity* glow = player().m_glow.get(); glow && glow->hasComponent<kb::Transform>())
            glowScale = glow->getComponent<kb::Transform>()->getWorldScale().x;
        const sf::Vector2f rim = windowPointOf(centre + sf::Vector2f(128.f * glowScale, 0.f)) - middle;
        const float reach = std::max(120.f, std::hypot(rim.x, rim.y) + 4.f);
        const sf::Vector2u size = with.getSize();
        Figure figure;
        double sum = 0.0;
        int count = 0;
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
            {
                const sf::Vector2f p(x + 0.5f, y + 0.5f);
                const sf::Vector2f off = p - middle;
                if (std::hypot(off.x, off.y) > reach)
                {
                    figure.strayPixels += with.getPixel(x, y) != without.getPixel(x, y) ? 1 : 0;
                    continue;
                }
                if (std::abs(off.x) > 60.f || std::abs(off.y) > 60.f)
                    continue; // far from the hull
                double nearest = 1e9;
                for (std::size_t i = 0; i < outline.size(); ++i)
                    nearest = std::min(nearest,
                                       distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]));
                if (nearest > 2.5)
                    continue;
                sum += deltaE(with.getPixel(x, y), without.getPixel(x, y));
                ++count;
            }
        figure.meanDeltaE = count ? sum / count : 0.0;

        // Along the outline, a point every window pixel: how far the ship's edge there stands out from the
        // ground around it. The ground is the picture without the ship 5 to 9 px out from the hull (its
        // mean colour); the edge is the picture with the ship from 1.5 px inside to 2.5 px outside the hull
        // (the hull's edge, its rim, its glow), and the mark the largest ΔE of the edge from the ground.
        double area = 0.0;
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            const sf::Vector2f a = outline[i], b = outline[(i + 1) % outline.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const float outward = area > 0.0 ? -1.f : 1.f;
        const auto pixel = [&](const sf::Image& image, sf::Vector2f p, sf::Color* colour)
        {
            const unsigned x = static_cast<unsigned>(p.x), y = static_cast<unsigned>(p.y);
            if (p.x < 0.f || p.y < 0.f || x >= size.x || y >= size.y)
                return false;
            *colour = image.getPixel(x, y);
            return true;
        };
        std::vector<double> marks, steps;
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            const sf::Vector2f a = outline[i], b = outline[(i + 1) % outline.size()];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            const sf::Vector2f normal = outward * sf::Vector2f(b.y - a.y, a.x - b.x) / length;
            for (float t = 0.5f; t < length; t += 1.f)
            {
                const sf::Vector2f on = a + (b - a) * (t / length);
                std::array<double, 3> ground{0.0, 0.0, 0.0};
                int samples = 0;
                sf::Color colour;
                for (float d = 5.f; d <= 9.f; d += 1.f)
                    if (pixel(without, on + normal * d, &colour))
                    {
                        const auto l = lab(colour);
                        for (int k = 0; k < 3; ++k)
                            ground[k] += l[k];
                        ++samples;
                    }
                if (samples == 0)
                    continue;
                for (double& g : ground)
                    g /= samples;
                double strongest = 0.0;
                for (float d = -1.5f; d <= 2.5f; d += 0.5f)
                    if (pixel(with, on + normal * d, &colour))
                    {
                        const auto l = lab(colour);
                        strongest = std::max(strongest, std::sqrt((l[0] - ground[0]) * (l[0] - ground[0]) +
                                                                  (l[1] - ground[1]) * (l[1] - ground[1]) +
                                                                  (l[2] - ground[2]) * (l[2] - ground[2])));
                    }
                marks.push_back(strongest);
                // The crispest lightness step across the edge in the picture with the ship, pixel to pixel,
                // from 2 px inside to 6 px outside: an outline that reads has a sharp step somewhere.
                double sharpest = 0.0;
                sf::Color next;
                for (float d = -2.f; d < 6.f; d += 0.5f)
                    if (pixel(with, on + normal * d, &colour) && pixel(with, on + normal * (d + 1.f), &next))
                        sharpest = std::max(sharpest, std::abs(lab(colour)[0] - lab(next)[0]));
                steps.push_back(sharpest);
            }
        }
        std::sort(marks.begin(), marks.end());
        figure.weakestTenth = marks.empty() ? 0.0 : marks[marks.size() / 10];
        std::sort(steps.begin(), steps.end());
        figure.weakestStep = steps.empty() ? 0.0 : steps[steps.size() / 10];
        return figure;
    }

    /// The mean lightness (L*) of `image` within `radius` window pixels of the ship's centre.
    double lightnessAround(const sf::Image& image, float radius) const
    {
        const sf::Vector2f middle = windowPointOf(shipPosition());
        double sum = 0.0;
        int count = 0;
        for (int y = static_cast<int>(middle.y - radius); y <= static_cast<int>(middle.y + radius); ++y)
            for (int x = static_cast<int>(middle.x - radius); x <= static_cast<int>(middle.x + radius); ++x)
                if (std::hypot(x + 0.5f - middle.x, y + 0.5f - middle.y) <= radius)
                {
                    sum += lab(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))[0];
                    ++count;
                }
        return sum / count;
    }

    /// How much redder than green the hull shows on average: the middle of the ship, within 6 px of its
    /// centre line.
    double rednessOfHull(const sf::Image& image) const
    {
        const sf::Vector2f nose = windowPointOf(shipPosition() + sf::Vector2f(40.f, 0.f));
        const sf::Vector2f tail = windowPointOf(shipPosition() + sf::Vector2f(-30.f, 0.f));
        double sum = 0.0;
        int count = 0;
        for (int x = static_cast<int>(tail.x); x <= static_cast<int>(nose.x); ++x)
            for (int dy = -2; dy <= 2; ++dy)
            {
                const sf::Color c =
                    image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(nose.y) + dy);
                sum += static_cast<double>(c.r) - c.g;
                ++count;
            }
        return sum / count;
    }

    std::vector<sf::Uint8> m_kept;
};

TEST_F(ShipVisibilityTest, TheShipStandsOutEverywhereInBothStances)
{
    std::string table = "place\tstance\tring_mean_delta_e\toutline_weakest_tenth_delta_e\toutline_weakest_"
                        "tenth_step_delta_l\n";
    const auto row =
        [&](const std::string& place, const std::string& stance, const std::vector<double>& figures)
    {
        table += place + "\t" + stance;
        for (double figure : figures)
            table += "\t" + std::to_string(figure);
        table += "\n";
    };
    for (const Stance stance : {Stance::Green, Stance::Red})
    {
        player().setStance(stance);
        const std::string stanceName = stance == Stance::Green ? "green" : "red";
        std::vector<std::vector<double>> figures(3);
        for (const Place& place : Places)
        {
            arriveAt(place.position);
            hold(place.position);
            const Figure figure = measure(std::string(place.name) + "_" + stanceName);
            EXPECT_EQ(figure.strayPixels, 0) << place.name << ": something but the ship changed the picture";
            // The hull's light edge alone steps by 16 to 27 here; with its dark rim and glow, 29 or more.
            EXPECT_GT(figure.weakestStep, 24.0) << place.name << " in " << stanceName;
            const std::vector<double> these = {figure.meanDeltaE, figure.weakestTenth, figure.weakestStep};
            for (std::size_t k = 0; k < these.size(); ++k)
                figures[k].push_back(these[k]);
            row(place.name, stanceName, these);
        }
        std::vector<double> worst, middle;
        for (const auto& values : figures)
        {
            worst.push_back(*std::min_element(values.begin(), values.end()));
            middle.push_back(median(values));
        }
        row("worst", stanceName, worst);
        row("median", stanceName, middle);
    }
    std::cout << table;
    if (shots())
        std::ofstream(std::string(shots()) + "/visibility.tsv") << table;
}
} // namespace

TEST_F(ShipVisibilityTest, TheShipMaterialisesOnADarkSpotOverTheCore)
{
    player().reset();
    player().beginSpawn();
    // The halo's picture is 512 px wide; its middle, where it is nearly solid, spans a fifth of that.
    const float times[] = {0.8f, 1.f, 1.2f, 1.4f};
    float done = 0.f;
    for (const float t : times)
    {
        SCOPED_TRACE(t);
        holdFor({0.f, 0.f}, t - done - 2.f / 60.f);
        frames(2);
        done = t;
        ASSERT_EQ(player().m_state, PlayerState::Spawning);
        const sf::Image with = capture();
        kb::Renderer& halo = *player().m_glow.get()->getComponent<kb::Renderer>();
        const sf::Uint8 opacity = halo.m_color.a;
        halo.m_color.a = 0;
        manager.render();
        const sf::Image without = capture();
        halo.m_color.a = opacity;
        const std::string name = "spawn_" + std::to_string(static_cast<int>(t * 1000.f)) + "ms";
        keep(with, name);
        keep(without, name + "_no_halo");

        // Over the halo's solid middle, 0.3 of its 256 px radius at the scale it shows at (its own times the
        // ship's: it grows with the ship).
        const float scale = player().m_glow.get()->getComponent<kb::Transform>()->getWorldScale().x;
        const sf::Vector2f edge = windowPointOf(shipPosition() + sf::Vector2f(0.3f * 256.f * scale, 0.f));
        const float radius = std::max(2.f, edge.x - windowPointOf(shipPosition()).x);
        const double dimmed = lightnessAround(without, radius) - lightnessAround(with, radius);
        std::cout << "at " << t << " s the halo dims the core by " << dimmed << " L* within " << radius
                  << " px\n";
        EXPECT_GT(dimmed, t < 1.25f ? 30.0 : 5.0) << "the glare under the ship is dimmed (L*)";
    }
    holdFor({0.f, 0.f}, 0.2f);
    ASSERT_EQ(player().m_state, PlayerState::Playing);
}

TEST_F(ShipVisibilityTest, AHitShowsOnTheShipInBothSettings)
{
    for (const bool reduced : {false, true})
    {
        SCOPED_TRACE(reduced);
        kb::Settings::setReduceFlashes(reduced);
        holdFor(Places[6].position, 1.f);
        frames(2);
        const sf::Image calm = capture();
        player().takeDamage(900.f, Harm::GunshipShot);
        // In the hit's own frame; with reduced flashes the pulse rises over a tenth of a second.
        frames(reduced ? 7 : 1);
        const sf::Image hit = capture();
        const std::string name = std::string("hit_") + (reduced ? "reduced" : "normal");
        keep(calm, name + "_before");
        keep(hit, name);
        const double redder = rednessOfHull(hit) - rednessOfHull(calm);
        if (reduced)
        {
            EXPECT_GT(redder, 8.0);
            EXPECT_LT(redder, 60.0) << "softer";
        }
        else
            EXPECT_GT(redder, 60.0);
    }
    kb::Settings::setReduceFlashes(true);
}

TEST_F(ShipVisibilityTest, TheShipStandsOutInABusyFight)
{
    const sf::Vector2f where = Places[6].position;
    holdFor(where, 1.f);
    const sf::Vector2f offsets[] = {{420.f, -160.f},  {380.f, 220.f}, {-360.f, 260.f},
                                    {-420.f, -200.f}, {120.f, 380.f}, {60.f, -420.f}};
    for (std::size_t i = 0; i < std::size(offsets); ++i)
    {
        kb::Entity* enemy = i < 3   ? static_cast<kb::Entity*>(kb::World::spawn<EnemyBasic>())
                            : i < 4 ? static_cast<kb::Entity*>(kb::World::spawn<EnemyHeavy>())
                                    : static_cast<kb::Entity*>(kb::World::spawn<EnemyLeech>());
        enemy->getComponent<kb::Physics>()->setPosition(where.x + offsets[i].x, where.y + offsets[i].y);
    }
    moveMouse(windowPointOf(where + sf::Vector2f(400.f, -150.f)));
    holdButton(sf::Mouse::Left);
    holdFor(where, 2.5f, false);
    hold(where, false);
    const Figure figure = measure(stanceName(player().m_stance) + std::string("_fight"));
    releaseButton(sf::Mouse::Left);
    std::cout << "fight: ring " << figure.meanDeltaE << ", outline " << figure.weakestTenth << ", step "
              << figure.weakestStep << "\n";
    EXPECT_EQ(figure.strayPixels, 0);
    EXPECT_GT(figure.weakestStep, 20.0);
}
