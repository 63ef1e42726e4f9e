/*
 * Checks that the controls panel lists the current bindings correctly and that its texture really
 * shows them. The bindings are shared state: a test edits a copy of the table, installs it with
 * Bindings::set() and calls panel.update(), which has to come before the rows, the origin or the
 * texture are read. describe() turns the rows into text to compare with OldPicture, while
 * pixelAt(), expectCapsDrawn() and bandDifference() look at the pixels. The last fixture repeats
 * the check through a running game whose settings rebind one action.
 */
#include "support/GameHarness.hpp"

#include "Controls/Bindings.hpp"
#include "Menus/Help/HelpPanel.hpp"
#include "Menus/MenuScene.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using kb::PadButton;
using Key = sf::Keyboard::Key;
using Kind = HelpItem::Kind;

namespace
{
/// A row as a player reads it: "keys | gamepad | what they do", a stick or D-pad cap with the directions
/// it points when not all four, "-" for a dash. The panel lists the keys' column, the gamepad's and the
/// labels in this order, and a dash stands alone in its column.
std::string describe(const HelpPanel::Row& row)
{
    // The order matches the bits of a cap's directions: bit 0 is up, 1 right, 2 down and 3 left. A
    // mask of 8 on the stick therefore reads "L-left".
    const char* const directions[4] = {"up", "right", "down", "left"};
    std::string columns[3];
    int column = 0;
    for (const HelpItem& item : row)
    {
        std::string text = item.kind == Kind::Dash ? "-" : item.text;
        if (item.cap.icon == CapPiece::Dpad)
            text = "D-pad";
        if (item.kind == Kind::Pad && item.cap.directions != helpcaps::AllDirections)
            for (int d = 0; d < 4; ++d)
                if (item.cap.directions & (1u << d))
                    text += std::string("-") + directions[d];

        // The column only moves forward. A dash that opens the row stands for missing keys and
        // stays in column 0, while a later dash stands for a missing pad control and moves to
        // column 1. The test compares addresses, so the loop has to take the items by reference.
        // Other items, such as the slash between two caps, stay in the column reached so far.
        if (item.kind == Kind::Pad || (item.kind == Kind::Dash && &item != &row.front()))
            column = std::max(column, 1);
        if (item.kind == Kind::Label || item.kind == Kind::Note)
            column = 2;
        // Labels are joined without a space because they carry their own: "Charge (", "green
        // stance" and ")" become "Charge (green stance)". Caps and notes get a space unless they
        // open the column.
        const char* space = columns[column].empty() || item.kind == Kind::Label ? "" : " ";
        columns[column] += space + text;
    }
    return columns[0] + " | " + columns[1] + " | " + columns[2];
}

std::vector<std::string> describe(const HelpPanel& panel)
{
    std::vector<std::string> rows;
    for (const HelpPanel::Row& row : panel.rows())
        rows.push_back(describe(row));
    return rows;
}

/// What the controls picture showed before the panel followed the bindings, row by row.
const std::vector<std::string> OldPicture = {
    "W A S D | L | Move",
    "Mouse | R | Aim",
    "Left button | RT | Fire cannon",
    "Right button | LT / LB | Charge (green stance)",
    "E | A | Lash",
    "Shift | B | Fade (hold)",
    "Space | Y | Switch stance (hold)",
    "Esc | Start | Pause",
};

// The weights add up to 1, so the result runs from 0 for black to 255 for white; pure red gives
// about 76. Alpha is not taken into account.
float luma(sf::Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class HelpPanelTest : public ::testing::Test
{
protected:
    HelpPanelTest()
    {
        // The font is registered under its name before the panel loads. The path is relative, so
        // the tests have to run from the directory that holds data.
        kb::AssetManager::loadFont("powerchord", "data/fonts/Play-Bold.ttf", false);
        panel.load();
    }

    /// The window pixel of the panel's texture at design point `point`, at `scale`.
    sf::Color pixelAt(const sf::Image& image, sf::Vector2f point, float scale) const
    {
        // The panel's origin is the texture column where AnchorX falls, so x is measured from
        // there: at scale 0.5, a point 100 to the right of the anchor lies 50 pixels right of the
        // origin. The height needs no such shift. SFML does not check the coordinates in
        // getPixel(), so the point must lie inside the texture.
        const float x = panel.origin().x + (point.x - HelpPanel::AnchorX) * scale;
        return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(point.y * scale));
    }

    /// Every cap the panel lists is drawn where it lists it: an opaque dark body under a light rim.
    void expectCapsDrawn(float scale) const
    {
        // Copying the texture back from the graphics card is slow, so it is done once for all the
        // caps.
        const sf::Image image = panel.texture().copyToImage();
        for (const HelpPanel::Row& row : panel.rows())
            for (const HelpItem& item : row)
            {
                if (item.kind != Kind::Key && item.kind != Kind::Pad)
                    continue;
                const sf::FloatRect& box = item.box;
                const sf::Color body = pixelAt(image, {box.left + 5.f, box.top + 12.f}, scale);
                EXPECT_GT(body.a, 230) << item.text;
                EXPECT_LT(luma(body), 60.f) << item.text;
                float rim = 0.f;
                // The rim's exact line shifts with the scale, so the brightest of 20 samples down
                // the middle of the cap's top 10 units is taken instead of one fixed pixel.
                for (float y = box.top; y < box.top + 10.f; y += 0.5f)
                    rim = std::max(rim, luma(pixelAt(image, {box.left + box.width / 2.f, y}, scale)));
                EXPECT_GT(rim, 120.f) << item.text;
            }
    }

    /// The panel as set, with what it listed.
    struct Drawn
    {
        // A copy in memory, which keeps the earlier look after the panel has been set again.
        sf::Image image;
        float origin;
        std::vector<std::vector<std::pair<std::string, sf::FloatRect>>> rows;
    };
    Drawn drawn() const
    {
        Drawn result{panel.texture().copyToImage(), panel.origin().x, {}};
        for (const HelpPanel::Row& row : panel.rows())
            result.rows.push_back(placed(row));
        return result;
    }
    // Keeps only text and place. Boxes are later compared exactly, so a row that moved by even a
    // fraction counts as moved.
    static std::vector<std::pair<std::string, sf::FloatRect>> placed(const HelpPanel::Row& row)
    {
        std::vector<std::pair<std::string, sf::FloatRect>> result;
        for (const HelpItem& item : row)
            result.emplace_back(item.text, item.box);
        return result;
    }

    /// The largest difference of a colour channel between two textures of the panel at scale 1, over the
    /// middle of row `row`, where its caps and texts are.
    static int bandDifference(const sf::Image& a, float originA, const sf::Image& b, float originB,
                              std::size_t row)
    {
        int largest = 0;
        const float top = 21.f + 46.f * static_cast<float>(row);
        for (float y = top + 8.f; y < top + 28.f; ++y)
            for (float x = -340.f; x < HelpPanel::Width - HelpPanel::AnchorX - 1.f; ++x)
            {
                // Each texture is read from its own origin, so the same x means the same place in
                // the design even if one of them has grown to the left.
                const sf::Color p = a.getPixel(static_cast<unsigned>(originA + x), static_cast<unsigned>(y));
                const sf::Color q = b.getPixel(static_cast<unsigned>(originB + x), static_cast<unsigned>(y));
                // Colours as they show: a clear pixel's colour is never seen.
                const auto shown = [](const sf::Color& c, sf::Uint8 channel) { return channel * c.a / 255; };
                // Colours are weighted by alpha: a channel of 200 at alpha 51 counts as 40. Alpha
                // is compared by itself too, since a black shadow that gets denser changes nothing
                // in the weighted colours.
                for (int d : {shown(p, p.r) - shown(q, q.r), shown(p, p.g) - shown(q, q.g),
                              shown(p, p.b) - shown(q, q.b), p.a - q.a})
                    largest = std::max(largest, std::abs(d));
            }
        return largest;
    }

    HelpPanel panel;
};
} // namespace

