#include "Menus/Help/HelpPanel.hpp"

#include "Ui/BakedPanel.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>

// The panel follows the controls picture the menu showed before the controls could be rebound
// (tools/art/menu_art.py drew it): three columns, key caps right-aligned, gamepad caps centred, the
// labels left-aligned, eight rows 46 pixels apart. Its caps are pieces of data/help_caps.png under texts
// in the menu's font, and the whole is set into one texture only when something changes, because its
// soft shadow is worked out pixel by pixel.

using Kind = HelpItem::Kind;
namespace caps = helpcaps;

namespace
{
constexpr float Top = 21.f;
constexpr float Pitch = 46.f;
constexpr float CapTextSize = 20.f;
constexpr float LabelSize = 30.f;
constexpr float NoteSize = 18.f;
constexpr float CapGap = 5.f; // between the caps of a set (W A S D)
constexpr float OrGap = 4.f;  // round the "/" between alternatives
constexpr float PadColumnGap = 22.f;
constexpr float ColumnGap = 24.f;
constexpr float NoteGap = 8.f;
/// The labels' column: it stays put, and caps that need more room grow the panel to the left.
constexpr float LabelsLeft = 362.05f;
/// The widest the key caps and the gamepad caps of a row may be: an alternative that does not fit is
/// left out, while a set of caps is never cut short.
constexpr float KeysLimit = 300.f;
constexpr float PadLimit = 160.f;
/// Room kept clear round the drawing, for its shadow.
constexpr float Margin = 24.f;
/// The text on a cap is centred on this line; the labels stand on their baseline.
constexpr float CapTextMiddle = 17.f;
constexpr float LabelBaseline = 28.f;
/// The middle of the font's ascent and descent over its baseline, per pixel of text size: what centres
/// a cap's text whatever letters it has.
constexpr float FontMiddle = (0.932f - 0.220f) / 2.f;

const sf::Color PaleGreen(158, 255, 184); // "green stance", readable on the warm caps
const sf::Color Dim(182, 174, 166);       // a dash where nothing is bound

const char* const Dash = "\xe2\x80\x93"; // an en dash

sf::FloatRect moved(sf::FloatRect box, float dx)
{
    box.left += dx;
    return box;
}

float rightOf(const std::vector<HelpItem>& items)
{
    return items.empty() ? 0.f : items.back().box.left + items.back().box.width;
}

/// The vertices of a piece of the caps' picture drawn over `box` (window pixels), turned clockwise by
/// `quarters` quarter turns.
void addPiece(sf::VertexArray& vertices, sf::FloatRect box, sf::FloatRect picture, int quarters = 0)
{
    const sf::Vector2f corners[4] = {{box.left, box.top},
                                     {box.left + box.width, box.top},
                                     {box.left + box.width, box.top + box.height},
                                     {box.left, box.top + box.height}};
    const sf::Vector2f texels[4] = {{picture.left, picture.top},
                                    {picture.left + picture.width, picture.top},
                                    {picture.left + picture.width, picture.top + picture.height},
                                    {picture.left, picture.top + picture.height}};
    for (int i = 0; i < 4; ++i)
        vertices.append(sf::Vertex(corners[i], texels[(i - quarters + 4) % 4]));
}

/// Draws a piece `width` wide; one with ends is stretched through its middle only.
void addStretched(sf::VertexArray& vertices, CapPiece piece, sf::FloatRect box, float scale)
{
    const caps::PieceShape shape = caps::shape(piece);
    const sf::FloatRect picture = caps::pictureRect(piece);
    if (shape.end <= 0.f)
    {
        addPiece(vertices, box, picture);
        return;
    }
    const float end = std::min(std::round(shape.end * scale), box.width / 2.f);
    const float pictureEnd = shape.end * caps::PictureScale;
    addPiece(vertices, {box.left, box.top, end, box.height},
             {picture.left, picture.top, pictureEnd, picture.height});
    addPiece(vertices, {box.left + end, box.top, box.width - 2.f * end, box.height},
             {picture.left + pictureEnd, picture.top, picture.width - 2.f * pictureEnd, picture.height});
    addPiece(vertices, {box.left + box.width - end, box.top, end, box.height},
             {picture.left + picture.width - pictureEnd, picture.top, pictureEnd, picture.height});
}

/// Where the panel's design pixels lie in its texture: whole pixels, so that nothing is blurred by
/// landing between them.
class Placement
{
public:
    Placement(float left, float scale)
        : m_origin(std::ceil((HelpPanel::AnchorX - left) * scale)), m_scale(scale)
    {
    }

