#include "FuzzSupport.hpp"

#include <kobal/System/Assets/AssetManager.hpp>
#include <kobal/System/Log.hpp>
#include <kobal/System/TimeSource.hpp>
#include <kobal/System/VideoModeProvider.hpp>
#include <kobal/System/Window.hpp>

#include <SFML/Window/WindowStyle.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace fuzz
{
namespace
{
// Starts far from zero so that no clock ever sees a negative reading.
sf::Time manualNow = sf::seconds(1000.f);

sf::Time readManualNow()
{
    return manualNow;
}

// The modes of a 1920 x 1080 desktop, whatever display the fuzzer runs on.
class FixedVideoModes : public kb::VideoModeProvider
{
public:
    sf::VideoMode desktopMode() const override { return {1920, 1080, 32}; }
    std::vector<sf::VideoMode> fullscreenModes() const override
    {
        return {{1920, 1080, 32}, {1600, 900, 32}, {1280, 720, 32}, {1024, 768, 32}};
    }
};

const FixedVideoModes videoModes;
std::string scratch;
std::size_t reports = 0;

std::set<std::string> textureIds, fontIds, shaderIds, soundIds;

template <typename Asset>
std::set<std::string> idsOf(const kb::AssetManager::Registry<Asset>& registry)
{
    std::set<std::string> ids;
    for (const auto& [id, asset] : registry)
        ids.insert(id);
    return ids;
}

template <typename Asset>
void keepOnly(kb::AssetManager::Registry<Asset>& registry, const std::set<std::string>& ids)
{
    for (auto it = registry.begin(); it != registry.end();)
        it = ids.count(it->first) ? std::next(it) : registry.erase(it);
}

void removeScratch()
{
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}

// A copy, never a link: nothing a run writes can reach the repository's files.
void makeScratch()
{
    std::string pattern = (fs::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    scratch = pattern;
    fs::copy(ORVANE_SOURCE_DIR "/data", fs::path(scratch) / "data", fs::copy_options::recursive);
    std::atexit(&removeScratch);
}
} // namespace

void setUp(bool window)
{
    setenv("ORVANE_NONINTERACTIVE", "1", 1);
    setenv("ALSOFT_CONF", ORVANE_SOURCE_DIR "/tests/fixtures/alsoft-null.conf", 0);
    // Mesa's software driver keeps objects in its globals; kept loaded, the leak checker sees them as
    // reachable and speaks only of our own leaks.
    dlopen(ORVANE_GRAPHICS_DRIVER, RTLD_NOW | RTLD_NODELETE);

    // Reports are counted and swallowed; with ORVANE_FUZZ_REPORTS set they go to standard error, to see what
    // a corpus reaches.
    static const bool shown = std::getenv("ORVANE_FUZZ_REPORTS") != nullptr;
    kb::Log::setSink(
        [](unsigned, const std::string& text)
        {
            ++reports;
            if (shown)
                std::fprintf(stderr, "report: %s\n", text.c_str());
        });
    kb::TimeSource::install(&readManualNow);
    kb::Window::setVideoModeProvider(&videoModes);
    // Taken as synced: the virtual display's missing vertical sync would limit every input to a frame's time.
    kb::Window::setVsyncProbe([](sf::RenderWindow&) { return true; });
    makeScratch();
    if (window)
        kb::Window::create(sf::Style::Close, sf::VideoMode(640, 360), "fuzz", 0, 1920);
}

std::string scratchPath(const std::string& relative)
{
    return scratch + "/" + relative;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t reportCount()
{
    return reports;
}

void advanceStep()
{
    manualNow += sf::microseconds(16667);
}

void rememberAssets()
{
    textureIds = idsOf(kb::AssetManager::textures);
    fontIds = idsOf(kb::AssetManager::fonts);
    shaderIds = idsOf(kb::AssetManager::shaders);
    soundIds = idsOf(kb::AssetManager::sounds);
}

void forgetNewAssets()
{
    keepOnly(kb::AssetManager::textures, textureIds);
    keepOnly(kb::AssetManager::fonts, fontIds);
    keepOnly(kb::AssetManager::shaders, shaderIds);
    keepOnly(kb::AssetManager::sounds, soundIds);
}

void refreshFonts()
{
    for (auto& [id, font] : kb::AssetManager::fonts)
    {
        auto fresh = std::make_unique<kb::FontAsset>(font->fileName());
        if (!fresh->load())
            continue;
        fresh->setSceneLocal(font->isSceneLocal());
        font = std::move(fresh);
    }
}

void fail(const std::string& what)
{
    std::fprintf(stderr, "\n== fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}
} // namespace fuzz
