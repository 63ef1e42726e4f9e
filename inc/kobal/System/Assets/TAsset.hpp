#pragma once

#include <kobal/System/Assert.hpp>

#include <memory>
#include <string>

namespace kb
{
/// One loadable resource known by its file name. The asset manager creates, registers and destroys assets;
/// everyone else holds plain pointers, valid until the asset is released.
template <typename T>
class TAsset
{
public:
    explicit TAsset(std::string fileName) : m_filename(std::move(fileName)) {}
    virtual ~TAsset() = default;

    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    /// Reads the file and creates the resource; true on success. Loading twice is a programming error.
    virtual bool load() = 0;

    /// The resource, null until load() succeeded.
    T* get() const { return m_loaded ? m_asset.get() : nullptr; }
    bool isLoaded() const { return m_loaded; }
    const std::string& fileName() const { return m_filename; }
    bool isSceneLocal() const { return m_sceneLocal; }
    void setSceneLocal(bool sceneLocal) { m_sceneLocal = sceneLocal; }

protected:
    /// Creates the empty resource that load() fills.
    T& createResource(const char* alreadyLoadedMessage)
    {
        KB_ASSERT(!m_filename.empty(), "Must have file name");
        KB_ASSERT(!m_loaded, alreadyLoadedMessage);
        m_asset = std::make_unique<T>();
        return *m_asset;
    }

    std::unique_ptr<T> m_asset;
    bool m_loaded = false;
    std::string m_filename;
    bool m_sceneLocal = false;
};
} // namespace kb
