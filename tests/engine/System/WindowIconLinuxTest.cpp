/*
 * Opens a real window, gives it an icon file and reads back through Xlib what the desktop can see,
 * rather than trusting the window's own state. The fixture creates the window and destroys it
 * after the test. The tests then follow the icon through setIcon() and recreate(), including a
 * file that fails to load.
 */
#include "support/AssetFiles.hpp"
#include "support/Reports.hpp"
#include "support/TempFolder.hpp"

#include <kobal/System/Window.hpp>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using kb::Window;

namespace
{
// What the window tells the desktop about its icon: width and height, as the desktop reads them from the
// window's _NET_WM_ICON property; {0, 0} without one.
sf::Vector2u iconOnTheDesktop()
{
    // A connection of its own to the display named by the environment, so the answer comes from
    // the X server.
    Display* display = XOpenDisplay(nullptr);
    EXPECT_NE(display, nullptr);
    if (!display)
        return {};
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    sf::Vector2u size;
    // Asks for two 32-bit items from offset 0, the width and height; the pixels behind them stay
    // unread. A window without the property also gives Success, but with a count of 0, hence the
    // second condition.
    if (XGetWindowProperty(display, Window::m_window->getSystemHandle(), property, 0, 2, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) == Success &&
        count == 2)
    {
        // Xlib returns items of format 32 as unsigned long, even where that has 64 bits. Read as
        // 32-bit numbers, the second one would be half of the width and not the height.
        const auto* numbers = reinterpret_cast<const unsigned long*>(data);
        size = {static_cast<unsigned>(numbers[0]), static_cast<unsigned>(numbers[1])};
    }
    // Xlib allocates the buffer, and it has to be released even when the count was not the
    // expected one.
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return size;
}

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
    EXPECT_EQ(iconOnTheDesktop(), sf::Vector2u(0, 0));
    test::writeImage(folder.file("icon.png"), 48, 32, sf::Color::Green);

    Window::setIcon(folder.file("icon.png"));
    EXPECT_EQ(iconOnTheDesktop(), sf::Vector2u(48, 32));
    Window::recreate(4, sf::VideoMode(400, 300));
    EXPECT_EQ(iconOnTheDesktop(), sf::Vector2u(48, 32));
    EXPECT_TRUE(reports.all().empty());
}

TEST_F(WindowIconTest, AnIconThatDoesNotLoadIsReportedAndTheWindowGoesOn)
{
    test::writeImage(folder.file("icon.png"), 48, 32, sf::Color::Green);
    Window::setIcon(folder.file("icon.png"));
    // A failed load also discards the icon remembered from the call before, which shows once the
    // window is re-created.
    Window::setIcon(folder.file("missing.png"));

    ASSERT_EQ(reports.all().size(), 1u);
    EXPECT_EQ(reports.all()[0].text, "Unable to load the window icon: " + folder.file("missing.png"));
    Window::recreate(4, sf::VideoMode(400, 300));
    EXPECT_EQ(iconOnTheDesktop(), sf::Vector2u(0, 0)) << "the broken icon is not kept, nor the one before";
}