    float x(float design) const { return std::round(m_origin + (design - HelpPanel::AnchorX) * m_scale); }
    float y(float design) const { return std::round(design * m_scale); }
    sf::FloatRect box(sf::FloatRect design) const
    {
        const float left = x(design.left), top = y(design.top);
        return {left, top, x(design.left + design.width) - left, y(design.top + design.height) - top};
    }
    float origin() const { return m_origin; }
    sf::Vector2u size() const
    {
        return {
            static_cast<unsigned>(m_origin + std::ceil((HelpPanel::Width - HelpPanel::AnchorX) * m_scale)),
            static_cast<unsigned>(std::ceil(HelpPanel::Height * m_scale))};
    }

private:
    float m_origin;
    float m_scale;
};

void addCap(sf::VertexArray& vertices, const HelpItem& item, const Placement& at, float scale)
{
    const Cap& cap = item.cap;
    addStretched(vertices, cap.body, at.box(item.box), scale);
    const sf::Vector2f topLeft(item.box.left, item.box.top);
    const sf::FloatRect whole = at.box(item.box);
    for (int quarter = 0; quarter < 4; ++quarter)
        if (cap.body == CapPiece::Stick && !cap.icon && (cap.directions & (1u << quarter)))
            addPiece(vertices, whole, caps::pictureRect(CapPiece::StickArrow), quarter);
    if (!cap.icon)
        return;
    const sf::Vector2f margin(caps::IconMargin, caps::IconMargin);
    const sf::FloatRect icon =
        at.box({topLeft + caps::iconOffset(cap) - margin, caps::shape(*cap.icon).size});
    addPiece(vertices, icon, caps::pictureRect(*cap.icon));
    for (int quarter = 0; quarter < 4; ++quarter)
        if (cap.icon == CapPiece::Dpad && (cap.directions & (1u << quarter)))
            addPiece(vertices, icon, caps::pictureRect(CapPiece::DpadArm), quarter);
}

float sizeOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Label:
        return LabelSize;
    case Kind::Note:
        return NoteSize;
    default:
        return CapTextSize;
    }
}
/// Draws the item's text: a cap's centred right of its icon, a label or note on its baseline.
void drawText(sf::RenderTarget& target, const HelpItem& item, const sf::Font& font, const Placement& at,
              float scale)
{
    if (item.text.empty())
        return;
    const float textSize = std::round(sizeOf(item.kind) * scale);
    sf::Text text(sf::String::fromUtf8(item.text.begin(), item.text.end()), font,
                  static_cast<unsigned>(textSize));
    text.setFillColor(item.colour);
    const sf::FloatRect& box = item.box;
    if (item.kind == Kind::Label || item.kind == Kind::Note)
    {
        text.setPosition(at.x(box.left), at.y(box.top + box.height) - textSize);
        target.draw(text);
        return;
    }
    const float iconWidth = caps::iconWidth(item.cap);
    const float middle = box.left + iconWidth + (box.width - iconWidth) / 2.f;
    const float width = text.findCharacterPos(text.getString().getSize()).x;
    text.setPosition(std::round(at.x(middle) - width / 2.f),
                     at.y(box.top + CapTextMiddle + FontMiddle * CapTextSize) - textSize);
    target.draw(text);
}
} // namespace

void HelpPanel::load()
{
    if (kb::TextureAsset* asset = kb::AssetManager::loadTexture("helpcaps", "data/help_caps.png", false))
        if (sf::Texture* texture = asset->get())
        {
            // The pieces are drawn at a half or less of their size: averaged, not sampled.
            texture->generateMipmap();
            m_caps = texture;
        }
    if (const kb::FontAsset* font = kb::AssetManager::getFont("powerchord"))
        m_font = font->get();
    m_shownScale = 0.f; // set again at the next draw
}

bool HelpPanel::update(float scale)
{
    if (!(scale > 0.f) || (scale == m_shownScale && Bindings::current() == m_shownBindings))
        return false; // a window of no height shows nothing
    m_shownBindings = Bindings::current();
    m_shownScale = scale;
    layOut(helpRows(m_shownBindings));
    render();
    return true;
}

void HelpPanel::draw(sf::RenderTarget& target, sf::Vector2f anchor, float scale, sf::Uint8 alpha)
{
    update(scale);
    if (alpha == 0)
        return;
    m_sprite.setColor(sf::Color(255, 255, 255, alpha));
    m_sprite.setPosition(std::round(anchor.x), std::round(anchor.y));
    target.draw(m_sprite);
}

float HelpPanel::advance(const std::string& text, float size) const
{
    if (!m_font)
        return 0.f;
    const sf::String string = sf::String::fromUtf8(text.begin(), text.end());
    const sf::Text measured(string, *m_font, static_cast<unsigned>(std::round(size * m_shownScale)));
    return measured.findCharacterPos(string.getSize()).x / m_shownScale;
}

