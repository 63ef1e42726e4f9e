/*
 * Ties an entity to a Box2D body: prefab values become a body definition and a fixture definition,
 * a body is made from them, and each update copies the body's place back into the entity's
 * Transform. Prefabs, Transform and the query radius are in pixels and degrees, the body in metres
 * and radians, and m_scale converts between them. attach() has to run before parsePrefab(), which
 * needs the scale and the world. Until a body exists, because the world is stepping or the prefab
 * was refused, most setters write to the body definition instead, so a body made later starts with
 * those values.
 */
#include <kobal/Game/Components/Physics.hpp>

#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/Math.hpp>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace kb
{
namespace
{
/// Box2D merges polygon points closer than this and asserts on what is left: we refuse such shapes first.
constexpr float ShortestEdge = 0.5f * b2_linearSlop;

bool isFinite(const b2Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Counter-clockwise in Box2D's terms, convex, no point doubled, not collinear.
bool isValidPolygon(const std::vector<b2Vec2>& points)
{
    // For the square (0,0), (1,0), (1,1), (0,1) each turn gives a cross product of 1, and the
    // cross products of neighbouring points sum to 2, twice the area of 1. The same points in
    // reverse order give negative turns and are refused.
    const std::size_t count = points.size();
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    float area = 0.f;
    for (std::size_t i = 0; i < count; ++i)
    {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % count];
        const b2Vec2& c = points[(i + 2) % count];
        // Only `a` is tested for being finite. Comparisons with a NaN in `b` or `c` are false and
        // let it pass here, but the index wraps, so each point has its turn as `a`.
        if (!isFinite(a) || (b - a).LengthSquared() <= ShortestEdge * ShortestEdge)
            return false;
        if (b2Cross(b - a, c - b) <= 0.f)
            return false;
        area += b2Cross(a, b);
    }
    return area * 0.5f > b2_epsilon;
}

// Box2D asserts that a dynamic body's rotational inertia about its centre of mass is positive: a huge
// shape times its density makes mass and inertia infinite, and their difference no number. Computed here
// as Box2D will compute it, and refused first; a shape whose own inertia is lost next to its inertia about
// the body's origin (far off the origin for its size) is refused too, since rounding decides its sign.
bool hasUsableMass(const b2Shape& shape, float density)
{
    b2MassData mass;
    shape.ComputeMass(&mass, density);
    const float inertia = mass.I - mass.mass * b2Dot(mass.center, mass.center);
    if (!std::isfinite(mass.mass) || !std::isfinite(mass.I) || !std::isfinite(inertia))
        return false;
    // A shape without mass, as with density 0, passes: there is no inertia to lose.
    return mass.mass <= 0.f || inertia > 1e-4f * mass.I;
}

// Collects the entities whose fixtures QueryAABB reports, leaving out the asking body and bodies
// without an entity. The vector belongs to the caller and must outlive the query.
class AreaQuery : public b2QueryCallback
{
public:
    AreaQuery(const b2Body* self, b2Vec2 centre, float radius, std::vector<Entity*>& found)
        : m_found(found), m_self(self), m_centre(centre), m_radius(radius)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        b2Body* body = fixture->GetBody();
        auto* entity = reinterpret_cast<Entity*>(body->GetUserData().pointer);
        // Box2D reports fixtures, not bodies, so an entity may come up more than once; the search
        // keeps it in the list once.
        if (body == m_self || !entity || std::find(m_found.begin(), m_found.end(), entity) != m_found.end())
            return true;
        // The distance runs to the body's origin, not to its edge: a large body that reaches into
        // the circle with its origin outside is left out. A radius of zero or less drops this
        // test, and whatever the box query reports counts.
        if (m_radius <= 0.f || (body->GetPosition() - m_centre).Length() <= m_radius)
            m_found.push_back(entity);
        return true; // never cut short
    }

private:
    std::vector<Entity*>& m_found;
    const b2Body* m_self;
    b2Vec2 m_centre;
    float m_radius;
};
} // namespace

Physics::Physics()
{
    m_updateOrder = 0;
}

// A component destroyed while its body is still pending must leave the World's list, or the World
// would later call createPendingBody() on a dead object.
Physics::~Physics()
{
    destroyBody();
    if (m_bodyPending)
        World::forgetPendingBody(this);
}

// The Transform is asserted here because later methods use it without a null check. Without a
// physics world createBody() does nothing, and the component stays bodiless.
void Physics::attach()
{
    KB_ASSERT(getEntity()->hasComponent<Transform>(), "m_entity->hasComponent<Transform>()");
    m_scale = PIXELS_PER_METRE;
    m_world = World::physicsWorld();
}

