#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test
{
/// A fresh folder under the system's temporary folder, removed with everything in it on exit.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/// The names of what `folder` holds, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
} // namespace test
