/*
 * Lists the stored replays and lets the player watch or delete the highlighted one. open fills
 * m_list from the game's shelf, and watch and answer then act on whichever line is highlighted, so
 * the mouse, the keys and the pad first have to move that highlight. Mouse hits are found while
 * drawing: drawLines, drawButtons and drawConfirm return what the pointer is on, and takeClicks
 * acts on it at the end of the same draw. m_confirming turns both navigation and clicks from the
 * list to the delete question. Positions come from a RunsLayout built anew at each use.
 */
#include "Menus/RunsScreen.hpp"

#include "Menus/GameFlow.hpp"
#include "Menus/MenuScene.hpp"
#include "Menus/RunsLayout.hpp"
#include "Replay/ReplayFile.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Gamepad.hpp>
#include <kobal/System/Input.hpp>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <utility>

namespace
{
const sf::Color Greyed(128, 132, 142);
const sf::Color Title(150, 178, 204);

/// A text of `string` (UTF-8) hanging from `anchor` by `alignX` (0 its left end, 0.5 its middle, 1 its right
/// end), centred on the anchor by a capital's height so that every column shares a baseline.
sf::Text textAt(const sf::Font& font, const std::string& string, unsigned size, float alignX,
                sf::Vector2f anchor)
{
    // Decoded as UTF-8 explicitly, since SFML would read a plain std::string in the current locale
    // and spoil characters beyond ASCII.
    sf::Text text(sf::String::fromUtf8(string.begin(), string.end()), font, size);
    const sf::FloatRect bounds = text.getLocalBounds();
    // A fixed capital is measured instead of the text itself, whose height changes with letters
    // such as "g" or "a".
    const sf::FloatRect capital = sf::Text("H", font, size).getLocalBounds();
    // The local bounds begin at `left`, not at 0, so the right end lies at left + width. Whole
    // numbers here and in the position keep the glyphs on the pixel grid, where they are not
    // blurred.
    text.setOrigin(std::round((bounds.width + bounds.left) * alignX),
                   std::round(capital.top + capital.height * 0.5f));
    text.setPosition(std::round(anchor.x), std::round(anchor.y));
    return text;
}

/// `text` cut short with "..." where it would pass `right`: a long reason keeps to the panel.
void fitWithin(sf::Text& text, float right)
{
    // One element per character in UTF-32, so dropping the last never splits a character. The dots
    // are not kept in this string and are added afresh after each cut.
    std::basic_string<sf::Uint32> string = text.getString().toUtf32();
    // A text that fits is left untouched. One that never fits ends as the bare dots, when nothing
    // is left to drop.
    while (!string.empty() && text.getGlobalBounds().left + text.getGlobalBounds().width > right)
    {
        string.pop_back();
        text.setString(sf::String(string) + "...");
    }
}

void drawColoured(sf::RenderTarget& target, sf::Text text, sf::Color colour)
{
    // Draws the text twice, first a near-black shadow one pixel right and two down, then the text
    // over it. The shadow takes the colour's alpha so that both fade together, and `text` is a
    // copy, so the caller's own does not move.
    const sf::Vector2f position = text.getPosition();
    text.move(1.f, 2.f);
    text.setFillColor(sf::Color(4, 6, 12, colour.a));
    target.draw(text);
    text.setPosition(position);
    text.setFillColor(colour);
    target.draw(text);
}

sf::Color withAlpha(sf::Color colour, sf::Uint8 alpha)
{
    colour.a = alpha;
    return colour;
}

/// `depth`: how much of what lies behind the backdrop it hides, 0 ... 1.
void drawBackdrop(sf::RenderTarget& target, const sf::FloatRect& area, sf::Uint8 alpha, float unit,
                  float depth)
{
    sf::RectangleShape backdrop({area.width, area.height});
    backdrop.setPosition(area.left, area.top);
    // At full alpha a depth of 0.86 gives 255 * 0.86 = 219, so a little of the scene still shows
    // through.
    backdrop.setFillColor(sf::Color(3, 6, 14, static_cast<sf::Uint8>(alpha * depth)));
    backdrop.setOutlineColor(sf::Color(90, 130, 170, static_cast<sf::Uint8>(alpha * 0.45f)));
    // Never thinner than a pixel: at a unit of 0.4 the design's two pixels would come to 0.8.
    backdrop.setOutlineThickness(std::max(1.f, 2.f * unit));
    target.draw(backdrop);
}
} // namespace

