#include "support/Desktop.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// What the window tells the desktop about its icon: width and height, as the desktop reads them from the
// window's _NET_WM_ICON property; {0, 0} without one.
sf::Vector2u test::iconOnTheDesktop(sf::WindowHandle window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    sf::Vector2u size;
    if (XGetWindowProperty(display, window, property, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                           &remaining, &data) == Success &&
        count == 2)
    {
        const auto* numbers = reinterpret_cast<const unsigned long*>(data);
        size = {static_cast<unsigned>(numbers[0]), static_cast<unsigned>(numbers[1])};
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return size;
}
