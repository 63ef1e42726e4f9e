#pragma once

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

/// The three choices under the run's summary on the game-over screen, "Play again", "Watch replay" (of the
/// run just played) and "Main menu", side by side. Play again has the focus, so that Enter, Space, a click on
/// it or the pad's South start the next game at once; the arrows, Tab, the D-pad and the mouse move the
/// focus. Escape (the pause action) and the screen's timeout go on returning to the menu, as the game scene
/// decides.
///
/// For its first moments the screen takes no choice: a key or button still pressed from the fight must not
/// start the next game unseen.
class GameOverMenu
{
public:
    enum class Choice
    {
        None,
        PlayAgain,
        WatchReplay,
        MainMenu,
    };
    static constexpr int ChoiceCount = 3;
    static constexpr const char* Labels[ChoiceCount] = {"Play again", "Watch replay", "Main menu"};
    /// How long the screen has shown before it takes a choice, in seconds.
    static constexpr float ArmSeconds = 1.f;

    /// The choices' texts on a window of `windowSize`, in window pixels; `font` must outlive them.
    static std::array<sf::Text, ChoiceCount> layOut(const sf::Font& font, sf::Vector2f windowSize);

    /// A new game-over screen: the focus back on Play again.
    void reset() { m_focus = 0; }
    /// Reads this step's presses, all of them, and returns what they chose. Before `shownSeconds` reaches
    /// ArmSeconds the presses are used up and choose nothing. `windowSize`: where the mouse points.
    Choice takeInput(float shownSeconds, sf::Vector2f windowSize);
    /// Draws the choices at `opacity` (0 ... 1), the focused one lit.
    void draw(sf::RenderTarget& target, float opacity) const;

    /// The choice that Enter would take: 0 Play again, 1 Watch replay, 2 Main menu.
    int focus() const { return m_focus; }

private:
    /// The choice under the mouse, while the mouse points; -1 for none.
    int pointedChoice(sf::Vector2f windowSize) const;

    int m_focus = 0;
};