std::vector<HelpItem> HelpPanel::fit(const std::vector<Cap>& shown, bool alternatives, Kind kind,
                                     float limit) const
{
    std::vector<HelpItem> items;
    const float mark = advance("/", CapTextSize);
    for (const Cap& cap : shown)
    {
        std::vector<HelpItem> longer = items;
        float x = rightOf(items);
        if (!items.empty() && alternatives)
        {
            longer.push_back({Kind::Or, {x + OrGap, 0.f, mark, caps::Height}, "/", {}, caps::HoverColour});
            x += 2.f * OrGap + mark;
        }
        else if (!items.empty())
            x += CapGap;
        const float width = caps::width(cap, advance(cap.text, CapTextSize));
        longer.push_back({kind, {x, 0.f, width, caps::Height}, cap.text, cap, cap.textColour});
        if (alternatives && !items.empty() && rightOf(longer) > limit)
            break; // a set (W A S D) is shown whole
        items = std::move(longer);
    }
    if (items.empty())
        items.push_back({Kind::Dash, {0.f, 0.f, advance(Dash, CapTextSize), caps::Height}, Dash, {}, Dim});
    return items;
}

void HelpPanel::layOut(const std::array<HelpRow, HelpRowCount>& rows)
{
    std::array<std::vector<HelpItem>, HelpRowCount> keys, pad;
    float padWidth = 0.f;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        keys[i] = fit(rows[i].keys, !rows[i].keysAreASet, Kind::Key, KeysLimit);
        pad[i] = fit(rows[i].pad, !rows[i].padIsASet, Kind::Pad, PadLimit);
        padWidth = std::max(padWidth, rightOf(pad[i]));
    }
    const float padCentre = LabelsLeft - ColumnGap - padWidth / 2.f;
    const float keysRight = LabelsLeft - ColumnGap - padWidth - PadColumnGap;

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const float top = Top + static_cast<float>(i) * Pitch;
        Row& row = m_rows[i];
        row.clear();
        for (const HelpItem& item : keys[i])
            row.push_back(
                {item.kind, moved(item.box, keysRight - rightOf(keys[i])), item.text, item.cap, item.colour});
        for (const HelpItem& item : pad[i])
            row.push_back({item.kind, moved(item.box, padCentre - rightOf(pad[i]) / 2.f), item.text, item.cap,
                           item.colour});
        for (HelpItem& item : row)
            item.box.top = top;

        addLabel(row, rows[i], top);
    }
}

void HelpPanel::addLabel(Row& row, const HelpRow& content, float top) const
{
    // The label, its green words in the Green stance's colour, and its note.
    const std::string label = content.label, green = content.green;
    const std::size_t split = green.empty() ? label.size() : label.find(green);
    const std::string parts[3] = {label.substr(0, split), label.substr(split, green.size()),
                                  label.substr(std::min(split + green.size(), label.size()))};
    const float baseline = top + LabelBaseline;
    float x = LabelsLeft;
    for (int part = 0; part < 3; ++part)
    {
        if (parts[part].empty())
            continue;
        const float width = advance(parts[part], LabelSize);
        row.push_back({Kind::Label,
                       {x, baseline - LabelSize, width, LabelSize},
                       parts[part],
                       {},
                       part == 1 ? PaleGreen : caps::TextColour});
        x += width;
    }
    if (*content.note)
        row.push_back({Kind::Note,
                       {x + NoteGap, baseline - NoteSize, advance(content.note, NoteSize), NoteSize},
                       content.note,
                       {},
                       caps::HoverColour});
}

void HelpPanel::render()
{
    const float scale = m_shownScale;
    float left = 0.f;
    for (const Row& row : m_rows)
        for (const HelpItem& item : row)
            left = std::min(left, item.box.left - Margin);
    const Placement at(left, scale);

    const auto paint = [&](sf::RenderTarget& canvas)
    {
        sf::VertexArray pieces(sf::Quads);
        for (const Row& row : m_rows)
            for (const HelpItem& item : row)
                if (item.kind == Kind::Key || item.kind == Kind::Pad)
                    addCap(pieces, item, at, scale);
        if (m_caps)
            canvas.draw(pieces, m_caps);
        if (m_font)
            for (const Row& row : m_rows)
                for (const HelpItem& item : row)
                    drawText(canvas, item, *m_font, at, scale);
    };
    if (!bakePanel(at.size(), scale, "the controls panel", paint, m_texture, m_sprite))
    {
        m_sprite = sf::Sprite(); // draws nothing
        return;
    }
    m_sprite.setOrigin(at.origin(), 0.f);
}
