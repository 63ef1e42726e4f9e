/*
 * Asks the window for its big icon and reads the size from the icon's colour bitmap; the size is
 * {0, 0} when a call fails.
 */
#include "support/Desktop.hpp"

#include <windows.h>

sf::Vector2u test::iconOnTheDesktop(sf::WindowHandle window)
{
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    BITMAP picture{};
    const bool read = GetObjectW(info.hbmColor, sizeof picture, &picture) != 0;
    // GetIconInfo creates both bitmaps for the caller, who must delete them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return read
               ? sf::Vector2u(static_cast<unsigned>(picture.bmWidth), static_cast<unsigned>(picture.bmHeight))
               : sf::Vector2u();
}
