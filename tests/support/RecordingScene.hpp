#pragma once

#include <kobal/System/Scene.hpp>

#include <functional>
#include <string>
#include <vector>

namespace test
{
/// A scene that writes every call it receives into a shared journal, as "name.call".
class RecordingScene : public kb::Scene
{
public:
    RecordingScene(std::string name, std::vector<std::string>& journal);
    ~RecordingScene() override;

    void load() override;
    void unload() override;
    void handleEvent(const sf::Event& event) override;
    void update() override;
    void draw() override;

    float delta() const { return m_delta; }
    sf::Vector2u windowSize() const { return m_windowSize; }
    sf::Vector2f halfSize() const { return m_halfSize; }

    /// Runs at the end of every update, e.g. to end the loop.
    std::function<void()> onUpdate;
    /// Runs at the end of unload().
    std::function<void()> onUnload;

private:
    void record(const std::string& call) { m_journal.push_back(m_name + "." + call); }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

/// How many entries of the journal equal `entry`.
std::size_t countOf(const std::vector<std::string>& journal, const std::string& entry);
} // namespace test
