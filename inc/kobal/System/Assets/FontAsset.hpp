/*
 * Gives an sf::Font the file name, loaded state and scene-local flag of TAsset.
 */
#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Graphics/Font.hpp>

namespace kb
{
class FontAsset : public TAsset<sf::Font>
{
public:
    using TAsset::TAsset;
    bool load() override;
};
} // namespace kb
