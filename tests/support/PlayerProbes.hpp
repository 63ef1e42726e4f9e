#pragma once

#include "Bullets/BulletEntityBase.hpp"
#include "Hud/GameMessage.hpp"
#include "Shared/GameGlobals.hpp"

#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>

#include <box2d/b2_math.h>

#include <algorithm>
#include <string>

namespace test
{
/// A plain bullet of fixed damage that does nothing on its own: the shape of every enemy bullet.
class ProbeBullet : public BulletEntityBase
{
public:
    explicit ProbeBullet(float damage = 100.f) : BulletEntityBase("data/bullets/enemy_basic.kbl")
    {
        m_damage = damage;
    }

protected:
    void steer() override {}
    bool onHit(kb::Entity*) override { return true; }
};

inline b2Vec2 velocityOf(const kb::Entity& entity)
{
    return entity.getComponent<kb::Physics>()->getVelocity();
}

inline float scaleOf(const kb::Entity& entity)
{
    return entity.getComponent<kb::Transform>()->m_scale.x;
}

inline float opacityOf(const kb::Entity& entity)
{
    return entity.getComponent<kb::Renderer>()->m_color.a / 255.f;
}

/// How often `text` was posted to the message line and is still there: waiting, or the one shown.
inline int postedCount(const std::string& text)
{
    const GameMessage* line = GameGlobals::get()->m_gameMessage.get();
    if (!line)
        return 0;
    const auto waiting = std::count(line->m_queue.begin(), line->m_queue.end(), text);
    return static_cast<int>(waiting) + (line->m_message == text ? 1 : 0);
}
} // namespace test
