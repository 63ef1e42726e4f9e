#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>

/// Where the Runs screen puts its panel, its columns, its lines and its buttons on a window of a given
/// size. Designed for 1920 x 1080 and scaled by the window's height, or by its width where a narrow window
/// (4:3) would not hold the columns: from 1024 x 768 to 2560 x 1440 every column fits.
class RunsLayout
{
public:
    /// The columns of a line, left to right.
    enum Column
    {
        WhenColumn,
        DifficultyColumn,
        WaveColumn,
        TimeColumn,
        DestroyedColumn,
        BossesColumn,
        NoteColumn,
        Columns
    };
    static const char* const ColumnTitles[Columns];
    /// The buttons under the list, left to right.
    enum Button
    {
        WatchButton,
        DeleteButton,
        BackButton,
        Buttons
    };
    static const char* const ButtonLabels[Buttons];

    /// `top`: where the panel begins, under the logo.
    RunsLayout(sf::Vector2f windowSize, float top);

    /// Design pixels to window pixels.
    float unit() const { return m_unit; }
    /// The backdrop behind the list.
    sf::FloatRect panel() const;
    /// The left end of column `column`'s texts.
    float columnX(int column) const;
    /// The right end of the panel's text room: long notes end there.
    float textRight() const;
    /// The vertical middle of the column titles.
    float titlesY() const;
    /// The line `shown` lines below the first shown one, across the panel.
    sf::FloatRect line(std::size_t shown) const;
    /// How many lines fit between the titles and the buttons.
    std::size_t linesShown() const;
    /// The vertical middle of the line that says why a run could not be watched, above the buttons.
    float refusalY() const;
    /// The centre of button `button`.
    sf::Vector2f button(int button) const;
    /// The character size of the lines and of the buttons, in pixels.
    unsigned lineTextSize() const;
    unsigned buttonTextSize() const;

    /// The question asked before a run is deleted: its panel, the question's centre, its two answers.
    sf::FloatRect confirmPanel() const;
    sf::Vector2f confirmQuestion() const;
    sf::Vector2f confirmAnswer(bool yes) const;

private:
    sf::Vector2f m_size;
    float m_unit;
    float m_top;
};
