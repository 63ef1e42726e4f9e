/*
 * Builds an entity from a JSON prefab. The text and its parsed tree are cached by path, and the
 * first read also passes the tree to the asset manager. load() then sets the layer, creates the
 * components in a fixed order and links the tag and parent, in that sequence because later steps
 * depend on earlier ones. Most faults are logged and stepped over, so a partly wrong prefab still
 * gives an entity.
 */
#include <kobal/Game/PrefabLoader.hpp>

#include <kobal/Game/Components/Animation.hpp>
#include <kobal/Game/Components/ParticleComponent.hpp>
#include <kobal/Game/Components/Physics.hpp>
#include <kobal/Game/Components/Renderer.hpp>
#include <kobal/Game/Components/TextRenderer.hpp>
#include <kobal/Game/Components/Transform.hpp>
#include <kobal/Game/Entity.hpp>
#include <kobal/Game/PrefabBlock.hpp>
#include <kobal/Game/World.hpp>
#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>

#include <json/reader.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace kb
{
namespace
{
using Builder = void (*)(Entity& entity, const PrefabBlock& block);

// Attaches before parsing, because Transform and TextRenderer ask for their entity while they read
// the block.
template <typename T>
void build(Entity& entity, const PrefabBlock& block)
{
    entity.attachComponent(new T())->parsePrefab(block);
}

// The particle system is made with its texture.
void buildParticles(Entity& entity, const PrefabBlock& block)
{
    std::string texture;
    block.readString("texture", texture);
    entity.attachComponent(new ParticleComponent(texture))->parsePrefab(block);
}

// The frame size is needed before the animation can attach to its renderer.
void buildAnimation(Entity& entity, const PrefabBlock& block)
{
    std::vector<float> size;
    // The limits keep the conversion to int below defined. Anything outside them, or an unreadable
    // size, becomes 0 by 0 and the animation is still built.
    if (!block.readNumbers("framesize", 2, 2, size) || size[0] < 0.f || size[1] < 0.f || size[0] > 65536.f ||
        size[1] > 65536.f)
        size = {0.f, 0.f};
    entity.attachComponent(new Animation(static_cast<int>(size[0]), static_cast<int>(size[1])))
        ->parsePrefab(block);
}

// One row of the creation table: the block's name in the file, how to build it, and whether it
// relies on a Transform.
struct ComponentKind
{
    const char* name;
    /// Null for kinds this build cannot make.
    Builder builder;
    /// The component places itself with the entity's Transform.
    bool needsTransform;
};

// The fixed creation order: a Physics block finds the Transform present, Animation finds the Renderer.
const ComponentKind componentKinds[] = {
    {"transform", &build<Transform>, false}, {"physics", &build<Physics>, true},
    {"renderer", &build<Renderer>, true},    {"textrenderer", &build<TextRenderer>, true},
    {"animation", &buildAnimation, false},   {"particle", &buildParticles, false},
};
// The index of the transform row, which must stay first in the table, since addMissingTransform()
// inserts it at the front.
constexpr int TransformKind = 0;

/// The game's orders lie between 0 and 50: an order stays inside its layer's thousand, which also keeps
/// the depth far from the int limit.
constexpr int MaxLayerOrder = 999;

using FoundKinds = std::vector<std::pair<int, std::string>>;

// The position of a buildable kind in the creation order, or -1.
int findKind(const std::string& name)
{
    // A kind without a builder is passed over, so callers report it just like an unknown name.
    for (int position = 0; position < static_cast<int>(std::size(componentKinds)); ++position)
    {
        if (name == componentKinds[position].name && componentKinds[position].builder)
            return position;
    }
    return -1;
}

std::string folderOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return std::string();
    std::string folder = path.substr(0, separator);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder + "/";
}

void report(unsigned level, const std::string& text)
{
    Log::stream << text;
    Log::flush(level);
}

// The integer test precedes asInt(), which would throw for other values.
bool isLayer(const Json::Value& layer)
{
    return layer.isArray() && layer.size() == 2 && layer[0].isString() && layer[1].isInt() &&
           layer[1].asInt() >= -MaxLayerOrder && layer[1].asInt() <= MaxLayerOrder;
}

// Renderer, physics and text need a Transform: when the file gives none, a default one (the origin) is
// built first, so that the entity works instead of stopping the game. `found` is in creation order.
void addMissingTransform(const std::string& path, FoundKinds& found)
{
    // The list is sorted, so a Transform, if present, is at the front.
    if (found.empty() || found.front().first == TransformKind)
        return;
    const auto needing =
        std::find_if(found.begin(), found.end(),
                     [](const auto& kind) { return componentKinds[kind.first].needsTransform; });
    if (needing == found.end())
        return;
    // The message is written before the insertion, which would invalidate the iterator.
    report(Log::Error, "In " + path + ":\n\n'" + needing->second +
                           "' needs a 'transform' block: the entity is placed at the origin.");
    // The file has no block of this name, so buildComponents() finds null and builds it with
    // default values.
    found.insert(found.begin(), {TransformKind, componentKinds[TransformKind].name});
}

// Gives the start of the layer's range of depths: "fg" with order 20 ends up at 1020. An unknown
// name leaves the base untouched and returns false.
bool layerBase(const std::string& name, int& base)
{
    if (name == "background" || name == "bg")
        base = 0;
    else if (name == "foreground" || name == "fg")
        base = 1000;
    else if (name == "interface" || name == "ui")
        base = World::InterfaceDepth;
    else
        return false;
    return true;
}
} // namespace

