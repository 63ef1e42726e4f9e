/*
 * Reports the graphics driver's capabilities through a replaceable function pointer, which starts
 * at the SFML-backed default and returns to it when null is installed; each query calls it afresh.
 */
#include <kobal/System/Gpu.hpp>

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace kb
{
namespace
{
GpuCapabilities askDriver()
{
    GpuCapabilities capabilities;
    capabilities.maxTextureSize = sf::Texture::getMaximumSize();
    capabilities.shadersAvailable = sf::Shader::isAvailable();
    return capabilities;
}

Gpu::QueryFunction installedQuery = &askDriver;
} // namespace

GpuCapabilities Gpu::query()
{
    return installedQuery();
}

void Gpu::installQuery(QueryFunction query)
{
    installedQuery = query ? query : &askDriver;
}
} // namespace kb
