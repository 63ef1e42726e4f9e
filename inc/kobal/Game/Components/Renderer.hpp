#pragma once

#include <kobal/Game/Component.hpp>
#include <kobal/System/PausableClock.hpp>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <memory>
#include <string>

namespace sf
{
class RenderTarget;
class Shader;
class Texture;
} // namespace sf

namespace kb
{
class ShaderAsset;
class TextureAsset;

/// Draws an entity as one textured, tinted quad centred on its render transform, through the draw batch
/// queue. Quads entirely outside the camera view are skipped (never those of the interface).
class Renderer : public Component
{
public:
    Renderer();

    void attach() override;
    void update() override;
    void parsePrefab(const PrefabBlock& block) override;

    /// Shows the whole texture of the asset `id`; an unknown id is reported and changes nothing.
    void setTexture(const std::string& id);
    /// Repeats the texture over `area` texture pixels (both positive), which the quad then covers in place of
    /// the texture's own size: a small seamless tile fills a large sprite without a large picture. The
    /// texture's repeat flag is set for every renderer that shares it.
    void repeatOver(sf::Vector2f area);
    /// 0 ... 1; sets the alpha of the colour.
    void setOpacity(float value);
    /// From now on the texture is drawn through the shader into a private texture of this size every frame,
    /// and that texture is what the quad shows.
    void useRenderTexture(unsigned width, unsigned height);

    /// The draw callback: adds this frame's quad to the draw batch queue.
    void draw(sf::RenderTarget& target);

    bool m_useRenderTexture = false;
    sf::Vector2u m_renderTextureSize;
    std::unique_ptr<sf::RenderTexture> m_renderTexture;
    PausableClock m_clock;
    sf::Vector2u m_textureSize;
    /// The part of the texture shown, in texture pixels; also the size of the quad.
    sf::FloatRect m_textureRect;
    sf::Color m_color = sf::Color::White;
    sf::Transform m_renderTransform;
    /// Not owned: the asset manager owns assets.
    TextureAsset* m_textureAsset = nullptr;
    ShaderAsset* m_shaderAsset = nullptr;
    sf::Texture* m_texture = nullptr;
    /// Shared by every renderer that names the same shader asset.
    sf::Shader* m_shader = nullptr;
    /// Whether the shader's text names "u_time", which every update then sets.
    bool m_shaderReadsTime = false;
    sf::BlendMode m_blendMode = sf::BlendAlpha;

private:
    /// "repeat": true with "area": [width, height] in texture pixels.
    void parseRepeat(const PrefabBlock& block);
    bool isOutsideCamera(const sf::Vertex (&corners)[4]) const;
    void bake();
};
} // namespace kb