std::map<std::string, std::string> PrefabLoader::cache;
std::map<std::string, PrefabLoader::ParsedPrefab> PrefabLoader::parsedCache;

// Returns an empty text on failure, which parsed() caches like any other, so a file that failed to
// open is not tried again while that entry stays.
std::string PrefabLoader::readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        report(Log::Error, "Unable to open prefab file: " + path);
        return std::string();
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns a copy the caller may change; parsed() gives a reference to the cached tree instead.
Json::Value PrefabLoader::parse(const std::string& path)
{
    return parsed(path);
}

// The reference stays valid when other prefabs are added, because map entries do not move, but its
// contents are replaced if the cached text for this path changes.
const Json::Value& PrefabLoader::parsed(const std::string& path)
{
    const auto cached = cache.find(path);
    const bool readNow = cached == cache.end();
    if (readNow)
    {
        std::string text = readFile(path);
        if (text.empty())
            report(Log::Error, "Unable to open prefab file: " + path);
        cache[path] = std::move(text);
    }
    const std::string& text = cache[path];

    // Spawning parses the same few prefabs over and over: the tree is kept while the text stays the same.
    ParsedPrefab& tree = parsedCache[path];
    if (!tree.filled || tree.text != text)
        tree = parseText(text);
    // A failed parse is cached as well, so the error is logged on each request without parsing
    // again.
    if (!tree.ok)
        report(Log::Error, "Parsing prefab failed: " + path + "\n\n" + tree.errors);
    // Runs only when the text was just read, and before load() creates components that look up
    // assets such as fonts.
    if (readNow)
        AssetManager::loadManifest(tree.root, folderOf(path), path);
    return tree.root;
}

// Reads the file without using or filling the caches here. A missing or malformed file is passed
// over silently, and is reported when parsed() asks for it.
void PrefabLoader::decodeAhead(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const ParsedPrefab tree = parseText(text.str());
    if (tree.ok)
        AssetManager::decodeAhead(tree.root, folderOf(path));
}

PrefabLoader::ParsedPrefab PrefabLoader::parseText(const std::string& text)
{
    ParsedPrefab tree;
    tree.filled = true;
    tree.text = text;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::istringstream input(text);
    // JsonCpp reports ordinary syntax errors through the result but throws on some input, such as
    // nesting that is too deep; both end as error text in the tree.
    try
    {
        tree.ok = Json::parseFromStream(builder, input, &tree.root, &tree.errors);
    }
    catch (const Json::Exception& exception)
    {
        tree.errors = exception.what();
    }
    // Drops whatever was parsed before the error, so callers get null and not half a document.
    if (!tree.ok)
        tree.root = Json::Value();
    return tree;
}

