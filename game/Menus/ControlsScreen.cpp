#include "Menus/ControlsScreen.hpp"

#include "Controls/ScreenshotKey.hpp"
#include "Menus/MenuControls.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Input.hpp>
#include <kobal/System/Settings.hpp>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace
{
constexpr int Columns = ControlsLayout::Columns;
constexpr int SwapMarkSteps = 90; // a second and a half
// Where the highlight lands from a column on the buttons' row, and from a button on the cells.
constexpr int ButtonOfColumn[Columns] = {ControlsLayout::DefaultsButton, ControlsLayout::CancelButton,
                                         ControlsLayout::ApplyButton, ControlsLayout::ApplyButton};
constexpr int ColumnOfButton[ControlsLayout::Buttons] = {0, 1, 2};

const char* const KeyPrompt = "Press a key\xE2\x80\xA6";
const char* const PadPrompt = "Press a button\xE2\x80\xA6";
const char* const EmptyCell = "\xE2\x80\x93";
// The table's texts are smaller than the other screens': their shadow falls less far.
const sf::Vector2f TableShadow(1.f, 2.f);

int rowOf(int element)
{
    return element / Columns;
}

int columnOf(int element)
{
    return element % Columns;
}

/// The binding a cell shows, in `table`.
template <typename Table>
auto& bindingAt(Table& table, int element)
{
    auto& action = table[static_cast<std::size_t>(rowOf(element))];
    auto& slots = ControlsLayout::isPadColumn(columnOf(element)) ? action.pad : action.keys;
    return slots[static_cast<std::size_t>(ControlsLayout::slotOf(columnOf(element)))];
}

bool isCell(int element)
{
    return element >= 0 && element < ControlsScreen::CellElements;
}

bool isButton(int element)
{
    return element >= ControlsScreen::CellElements && element < ControlsScreen::Elements;
}

sf::Text buttonText(const sf::Font& font, const ControlsLayout& layout, int button, float fade)
{
    return layout.text(font, ControlsLayout::ButtonNames[button], ControlsLayout::ButtonTextSize, 0.5f,
                       layout.button(button, fade));
}

bool isAlt(Binding binding)
{
    return binding == Binding::key(sf::Keyboard::LAlt) || binding == Binding::key(sf::Keyboard::RAlt);
}

/// The keys the window answers whatever is bound: F11 or Enter while an Alt key is down (`alt`: one pressed
/// while the cell waited, still down) switch the screen mode, F12 keeps a screenshot.
bool belongsToTheWindow(Binding pressed, Binding alt)
{
    if (pressed == Binding::key(sf::Keyboard::F11) || pressed == Binding::key(ScreenshotKey::Key))
        return true;
    const bool altDown =
        alt.held() || Binding::key(sf::Keyboard::LAlt).held() || Binding::key(sf::Keyboard::RAlt).held();
    return pressed == Binding::key(sf::Keyboard::Enter) && altDown;
}

sf::Vector2f middleOf(const sf::FloatRect& rect)
{
    return {rect.left + rect.width / 2.f, rect.top + rect.height / 2.f};
}
} // namespace

void ControlsScreen::open()
{
    m_edited = Bindings::current();
    m_focus = 0;
    m_column = 0;
    stopWaiting();
    m_hovered = -1;
    m_swapped = -1;
    m_swapSteps = 0;
}

void ControlsScreen::update(bool open)
{
    m_fade = std::clamp(m_fade + ((open ? 1.05f : -0.05f) - m_fade) / 5.f, 0.f, 1.f);
    if (m_swapSteps > 0)
        --m_swapSteps;
    if (open && waiting())
        capture();
}

std::string ControlsScreen::cellText(Action action, int column) const
{
    const int element = cellElement(action, column);
    if (element == m_waiting)
        return ControlsLayout::isPadColumn(column) ? PadPrompt : KeyPrompt;
    const Binding& binding = bindingAt(m_edited, element);
    return binding.bound() ? binding.label() : EmptyCell;
}

void ControlsScreen::capture()
{
    ++m_waitSteps;
    // Asks every control, so that no press of this step reaches the menu or the game.
    const std::optional<Binding> pressed = Binding::anyPressed();
    const Binding alt = m_pendingAlt;
    if (!pressed)
    {
        // An Alt let go with nothing pressed meanwhile was meant on its own.
        if (alt.bound() && !alt.held())
            take(alt);
        return;
    }
    m_pendingAlt = {};
    if (belongsToTheWindow(*pressed, alt))
        return; // it switches the screen mode or keeps a screenshot whatever is bound, so it binds nothing
    if (isAlt(*pressed) && !ControlsLayout::isPadColumn(columnOf(m_waiting)))
        m_pendingAlt = *pressed; // perhaps the start of Alt+Enter: it binds when it is let go alone
    else
        take(*pressed);
}

