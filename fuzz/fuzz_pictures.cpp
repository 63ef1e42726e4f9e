// Fuzzes the picture decoder that reads textures on worker threads: each input is the bytes of an image
// file. Whatever it decodes must be exactly what SFML's own image reader makes of the same bytes — the
// game showed that picture before textures were decoded ahead. A file it refuses goes to SFML's reader in
// the game, so refusing is always allowed.
#include "FuzzSupport.hpp"

#include <kobal/System/Assets/DecodedPicture.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <cstring>
#include <string>

namespace
{
std::string inputPath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp(false);
    sf::err().rdbuf(nullptr); // SFML explains every picture it refuses
    inputPath = fuzz::scratchPath("picture.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeFile(inputPath, data, size);
    const kb::DecodedPicture picture = kb::DecodedPicture::decode(inputPath);
    if (picture.isEmpty())
        return 0;

    sf::Image image;
    if (!image.loadFromMemory(data, size))
        fuzz::fail("decoded a picture that SFML refuses");
    const sf::Vector2u imageSize = image.getSize();
    if (imageSize.x != picture.width() || imageSize.y != picture.height())
        fuzz::fail("decoded " + std::to_string(picture.width()) + " x " + std::to_string(picture.height()) +
                   ", SFML " + std::to_string(imageSize.x) + " x " + std::to_string(imageSize.y));
    if (std::memcmp(picture.pixels(), image.getPixelsPtr(), std::size_t(imageSize.x) * imageSize.y * 4) != 0)
        fuzz::fail("decoded other pixels than SFML");
    return 0;
}
