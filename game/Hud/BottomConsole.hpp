#pragma once

#include <optional>

namespace kb
{
class Entity;
class Renderer;
} // namespace kb

/// The console line at the bottom of the screen. While the ship's energy and flux bars show it frames
/// them, with their brackets, scales and names; without them (the menus) it is the bare line and the
/// stance emblem, since the frames would hold nothing.
class BottomConsole
{
public:
    /// The console's entity (the "interface_bottom" prefab), which lives as long as the level; null when
    /// its prefab failed, reported by its loader.
    void attach(kb::Entity* console);
    /// Shows the bars' frames or not; the picture changes only when this does.
    void showBarFrames(bool shown);

    /// What the console shows: the bars' frames, or none; nothing before the first showBarFrames().
    std::optional<bool> barFramesShown() const { return m_framesShown; }

private:
    /// Not owned: the console's, for as long as the level lives.
    kb::Renderer* m_renderer = nullptr;
    std::optional<bool> m_framesShown;
};