void ControlsScreen::take(Binding pressed)
{
    const auto action = static_cast<Action>(rowOf(m_waiting));
    const bool padCell = ControlsLayout::isPadColumn(columnOf(m_waiting));
    // A click where the action takes no mouse button is the mouse's way back, as on a pad cell.
    const bool refusedClick = pressed.device == Binding::Device::Mouse && !Bindings::mayHold(action, pressed);
    if (menucontrols::stopsWait(pressed, padCell) || refusedClick)
    {
        stopWaiting();
        menustyle::playSound("menu_back", 80.f);
    }
    else if (pressed.isPad() == padCell)
        bind(pressed);
}

void ControlsScreen::bind(Binding binding)
{
    const Bindings::Table before = m_edited;
    const int cell = m_waiting;
    const bool bound = Bindings::assign(m_edited, static_cast<Action>(rowOf(cell)),
                                        ControlsLayout::slotOf(columnOf(cell)), binding)
                           .has_value();
    stopWaiting();
    menustyle::playSound(bound ? "menu_confirm" : "menu_back", 80.f);
    // The cell that gave the control up, in another action or in this one's other slot; or, when it
    // could not give it up, the cell that keeps it, so that the player sees why nothing changed.
    for (int other = 0; other < CellElements; ++other)
    {
        const bool gave = bindingAt(before, other) != bindingAt(m_edited, other);
        const bool kept = !bound && bindingAt(m_edited, other) == binding;
        if (other != cell && (gave || kept))
        {
            m_swapped = other;
            m_swapSteps = SwapMarkSteps;
        }
    }
}

void ControlsScreen::stopWaiting()
{
    m_waiting = -1;
    m_pendingAlt = {};
}

ControlsScreen::Request ControlsScreen::choose(int element)
{
    if (isCell(element))
    {
        m_waiting = element;
        m_waitSteps = 0;
        m_swapSteps = 0;
        menustyle::playSound("menu_confirm", 80.f);
        return Request::Stay;
    }
    switch (element - CellElements)
    {
    case ControlsLayout::DefaultsButton:
        m_edited = Bindings::defaults();
        menustyle::playSound("menu_confirm", 80.f);
        return Request::Stay;
    case ControlsLayout::ApplyButton:
        apply();
        menustyle::playSound("menu_confirm", 80.f);
        return Request::Leave;
    default: // Cancel
        menustyle::playSound("menu_back", 80.f);
        return Request::Leave;
    }
}

void ControlsScreen::apply()
{
    Bindings::set(m_edited);
    Bindings::store();
    kb::Settings::save();
}

ControlsScreen::Request ControlsScreen::navigate(int vertical, int horizontal, bool confirm, bool back,
                                                 bool padPoints)
{
    if (waiting())
        return Request::Stay; // the wait took this step's presses already
    if (back)
    {
        menustyle::playSound("menu_back", 80.f);
        return Request::Leave;
    }
    if (vertical != 0 || horizontal != 0)
        moveFocus(vertical, horizontal, padPoints);
    if (!confirm)
        return Request::Stay;
    if (!padPoints)
    {
        moveFocus(0, 0, false); // the first touch shows the highlight
        return Request::Stay;
    }
    return choose(m_focus);
}

void ControlsScreen::moveFocus(int vertical, int horizontal, bool padPoints)
{
    menucontrols::pointWithHighlight();
    if (!padPoints)
        return; // the first touch shows where the highlight is; the next ones move it
    // The rows of cells, then the buttons' row, wrapping at the ends. The column is kept while the
    // highlight visits the buttons, so that it comes back to it, unless it went to another button.
    constexpr int ButtonRow = ActionCount;
    const int row = isButton(m_focus) ? ButtonRow : rowOf(m_focus);
    if (horizontal != 0 && row == ButtonRow)
    {
        const int button =
            (m_focus - CellElements + horizontal + ControlsLayout::Buttons) % ControlsLayout::Buttons;
        m_column = ColumnOfButton[button];
    }
    else if (horizontal != 0)
        m_column = (m_column + horizontal + Columns) % Columns;
    const int next = (row + vertical + ButtonRow + 1) % (ButtonRow + 1);
    m_focus = next == ButtonRow ? buttonElement(ButtonOfColumn[m_column]) : next * Columns + m_column;
}

