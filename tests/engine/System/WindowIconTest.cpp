/*
 * Checks through a desktop query helper that a window's icon appears, survives re-creation and is
 * dropped after a failed load. The fixture owns one window per test, and the tests compare the
 * size the desktop reports with the size of the image they wrote.
 */
#include "support/AssetFiles.hpp"
#include "support/Desktop.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

using kb::Window;

namespace
{
class WindowIconTest : public ::testing::Test
{
protected:
    WindowIconTest() { Window::create(4, sf::VideoMode(320, 200), "icon", 0, 320); }
    ~WindowIconTest() override { Window::destroy(); }

    test::TempFolder folder;
    test::Reports reports;
};
} // namespace

TEST_F(WindowIconTest, TheWindowAndEveryReCreatedOneShowTheIcon)
{
    // The starting point: no icon is {0, 0}. The handle is fetched anew for each query because
    // recreate() may give the window another one.
    EXPECT_EQ(test::iconOnTheDesktop(Window::m_window->getSystemHandle()), sf::Vector2u(0, 0));
    // Width and height differ so that swapped values would be noticed.
    test::writeImage(folder.file("icon.png"), 48, 32, sf::Color::Green);

    Window::setIcon(folder.file("icon.png"));
    EXPECT_EQ(test::iconOnTheDesktop(Window::m_window->getSystemHandle()), sf::Vector2u(48, 32));
    Window::recreate(4, sf::VideoMode(400, 300));
    EXPECT_EQ(test::iconOnTheDesktop(Window::m_window->getSystemHandle()), sf::Vector2u(48, 32));
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(WindowIconTest, AnIconThatDoesNotLoadIsReportedAndTheWindowGoesOn)
{
    test::writeImage(folder.file("icon.png"), 48, 32, sf::Color::Green);
    Window::setIcon(folder.file("icon.png"));
    Window::setIcon(folder.file("missing.png"));

    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].text, "Unable to load the window icon: " + folder.file("missing.png"));
    // Re-creation applies whatever icon is remembered, so an empty result proves that the earlier
    // 48 x 32 icon was forgotten too.
    Window::recreate(4, sf::VideoMode(400, 300));
    EXPECT_EQ(test::iconOnTheDesktop(Window::m_window->getSystemHandle()), sf::Vector2u(0, 0))
        << "the broken icon is not kept, nor the one before";
}
