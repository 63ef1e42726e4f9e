/*
 * Shows one picture that is loaded at the first opening, rescaled to the layout at every step, and
 * placed and made translucent by the fade at every draw.
 */
#include "Menus/CreditsScreen.hpp"

#include "Menus/MenuLayout.hpp"
#include "Ui/MenuStyle.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

void CreditsScreen::open(const MenuLayout& layout)
{
    // Tried once: a missing picture is reported the first time, not at every opening.
    if (m_pictureTried)
        return;
    // Set before the loading, so that a failed attempt counts as tried too.
    m_pictureTried = true;
    menustyle::setUpSprite(m_sprite, menustyle::picture("credits", "data/credits.png"), {750.f, 500.f},
                           layout.creditsScale());
}

void CreditsScreen::update(const MenuLayout& layout)
{
    // Repeated at every step because open() sets the scale only once.
    m_sprite.setScale(layout.creditsScale(), layout.creditsScale());
}

bool CreditsScreen::leftOnKeys()
{
    return menucontrols::clickPressed() || menucontrols::backPressed();
}

void CreditsScreen::draw(sf::RenderTarget& target, const MenuLayout& layout, float fade)
{
    m_sprite.setColor(sf::Color(255, 255, 255, menustyle::alphaOf(fade)));
    m_sprite.setPosition(layout.credits(fade));
    target.draw(m_sprite);
}