void Physics::parsePrefab(const PrefabBlock& block)
{
    std::string type;
    block.readString("bodytype", type);
    bool bullet = false;
    block.readBool("bullet", bullet);

    b2BodyType bodyType = b2_staticBody;
    if (type == "dynamic")
        bodyType = b2_dynamicBody;
    else if (type == "kinematic")
        bodyType = b2_kinematicBody;
    else if (type != "static")
    {
        // Only reported: bodyType keeps its initial value, so the entity goes on with a static
        // body.
        Log::stream << "Unsupported body type: " << type;
        Log::flush(Log::Error);
    }

    float density = 0.f, restitution = 0.f, friction = 0.f, gravityScale = 1.f, speedLimit = 0.f;
    block.readNumber("density", density);
    block.readNumber("restitution", restitution);
    block.readNumber("friction", friction);
    block.readNumber("gravityscale", gravityScale);
    block.readNumber("speedlimit", speedLimit);
    // Set before the shape is read, so the limit is stored even when the shape is refused.
    setSpeedLimit(speedLimit);

    if (!readShape(block, bodyType, bullet))
        return; // reported: the entity lives on without a body
    // Needs the shape that readShape() has just put into m_fixtureDef. Only dynamic bodies are
    // tested, since Box2D gives the other types no mass.
    if (bodyType == b2_dynamicBody && !hasUsableMass(*m_fixtureDef.shape, density))
    {
        block.report("density", "a density that gives the shape a finite mass");
        return;
    }
    m_fixtureDef.density = density;
    m_fixtureDef.restitution = restitution;
    m_fixtureDef.friction = friction;
    m_bodyDef.gravityScale = gravityScale;
    createBody();
}

// Fills m_bodyDef first and then lets the matching builder check the shape and point m_fixtureDef
// at it. False means the problem was reported and no body may be created.
bool Physics::readShape(const PrefabBlock& block, b2BodyType type, bool bullet)
{
    std::string shape;
    block.readString("shape", shape);
    const sf::Vector2f scale = effectiveScale();
    if (shape == "box")
    {
        defineBody(type, false); // a box is never a bullet
        return buildBox(block, scale);
    }
    if (shape == "circle")
    {
        defineBody(type, bullet);
        return buildCircle(block, scale);
    }
    if (shape == "polygon")
    {
        defineBody(type, bullet);
        return buildPolygon(block, scale);
    }
    Log::stream << "Unsupported body shape: " << shape;
    Log::flush(Log::Error);
    return false;
}

// At 30 pixels per metre and scale 1, a 32 x 32 picture gives (32 - 2) / 30 * 0.5 = 0.5 m for each
// half side, which is what SetAsBox expects.
bool Physics::buildBox(const PrefabBlock& block, sf::Vector2f scale)
{
    std::vector<float> size;
    if (!block.readNumbers("size", 1, 2, size))
        size.clear();
    // A missing side becomes 0, which gives a negative half side and is refused below.
    size.resize(2, 0.f);
    // The collision box is two pixels narrower and lower than the picture.
    const float hx = (size[0] - 2.f) / m_scale * scale.x * 0.5f;
    const float hy = (size[1] - 2.f) / m_scale * scale.y * 0.5f;
    // Written as a negated "large enough" so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(hx >= ShortestEdge && hy >= ShortestEdge && std::isfinite(hx) && std::isfinite(hy)))
    {
        block.report("size", "a box larger than 2 x 2 pixels");
        return false;
    }
    m_polygonShape.SetAsBox(hx, hy);
    m_fixtureDef.shape = &m_polygonShape;
    return true;
}

bool Physics::buildCircle(const PrefabBlock& block, sf::Vector2f scale)
{
    float radius = 0.f;
    block.readNumber("radius", radius);
    // A radius of 45 at 30 pixels per metre and a horizontal scale of 2 gives 3 m.
    const float metres = radius / m_scale * scale.x; // only the horizontal scale applies
    if (!(metres >= ShortestEdge && std::isfinite(metres)))
    {
        block.report("radius", "a radius above zero");
        return false;
    }
    m_circleShape.m_p.SetZero();
    m_circleShape.m_radius = metres;
    m_fixtureDef.shape = &m_circleShape;
    return true;
}

bool Physics::buildPolygon(const PrefabBlock& block, sf::Vector2f scale)
{
    std::vector<float> values;
    std::vector<b2Vec2> points;
    // An odd count of values leaves `points` empty, so it is reported by the same check as a bad
    // outline.
    if (block.readNumbers("vertices", 0, 2 * b2_maxPolygonVertices + 1, values) && values.size() % 2 == 0)
    {
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            points.emplace_back(values[i] / m_scale * scale.x, values[i + 1] / m_scale * scale.y);
    }
    // Checked after scaling: a scale that is negative on one axis mirrors the points and reverses
    // their turn, so such a polygon is refused.
    if (!isValidPolygon(points))
    {
        block.report("vertices",
                     "3 to 8 points [x0, y0, x1, y1, ...] of a convex polygon, turning clockwise on "
                     "screen");
        return false;
    }
    m_polygonShape.Set(points.data(), static_cast<int32>(points.size()));
    // The definition points at a shape held by this component, which keeps it usable when
    // moveBody() makes the fixture again.
    m_fixtureDef.shape = &m_polygonShape;
    return true;
}

