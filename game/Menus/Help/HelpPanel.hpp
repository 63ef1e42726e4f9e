#pragma once

#include "Controls/Bindings.hpp"
#include "Menus/Help/HelpCaps.hpp"
#include "Menus/Help/HelpRows.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <string>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

/// One thing on the controls panel: a cap, the "/" between two caps that do the same, a dash where nothing
/// is bound, or a text.
struct HelpItem
{
    enum class Kind
    {
        Key,
        Pad,
        Or,
        Dash,
        Label,
        Note,
    };

    Kind kind;
    /// In design pixels of the panel; texts from their baseline up by their size.
    sf::FloatRect box;
    /// The cap's text, or the text.
    std::string text;
    /// For Key and Pad.
    Cap cap;
    sf::Color colour;
};

/// The main menu's list of the controls, drawn from the bindings in effect: for each row the key and
/// mouse caps, the gamepad's caps and what they do. It is set into one texture, with its soft shadow,
/// whenever the bindings or the window's size change, and drawn as one sprite.
///
/// Its design is 720 x 400 pixels at 1920 x 1080, placed by its top centre (360, 0); the labels keep
/// their place, and caps too long for the design grow the panel to the left.
class HelpPanel
{
public:
    static constexpr float Width = 720.f;
    static constexpr float Height = 400.f;
    static constexpr float AnchorX = 360.f;

    using Row = std::vector<HelpItem>;

    /// Loads the caps' picture and finds the menu's font (either missing is reported by its loader; the
    /// panel then goes without caps or texts).
    void load();
    /// Sets the panel for `scale` (window height ÷ 1080) if the bindings or the scale changed since it was
    /// last set; true when it did.
    bool update(float scale);
    /// Updates the panel, then draws it with its top centre at `anchor` (window pixels), `alpha` opaque.
    void draw(sf::RenderTarget& target, sf::Vector2f anchor, float scale, sf::Uint8 alpha);

    /// What the panel shows, row by row, as last set.
    const std::array<Row, HelpRowCount>& rows() const { return m_rows; }
    /// The panel as last set, and the point of it that goes at the anchor.
    const sf::Texture& texture() const { return m_texture; }
    sf::Vector2f origin() const { return m_sprite.getOrigin(); }

private:
    void layOut(const std::array<HelpRow, HelpRowCount>& rows);
    void addLabel(Row& row, const HelpRow& content, float top) const;
    void render();
    /// How far `text` of `size` design pixels reaches, in design pixels, as set at the scale shown: small
    /// texts come out a little wider than their share.
    float advance(const std::string& text, float size) const;
    std::vector<HelpItem> fit(const std::vector<Cap>& caps, bool alternatives, HelpItem::Kind kind,
                              float limit) const;

    /// Not owned: assets of the run.
    const sf::Texture* m_caps = nullptr;
    const sf::Font* m_font = nullptr;
    std::array<Row, HelpRowCount> m_rows;
    Bindings::Table m_shownBindings{};
    float m_shownScale = 0.f;
    sf::Texture m_texture;
    sf::Sprite m_sprite;
};
