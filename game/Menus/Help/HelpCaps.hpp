#pragma once

#include "Controls/Binding.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

/// The pieces the controls panel draws its caps from, in the order data/help_caps.png holds them
/// (tools/art/menu_art.py draws it, with the same numbers as helpcaps below).
enum class CapPiece
{
    Key,
    Trigger,
    Bumper,
    Pill,
    FaceSouth,
    FaceEast,
    FaceWest,
    FaceNorth,
    Stick,
    /// One of the small arrows round a stick's letter, pointing up, over the whole stick.
    StickArrow,
    Mouse,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    /// The three bars of the Start button.
    Menu,
    Dpad,
    /// The D-pad's upper arm lit, over the whole cross.
    DpadArm,
};
inline constexpr int CapPieceCount = 17;

/// What one cap shows: its body, an icon before its text, the directions its arrows or lit arm point
/// and its text.
struct Cap
{
    CapPiece body = CapPiece::Key;
    /// A mouse, the Start button's bars or the D-pad's cross.
    std::optional<CapPiece> icon;
    /// The stick's arrows, or the D-pad's lit arms.
    unsigned directions = 0;
    std::string text;
    sf::Color textColour;

    bool operator==(const Cap& other) const
    {
        return body == other.body && icon == other.icon && directions == other.directions &&
               text == other.text && textColour == other.textColour;
    }
};

/// The pieces' picture and the caps of the bindings, in design pixels of the panel at 1920 x 1080.
namespace helpcaps
{
/// Directions as bits, for a stick's arrows and a D-pad's lit arm; turning a piece that points up by a
/// quarter turn clockwise points it right.
enum Direction : unsigned
{
    Up = 1,
    Right = 2,
    Down = 4,
    Left = 8,
    AllDirections = 15,
};

/// The picture holds the pieces at twice their size on the panel, each with its top left corner `Inset`
/// into its cell of a grid `Columns` wide.
inline constexpr float PictureScale = 2.f;
inline constexpr float Cell = 52.f;
inline constexpr float Inset = 6.f;
inline constexpr int Columns = 8;
inline constexpr float Height = 36.f;
/// How far an icon's outline reaches outside its box (its piece is that much larger all round).
inline constexpr float IconMargin = 1.f;

/// The menu's warm palette, as the menu's pictures use it.
inline const sf::Color TextColour(245, 236, 228);
inline const sf::Color HoverColour(228, 167, 113);

/// A piece's size; `end` is the width of each of its ends that are not stretched when the piece is
/// drawn wider (0: never stretched).
struct PieceShape
{
    sf::Vector2f size;
    float end;
};
PieceShape shape(CapPiece piece);
/// Where the piece lies in the picture, in its pixels.
sf::FloatRect pictureRect(CapPiece piece);

/// The width of a cap whose text is `textWidth` wide.
float width(const Cap& cap, float textWidth);
/// The part of the cap left of its text, taken by its icon.
float iconWidth(const Cap& cap);
/// Where the icon's box lies from the cap's top left corner.
sf::Vector2f iconOffset(const Cap& cap);

/// The cap of a key, mouse button or pad control: "Left button" with a mouse, the A button green, "LB"
/// as a bumper. A key's text is its label.
Cap of(Binding binding);
/// One cap for two keys that name the same key on both sides ("Shift" for both Shift keys), if they do.
std::optional<Cap> ofBothSides(Binding first, Binding second);
/// A stick ("L" or "R") with arrows toward `directions`.
Cap stick(bool right, unsigned directions);
/// The D-pad, its arms toward `lit` lit.
Cap dpad(unsigned lit);
/// The mouse as a whole, for aiming.
Cap mouse();
} // namespace helpcaps