// The entity's own scale, multiplied per axis by the parent's world scale when it inherits: (2, 1)
// under (0.5, 3) gives (1, 3). It is read when the shape is built; a later change of scale does
// not resize the fixture.
sf::Vector2f Physics::effectiveScale() const
{
    const Transform* transform = getEntity()->getComponent<Transform>();
    sf::Vector2f scale = transform->m_scale;
    const Entity* parent = getEntity()->m_parent;
    if (transform->m_inheritScale && parent && parent->hasComponent<Transform>())
    {
        const sf::Vector2f inherited = parent->getComponent<Transform>()->getWorldScale();
        scale = {scale.x * inherited.x, scale.y * inherited.y};
    }
    return scale;
}

// Places the body in world terms: an offset of (10, 0) under a parent at (100, 50) gives (110, 50)
// pixels. The offset is added as it stands, not turned by the parent's rotation. Fields not
// written here, such as velocity and damping, keep what they held.
void Physics::defineBody(b2BodyType type, bool bullet)
{
    const Transform* transform = getEntity()->getComponent<Transform>();
    const Entity* parent = getEntity()->m_parent;
    const Transform* parentTransform =
        parent && parent->hasComponent<Transform>() ? parent->getComponent<Transform>() : nullptr;

    sf::Vector2f position = transform->m_position;
    if (transform->m_inheritPosition && parentTransform)
        position += parentTransform->getWorldPosition();
    float degrees = transform->m_rotation;
    if (transform->m_inheritRotation && parentTransform)
        degrees += parentTransform->getWorldRotation();

    m_bodyDef.type = type;
    m_bodyDef.position.Set(position.x / m_scale, position.y / m_scale);
    m_bodyDef.angle = math::toRadians(degrees);
    m_bodyDef.bullet = bullet;
    // AreaQuery turns this pointer back into the entity.
    m_bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(getEntity());
}

void Physics::createBody()
{
    if (!m_world)
        return;
    // Box2D cannot add a body while it steps: the World creates it right after the step.
    if (m_world->IsLocked())
    {
        m_bodyPending = true;
        World::addPendingBody(this);
        return;
    }
    m_body = m_world->CreateBody(&m_bodyDef);
    m_body->CreateFixture(&m_fixtureDef);
}

// Clears the flag before trying again, because createBody() sets it anew if the world is still
// locked.
void Physics::createPendingBody()
{
    m_bodyPending = false;
    createBody();
}

// Rebuilds the body in another world. The state is read from the live body, since the setters stop
// updating m_bodyDef once a body exists; only what is not copied, such as the entity pointer,
// comes from the definition. The old world must therefore still exist during the call, and the new
// one must not be stepping. The old body is not destroyed here.
void Physics::moveBody(b2World& world)
{
    m_world = &world;
    if (!m_body)
        return; // a pending body is made in the new world
    b2BodyDef now = m_bodyDef;
    now.type = m_body->GetType();
    now.position = m_body->GetPosition();
    now.angle = m_body->GetAngle();
    now.linearVelocity = m_body->GetLinearVelocity();
    now.angularVelocity = m_body->GetAngularVelocity();
    now.linearDamping = m_body->GetLinearDamping();
    now.angularDamping = m_body->GetAngularDamping();
    now.allowSleep = m_body->IsSleepingAllowed();
    now.awake = true; // asleep or not depends on how long it lay still before: every body starts awake
    now.fixedRotation = m_body->IsFixedRotation();
    now.bullet = m_body->IsBullet();
    now.enabled = m_body->IsEnabled();
    now.gravityScale = m_body->GetGravityScale();
    m_body = world.CreateBody(&now);
    m_body->CreateFixture(&m_fixtureDef);
}

void Physics::destroyBody()
{
    if (!m_body || !m_world)
        return;
    m_world->DestroyBody(m_body);
    // Cleared so that a second call does nothing and the setters go back to writing the
    // definition.
    m_body = nullptr;
}

void Physics::update()
{
    if (!m_body)
        return;
    Transform* transform = getEntity()->getComponent<Transform>();
    const b2Vec2& position = m_body->GetPosition();
    transform->m_position = {position.x * m_scale, position.y * m_scale};
    transform->m_rotation = math::toDegrees(m_body->GetAngle());

    // setSpeedLimit() stores -1 for "no limit".
    if (m_speedLimit <= 0.f)
        return;
    const b2Vec2 current = m_body->GetLinearVelocity();
    const float speed = current.Length();
    // Shortens the velocity and keeps its direction: with a limit of 100, (120, 160) has speed 200
    // and becomes (60, 80). The position was already copied, so the cap shows from the next step
    // on.
    if (speed > m_speedLimit)
        m_body->SetLinearVelocity((m_speedLimit / speed) * current);
}

