/*
 * Gathers an entity's transform, renderer, physics and animation in one call, with a bit mask
 * saying which of them the caller can't do without. The pointers land in one set, whose complete
 * flag drops when a needed component is missing. Messages about missing components are logged once
 * per prefab and block name until that record is cleared.
 */
#include <kobal/Game/RequiredComponents.hpp>

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/System/Log.hpp>

#include <set>
#include <utility>

namespace kb
{
namespace
{
std::set<std::pair<std::string, std::string>> reported;

/// The component T when the entity has one; a missing one is reported only when it is needed.
template <typename T>
T* lookUp(const Entity& entity, const std::string& prefab, const char* blockName, bool needed, bool& complete)
{
    if (!needed)
        return entity.hasComponent<T>() ? entity.getComponent<T>() : nullptr;
    T* component = requireComponent<T>(entity, prefab, blockName);
    complete = complete && component;
    return component;
}
} // namespace

ComponentSet findComponents(const Entity& entity, const std::string& prefab, unsigned needs)
{
    ComponentSet set;
    set.complete = true;
    // A component whose bit is unset may still be found; if it is absent, its pointer is null
    // while complete stays true.
    set.transform = lookUp<Transform>(entity, prefab, "transform", needs & NeedsTransform, set.complete);
    set.renderer = lookUp<Renderer>(entity, prefab, "renderer", needs & NeedsRenderer, set.complete);
    set.physics = lookUp<Physics>(entity, prefab, "physics", needs & NeedsPhysics, set.complete);
    set.animation = lookUp<Animation>(entity, prefab, "animation", needs & NeedsAnimation, set.complete);
    return set;
}

void reportMissingComponent(const std::string& prefab, const char* blockName)
{
    // emplace yields false for a pair already stored, so repeats end here.
    if (!reported.emplace(prefab, blockName).second)
        return;
    Log::stream << "In " << prefab << ":\n\nThis object needs a '" << blockName
                << "' component, and the file gives it none.";
    Log::flush(Log::Error);
}

void forgetMissingComponentReports()
{
    reported.clear();
}
} // namespace kb
