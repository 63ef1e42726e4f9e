#include <kobal/System/Assets/AssetManager.hpp>

#include <kobal/System/Assets/PictureQueue.hpp>
#include <kobal/System/Input.hpp>
#include <kobal/System/InputDevices.hpp>
#include <kobal/System/Log.hpp>

#include <SFML/Window/Event.hpp>

#include <filesystem>
#include <functional>
#include <vector>

namespace kb
{
namespace
{
template <typename Asset>
Asset* find(AssetManager::Registry<Asset>& registry, const std::string& id)
{
    const auto found = registry.find(id);
    return found != registry.end() ? found->second.get() : nullptr;
}

template <typename Asset>
Asset* load(AssetManager::Registry<Asset>& registry, const std::string& id, const std::string& fileName,
            bool sceneLocal, const char* failureMessage)
{
    if (Asset* existing = find(registry, id))
        return existing;
    auto asset = std::make_unique<Asset>(fileName);
    if (!asset->load())
    {
        if (failureMessage)
        {
            Log::stream << failureMessage << fileName;
            Log::flush(Log::Error);
        }
        return nullptr;
    }
    asset->setSceneLocal(sceneLocal);
    return registry.emplace(id, std::move(asset)).first->second.get();
}

template <typename Asset>
void releaseSceneLocal(AssetManager::Registry<Asset>& registry)
{
    for (auto it = registry.begin(); it != registry.end();)
    {
        if (it->second->isSceneLocal())
            it = registry.erase(it);
        else
            ++it;
    }
}

// Loading a long list keeps the window answering: the pending events are taken and dropped.
void drainEvents()
{
    sf::Event event;
    while (Input::devices().pollEvent(event))
    {
    }
}

struct ManifestEntry
{
    std::string fileName;
    bool sceneLocal = true;
};

// A string is a scene-local file; an array is [file name, scene-local flag]. Anything else is reported.
bool readEntry(const Json::Value& value, ManifestEntry& entry)
{
    if (value.isString())
    {
        entry = {value.asString(), true};
        return true;
    }
    if (!value.isArray() || !value[0].isString() || value[0].asString().empty())
        return false;
    const Json::Value& flag = value[1];
    if (!flag.isNull() && !flag.isBool() && !flag.isNumeric())
        return false;
    entry = {value[0].asString(), flag.isNull() ? false : flag.asBool()};
    return true;
}

// A manifest names files inside its own folder. Refused before any loader sees it: an empty name or one
// with a NUL (cut short, it would name another file), a name that starts at the root or leaves the
// folder, and anything but a regular file (a folder or a pipe keeps a sound decoder waiting forever). A
// name of no existing file passes: its loader reports it. A root is a slash on Linux; on Windows also a
// drive letter with or without a backslash, or a lone backslash.
bool isFileUnderBase(const std::string& baseDirectory, const std::string& fileName)
{
    namespace fs = std::filesystem;
    if (fileName.empty() || fileName.find('\0') != std::string::npos || fs::path(fileName).has_root_path())
        return false;
    const fs::path relative = fs::path(fileName).lexically_normal();
    if (*relative.begin() == "..")
        return false;
    std::error_code error;
    const fs::file_status status = fs::status(baseDirectory + fileName, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

void reportNotAFile(const std::string& source, const char* kind, const std::string& id,
                    const std::string& baseDirectory)
{
    Log::stream << "Invalid " << kind << " entry '" << id << "' in the assets of " << source
                << ": expected a file in " << (baseDirectory.empty() ? "the working folder" : baseDirectory);
    Log::flush(Log::Error);
}

void reportBadEntry(const std::string& source, const char* kind, const std::string& id)
{
    Log::stream << "Invalid " << kind << " entry '" << id << "' in the assets of " << source
                << ": expected a file name or [file name, scene-local flag]";
    Log::flush(Log::Error);
}

enum class EntryCheck
{
    Fit,
    BadEntry,
    NotAFile
};

struct CheckedEntry
{
    std::string id;
    ManifestEntry entry;
    EntryCheck check = EntryCheck::Fit;
};

// One kind's entries in id order, each read and checked; nothing is reported yet, so that the caller can
// report each entry in its turn. A block that is not an object is reported at once and gives no entries.
std::vector<CheckedEntry> checkKind(const Json::Value& assets, const char* kind, const std::string& source,
                                    const std::string& baseDirectory)
{
    std::vector<CheckedEntry> checked;
    const Json::Value& entries = assets[kind];
    if (entries.isNull() || entries.empty())
        return checked;
    if (!entries.isObject())
    {
        Log::stream << "Invalid '" << kind << "' block in the assets of " << source << ": expected an object";
        Log::flush(Log::Error);
        return checked;
    }
    for (const std::string& id : entries.getMemberNames())
    {
        CheckedEntry& item = checked.emplace_back();
        item.id = id;
        if (!readEntry(entries[id], item.entry))
            item.check = EntryCheck::BadEntry;
        else if (!isFileUnderBase(baseDirectory, item.entry.fileName))
            item.check = EntryCheck::NotAFile;
    }
    return checked;
}

// Reports an entry that no loader may see; true when it was one.
bool reportedUnfit(const CheckedEntry& item, const char* kind, const std::string& source,
                   const std::string& baseDirectory)
{
    switch (item.check)
    {
    case EntryCheck::Fit:
        return false;
    case EntryCheck::BadEntry:
        reportBadEntry(source, kind, item.id);
        return true;
    case EntryCheck::NotAFile:
        reportNotAFile(source, kind, item.id, baseDirectory);
        return true;
    }
    return true;
}

using EntryLoader = std::function<void(const std::string& id, const ManifestEntry& entry)>;

// Visits one kind's entries in id order.
void loadKind(const Json::Value& assets, const char* kind, const std::string& source,
              const std::string& baseDirectory, const EntryLoader& loadEntry)
{
    for (const CheckedEntry& item : checkKind(assets, kind, source, baseDirectory))
    {
        if (!reportedUnfit(item, kind, source, baseDirectory))
            loadEntry(item.id, item.entry);
    }
}

// Pictures started by decodeAhead, waiting for the manifest that names them.
std::unique_ptr<PictureQueue> picturesAhead;

std::unique_ptr<PictureQueue> picturesOf(std::vector<std::string> files)
{
    if (picturesAhead && picturesAhead->files() == files)
        return std::move(picturesAhead);
    return std::make_unique<PictureQueue>(std::move(files));
}

// The texture files of the entries that pass the checks and whose ids are new: the pictures to decode.
std::vector<std::string> newTextureFiles(const std::vector<CheckedEntry>& entries,
                                         const std::string& baseDirectory, std::vector<bool>& isNew)
{
    std::vector<std::string> files;
    for (const CheckedEntry& item : entries)
    {
        isNew.push_back(item.check == EntryCheck::Fit && !AssetManager::getTexture(item.id));
        if (isNew.back())
            files.push_back(baseDirectory + item.entry.fileName);
    }
    return files;
}

std::string withSeparator(std::string baseDirectory)
{
    if (!baseDirectory.empty() && baseDirectory.back() != '/' && baseDirectory.back() != '\\')
        baseDirectory += '/';
    return baseDirectory;
}

// The pictures are decoded on worker threads, ahead of their turn; everything else happens here in id
// order, as it would one file after another: reports, uploads and registration. A picture that failed to
// decode is loaded again the plain way, which reports it exactly as before.
void loadTextures(const Json::Value& assets, const std::string& source, const std::string& baseDirectory)
{
    const std::vector<CheckedEntry> entries = checkKind(assets, "textures", source, baseDirectory);
    std::vector<bool> isNew;
    const std::unique_ptr<PictureQueue> pictures = picturesOf(newTextureFiles(entries, baseDirectory, isNew));

    int texturesHandled = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const CheckedEntry& item = entries[i];
        if (reportedUnfit(item, "textures", source, baseDirectory))
            continue;
        if (!isNew[i])
        {
            Log::stream << "Texture asset '" << item.id << "' is already loaded";
            Log::flush(Log::Warning);
            continue;
        }
        const std::string fileName = baseDirectory + item.entry.fileName;
        auto asset = std::make_unique<TextureAsset>(fileName);
        if (asset->loadDecoded(pictures->next()))
        {
            asset->setSceneLocal(item.entry.sceneLocal);
            AssetManager::textures.emplace(item.id, std::move(asset));
        }
        else
        {
            AssetManager::loadTexture(item.id, fileName, item.entry.sceneLocal);
        }
        if (++texturesHandled % 5 == 0)
            drainEvents();
    }
}
} // namespace

AssetManager::Registry<TextureAsset> AssetManager::textures;
AssetManager::Registry<FontAsset> AssetManager::fonts;
AssetManager::Registry<ShaderAsset> AssetManager::shaders;
AssetManager::Registry<SoundAsset> AssetManager::sounds;

TextureAsset* AssetManager::loadTexture(const std::string& id, const std::string& fileName, bool sceneLocal)
{
    return load(textures, id, fileName, sceneLocal, "Unable to load texture: ");
}

FontAsset* AssetManager::loadFont(const std::string& id, const std::string& fileName, bool sceneLocal)
{
    return load(fonts, id, fileName, sceneLocal, "Unable to load font: ");
}

ShaderAsset* AssetManager::loadShader(const std::string& id, const std::string& fileName, bool sceneLocal)
{
    return load(shaders, id, fileName, sceneLocal, nullptr);
}

SoundAsset* AssetManager::loadSound(const std::string& id, const std::string& fileName, bool sceneLocal)
{
    return load(sounds, id, fileName, sceneLocal, nullptr);
}

TextureAsset* AssetManager::getTexture(const std::string& id)
{
    return find(textures, id);
}

FontAsset* AssetManager::getFont(const std::string& id)
{
    return find(fonts, id);
}

ShaderAsset* AssetManager::getShader(const std::string& id)
{
    return find(shaders, id);
}

SoundAsset* AssetManager::getSound(const std::string& id)
{
    return find(sounds, id);
}

void AssetManager::loadManifest(const Json::Value& document, std::string baseDirectory,
                                const std::string& source)
{
    if (!document.isObject() || !document.isMember("assets"))
        return;
    const Json::Value& assets = document["assets"];
    const std::string name = source.empty() ? std::string("a prefab") : "'" + source + "'";
    if (!assets.isObject())
    {
        Log::stream << "Invalid 'assets' block in " << name << ": expected an object";
        Log::flush(Log::Error);
        return;
    }
    baseDirectory = withSeparator(std::move(baseDirectory));

    loadTextures(assets, name, baseDirectory);
    drainEvents();
    loadKind(assets, "sounds", name, baseDirectory,
             [&](const std::string& id, const ManifestEntry& entry)
             { loadSound(id, baseDirectory + entry.fileName, entry.sceneLocal); });
    drainEvents();
    loadKind(assets, "fonts", name, baseDirectory,
             [&](const std::string& id, const ManifestEntry& entry)
             { loadFont(id, baseDirectory + entry.fileName, entry.sceneLocal); });
    drainEvents();
    loadKind(assets, "shaders", name, baseDirectory,
             [&](const std::string& id, const ManifestEntry& entry)
             { loadShader(id, baseDirectory + entry.fileName, entry.sceneLocal); });
}

void AssetManager::decodeAhead(const Json::Value& document, const std::string& baseDirectory)
{
    if (!document.isObject() || !document["assets"].isObject() || !document["assets"]["textures"].isObject())
        return;
    const std::string base = withSeparator(baseDirectory);
    const std::vector<CheckedEntry> entries = checkKind(document["assets"], "textures", std::string(), base);
    std::vector<bool> isNew;
    picturesAhead = std::make_unique<PictureQueue>(newTextureFiles(entries, base, isNew));
}

void AssetManager::releaseSceneAssets()
{
    releaseSceneLocal(fonts);
    releaseSceneLocal(textures);
    releaseSceneLocal(shaders);
    releaseSceneLocal(sounds);
}

void AssetManager::releaseAll()
{
    picturesAhead.reset();
    fonts.clear();
    textures.clear();
    shaders.clear();
    sounds.clear();
}

void AssetManager::updateSounds()
{
    for (auto& [id, sound] : sounds)
        sound->removeStopped();
}
} // namespace kb
