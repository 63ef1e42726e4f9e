#include "support/AssetFiles.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Assets/DecodedPicture.hpp>
#include <kobal/System/Assets/PictureQueue.hpp>

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{
// A picture with a different colour in every pixel and a translucent corner, so that a swapped channel, a
// flipped row or a lost alpha shows.
sf::Image gradient(unsigned width, unsigned height)
{
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(x * 40), static_cast<sf::Uint8>(y * 50), 90,
                                     x == 0 && y == 0 ? 128 : 255));
    return image;
}

bool samePixels(const kb::DecodedPicture& picture, const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    return picture.width() == size.x && picture.height() == size.y &&
           std::memcmp(picture.pixels(), image.getPixelsPtr(), size.x * size.y * 4) == 0;
}
} // namespace

// Every format the game's images may come in decodes to what SFML itself reads from the same file.
TEST(DecodedPictureTest, DecodesEachFormatToTheSamePixelsAsSfml)
{
    test::TempFolder folder;
    for (const char* name : {"p.png", "p.bmp", "p.tga", "p.jpg"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(gradient(6, 5).saveToFile(folder.file(name)));
        sf::Image expected;
        ASSERT_TRUE(expected.loadFromFile(folder.file(name)));

        const kb::DecodedPicture picture = kb::DecodedPicture::decode(folder.file(name));
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_TRUE(samePixels(picture, expected));
    }
}

TEST(DecodedPictureTest, AFileThatDoesNotDecodeGivesAnEmptyPicture)
{
    test::TempFolder folder;
    ASSERT_TRUE(gradient(6, 5).saveToFile(folder.file("whole.png")));
    const std::string whole = test::readText(folder.file("whole.png"));
    test::writeText(folder.file("cut.png"), whole.substr(0, whole.size() / 2));
    test::writeText(folder.file("text.png"), "not a picture");
    test::writeText(folder.file("empty.png"), "");
    std::filesystem::create_directory(folder.file("folder.png"));

    for (const char* name : {"missing.png", "cut.png", "text.png", "empty.png", "folder.png"})
    {
        const kb::DecodedPicture picture = kb::DecodedPicture::decode(folder.file(name));
        EXPECT_TRUE(picture.isEmpty()) << name;
        EXPECT_EQ(picture.pixels(), nullptr) << name;
    }
}

// More files than the workers may run ahead, good and bad mixed: each comes out in its turn.
TEST(PictureQueueTest, GivesThePicturesInTheListsOrder)
{
    test::TempFolder folder;
    std::vector<std::string> files;
    for (unsigned i = 1; i <= 20; ++i)
    {
        files.push_back(folder.file(std::to_string(i) + ".png"));
        if (i % 7 != 0)
            test::writeImage(files.back(), i, 21 - i, sf::Color::Green);
    }

    kb::PictureQueue queue(files);
    for (unsigned i = 1; i <= 20; ++i)
    {
        const kb::DecodedPicture picture = queue.next();
        if (i % 7 == 0)
        {
            EXPECT_TRUE(picture.isEmpty()) << i;
            continue;
        }
        EXPECT_EQ(picture.width(), i);
        EXPECT_EQ(picture.height(), 21 - i);
    }
}

// A loader that stops early (or an empty list) leaves no worker behind touching freed memory; the
// sanitizer build would catch one.
TEST(PictureQueueTest, MayBeDroppedBeforeEveryPictureIsTaken)
{
    test::TempFolder folder;
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
    {
        files.push_back(folder.file(std::to_string(i) + ".png"));
        test::writeImage(files.back(), 64, 64, sf::Color::Red);
    }
    {
        kb::PictureQueue untouched(files);
    }
    kb::PictureQueue queue(files);
    EXPECT_EQ(queue.next().width(), 64u);
    kb::PictureQueue empty({});
}
