#include "Screenshots/ScreenshotNotice.hpp"

#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <utility>

namespace
{
/// In design pixels of a 1920 x 1080 window, as the run line at the top left: the line's right end and its
/// centre's height, inside the interface's top frame.
constexpr float Right = 40.f;
constexpr float CentreY = 34.f;
constexpr float TextSize = 26.f;
} // namespace

void ScreenshotNotice::show(std::string text, bool failed)
{
    m_text = std::move(text);
    m_failed = failed;
    m_shown.restart();
}

float ScreenshotNotice::opacity() const
{
    if (m_text.empty())
        return 0.f;
    const float faded = m_shown.getElapsedTime().asSeconds() - HoldSeconds;
    return std::clamp(1.f - faded / FadeSeconds, 0.f, 1.f);
}

void ScreenshotNotice::draw(sf::RenderTarget& target)
{
    m_drawnBounds = {};
    const float shown = opacity();
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get() || shown <= 0.f)
        return;
    const float scale = static_cast<float>(target.getSize().y) / 1080.f;
    sf::Text text(sf::String::fromUtf8(m_text.begin(), m_text.end()), *font->get(),
                  static_cast<unsigned>(TextSize * scale));
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width, 0.58f * TextSize * scale);
    text.setPosition(static_cast<float>(target.getSize().x) - Right * scale, CentreY * scale);
    // Amber is the menus' hovered colour: a line that did not go as asked stands out from the light one.
    menustyle::drawText(target, text, shown, true, m_failed, {1.f, 2.f});
    m_drawnBounds = text.getGlobalBounds();
}