int ControlsScreen::hoveredElement(const ControlsLayout& layout, const MenuPointer& pointer,
                                   const sf::Font& font) const
{
    if (waiting())
        return -1; // nothing else answers while a cell waits
    if (pointer.padPoints)
        return m_focus;
    for (int element = 0; element < CellElements; ++element)
        if (layout.cell(rowOf(element), columnOf(element), m_fade).intersects(pointer.mouse))
            return element;
    for (int button = 0; button < ControlsLayout::Buttons; ++button)
        if (buttonText(font, layout, button, m_fade).getGlobalBounds().intersects(pointer.mouse))
            return buttonElement(button);
    return -1;
}

void ControlsScreen::markHover(int element, const MenuPointer& pointer)
{
    if (element >= 0 && element != m_hovered && pointer.windowActive)
        menustyle::playSound("menu_select", 50.f);
    m_hovered = element;
}

ControlsScreen::Request ControlsScreen::draw(sf::RenderTarget& target, const sf::Font& font,
                                             const ControlsLayout& layout, const MenuPointer& pointer,
                                             bool active)
{
    const int hovered = active ? hoveredElement(layout, pointer, font) : -1;
    drawBackdrop(target, layout);
    drawTable(target, font, layout, hovered);
    drawButtons(target, font, layout, hovered);
    if (!active)
        return Request::Stay;
    markHover(hovered, pointer);
    return takeClicks(hovered);
}

void ControlsScreen::drawBackdrop(sf::RenderTarget& target, const ControlsLayout& layout) const
{
    const sf::FloatRect area = layout.backdrop(m_fade);
    const float edge = 14.f * layout.scale();
    // A faint wider panel round the dark one softens its edge over the bright parts of the level.
    for (const auto& [grow, alpha] : {std::pair{edge, 60.f}, std::pair{0.f, 150.f}})
    {
        sf::RectangleShape panel({area.width + 2.f * grow, area.height + 2.f * grow});
        panel.setPosition(area.left - grow, area.top - grow);
        panel.setFillColor(sf::Color(2, 4, 10, static_cast<sf::Uint8>(alpha * m_fade)));
        target.draw(panel);
    }
}

void ControlsScreen::drawTable(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout,
                               int hovered)
{
    for (bool pad : {false, true})
    {
        const sf::Text heading =
            layout.text(font, ControlsLayout::Headings[pad ? 1 : 0], ControlsLayout::TableTextSize, 0.5f,
                        layout.heading(pad, m_fade));
        menustyle::drawText(target, heading, 0.6f * m_fade, false, false, TableShadow);
    }
    for (int row = 0; row < ActionCount; ++row)
    {
        // The title lights with the row the pointer is in, as the settings light their labels.
        const bool rowLit =
            (isCell(hovered) && rowOf(hovered) == row) || (waiting() && rowOf(m_waiting) == row);
        const sf::Text title = layout.text(font, Bindings::title(static_cast<Action>(row)),
                                           ControlsLayout::TableTextSize, 0.f, layout.title(row, m_fade));
        menustyle::drawText(target, title, m_fade, rowLit, rowLit, TableShadow);
        for (int column = 0; column < Columns; ++column)
            drawCell(target, font, layout, row * Columns + column, hovered);
    }
}

void ControlsScreen::drawCell(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout,
                              int element, int hovered)
{
    const std::string string = cellText(static_cast<Action>(rowOf(element)), columnOf(element));
    const sf::Text text =
        layout.text(font, sf::String::fromUtf8(string.begin(), string.end()), ControlsLayout::TableTextSize,
                    0.5f, middleOf(layout.cell(rowOf(element), columnOf(element), m_fade)));
    const bool lit = element == hovered || element == m_waiting || (element == m_swapped && m_swapSteps > 0);
    float opacity = m_fade;
    if (element == m_waiting)
        opacity *= 0.75f + 0.25f * std::cos(static_cast<float>(m_waitSteps) * 0.12f); // a slow pulse
    else if (!lit && !bindingAt(m_edited, element).bound())
        opacity *= 0.4f; // an empty cell's dash stays in the background until it is pointed at
    menustyle::drawText(target, text, opacity, true, lit, TableShadow);
}

void ControlsScreen::drawButtons(sf::RenderTarget& target, const sf::Font& font, const ControlsLayout& layout,
                                 int hovered)
{
    for (int button = 0; button < ControlsLayout::Buttons; ++button)
        menustyle::drawText(target, buttonText(font, layout, button, m_fade), m_fade, true,
                            hovered == buttonElement(button));
}

ControlsScreen::Request ControlsScreen::takeClicks(int hovered)
{
    if (waiting())
        return Request::Stay; // the wait takes the clicks, in update()
    // The click is used up even when it hits nothing.
    if (!menucontrols::clickPressed() || hovered < 0)
        return Request::Stay;
    return choose(hovered);
}
