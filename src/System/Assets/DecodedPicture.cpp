#include <kobal/System/Assets/DecodedPicture.hpp>

// Our own copy of the decoder SFML reads images with (SFML keeps its copy private), built with its failure
// reason kept per thread so that worker threads can decode side by side.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace kb
{
void DecodedPicture::FreePixels::operator()(std::uint8_t* pixels) const
{
    stbi_image_free(pixels);
}

DecodedPicture DecodedPicture::decode(const std::string& fileName)
{
    DecodedPicture picture;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(fileName.c_str(), &width, &height, &channels, STBI_rgb_alpha);
    if (!pixels)
        return picture;
    picture.m_pixels.reset(pixels);
    picture.m_width = static_cast<unsigned>(width);
    picture.m_height = static_cast<unsigned>(height);
    return picture;
}
} // namespace kb