RunsLayout RunsScreen::layout() const
{
    const MenuLayout& menu = m_menu->layout();
    // Clear of the logo's underline and the arrow on it.
    return RunsLayout(m_menu->m_windowSizeF, menu.logo(1.f, true).y + 1.45f * menu.line());
}

void RunsScreen::open()
{
    // A fresh list drops the old highlight, scroll and greyed lines. m_confirmYes needs no reset
    // here, as askDelete sets it before the question shows.
    m_list = RunList();
    m_list.show(m_menu->game().shelf().list());
    m_confirming = false;
    m_refusal.clear();
}

void RunsScreen::navigate(const menucontrols::PadMoves& pad)
{
    // The number of lines follows the window's size, so the list is told of it before a move
    // relies on it.
    m_list.setVisibleLines(layout().linesShown());
    if (m_confirming)
        navigateConfirm(pad);
    else
        navigateList(pad);
}

void RunsScreen::navigateList(const menucontrols::PadMoves& pad)
{
    const bool deleteAsked = kb::Gamepad::wasPressed(kb::PadButton::West);
    // Backing out wins over whatever else was pressed at the same time, so nothing is watched or
    // deleted on the way out.
    if (pad.back)
    {
        close();
        return;
    }
    if (pad.vertical != 0 || pad.confirm || deleteAsked)
    {
        // The first touch only shows where the highlight is, as on the other screens.
        const bool shown = MenuScene::padPoints();
        // `shown` has to be read before this call, which hands the pointing to the highlight. With
        // the mouse in use, a first press of Down only reveals the highlight and a second one
        // moves it.
        menucontrols::pointWithHighlight();
        if (!shown)
            return;
    }
    if (pad.vertical != 0 && !m_list.empty())
    {
        // The refusal speaks of the line the highlight is leaving.
        m_refusal.clear();
        m_list.move(pad.vertical);
        MenuScene::playSound("menu_select", 50.f);
    }
    if (pad.confirm)
        watch();
    else if (deleteAsked)
        askDelete();
}

// Any direction flips the answer, as there are only two, and a vertical and a horizontal move
// together flip it once. A confirm in the same call gives the answer just flipped to.
void RunsScreen::navigateConfirm(const menucontrols::PadMoves& pad)
{
    if (pad.back)
    {
        answer(false);
        return;
    }
    if (pad.vertical != 0 || pad.horizontal != 0)
    {
        m_confirmYes = !m_confirmYes;
        menucontrols::pointWithHighlight();
        MenuScene::playSound("menu_select", 50.f);
    }
    if (pad.confirm)
        answer(m_confirmYes);
}

void RunsScreen::takeKeys()
{
    const bool deleteKey =
        kb::Input::wasKeyPressed(sf::Keyboard::Delete) || kb::Input::wasKeyPressed(sf::Keyboard::BackSpace);
    // Backs out one layer at a time: the question first, the screen only when no question is up.
    if (menucontrols::backPressed())
    {
        if (m_confirming)
            answer(false);
        else
            close();
        return;
    }
    // Ignored while the question is up, where asking again would set the answer back to No.
    if (deleteKey && !m_confirming)
        askDelete();
}

void RunsScreen::wheel(float delta)
{
    m_list.setVisibleLines(layout().linesShown());
    // Turned down, the wheel shows later (older) runs.
    m_list.scroll(-static_cast<int>(std::lround(delta)));
}

