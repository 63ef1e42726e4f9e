#pragma once

#include <kobal/System/Assets/FontAsset.hpp>
#include <kobal/System/Assets/ShaderAsset.hpp>
#include <kobal/System/Assets/SoundAsset.hpp>
#include <kobal/System/Assets/TextureAsset.hpp>

#include <json/value.h>

#include <map>
#include <memory>
#include <string>

namespace kb
{
/// The id-keyed registries of every texture, font, shader and sound. Each id is loaded once; callers
/// hold plain pointers, valid until the asset is released (scene-local assets when the scene changes,
/// all at shut-down).
class AssetManager
{
public:
    template <typename Asset>
    using Registry = std::map<std::string, std::unique_ptr<Asset>>;

    // The registries own every asset: load*() adds to them, releaseAll() (at shut-down) empties them.
    // Everyone else holds plain pointers, valid until then.
    static Registry<TextureAsset> textures;
    static Registry<FontAsset> fonts;
    static Registry<ShaderAsset> shaders;
    static Registry<SoundAsset> sounds;

    /// Returns the asset registered under `id`, loading it from `fileName` first if the id is new.
    /// Null when the file fails to load (reported); nothing is registered then, so a later call retries.
    static TextureAsset* loadTexture(const std::string& id, const std::string& fileName, bool sceneLocal);
    static FontAsset* loadFont(const std::string& id, const std::string& fileName, bool sceneLocal);
    static ShaderAsset* loadShader(const std::string& id, const std::string& fileName, bool sceneLocal);
    static SoundAsset* loadSound(const std::string& id, const std::string& fileName, bool sceneLocal);

    /// Lookups never load; null for an unknown id.
    static TextureAsset* getTexture(const std::string& id);
    static FontAsset* getFont(const std::string& id);
    static ShaderAsset* getShader(const std::string& id);
    static SoundAsset* getSound(const std::string& id);

    /// Registers everything in the document's "assets" block; file names are relative to
    /// `baseDirectory`. An entry must name a regular file inside that folder: an empty name, one with a
    /// NUL, one that starts at the root or leaves the folder, or a folder or pipe is reported and skipped.
    /// `source` names the document in reports.
    static void loadManifest(const Json::Value& document, std::string baseDirectory,
                             const std::string& source = std::string());

    /// Starts decoding, on worker threads, the pictures of the document's "textures" entries that pass the
    /// checks and are not registered yet; loadManifest of the same document later takes them instead of
    /// decoding them itself. Nothing else happens before that loadManifest, and nothing is reported: a
    /// document that is no manifest starts nothing. Pictures nobody takes are dropped by releaseAll.
    static void decodeAhead(const Json::Value& document, const std::string& baseDirectory);

    static void releaseSceneAssets();
    static void releaseAll();
    /// Forgets finished sound instances; called at the start of every simulation step.
    static void updateSounds();
};
} // namespace kb