// Expects an entity without components. Returns false only when the root has no components member;
// faults inside that member are logged and the result is still true.
bool PrefabLoader::load(const std::string& path, Entity* entity)
{
    KB_ASSERT(!entity->hasComponents(), "!entity->hasComponents()");
    const Json::Value& root = parsed(path);
    // The layer comes first because Transform compares the entity's depth with the interface depth
    // while parsing.
    readLayer(path, root, *entity);
    if (!root.isObject() || !root.isMember("components"))
    {
        report(Log::Error, "Prefab must have list of components: " + path);
        return false;
    }
    buildComponents(path, root["components"], *entity);
    readTagAndParent(path, root, *entity);
    return true;
}

void PrefabLoader::readLayer(const std::string& path, const Json::Value& root, Entity& entity)
{
    if (!root.isObject() || !root.isMember("layer"))
        return;
    const Json::Value& layer = root["layer"];
    if (!isLayer(layer))
    {
        report(Log::Error, "In " + path + ":\n\nInvalid value for entity layer.");
        return;
    }
    // An unknown layer name leaves the depth as it was, without a message.
    int base = 0;
    if (!layerBase(layer[0].asString(), base))
        return;
    entity.m_depth = base + layer[1].asInt();
    World::markDepthDirty();
}

void PrefabLoader::buildComponents(const std::string& path, const Json::Value& components, Entity& entity)
{
    if (!components.isObject())
    {
        report(Log::Error, "In " + path + ":\n\nInvalid value for 'components', expected an object.");
        return;
    }
    // Components are built in the fixed order, whatever the order of the file.
    FoundKinds found;
    // Unknown names are reported and skipped, and the rest are still built.
    for (const std::string& name : components.getMemberNames())
    {
        const int position = findKind(name);
        if (position < 0)
        {
            report(Log::Error, "Unable to recognise given component in " + path + ": " + name + "\n\n" +
                                   "Entity will not work as intended.");
            continue;
        }
        found.emplace_back(position, name);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    addMissingTransform(path, found);

    static const Json::Value emptyBlock(Json::objectValue);
    for (const auto& [position, name] : found)
    {
        // Null stands for a block with no settings. Other values that are not objects are
        // reported, yet the component is still built from the empty block.
        const Json::Value& value = components[name];
        if (!value.isObject() && !value.isNull())
            report(Log::Error, "In " + path + ":\n\nInvalid value for '" + name + "', expected an object.");
        componentKinds[position].builder(entity,
                                         PrefabBlock(value.isObject() ? value : emptyBlock, path, name));
    }
}

void PrefabLoader::readTagAndParent(const std::string& path, const Json::Value& root, Entity& entity)
{
    // Wraps the root so that faults here are reported as 'prefab/tag' or 'prefab/parent'.
    PrefabBlock top(root, path, "prefab");
    top.readString("tag", entity.m_tag);

    std::string parentTag;
    if (!top.readString("parent", parentTag))
        return;
    // The parent must already be in the world, so its prefab has to be loaded before this one.
    Entity* parent = World::findByTag(parentTag);
    if (!parent)
    {
        report(Log::Warning, "In " + path + ":\n\nParent entity with tag '" + parentTag +
                                 "' could not be found, check load order or typos.");
        return;
    }
    // Possible because the entity's own tag was set above, before the search.
    if (parent == &entity)
    {
        report(Log::Warning, "In " + path + ":\n\nEntity cannot parent itself.");
        return;
    }
    entity.m_parent = parent;
    // Without this flag the parent would skip its children when it is destroyed or its active
    // state changes.
    parent->m_hasChildren = true;
}
} // namespace kb
