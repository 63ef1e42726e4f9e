/*
 * Holds an entity's placement and turns it into world values and a render matrix. Parsing fills
 * the local values, and the world getters combine them with those of the parent, each behind its
 * own inherit flag. getRenderTransform() then applies the layout scale, the camera parallax and
 * the screen anchor. Parsing compares the entity's depth with the interface depth, so the layer
 * has to be set before the block is read.
 */
#include <kobal/Game/Components/Transform.hpp>

#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Camera.hpp>
#include <kobal/System/Window.hpp>

#include <algorithm>

namespace kb
{
namespace
{
// Gives an offset from the centre as a fraction of the window: "right" is 0.5, which
// getAnchorPoint() turns into 0.5 + 0.5 = 1, the full width. Names not listed here count as the
// centre.
float anchorValue(const std::string& name)
{
    if (name == "left" || name == "top")
        return -0.5f;
    if (name == "right" || name == "bottom")
        return 0.5f;
    return 0.f;
}

float targetWidth()
{
    return static_cast<float>(Window::size().x);
}

// A number, or an array holding exactly one number.
bool readScalar(const PrefabBlock& block, const char* key, float& out)
{
    const Json::Value& value = block.value()[key];
    if (value.isArray() && value.size() == 1 && PrefabBlock::isNumber(value[0]))
    {
        out = value[0].asFloat();
        return true;
    }
    return block.readNumber(key, out);
}
} // namespace

Transform::Transform()
{
    m_updateOrder = 5;
}

void Transform::parsePrefab(const PrefabBlock& block)
{
    std::vector<float> numbers;
    if (block.readNumbers("position", 2, 3, numbers))
    {
        m_position = {numbers[0], numbers[1]};
        if (numbers.size() == 3)
            m_parallaxDepth = numbers[2];
    }
    // A separate depth wins over the third number of the position.
    if (block.has("depth"))
        readScalar(block, "depth", m_parallaxDepth);
    if (block.readNumbers("pivot", 2, 2, numbers))
        m_pivot = {numbers[0], numbers[1]};
    if (block.has("rotation"))
        readScalar(block, "rotation", m_rotation);
    if (block.readNumbers("scale", 2, 2, numbers))
        m_scale = {numbers[0], numbers[1]};
    readAnchor(block);

    // Interface entities always have a native width, so their layout never divides by zero.
    if (m_nativeWidth <= 0.f && getEntity()->m_depth >= World::InterfaceDepth)
        m_nativeWidth = targetWidth();
}

void Transform::readAnchor(const PrefabBlock& block)
{
    // Without an anchor the native width is not read either.
    if (!block.has("anchor"))
        return;
    const Json::Value& anchor = block.value()["anchor"];
    if (!anchor.isArray() || anchor.size() != 2 || !anchor[0].isString() || !anchor[1].isString())
    {
        block.report("anchor", "an array of two names");
        return;
    }
    // Only interface entities are pinned to the screen; others still take the native width from
    // the block.
    if (getEntity()->m_depth >= World::InterfaceDepth)
    {
        m_anchor = {anchorValue(anchor[0].asString()), anchorValue(anchor[1].asString())};
        m_anchored = true;
    }
    float native = 0.f;
    if (block.readNumber("native", native))
    {
        if (native >= MinNativeWidth && native <= MaxNativeWidth)
        {
            m_nativeWidth = native;
            return;
        }
        block.report("native", "a screen width from 320 to 16384");
    }
    // Reached when the native width is absent or rejected. Using the present window width makes
    // the scale 1 until the window is resized.
    m_nativeWidth = targetWidth();
}

const Transform* Transform::parentTransform() const
{
    // A parent made by code may have no Transform: then the child is placed on its own.
    const Entity* parent = getEntity()->m_parent;
    return parent && parent->hasComponent<Transform>() ? parent->getComponent<Transform>() : nullptr;
}

// Climbs the parent chain by recursion and adds plain offsets: a child at (10, 0) under a parent
// at (100, 50) is at (110, 50), even if the parent is rotated or scaled.
sf::Vector2f Transform::getWorldPosition() const
{
    const Transform* parent = m_inheritPosition ? parentTransform() : nullptr;
    return parent ? m_position + parent->getWorldPosition() : m_position;
}

float Transform::getWorldRotation() const
{
    const Transform* parent = m_inheritRotation ? parentTransform() : nullptr;
    return parent ? m_rotation + parent->getWorldRotation() : m_rotation;
}

// Scales multiply along the chain, so 2 under a parent of 0.5 gives 1, while positions and
// rotations add.
sf::Vector2f Transform::getWorldScale() const
{
    const Transform* parent = m_inheritScale ? parentTransform() : nullptr;
    if (!parent)
        return m_scale;
    const sf::Vector2f inherited = parent->getWorldScale();
    return {m_scale.x * inherited.x, m_scale.y * inherited.y};
}

sf::Vector2f Transform::getAnchorPoint() const
{
    const sf::Vector2f size(Window::size());
    return {size.x * (0.5f + m_anchor.x), size.y * (0.5f + m_anchor.y)};
}

float Transform::nativeScale() const
{
    return m_nativeWidth > 0.f ? targetWidth() / m_nativeWidth : 1.f;
}

sf::Transform Transform::getRenderTransform() const
{
    sf::Vector2f position = getWorldPosition();
    if (getEntity()->m_depth >= World::InterfaceDepth)
        position *= nativeScale();
    const float depth = std::min(m_parallaxDepth, MaxParallaxDepth);
    // Depth 0 ignores the camera; a greater depth shifts the entity further against the camera's
    // movement, up to the cap above.
    position -= Camera::position * depth / (MaxParallaxDepth + 1.f);

    sf::Transform transform;
    float screenScale = 1.f;
    if (m_anchored)
    {
        transform.translate(getAnchorPoint());
        screenScale = nativeScale();
    }
    const sf::Vector2f scale = getWorldScale();
    // Each call applies before the ones already made, so a point is first moved by the pivot, then
    // scaled, rotated, and at last put in place. That makes the pivot the centre of rotation and
    // scaling.
    transform.translate(position).rotate(getWorldRotation()).scale(scale * screenScale).translate(-m_pivot);
    return transform;
}
} // namespace kb
