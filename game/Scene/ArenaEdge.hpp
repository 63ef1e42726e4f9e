#pragma once

#include <kobal/Game/Entity.hpp>

namespace kb
{
class Renderer;
class Transform;
} // namespace kb

/// The edge of the arena, where the ship is pushed back: the stretch of the force field nearest the ship
/// lights up as the ship comes within ShowDistance of it, and is invisible otherwise.
class ArenaEdge : public kb::Entity
{
public:
    /// How close to the edge the ship must come for it to show, in pixels.
    static constexpr float ShowDistance = 1500.f;

    ArenaEdge();

    void update() override;

private:
    /// Owned by this entity; null when the prefab gave none (reported).
    kb::Transform* m_transform = nullptr;
    kb::Renderer* m_renderer = nullptr;
};
