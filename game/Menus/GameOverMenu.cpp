/*
 * Lays out three texts side by side, moves a focus among them and turns a confirming press into a
 * choice. takeInput() and draw() both build their texts with layOut(), so the boxes the mouse is
 * tested against match the ones drawn as long as both get the same window size. The focus is the
 * only state they share. Without the font nothing is drawn and the mouse finds no choice, but the
 * pad moves still work.
 */
#include "Menus/GameOverMenu.hpp"

#include "Menus/MenuControls.hpp"
#include "Runs/RunSummary.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Input.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace
{
/// In design pixels of a 1920 x 1080 window: the choices' centres this far apart, the middle one in the
/// window's middle.
constexpr float ChoiceOffset = 330.f;
constexpr float TextSize = 38.f;

const sf::Font* menuFont()
{
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    return font ? font->get() : nullptr;
}

} // namespace

std::array<sf::Text, GameOverMenu::ChoiceCount> GameOverMenu::layOut(const sf::Font& font,
                                                                     sf::Vector2f windowSize)
{
    // Only the height sets the scale: at 1280 x 720 it is 2/3, so the text size is 25 and the
    // centres lie at x = 420, 640 and 860.
    const float scale = windowSize.y / 1080.f;
    std::array<sf::Text, ChoiceCount> texts;
    for (int i = 0; i < ChoiceCount; ++i)
    {
        sf::Text& text = texts[static_cast<std::size_t>(i)];
        text = sf::Text(Labels[i], font, static_cast<unsigned>(TextSize * scale));
        const sf::FloatRect bounds = text.getLocalBounds();
        // Across, each text is centred by its own bounds; down, a fixed share of the text size is
        // used, so that letters with tails do not shift one choice against the others.
        text.setOrigin(bounds.left + bounds.width / 2.f, 0.58f * TextSize * scale);
        const auto side = static_cast<float>(i - 1);
        text.setPosition(windowSize.x / 2.f + side * ChoiceOffset * scale, RunSummary::choicesY(windowSize));
    }
    return texts;
}

GameOverMenu::Choice GameOverMenu::takeInput(float shownSeconds, sf::Vector2f windowSize)
{
    // Every press is asked for, so that none is left over for later.
    const menucontrols::PadMoves moves = menucontrols::padMoves();
    const bool click = menucontrols::clickPressed();
    if (shownSeconds < ArmSeconds)
        return Choice::None;

    // A diagonal press counts as one move, not two, and opposite signs cancel out.
    const int move = std::clamp(moves.horizontal + moves.vertical, -1, 1);
    if (move != 0)
    {
        // Adding ChoiceCount keeps the remainder from going negative: left from 0 gives (0 - 1 +
        // 3) % 3 = 2.
        m_focus = (m_focus + move + ChoiceCount) % ChoiceCount;
        menucontrols::pointWithHighlight();
        menustyle::playSound("menu_select", 50.f);
    }
    const int pointed = pointedChoice(windowSize);
    if (pointed >= 0 && pointed != m_focus)
    {
        m_focus = pointed;
        menustyle::playSound("menu_select", 50.f);
    }
    // A click beside the choices does nothing. One on a choice has already moved the focus there,
    // so m_focus is right for both ways of confirming.
    if (!moves.confirm && !(click && pointed >= 0))
        return Choice::None;
    menustyle::playSound("menu_confirm", 80.f);
    constexpr Choice Choices[ChoiceCount] = {Choice::PlayAgain, Choice::WatchReplay, Choice::MainMenu};
    return Choices[m_focus];
}

int GameOverMenu::pointedChoice(sf::Vector2f windowSize) const
{
    const sf::Font* font = menuFont();
    // Without the pointer test a resting mouse would pull the focus back at every step after the
    // pad had moved it.
    if (!font || kb::Input::pointer() != kb::Pointer::Mouse)
        return -1;
    const sf::Vector2f mouse(kb::Input::mousePosition());
    const std::array<sf::Text, ChoiceCount> texts = layOut(*font, windowSize);
    for (int i = 0; i < ChoiceCount; ++i)
        if (texts[static_cast<std::size_t>(i)].getGlobalBounds().contains(mouse))
            return i;
    return -1;
}

void GameOverMenu::draw(sf::RenderTarget& target, float opacity) const
{
    const sf::Font* font = menuFont();
    if (!font || opacity <= 0.f)
        return;
    const std::array<sf::Text, ChoiceCount> texts = layOut(*font, sf::Vector2f(target.getSize()));
    for (int i = 0; i < ChoiceCount; ++i)
        menustyle::drawText(target, texts[static_cast<std::size_t>(i)], opacity, true, i == m_focus);
}
