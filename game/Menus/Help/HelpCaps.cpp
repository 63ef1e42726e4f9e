/*
 * Turns bindings into descriptions of caps and supplies the measures for drawing them. of() picks
 * a body, text and icon by the binding's device, while stick(), dpad() and mouse() build caps for
 * controls shown as a whole. The caller measures a cap's text itself and hands the result to
 * width(); iconWidth() and iconOffset() then divide the cap between icon and text. shape() and
 * pictureRect() both go by a piece's number in CapPiece, so the enum, the table of shapes and the
 * picture must keep the same order.
 */
#include "Menus/Help/HelpCaps.hpp"

#include <kobal/System/Assert.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

using kb::PadButton;
using Key = sf::Keyboard::Key;

namespace helpcaps
{
namespace
{
// The numbers of tools/art/menu_art.py's CAP_PIECES: size and unstretched ends.
const PieceShape Shapes[CapPieceCount] = {
    {{20.f, 36.f}, 8.f}, {{30.f, 36.f}, 13.f}, {{24.f, 36.f}, 10.f}, {{40.f, 36.f}, 18.f}, // caps
    {{36.f, 36.f}, 0.f}, {{36.f, 36.f}, 0.f},  {{36.f, 36.f}, 0.f},  {{36.f, 36.f}, 0.f},  // faces
    {{36.f, 36.f}, 0.f}, {{36.f, 36.f}, 0.f},                                              // stick
    {{14.f, 20.f}, 0.f}, {{14.f, 20.f}, 0.f},  {{14.f, 20.f}, 0.f},  {{14.f, 20.f}, 0.f},  // mice
    {{15.f, 13.f}, 0.f}, {{20.f, 20.f}, 0.f},  {{20.f, 20.f}, 0.f},                        // icons
};

constexpr float KeyPadding = 12.f; // a key cap's text from its ends
constexpr float PadPadding = 9.f;
constexpr float IconSpace = 19.f; // a mouse or the Start bars, with the space after them

/// The Xbox colours of the face buttons, which the rim, the dot and the letter carry.
const sf::Color FaceTints[4] = {{107, 224, 102}, {255, 102, 87}, {92, 158, 255}, {255, 214, 71}};

// Goes from `a` at t = 0 to `b` at t = 1, channel by channel. Alpha is not mixed: the result is
// opaque.
sf::Color mix(sf::Color a, sf::Color b, float t)
{
    const auto channel = [t](sf::Uint8 x, sf::Uint8 y)
    {
        return static_cast<sf::Uint8>(
            std::lround(static_cast<float>(x) * (1.f - t) + static_cast<float>(y) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Cap cap(CapPiece body, std::string text, std::optional<CapPiece> icon = std::nullopt, unsigned directions = 0)
{
    // Every cap starts in the common text colour; face() alone replaces it.
    return {body, icon, directions, std::move(text), TextColour};
}

Cap face(int place, const char* letter)
{
    // Counts on from FaceSouth, so the four faces must stay together in CapPiece, in the order of
    // FaceTints; `place` is 0 ... 3.
    Cap result = cap(static_cast<CapPiece>(static_cast<int>(CapPiece::FaceSouth) + place), letter);
    // A little more tint than text colour: for the A button red becomes 245 * 0.45 + 107 * 0.55 =
    // 169, and the whole colour (169, 229, 159).
    result.textColour = mix(TextColour, FaceTints[place], 0.55f);
    return result;
}

Cap mouseButton(sf::Mouse::Button button)
{
    switch (button)
    {
    case sf::Mouse::Left:
        return cap(CapPiece::Key, "Left button", CapPiece::MouseLeft);
    case sf::Mouse::Right:
        return cap(CapPiece::Key, "Right button", CapPiece::MouseRight);
    case sf::Mouse::Middle:
        return cap(CapPiece::Key, "Middle button", CapPiece::MouseMiddle);
    case sf::Mouse::XButton1:
        return cap(CapPiece::Key, "Button 4", CapPiece::Mouse);
    default:
        // Takes the last side button and also a code that no case above names.
        return cap(CapPiece::Key, "Button 5", CapPiece::Mouse);
    }
}

Cap padControl(PadButton button)
{
    switch (button)
    {
    case PadButton::South:
        return face(0, "A");
    case PadButton::East:
        return face(1, "B");
    case PadButton::West:
        return face(2, "X");
    case PadButton::North:
        return face(3, "Y");
    case PadButton::LeftShoulder:
        return cap(CapPiece::Bumper, "LB");
    case PadButton::RightShoulder:
        return cap(CapPiece::Bumper, "RB");
    case PadButton::Back:
        return cap(CapPiece::Pill, "Back");
    case PadButton::Start:
        return cap(CapPiece::Pill, "Start", CapPiece::Menu);
    case PadButton::LeftStickPress:
        return cap(CapPiece::Stick, "LS");
    case PadButton::RightStickPress:
        return cap(CapPiece::Stick, "RS");
    case PadButton::LeftTrigger:
        return cap(CapPiece::Trigger, "LT");
    case PadButton::RightTrigger:
        return cap(CapPiece::Trigger, "RT");
    case PadButton::DpadUp:
        return dpad(Up);
    case PadButton::DpadDown:
        return dpad(Down);
    case PadButton::DpadLeft:
        return dpad(Left);
    case PadButton::DpadRight:
        return dpad(Right);
    case PadButton::LeftStickUp:
        return stick(false, Up);
    case PadButton::LeftStickDown:
        return stick(false, Down);
    case PadButton::LeftStickLeft:
        return stick(false, Left);
    default:
        // The left stick's right, and whatever control has no case above.
        return stick(false, Right);
    }
}
} // namespace

PieceShape shape(CapPiece piece)
{
    return Shapes[static_cast<int>(piece)];
}

sf::FloatRect pictureRect(CapPiece piece)
{
    const int index = static_cast<int>(piece);
    const sf::Vector2f size = shape(piece).size;
    // The number gives the column by remainder and the row by division. Menu is piece 14: column
    // 6, row 1, so it starts at ((6 * 52 + 6) * 2, (52 + 6) * 2) = (636, 116) and measures 30 x
    // 26.
    return {(static_cast<float>(index % Columns) * Cell + Inset) * PictureScale,
            (static_cast<float>(index / Columns) * Cell + Inset) * PictureScale, size.x * PictureScale,
            size.y * PictureScale};
}

float iconWidth(const Cap& cap)
{
    // The D-pad's cross lies in the middle of its cap with no text beside it, so it takes no room
    // from the text.
    return cap.icon && cap.icon != CapPiece::Dpad ? IconSpace : 0.f;
}

float width(const Cap& cap, float textWidth)
{
    switch (cap.body)
    {
    case CapPiece::Key:
        // A key cap is at least square before its icon is added: a text 8 wide gives 36, and 55
        // with a mouse.
        return std::max(Height, textWidth + 2.f * KeyPadding) + iconWidth(cap);
    case CapPiece::Trigger:
    case CapPiece::Bumper:
    case CapPiece::Pill:
        // Here the icon counts toward the minimum instead: a text 10 wide with the Start bars
        // gives 10 + 18 + 19 = 47, without them 36.
        return std::max(Height, textWidth + 2.f * PadPadding + iconWidth(cap));
    default:
        return Height; // round
    }
}

sf::Vector2f iconOffset(const Cap& cap)
{
    if (!cap.icon)
        return {};
    // The piece includes its outline, so the margin comes off both sides to leave the box: a mouse
    // of 14 x 20 has a box of 12 x 18. Whoever draws the piece must move it back by the margin.
    const sf::Vector2f size = shape(*cap.icon).size - sf::Vector2f(2.f, 2.f) * IconMargin;
    if (cap.icon == CapPiece::Dpad)
        return (sf::Vector2f(Height, Height) - size) / 2.f;
    // A mouse or the bars a little above the middle, where they look centred beside the letters.
    const float left = cap.body == CapPiece::Key ? KeyPadding - 2.f : PadPadding + 1.f;
    // For a mouse on a key cap this is (12 - 2, (36 - 18) / 2 - 1) = (10, 8).
    return {left, (Height - size.y) / 2.f - 1.f};
}

Cap of(Binding binding)
{
    switch (binding.device)
    {
    case Binding::Device::Key:
        return cap(CapPiece::Key, binding.label());
    case Binding::Device::Mouse:
        return mouseButton(static_cast<sf::Mouse::Button>(binding.code));
    case Binding::Device::Pad:
        return padControl(static_cast<PadButton>(binding.code));
    default:
        // Callers must leave out empty bindings beforehand; the blank key cap only gives the
        // function something to return.
        KB_ASSERT(false, "An unbound control has no cap");
        return cap(CapPiece::Key, "");
    }
}

std::optional<Cap> ofBothSides(Binding first, Binding second)
{
    const struct
    {
        Key left, right;
        const char* text;
    } pairs[] = {
        {Key::LShift, Key::RShift, "Shift"},
        {Key::LControl, Key::RControl, "Ctrl"},
        {Key::LAlt, Key::RAlt, "Alt"},
        {Key::LSystem, Key::RSystem, "Super"},
    };
    for (const auto& pair : pairs)
    {
        const Binding left = Binding::key(pair.left), right = Binding::key(pair.right);
        // The two sides may be bound in either order. The same side twice, or keys of different
        // pairs, match nothing, and the result is empty.
        if ((first == left && second == right) || (first == right && second == left))
            return cap(CapPiece::Key, pair.text);
    }
    return std::nullopt;
}

Cap stick(bool right, unsigned directions)
{
    // The side shows only in the letter; `directions` is a set of Direction bits, 0 for a stick
    // without arrows.
    return cap(CapPiece::Stick, right ? "R" : "L", std::nullopt, directions);
}

Cap dpad(unsigned lit)
{
    // A stick's round body with the cross as its icon. The panel draws a stick's arrows only when
    // there is no icon, so here the same bits light the arms instead.
    return cap(CapPiece::Stick, "", CapPiece::Dpad, lit);
}

Cap mouse()
{
    return cap(CapPiece::Key, "Mouse", CapPiece::Mouse);
}
} // namespace helpcaps