void Physics::setSpeedLimit(float prefabValue)
{
    // Prefabs and the player are tuned to this conversion: 300 allows (300 / 30)^2 = 100 m/s.
    m_speedLimit = prefabValue > 0.f ? (prefabValue / m_scale) * (prefabValue / m_scale) : -1.f;
}

// Takes pixels and ignores values that are not finite. SetTransform sets place and angle together,
// so the present angle is handed back; setRotation() does the same with the position.
void Physics::setPosition(float x, float y)
{
    const b2Vec2 position(x / m_scale, y / m_scale);
    if (!isFinite(position))
        return;
    if (m_body)
        m_body->SetTransform(position, m_body->GetAngle());
    else
        m_bodyDef.position = position;
}

void Physics::setRotation(float degrees)
{
    const float radians = math::toRadians(degrees);
    if (!std::isfinite(radians))
        return;
    if (m_body)
        m_body->SetTransform(m_body->GetPosition(), radians);
    else
        m_bodyDef.angle = radians;
}

// Falls back to the definition, so that several addVelocity() calls before the body exists add up.
b2Vec2 Physics::getVelocity() const
{
    return m_body ? m_body->GetLinearVelocity() : m_bodyDef.linearVelocity;
}

float Physics::getAngularVelocity() const
{
    return m_body ? m_body->GetAngularVelocity() : 0.f;
}

void Physics::setLinearDamping(float damping)
{
    // The negated comparison refuses NaN along with negative values; infinity needs the second
    // test.
    if (!(damping >= 0.f) || !std::isfinite(damping))
        return;
    if (m_body)
        m_body->SetLinearDamping(damping);
    else
        m_bodyDef.linearDamping = damping;
}

float Physics::getLinearDamping() const
{
    return m_body ? m_body->GetLinearDamping() : m_bodyDef.linearDamping;
}

// The common end of setVelocity(), both addVelocity() forms and dampen(). Velocities are in metres
// per second and are not converted from pixels.
void Physics::applyVelocity(const b2Vec2& velocity)
{
    if (!isFinite(velocity))
        return;
    if (m_body)
        m_body->SetLinearVelocity(velocity); // Box2D ignores static bodies and wakes on a non-zero velocity
    else if (m_bodyDef.type != b2_staticBody)
        m_bodyDef.linearVelocity = velocity;
}

void Physics::setVelocity(float vx, float vy)
{
    applyVelocity(b2Vec2(vx, vy));
}

void Physics::setAngularVelocity(float w)
{
    if (!std::isfinite(w))
        return;
    if (m_body)
        m_body->SetAngularVelocity(w);
    else if (m_bodyDef.type != b2_staticBody)
        m_bodyDef.angularVelocity = w;
}

// The angle is in radians: 0 with magnitude 5 adds (5, 0).
void Physics::addVelocity(float angle, float magnitude)
{
    applyVelocity(getVelocity() + b2Vec2(std::cos(angle) * magnitude, std::sin(angle) * magnitude));
}

void Physics::addVelocity(const b2Vec2& change)
{
    applyVelocity(getVelocity() + change);
}

// The factor is the share taken away: 0.25 turns (8, 0) into (6, 0), 1 stops the body, and more
// than 1 would reverse it.
void Physics::dampen(float factor)
{
    applyVelocity((1.f - factor) * getVelocity());
}

std::vector<Entity*> Physics::queryArea(float radius) const
{
    std::vector<Entity*> found;
    queryArea(radius, found);
    return found;
}

// The radius is in pixels. The list is emptied first, so without a body the caller gets no
// entities rather than those of an earlier query.
void Physics::queryArea(float radius, std::vector<Entity*>& found) const
{
    found.clear();
    if (!m_body || !m_world)
        return;
    const float r = radius / m_scale;
    const b2Vec2 centre = m_body->GetPosition();
    AreaQuery query(m_body, centre, r, found);
    // A negative radius would turn the box inside out; clamped to 0 it becomes the single point at
    // the body's origin. For 60 pixels at 30 per metre the box reaches 2 m each way, and AreaQuery
    // then drops bodies in its corners that are farther away than that.
    const float half = std::max(r, 0.f);
    b2AABB box;
    box.lowerBound = centre - b2Vec2(half, half);
    box.upperBound = centre + b2Vec2(half, half);
    m_world->QueryAABB(&query, box);
}
} // namespace kb
