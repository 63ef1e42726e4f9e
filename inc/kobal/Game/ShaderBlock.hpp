#pragma once

namespace kb
{
class PrefabBlock;
class ShaderAsset;

/// Reads a component's "shader": an asset id, or {"asset": id, "param": {uniform: value, ...}}. The
/// parameters are set on the shared shader of the asset (a number or an array of 1 to 4 numbers each).
/// Returns the asset, or null when the id names none (then parameters are skipped).
ShaderAsset* readShaderBlock(const PrefabBlock& block);
} // namespace kb