void RunsScreen::watch()
{
    if (m_list.empty())
        return;
    Replay replay;
    std::string reason;
    const std::string path = m_list.highlightedPath();
    // The tests run from cheap to costly and stop at the first that fails, so a run already known
    // as unwatchable is not read from disk. In that case `reason` stays empty and the problem
    // stored with the run is shown.
    if (!m_list.watchable() || !loadReplay(path, ReplayParts::All, replay, reason) ||
        !compatible(replay.header, reason))
    {
        // A file that changed or broke since the list was read is greyed now, with its reason.
        m_refusal = reason.empty() ? m_list.run(m_list.highlight()).problem : reason;
        m_list.refuseHighlighted(m_refusal);
        MenuScene::playSound("menu_back", 60.f);
        return;
    }
    m_refusal.clear();
    MenuScene::playSound("menu_confirm", 80.f);
    // The replay is moved, not copied, and must not be used here afterwards.
    m_menu->game().watchReplay(std::move(replay));
}

void RunsScreen::askDelete()
{
    // Without runs there is no highlighted line to ask about; drawConfirm and answer count on one.
    if (m_list.empty())
        return;
    m_confirming = true;
    m_confirmYes = false; // a slip of the finger deletes nothing
    // Input is cleared when the question opens and again when it is answered, so that one press
    // does not serve both the list and the question.
    kb::Input::clear();
    MenuScene::playSound("menu_select", 50.f);
}

void RunsScreen::answer(bool yes)
{
    m_confirming = false;
    kb::Input::clear();
    if (!yes)
    {
        MenuScene::playSound("menu_back", 60.f);
        return;
    }
    MenuScene::playSound("menu_confirm", 80.f);
    // The line goes only when the shelf reports the run removed, otherwise it stays in the list.
    // The shelf comes first because it needs the run that removeHighlighted takes out.
    if (m_menu->game().shelf().remove(m_list.run(m_list.highlight())))
        m_list.removeHighlighted();
}

void RunsScreen::close()
{
    m_confirming = false;
    MenuScene::playSound("menu_back", 60.f);
    m_menu->closeSubmenu();
}

// --- Drawing ----------------------------------------------------------------------------------------------

void RunsScreen::draw(sf::RenderTarget& target, float fade, bool active)
{
    // The drawing methods below use the font without asking, so they rely on this test. With no
    // font no clicks are taken either.
    if (!m_menu->font())
        return;
    const RunsLayout at = layout();
    m_list.setVisibleLines(at.linesShown());
    const sf::Uint8 alpha = menustyle::alphaOf(fade);
    drawPanel(target, at, alpha);
    // Under the question, lines and buttons are drawn as inactive and report no hover, so the
    // mouse cannot move the highlight to another run than the one asked about.
    const int hoveredLine = drawLines(target, at, fade, active && !m_confirming);
    const int hoveredButton = drawButtons(target, at, fade, active && !m_confirming);
    const int hoveredAnswer = m_confirming ? drawConfirm(target, at, fade) : -1;
    // Last, because a click can shorten the list or close the screen, and the hovered numbers
    // belong to the list as it was just drawn.
    if (active)
        takeClicks(hoveredLine, hoveredButton, hoveredAnswer);
}