TEST_F(HelpPanelTest, TheDefaultControlsAreListedAsTheOldPictureListedThem)
{
    panel.update(1.f);
    EXPECT_EQ(describe(panel), OldPicture);
    expectCapsDrawn(1.f);

    // The labels in their colours: the stance's words green, the notes amber.
    const HelpPanel::Row& charge = panel.rows()[3];
    const auto green = std::find_if(charge.begin(), charge.end(),
                                    [](const HelpItem& item) { return item.text == "green stance"; });
    // Has to stop the test here, because the iterator is dereferenced next.
    ASSERT_NE(green, charge.end());
    EXPECT_GT(green->colour.g, green->colour.r + 60);
    const HelpItem& note = panel.rows()[5].back();
    ASSERT_EQ(note.kind, Kind::Note);
    EXPECT_EQ(note.colour, helpcaps::HoverColour);
}

// The rows of solid caps and text and their reach, as measured on the old picture (720 x 400, placed by
// its top centre): a panel set at another scale keeps them in proportion.
TEST_F(HelpPanelTest, TheDefaultPanelKeepsTheOldPicturesRowsAndColumns)
{
    const int oldTops[8] = {21, 67, 113, 159, 205, 251, 297, 343};
    // Turns columns of the picture into distances from the anchor, the same measure as the design
    // positions found below.
    const float oldLeft = 49.f - HelpPanel::AnchorX, oldRight = 668.f - HelpPanel::AnchorX;
    for (float scale : {1.f, 2.f / 3.f, 1.5f})
    {
        SCOPED_TRACE(scale);
        panel.update(scale);
        const sf::Image image = panel.texture().copyToImage();
        const sf::Vector2u size = image.getSize();
        EXPECT_NEAR(size.y, 400.f * scale, 1.f);

        std::vector<int> tops;
        float left = 1e9f, right = -1e9f;
        bool previous = false;
        for (unsigned y = 0; y < size.y; ++y)
        {
            // A line of pixels is solid if one of them is nearly opaque. The soft shadows have to
            // stay at or below 230, or neighbouring rows would run together.
            bool solid = false;
            for (unsigned x = 0; x < size.x; ++x)
                if (image.getPixel(x, y).a > 230)
                {
                    solid = true;
                    // Dividing by the scale brings the reach back to design units, so one pair of
                    // limits serves all three scales.
                    const float design = (static_cast<float>(x) - panel.origin().x) / scale;
                    left = std::min(left, design);
                    right = std::max(right, design);
                }
            // A row starts where a solid line follows one that is not, so eight rows are counted
            // only if there is a gap between each two.
            if (solid && !previous)
                tops.push_back(static_cast<int>(y));
            previous = solid;
        }
        ASSERT_EQ(tops.size(), 8u);
        // At scale 1.5, row 2 is expected at 113 * 1.5 = 169.5, give or take 1.5 pixels.
        for (std::size_t i = 0; i < tops.size(); ++i)
            EXPECT_NEAR(tops[i], oldTops[i] * scale, 1.5f) << "row " << i;
        EXPECT_NEAR(left, oldLeft, 8.f);
        EXPECT_NEAR(right, oldRight, 8.f);
        expectCapsDrawn(scale);
    }
}

