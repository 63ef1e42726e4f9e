#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Graphics/Shader.hpp>

namespace kb
{
/// A fragment shader. At load it receives "u_resolution" (window size), "u_vresolution" (view size) and
/// "u_texture" (the texture being drawn); these are not updated later.
class ShaderAsset : public TAsset<sf::Shader>
{
public:
    using TAsset::TAsset;
    bool load() override;
};
} // namespace kb