void RunsScreen::drawPanel(sf::RenderTarget& target, const RunsLayout& at, sf::Uint8 alpha) const
{
    // Dark enough that white text reads over the station's lights and the glide over the level.
    drawBackdrop(target, at.panel(), alpha, at.unit(), 0.86f);
    const sf::Font& font = *m_menu->font();
    for (int column = 0; column < RunsLayout::Columns; ++column)
        drawColoured(target,
                     textAt(font, RunsLayout::ColumnTitles[column], at.lineTextSize(), 0.f,
                            {at.columnX(column), at.titlesY()}),
                     withAlpha(Title, alpha));
    // A list longer than the screen says which part shows: the keys and the wheel reach the rest.
    if (m_list.size() > m_list.visibleLines())
    {
        // Counted from 1 for the reader: with 40 runs, 15 visible lines and firstShown at 10, it
        // reads "11-25 of 40".
        const std::size_t first = m_list.firstShown() + 1;
        const std::string part = std::to_string(first) + "-" +
                                 std::to_string(first + m_list.visibleLines() - 1) + " of " +
                                 std::to_string(m_list.size());
        drawColoured(target, textAt(font, part, at.lineTextSize(), 1.f, {at.textRight(), at.titlesY()}),
                     withAlpha(Title, alpha));
    }
    if (!m_refusal.empty())
        drawColoured(target,
                     textAt(font, "Cannot watch it: " + m_refusal, at.lineTextSize(), 0.5f,
                            {at.panel().left + at.panel().width / 2.f, at.refusalY()}),
                     withAlpha(Greyed, alpha));
    if (m_list.empty())
        drawColoured(target,
                     textAt(font, "No runs kept yet: every game you play is kept here.", at.lineTextSize(),
                            0.f,
                            {at.columnX(RunsLayout::WhenColumn), at.line(0).top + at.line(0).height / 2.f}),
                     withAlpha(Greyed, alpha));
}

int RunsScreen::drawLines(sf::RenderTarget& target, const RunsLayout& at, float fade, bool active)
{
    const bool mousePoints = active && !MenuScene::padPoints();
    int hovered = -1;
    for (std::size_t shown = 0; shown < m_list.visibleLines(); ++shown)
    {
        const std::size_t index = m_list.firstShown() + shown;
        if (index >= m_list.size())
            break;
        const sf::FloatRect area = at.line(shown);
        if (mousePoints && area.intersects(m_menu->mouse()))
        {
            // The index in the whole list, not the place on the screen.
            hovered = static_cast<int>(index);
            // Only a change of line plays the sound, so a resting mouse does not repeat it at
            // every draw.
            if (index != m_list.highlight())
            {
                m_refusal.clear();
                MenuScene::playSound("menu_select", 50.f);
            }
            // The highlight follows the mouse, which is why a click on a line can simply call
            // watch.
            m_list.highlightLine(index);
        }
        drawLine(target, at, index, area, menustyle::alphaOf(fade));
    }
    return hovered;
}

void RunsScreen::drawLine(sf::RenderTarget& target, const RunsLayout& at, std::size_t index,
                          const sf::FloatRect& area, sf::Uint8 alpha) const
{
    const bool lit = index == m_list.highlight();
    if (lit)
    {
        sf::RectangleShape bar({area.width, area.height});
        bar.setPosition(area.left, area.top);
        bar.setFillColor(sf::Color(60, 90, 130, static_cast<sf::Uint8>(alpha * 0.45f)));
        target.draw(bar);
    }
    const RunList::Line line = m_list.line(index);
    const sf::Color colour = line.greyed ? withAlpha(Greyed, alpha) : menustyle::textColour(true, lit, alpha);
    const float y = area.top + area.height / 2.f;
    // In the order of RunsLayout::Column, which indexes it; a new column needs its text here too.
    // The pointers lead into the local `line`.
    const std::string* texts[] = {&line.when,      &line.difficulty, &line.wave, &line.time,
                                  &line.destroyed, &line.bosses,     &line.note};
    for (int column = 0; column < RunsLayout::Columns; ++column)
    {
        // A run that cannot be played says why from the second column on, in place of its figures.
        const bool reason = line.greyed && column == RunsLayout::NoteColumn;
        const int placed = reason ? RunsLayout::DifficultyColumn : column;
        // A greyed line keeps two texts, the first column and the note. The note moves to
        // DifficultyColumn, and the figures it would cover are skipped.
        if (texts[column]->empty() || (line.greyed && column != RunsLayout::WhenColumn && !reason))
            continue;
        sf::Text text =
            textAt(*m_menu->font(), *texts[column], at.lineTextSize(), 0.f, {at.columnX(placed), y});
        fitWithin(text, at.textRight());
        drawColoured(target, text, colour);
    }
}

