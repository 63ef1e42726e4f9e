#pragma once

namespace kb
{
class Renderer;
}

/// What the HUD bars share: the eased fill and how the bar shader is told about it.
namespace hud
{
/// Moves the shown fill a fifth of the way toward `ratio`, once per update (the game steps at a fixed 60
/// steps a second); never below 0, so that a negative energy shows as an empty bar.
float easeFill(float shown, float ratio);
/// Hands the fill to the bar's shader: `direction` is -100 for a bar filling leftward toward the emblem,
/// 100 rightward; `progress` the share of the picture lit. A bar without a shader is drawn unchanged.
void feedShader(kb::Renderer* renderer, float direction, float progress);
} // namespace hud