TEST_F(HelpPanelTest, ARebindingShowsInItsRowAndNowhereElse)
{
    const struct
    {
        const char* what;
        std::function<void(Bindings::Table&)> rebind;
        /// The rows that change, and what they show.
        std::vector<std::pair<std::size_t, const char*>> shown;
    } cases[] = {
        {"another key and face button",
         [](Bindings::Table& t) {
             t[Bindings::index(Action::Lash)] = {{Binding::key(Key::Q)}, {Binding::pad(PadButton::West)}};
         },
         {{4, "Q | X | Lash"}}},
        {"a mouse button or a key, a shoulder button",
         [](Bindings::Table& t)
         {
             t[Bindings::index(Action::Fire)] = {{Binding::mouse(sf::Mouse::Left), Binding::key(Key::Space)},
                                                 {Binding::pad(PadButton::RightShoulder)}};
             t[Bindings::index(Action::Stance)].keys = {Binding::key(Key::Tab)};
         },
         {{2, "Left button / Space | RB | Fire cannon"}, {6, "Tab | Y | Switch stance (hold)"}}},
        {"both Ctrl keys as one cap, a D-pad direction",
         [](Bindings::Table& t)
         {
             // The left and right keys of a pair merge into one cap without a side, while the next
             // case binds one Shift key alone and expects its side to be named.
             t[Bindings::index(Action::Stance)] = {
                 {Binding::key(Key::LControl), Binding::key(Key::RControl)},
                 {Binding::pad(PadButton::North), Binding::pad(PadButton::DpadUp)}};
         },
         {{6, "Ctrl | Y / D-pad-up | Switch stance (hold)"}}},
        {"one Shift key, no pad control",
         [](Bindings::Table& t) {
             t[Bindings::index(Action::Fade)] = {{Binding::key(Key::RShift)}, {}};
         },
         {{5, "Right Shift | - | Fade (hold)"}}},
        {"no key",
         [](Bindings::Table& t) { t[Bindings::index(Action::Pause)].keys = {}; },
         {{7, "- | Start | Pause"}}},
        {"another mouse button",
         [](Bindings::Table& t)
         { t[Bindings::index(Action::Lash)].keys = {Binding::mouse(sf::Mouse::Middle)}; },
         {{4, "Middle button | A | Lash"}}},
        {"a second key too long to fit",
         [](Bindings::Table& t) {
             // The first key alone is expected in the row; the second is dropped rather than
             // squeezed in.
             t[Bindings::index(Action::Fade)].keys = {Binding::mouse(sf::Mouse::Middle),
                                                      Binding::key(Key::PageDown)};
         },
         {{5, "Middle button | B | Fade (hold)"}}},
        {"one thrust on the arrow key and the D-pad",
         [](Bindings::Table& t) {
             // With one direction on another control, the stick can no longer stand for all four,
             // so each direction gets a cap of its own.
             t[Bindings::index(Action::ThrustUp)] = {{Binding::key(Key::Up)},
                                                     {Binding::pad(PadButton::DpadUp)}};
         },
         {{0, "Up A S D | D-pad-up L-left L-down L-right | Move"}}},
        {"the D-pad beside the stick",
         [](Bindings::Table& t)
         {
             const PadButton dpad[4] = {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                                        PadButton::DpadRight};
             // The first four actions are the thrusts up, down, left and right, in the order of
             // the array above. Slot 1 is the second pad binding, so the stick in slot 0 stays.
             for (int i = 0; i < 4; ++i)
                 t[static_cast<std::size_t>(i)].pad[1] = Binding::pad(dpad[i]);
         },
         {{0, "W A S D | L / D-pad | Move"}}},
    };
    panel.update(1.f);
    const Drawn before = drawn();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults again, so the rebindings do not add up and OldPicture
        // stays the base for what is wanted.
        Bindings::Table table = Bindings::defaults();
        c.rebind(table);
        Bindings::set(table);
        ASSERT_TRUE(panel.update(1.f));
        std::vector<std::string> wanted = OldPicture;
        for (const auto& [row, shown] : c.shown)
            wanted[row] = shown;
        EXPECT_EQ(describe(panel), wanted);
        expectCapsDrawn(1.f);

        // The texture changes in the rows that change, and only in their soft shadow elsewhere, unless
        // the columns moved.
        const Drawn after = drawn();
        for (std::size_t row = 0; row < HelpRowCount; ++row)
        {
            const int difference =
                bandDifference(before.image, before.origin, after.image, after.origin, row);
            // A row whose words change must differ clearly, by more than 60. A row with the same
            // words is held to 12 only if its boxes have not moved; if the columns shifted, its
            // pixels are not compared.
            if (wanted[row] != OldPicture[row])
            {
                EXPECT_GT(difference, 60) << "row " << row;
            }
            else if (before.rows[row] == placed(panel.rows()[row]))
            {
                EXPECT_LE(difference, 12) << "row " << row;
            }
        }
    }
}