int RunsScreen::drawButtons(sf::RenderTarget& target, const RunsLayout& at, float fade, bool active)
{
    const sf::Font& font = *m_menu->font();
    int hovered = -1;
    for (int button = 0; button < RunsLayout::Buttons; ++button)
    {
        const sf::Text text =
            textAt(font, RunsLayout::ButtonLabels[button], at.buttonTextSize(), 0.5f, at.button(button));
        // With an empty list only Back can be used; the others are greyed and report no hover.
        const bool usable = !m_list.empty() || button == RunsLayout::BackButton;
        const bool over =
            active && usable && !MenuScene::padPoints() && text.getGlobalBounds().intersects(m_menu->mouse());
        if (over)
            hovered = button;
        if (usable)
            menustyle::drawText(target, text, fade, true, over);
        else
            drawColoured(target, text, withAlpha(Greyed, menustyle::alphaOf(fade)));
    }
    return hovered;
}

int RunsScreen::drawConfirm(sf::RenderTarget& target, const RunsLayout& at, float fade)
{
    const sf::Font& font = *m_menu->font();
    const sf::Uint8 alpha = menustyle::alphaOf(fade);
    // The list behind the question all but goes: only the question is read.
    drawBackdrop(target, at.confirmPanel(), alpha, at.unit(), 0.97f);
    menustyle::drawText(target,
                        textAt(font, "Delete this run?", at.buttonTextSize(), 0.5f, at.confirmQuestion()),
                        fade, false, false);
    const RunList::Line line = m_list.line(m_list.highlight());
    const sf::Vector2f question = at.confirmQuestion();
    // The escapes are the UTF-8 bytes of a middle dot, which textAt decodes. The space after them
    // matters, since a hex escape swallows any hex digits that follow.
    const std::string which = line.wave.empty() ? line.when : line.when + "  \xc2\xb7  wave " + line.wave;
    drawColoured(target,
                 textAt(font, which, at.lineTextSize(), 0.5f, question + sf::Vector2f(0.f, 44.f * at.unit())),
                 withAlpha(Title, alpha));
    int hovered = -1;
    for (const bool yes : {true, false})
    {
        const sf::Text text =
            textAt(font, yes ? "Yes" : "No", at.buttonTextSize(), 0.5f, at.confirmAnswer(yes));
        const bool mouseOver = !MenuScene::padPoints() && text.getGlobalBounds().intersects(m_menu->mouse());
        if (mouseOver)
        {
            hovered = yes ? 1 : 0;
            if (m_confirmYes != yes)
                MenuScene::playSound("menu_select", 50.f);
            // The mouse and the pad share this one answer. When the pointer leaves both words, the
            // last one it touched stays lit and is what a confirm gives.
            m_confirmYes = yes;
        }
        menustyle::drawText(target, text, fade, true, m_confirmYes == yes);
    }
    return hovered;
}

// The click is asked for last, so one made while the menu is not armed or the window is inactive
// is not taken here.
void RunsScreen::takeClicks(int hoveredLine, int hoveredButton, int hoveredAnswer)
{
    // The click is used up even when it hits nothing.
    if (!m_menu->clickArmed() || !MenuScene::windowActive() || !menucontrols::clickPressed())
        return;
    if (m_confirming)
    {
        // A click beside both answers leaves the question up.
        if (hoveredAnswer >= 0)
            answer(hoveredAnswer == 1);
        return;
    }
    if (hoveredLine >= 0)
        watch();
    else if (hoveredButton == RunsLayout::WatchButton)
        watch();
    else if (hoveredButton == RunsLayout::DeleteButton)
        askDelete();
    else if (hoveredButton == RunsLayout::BackButton)
        close();
}
