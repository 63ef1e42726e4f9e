#include "Menus/GameOverMenu.hpp"

#include "Menus/MenuControls.hpp"
#include "Runs/RunSummary.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Input.hpp>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace
{
/// In design pixels of a 1920 x 1080 window: each choice's centre this far left and right of the middle.
constexpr float ChoiceOffset = 190.f;
constexpr float TextSize = 38.f;

const sf::Font* menuFont()
{
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    return font ? font->get() : nullptr;
}

/// -1, 0 or 1: the keyboard's and the pad's moves of the focus in this step, every press used up.
int focusMove(const menucontrols::PadMoves& pad)
{
    int move = pad.horizontal + pad.vertical;
    for (const sf::Keyboard::Key key : {sf::Keyboard::Left, sf::Keyboard::Up})
        move -= kb::Input::wasKeyPressed(key) ? 1 : 0;
    for (const sf::Keyboard::Key key : {sf::Keyboard::Right, sf::Keyboard::Down, sf::Keyboard::Tab})
        move += kb::Input::wasKeyPressed(key) ? 1 : 0;
    return move > 0 ? 1 : move < 0 ? -1 : 0;
}
} // namespace

std::array<sf::Text, GameOverMenu::ChoiceCount> GameOverMenu::layOut(const sf::Font& font,
                                                                     sf::Vector2f windowSize)
{
    const float scale = windowSize.y / 1080.f;
    std::array<sf::Text, ChoiceCount> texts;
    for (int i = 0; i < ChoiceCount; ++i)
    {
        sf::Text& text = texts[static_cast<std::size_t>(i)];
        text = sf::Text(Labels[i], font, static_cast<unsigned>(TextSize * scale));
        const sf::FloatRect bounds = text.getLocalBounds();
        text.setOrigin(bounds.left + bounds.width / 2.f, 0.58f * TextSize * scale);
        const float side = i == 0 ? -1.f : 1.f;
        text.setPosition(windowSize.x / 2.f + side * ChoiceOffset * scale, RunSummary::choicesY(windowSize));
    }
    return texts;
}

GameOverMenu::Choice GameOverMenu::takeInput(float shownSeconds, sf::Vector2f windowSize)
{
    // Every press is asked for, so that none is left over for later.
    const menucontrols::PadMoves pad = menucontrols::padMoves();
    const int move = focusMove(pad);
    const bool click = menucontrols::clickPressed();
    const bool enter = kb::Input::wasKeyPressed(sf::Keyboard::Return);
    const bool space = kb::Input::wasKeyPressed(sf::Keyboard::Space);
    if (shownSeconds < ArmSeconds)
        return Choice::None;

    m_focus = (m_focus + move + ChoiceCount) % ChoiceCount;
    int clicked = -1;
    if (const sf::Font* font = menuFont(); font && kb::Input::pointer() != kb::Input::Pointer::Gamepad)
    {
        const sf::Vector2i mouse = kb::Input::mousePosition();
        const std::array<sf::Text, ChoiceCount> texts = layOut(*font, windowSize);
        for (int i = 0; i < ChoiceCount; ++i)
            if (texts[static_cast<std::size_t>(i)].getGlobalBounds().contains(sf::Vector2f(mouse)))
            {
                if (m_focus != i)
                    menustyle::playSound("menu_select", 50.f);
                m_focus = i;
                clicked = i;
            }
    }
    if (move != 0)
        menustyle::playSound("menu_select", 50.f);
    const bool chosen = enter || space || pad.confirm || (click && clicked >= 0);
    if (!chosen)
        return Choice::None;
    menustyle::playSound("menu_confirm", 80.f);
    return m_focus == 0 ? Choice::PlayAgain : Choice::MainMenu;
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