TEST_F(HelpPanelTest, ThePanelIsSetAgainOnlyWhenTheBindingsOrTheScaleChange)
{
    EXPECT_TRUE(panel.update(1.f));
    const sf::Vector2u size = panel.texture().getSize();
    EXPECT_FALSE(panel.update(1.f));

    Bindings::Table table = Bindings::defaults();
    // Changes the first key only and leaves the action's pad binding as it was.
    table[Bindings::index(Action::Lash)].keys[0] = Binding::key(Key::Q);
    Bindings::set(table);
    EXPECT_TRUE(panel.update(1.f));
    EXPECT_EQ(panel.rows()[4].front().text, "Q");
    EXPECT_FALSE(panel.update(1.f));

    EXPECT_TRUE(panel.update(0.5f));
    EXPECT_NEAR(panel.texture().getSize().x, size.x / 2.f, 1.f);
    // A scale of zero is turned down and nothing is set, so the caller sees no change.
    EXPECT_FALSE(panel.update(0.f)) << "a window of no height";
}

TEST_F(HelpPanelTest, ACapTooLongForThePanelGrowsItToTheLeftAndTheLabelsStay)
{
    panel.update(1.f);
    const float labelX = panel.rows()[4].back().box.left;
    Bindings::Table table = Bindings::defaults();
    // SFML numbers the numpad keys in sequence, so adding i to Numpad0 gives the keys 0 to 3 for
    // up, down, left and right. The row lists up, left, down, right, hence "Num 0 Num 2 Num 1 Num
    // 3" below.
    for (int i = 0; i < 4; ++i)
        table[static_cast<std::size_t>(i)].keys[0] =
            Binding::key(static_cast<Key>(static_cast<int>(Key::Numpad0) + i));
    table[Bindings::index(Action::Charge)].pad = {Binding::pad(PadButton::Back),
                                                  Binding::pad(PadButton::LeftTrigger)};
    Bindings::set(table);
    panel.update(1.f);

    EXPECT_EQ(panel.rows()[4].back().box.left, labelX);
    // Starts at 0, the design's left edge, so that only a box reaching past it makes the value
    // negative.
    float left = 0.f;
    for (const HelpPanel::Row& row : panel.rows())
        for (const HelpItem& item : row)
            left = std::min(left, item.box.left);
    ASSERT_LT(left, 0.f) << "the caps should reach past the design's left edge";
    // With a box at -30, the origin must lie more than 30 beyond AnchorX. At scale 1 the box then
    // starts at a positive column, inside the grown texture.
    EXPECT_GT(panel.origin().x, HelpPanel::AnchorX - left);
    EXPECT_EQ(describe(panel.rows()[0]), "Num 0 Num 2 Num 1 Num 3 | L | Move") << "a set is shown whole";
    EXPECT_EQ(describe(panel.rows()[3]), "Right button | Back / LT | Charge (green stance)");
    expectCapsDrawn(1.f);
}

namespace
{
class HelpPanelMenuTest : public test::GameHarness
{
protected:
    // The settings text rebinds Lash and opens a window 720 high. The panel's scale is then 720 /
    // 1080, and its 400 units of height come to about 267 pixels.
    HelpPanelMenuTest()
        : GameHarness(R"({ "fullscreen": 0, "resolution": { "full": [1920, 1080], "window": [1280, 720] },
                           "controls": { "lash": ["Q", "Pad:West"] } })")
    {
        frames(2);
    }
};
} // namespace

TEST_F(HelpPanelMenuTest, TheMainMenuShowsTheControlsOfTheSettingsFileAndFollowsARebinding)
{
    EXPECT_EQ(describe(menu().helpPanel().rows()[4]), "Q | X | Lash");
    EXPECT_NEAR(menu().helpPanel().texture().getSize().y, 400.f * 720.f / 1080.f, 1.f);

    // Starts from the current table, not the defaults, so the rebinding from the settings stays in
    // force.
    Bindings::Table table = Bindings::current();
    table[Bindings::index(Action::Pause)].keys[0] = Binding::key(Key::P);
    Bindings::set(table);
    frame();
    EXPECT_EQ(describe(menu().helpPanel().rows()[7]), "P | Start | Pause");
}
