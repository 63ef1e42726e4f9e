#pragma once

#include <kobal/System/Assets/TAsset.hpp>

#include <SFML/Graphics/Shader.hpp>

#include <string>

namespace kb
{
/// A fragment shader. At load it receives "u_resolution" (window size), "u_vresolution" (view size) and
/// "u_texture" (the texture being drawn); these are not updated later.
class ShaderAsset : public TAsset<sf::Shader>
{
public:
    using TAsset::TAsset;
    bool load() override;

    /// Whether the shader's text names a uniform or other identifier `name`. Uniforms the text never names
    /// cannot exist, so setting them can be skipped: SFML looks every name up again on each set.
    bool names(const std::string& name) const;

private:
    std::string m_source;
};
} // namespace kb
