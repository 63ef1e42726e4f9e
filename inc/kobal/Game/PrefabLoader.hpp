#pragma once

#include <json/value.h>

#include <map>
#include <string>

namespace kb
{
class Entity;

/// Builds entities from prefab files: JSON objects that list an entity's components with their settings,
/// its layer, tag and parent, and the assets it needs. File texts are cached for the whole run.
class PrefabLoader
{
public:
    /// The whole text of a file; empty (and reported) when it cannot be opened.
    static std::string readFile(const std::string& path);
    /// The parsed prefab (null when unreadable or broken, reported). The first time a path is read, its
    /// "assets" block is registered with the file's folder as base.
    static Json::Value parse(const std::string& path);
    /// Starts decoding the pictures the file's "assets" block names (see AssetManager::decodeAhead), so that
    /// the file's first parse() registers them sooner. Silent: parse() reports what is wrong with the file.
    static void decodeAhead(const std::string& path);
    /// Fills an entity that has no components yet. False when the file lists no components.
    static bool load(const std::string& path, Entity* entity);

    /// Texts of every file read so far, by path exactly as given. Filled by the loader (and by tests that
    /// stand in files); emptied by kb::shutdownServices().
    static std::map<std::string, std::string> cache;

private:
    /// A text's tree, as the parser left it.
    struct ParsedPrefab
    {
        bool filled = false;
        std::string text;
        Json::Value root;
        bool ok = false;
        std::string errors;
    };
    /// Trees of the texts parsed so far, by path; a tree whose text no longer matches the cache is parsed
    /// again.
    static std::map<std::string, ParsedPrefab> parsedCache;

    /// parse() without the copy: the tree stays in parsedCache.
    static const Json::Value& parsed(const std::string& path);
    static ParsedPrefab parseText(const std::string& text);
    static void readLayer(const std::string& path, const Json::Value& root, Entity& entity);
    static void buildComponents(const std::string& path, const Json::Value& components, Entity& entity);
    static void readTagAndParent(const std::string& path, const Json::Value& root, Entity& entity);
};
} // namespace kb
