#include "Hud/RunLine.hpp"

#include "Runs/RunText.hpp"
#include "Ui/MenuStyle.hpp"

#include <kobal/System/Assets/AssetManager.hpp>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

namespace
{
/// In design pixels of a 1920 x 1080 window: the line's left end and its centre's height, inside the
/// interface's top frame.
constexpr float Left = 40.f;
constexpr float CentreY = 34.f;
constexpr float TextSize = 26.f;
} // namespace

void RunLine::draw(sf::RenderTarget& target, const RunFigures& run, float opacity)
{
    m_shownText.clear();
    const kb::FontAsset* font = kb::AssetManager::getFont("powerchord");
    if (!font || !font->get() || opacity <= 0.f)
        return;
    const float scale = static_cast<float>(target.getSize().y) / 1080.f;
    const std::string line = runtext::runLine(run);
    sf::Text text(sf::String::fromUtf8(line.begin(), line.end()), *font->get(),
                  static_cast<unsigned>(TextSize * scale));
    text.setOrigin(0.f, 0.58f * TextSize * scale);
    text.setPosition(Left * scale, CentreY * scale);
    menustyle::drawText(target, text, opacity, true, false, {1.f, 2.f});
    m_shownText = line;
}
